#include "cli/SafetyOutput.h"

#include "check/safety/Fuses.h"
#include "cli/Json.h"

namespace cli {

namespace {

std::string IsolationJson(const std::optional<bool>& sound) {
    return sound ? (*sound ? "true" : "false") : "null";
}

std::string IsolationText(const std::optional<bool>& sound) {
    return sound ? (*sound ? "sound" : "NOT sound") : "cannot be judged";
}

// What opens the circuit of the shorted secondary: null without a primary fuse to judge.
std::string ProtectionJson(const check::TSafetyCheck& s, const check::TShortCircuitCheck& sc) {
    if (!s.primaryFuseA) return "null";
    if (sc.primaryFuseS) return Json("primary_fuse");
    return Json(sc.secondaryFuseS ? "secondary_fuse" : "thermal_cut_out");
}

// "1 min", "10 s", "0.3 s".
std::string DurationText(double seconds, const design::TNumberFormat& f) {
    if (seconds >= 60) return check::FixedText(seconds / 60, 0, f) + " min";
    return check::FixedText(seconds, seconds < 1 ? 1 : 0, f) + " s";
}

// "T 250 mA", "T 1.25 A".
std::string FuseText(double amperes, const design::TNumberFormat& f) {
    return "T " + check::FuseRatingText(amperes, f);
}

// The summary line, then a line for each secondary shorted.
std::string ShortCircuitLines(const check::TSafetyCheck& s, const design::TNumberFormat& f) {
    std::string lines =
        "Short circ.  u_k " + check::FixedText(s.shortCircuitVoltagePct, 1, f) + " %, primary " +
        check::FixedText(s.shortCircuitPrimaryA, 3, f) +
        " A (the secondary whose short draws the most); primary fuse " +
        (s.primaryFuseA ? FuseText(*s.primaryFuseA, f)
                        : "none of the series up to " +
                              check::FuseRatingText(check::FuseRatings().back(), f)) +
        "; the windings' temperature until a fuse opens not judged (the "
        "standard's short-circuit limits were not found)\n";
    for (const check::TShortCircuitCheck& sc : s.shortCircuits) {
        lines += "Short circ.  " + sc.winding + " shorted: u_k " +
                 check::FixedText(sc.voltagePct, 1, f) + " %, primary " +
                 check::FixedText(sc.primaryA, 3, f) + " A, secondary " +
                 check::FixedText(sc.secondaryA, 2, f) + " A";
        if (s.primaryFuseA) {
            lines += ", " + check::FixedText(sc.primaryA / *s.primaryFuseA, 2, f) +
                     " x the primary fuse: ";
            if (sc.primaryFuseS)
                lines += "it opens within " + DurationText(*sc.primaryFuseS, f);
            else if (sc.secondaryFuseS)
                lines += "it need not open; a secondary fuse " + FuseText(*sc.secondaryFuseA, f) +
                         " opens within " + DurationText(*sc.secondaryFuseS, f);
            else if (sc.secondaryFuseA)
                lines += "it need not open, nor would a secondary fuse " +
                         FuseText(*sc.secondaryFuseA, f) + ": a thermal cut-out";
            else
                lines +=
                    "it need not open, and no fuse of the series carries the secondary's "
                    "current: a thermal cut-out";
        }
        lines += '\n';
    }
    return lines;
}

}  // namespace

std::string SafetyMember(const check::TCheck& c) {
    const check::TSafetyCheck& s = c.safety;
    std::string selv = "[";
    for (const check::TSelvCheck& w : s.selv)
        selv += (selv.size() > 1 ? ", " : "") + Object({Member("winding", Json(w.winding)),
                                                        Member("no_load_V", JsonNumber(w.noLoadV)),
                                                        Member("selv", !s.isolationSound ? "null"
                                                                       : w.selv          ? "true"
                                                                                : "false")});
    selv += ']';
    std::string shorts = "[";
    for (const check::TShortCircuitCheck& sc : s.shortCircuits)
        shorts += (shorts.size() > 1 ? ", " : "") +
                  Object({Member("winding", Json(sc.winding)),
                          Member("voltage_pct", JsonNumber(sc.voltagePct)),
                          Member("primary_A", JsonNumber(sc.primaryA)),
                          Member("secondary_A", JsonNumber(sc.secondaryA)),
                          Member("protection", ProtectionJson(s, sc)),
                          Member("primary_fuse_s", OptionalJson(sc.primaryFuseS)),
                          Member("secondary_fuse_A", OptionalJson(sc.secondaryFuseA)),
                          Member("secondary_fuse_s", OptionalJson(sc.secondaryFuseS))});
    shorts += ']';
    return Member(
        "safety",
        Object({
            Member("bobbin", Json(s.bobbin)),
            Member("creepage_mm", JsonNumber(s.creepageMm)),
            Member("margin_mm", JsonNumber(s.marginMm)),
            Member("partition_mm", JsonNumber(s.partitionMm)),
            Member("barrier_layers", std::to_string(s.barrierLayers)),
            Member("tape_mm", JsonNumber(s.tapeMm)),
            Member("material_group", Json(s.materialGroup)),
            Member("creepage_needed_mm",
                   s.creepageNeededMm ? JsonNumber(*s.creepageNeededMm) : "null"),
            Member("isolation_sound", IsolationJson(s.isolationSound)),
            Member("primary_leads_sleeved", s.primaryLeadsSleeved ? "true" : "false"),
            Member("protection_class", Json(s.protectionClass)),
            Member("insulation_class", Json(s.insulationClass)),
            Member("limit_C", JsonNumber(s.limitC)),
            Member("ambient_C", JsonNumber(s.ambientC)),
            Member("heating_test_rise_K", JsonNumber(s.heatingTestRiseK)),
            Member("winding_C", JsonNumber(s.windingC)),
            Member("heating_test_flux_T", JsonNumber(s.heatingTestFluxT)),
            Member("heating_test_magnetising_A",
                   s.heatingTestMagnetisingA ? JsonNumber(*s.heatingTestMagnetisingA) : "null"),
            Member("heating_test_primary_A", JsonNumber(s.heatingTestPrimaryA)),
            Member("heating_test_loss_W", JsonNumber(s.heatingTestLossW)),
            Member("primary_fuse_A", OptionalJson(s.primaryFuseA)),
            Member("short_circuit_voltage_pct", JsonNumber(s.shortCircuitVoltagePct)),
            Member("short_circuit_primary_A", JsonNumber(s.shortCircuitPrimaryA)),
            Member("short_circuits", shorts),
            Member("test_voltage_primary_secondary_V", JsonNumber(s.testVoltagePrimarySecondaryV)),
            Member("test_primary_secondary_s", JsonNumber(s.testPrimarySecondaryS)),
            Member("test_voltage_primary_core_V", JsonNumber(s.testVoltagePrimaryCoreV)),
            Member("test_primary_core_s", JsonNumber(s.testPrimaryCoreS)),
            Member("selv", selv),
        }));
}

std::string SafetyLines(const check::TCheck& c, const design::TNumberFormat& f) {
    const check::TSafetyCheck& s = c.safety;
    const auto mm = [&f](double value) { return check::FixedText(value, 2, f) + " mm"; };
    std::string lines = "Insulation   " + s.bobbin + " bobbin, ";
    if (s.bobbin == "split")
        lines += "partition " + mm(s.partitionMm) + ", creepage over it " + mm(s.creepageMm);
    else
        lines += "creepage " + mm(s.creepageMm) + " (margins " + mm(s.marginMm) + "), barrier " +
                 std::to_string(s.barrierLayers) + " x " + mm(s.tapeMm);
    lines += ", material group " + s.materialGroup + ": " + IsolationText(s.isolationSound) +
             (s.creepageNeededMm ? " (creepage needed " + mm(*s.creepageNeededMm) + ")" : "") +
             (s.primaryLeadsSleeved ? ", primary leads sleeved" : "") + '\n';
    lines += "Heating test class " + s.insulationClass + " (limit " +
             check::FixedText(s.limitC, 0, f) + " C), ambient " +
             check::FixedText(s.ambientC, 0, f) + " C: rise at 1.06 x Up " +
             check::FixedText(s.heatingTestRiseK, 1, f) + " K, windings " +
             check::FixedText(s.windingC, 1, f) + " C; flux " +
             check::FixedText(s.heatingTestFluxT, 3, f) + " T, magnetising " +
             (s.heatingTestMagnetisingA ? check::FixedText(*s.heatingTestMagnetisingA, 3, f) + " A"
                                        : std::string("unknown (left out)")) +
             ", primary " + check::FixedText(s.heatingTestPrimaryA, 3, f) + " A, loss " +
             check::FixedText(s.heatingTestLossW, 2, f) + " W\n";
    lines += ShortCircuitLines(s, f);
    lines += "Test         primary-secondaries " +
             check::FixedText(s.testVoltagePrimarySecondaryV, 0, f) + " V AC " +
             DurationText(s.testPrimarySecondaryS, f) + ", primary-core " +
             check::FixedText(s.testVoltagePrimaryCoreV, 0, f) + " V AC " +
             DurationText(s.testPrimaryCoreS, f) + " (protection class " + s.protectionClass +
             (s.protectionClass == "I" ? ": the core earthed" : ": the core not earthed") + ")\n";
    lines += "Note         " + std::string(check::kPublicFiguresNote) + '\n';
    lines += "SELV        ";
    for (const check::TSelvCheck& w : s.selv)
        lines += ' ' + w.winding + ' ' + check::FixedText(w.noLoadV, 2, f) + " V " +
                 (!s.isolationSound ? "not judged;"
                  : w.selv          ? "SELV;"
                                    : "not SELV;");
    if (!s.selv.empty()) lines.pop_back();
    lines += '\n';
    return lines;
}

}  // namespace cli
