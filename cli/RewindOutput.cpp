#include "cli/RewindOutput.h"

#include "check/Core.h"
#include "cli/Json.h"

namespace cli {

std::vector<std::string> RewindCoreMembers(const check::TCheck& c, const check::TAssumptions& a) {
    const std::optional<check::TCoreTexts>& enter = c.rewind.enterMeasured;
    return {
        Member("measured", c.rewind.measuredCore ? "true" : "false"),
        Member("outer_leg_mm", JsonNumber(c.core.outerLeg)),
        Member("yoke_mm", JsonNumber(c.core.yoke)),
        Member("loss_grade", Json(check::LossGrade(a).name)),
        Member("enter_measured",
               enter ? Object({Member("A", Json(enter->A)), Member("B", Json(enter->B))}) : "null"),
    };
}

std::vector<std::string> RewindMembers(const check::TCheck& c, const check::TAssumptions& a) {
    std::string test = "null", kept = "null";
    if (const std::optional<check::TTestWindingCheck>& t = c.rewind.testWinding)
        test = Object({
            Member("turns", JsonNumber(a.rewind.testWinding->turns)),
            Member("volts", JsonNumber(a.rewind.testWinding->volts)),
            Member("turns_per_volt", JsonNumber(t->turnsPerVolt)),
            Member("flux_T", JsonNumber(t->fluxT)),
            Member("primary_turns", std::to_string(t->primaryTurns)),
        });
    if (c.rewind.primaryKept) {
        const check::TKeptPrimary& p = *a.rewind.keptPrimary;
        kept = Object({
            Member("build_mm", JsonNumber(p.build)),
            Member("resistance_ohm_20C", p.resistanceOhm ? JsonNumber(*p.resistanceOhm) : "null"),
        });
    }
    return {Member("test_winding", test), Member("kept_primary", kept)};
}

std::string RewindLines(const check::TCheck& c, const check::TAssumptions& a,
                        const design::TNumberFormat& f) {
    using check::FixedText;
    std::string lines;
    if (c.rewind.measuredCore) {
        lines += "Measured     core: outer leg " + FixedText(c.core.outerLeg, 1, f) + " mm, yoke " +
                 FixedText(c.core.yoke, 1, f) + " mm";
        if (const std::optional<check::TCoreTexts>& e = c.rewind.enterMeasured)
            lines += "; A and B of it: A=" + e->A + " B=" + e->B;
        lines += '\n';
    }
    if (a.steel == check::kUnknownSteel)
        lines += "Steel        unknown: the loss of " + std::string(check::LossGrade(a).name) +
                 ", the worst grade of the table\n";
    if (const std::optional<check::TTestWindingCheck>& t = c.rewind.testWinding)
        lines += "Test winding " + FixedText(a.rewind.testWinding->turns, 0, f) + " turns at " +
                 FixedText(a.rewind.testWinding->volts, 2, f) +
                 " V: " + FixedText(t->turnsPerVolt, 3, f) + " turns/V, flux " +
                 FixedText(t->fluxT, 3, f) + " T, primary " + std::to_string(t->primaryTurns) +
                 " turns\n";
    if (c.rewind.primaryKept) {
        const check::TKeptPrimary& p = *a.rewind.keptPrimary;
        lines += "Primary kept build " + FixedText(p.build, 2, f) + " mm, resistance " +
                 (p.resistanceOhm ? FixedText(*p.resistanceOhm, 3, f) + " ohm measured at 20 C"
                                  : std::string("from its build and wire")) +
                 '\n';
    }
    return lines;
}

}  // namespace cli
