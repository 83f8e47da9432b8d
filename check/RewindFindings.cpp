#include "check/RewindFindings.h"

#include "check/Evaluation.h"
#include "check/KeptPrimary.h"
#include "check/MeasuredCore.h"
#include "check/TestWinding.h"

namespace check {

void AddRewindFindings(TCheck& check, const TDesignTexts& d, const TAssumptions& a) {
    using design::Quantity;
    const TRewind& r = a.rewind;
    AddMeasuredCoreFindings(check, d, a);
    if (r.testWinding) {
        check.rewind.testWinding =
            TestWindingFigures(*r.testWinding, DesignValue(d, Quantity::Up),
                               DesignValue(d, Quantity::Freq), check.core.netAreaCm2 * 100);
    }
    if (r.keptPrimary) {
        check.rewind.primaryKept = true;
        check.rewind.primaryResistanceMeasured = r.keptPrimary->resistanceOhm.has_value();
        const TWindingCheck& primary = check.windings.front();
        if (!KeptTurnsFitBuild(primary, *r.keptPrimary, check.core, a))
            check.verdicts.push_back(
                {"kept_build_too_thin",
                 "Primar ostaje: ni od najtanje žice iz tabele onoliko zavojaka koliko daje "
                 "probni namotaj (" +
                     std::to_string(primary.turns) + ") ne staje u izmerenu debljinu " +
                     FixedText(r.keptPrimary->build, 1, d.format) +
                     " mm. Proverite debljinu primara i probni namotaj.",
                 TSeverity::Warning});
    }
    AddUnknownSteelVerdicts(check, a, d.format);
}

bool OfCoreAtHand(const TRewind& rewind) {
    return rewind.measuredCore || rewind.testWinding;
}

}  // namespace check
