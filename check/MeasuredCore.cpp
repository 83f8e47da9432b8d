#include "check/MeasuredCore.h"

#include "design/Conversions.h"

namespace check {

void AddMeasuredCoreFindings(TCheck& check, const TDesignTexts& d, const TAssumptions& a) {
    if (!a.rewind.measuredCore) return;
    check.rewind.measuredCore = true;
    const TCoreGeometry& m = *a.rewind.measuredCore;
    // A and B are in cm, two decimals, as their fields show them.
    TCoreTexts texts{design::TextOfValue(m.tongue / 10, 2, d.format),
                     design::TextOfValue(m.stack / 10, 2, d.format)};
    if (texts.A == d.inputs.A && texts.B == d.inputs.B) return;
    const design::TNumberFormat& f = d.format;
    check.verdicts.push_back(
        {"measured_core_differs",
         "A i B (" + d.inputs.A + " × " + d.inputs.B + " cm) nisu izmereno jezgro (jezičak " +
             FixedText(m.tongue, 1, f) + " mm, paket " + FixedText(m.stack, 1, f) +
             " mm), pa su zavojci proračuna za drugo jezgro. Unesite A = " + texts.A +
             " i B = " + texts.B + ".",
         TSeverity::Warning});
    check.rewind.enterMeasured = std::move(texts);
}

}  // namespace check
