#include "cli/SafetyOutput.h"

#include <algorithm>

#include "cli/Json.h"

namespace cli {

namespace {

std::string IsolationJson(const std::optional<bool>& sound) {
    return sound ? (*sound ? "true" : "false") : "null";
}

std::string IsolationText(const std::optional<bool>& sound) {
    return sound ? (*sound ? "sound" : "NOT sound") : "cannot be judged";
}

}  // namespace

std::string SafetyMember(const check::TCheck& c) {
    const check::TSafetyCheck& s = c.safety;
    std::string selv = "[";
    for (const check::TSelvCheck& w : s.selv)
        selv += (selv.size() > 1 ? ", " : "") + Object({Member("winding", Json(w.winding)),
                                                        Member("no_load_V", JsonNumber(w.noLoadV)),
                                                        Member("selv", w.selv ? "true" : "false")});
    selv += ']';
    std::string shorts = "[";
    double mostPrimaryA = 0;
    for (const check::TShortCircuitCheck& sc : s.shortCircuits) {
        shorts += (shorts.size() > 1 ? ", " : "") +
                  Object({Member("winding", Json(sc.winding)),
                          Member("primary_A", JsonNumber(sc.primaryA)),
                          Member("primary_fuse_blows", sc.primaryFuseBlows ? "true" : "false"),
                          Member("secondary_fuse", Json(sc.secondaryFuse))});
        mostPrimaryA = std::max(mostPrimaryA, sc.primaryA);
    }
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
            Member("isolation_sound", IsolationJson(s.isolationSound)),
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
            Member("short_circuit_voltage_pct", JsonNumber(s.shortCircuitVoltagePct)),
            // The secondary whose short draws the most from the mains.
            Member("short_circuit_primary_A", JsonNumber(mostPrimaryA)),
            Member("short_circuits", shorts),
            Member("test_voltage_primary_secondary_V", JsonNumber(s.testVoltagePrimarySecondaryV)),
            Member("test_voltage_primary_core_V", JsonNumber(s.testVoltagePrimaryCoreV)),
            Member("selv", selv),
        }));
}

std::string SafetyLines(const check::TCheck& c, const design::TNumberFormat& f) {
    const check::TSafetyCheck& s = c.safety;
    std::string lines =
        "Insulation   " + s.bobbin + " bobbin, creepage " + check::FixedText(s.creepageMm, 2, f) +
        " mm (margins " + check::FixedText(s.marginMm, 2, f) + " mm), partition " +
        check::FixedText(s.partitionMm, 2, f) + " mm, barrier " + std::to_string(s.barrierLayers) +
        " x " + check::FixedText(s.tapeMm, 2, f) + " mm, material group " + s.materialGroup + ": " +
        IsolationText(s.isolationSound) + '\n';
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
    lines += "Short circ.  u_k " + check::FixedText(s.shortCircuitVoltagePct, 1, f) + " %";
    for (const check::TShortCircuitCheck& sc : s.shortCircuits)
        lines +=
            ", " + sc.winding + " shorted: primary " + check::FixedText(sc.primaryA, 3, f) + " A" +
            (sc.primaryFuseBlows
                 ? ""
                 : " (primary fuse too slow" +
                       (sc.secondaryFuse.empty() ? std::string(": thermal cut-out")
                                                 : ": secondary fuse " + sc.secondaryFuse + " A") +
                       ")");
    lines += '\n';
    lines += "Test         primary-secondaries " +
             check::FixedText(s.testVoltagePrimarySecondaryV, 0, f) + " V AC, primary-core " +
             check::FixedText(s.testVoltagePrimaryCoreV, 0, f) + " V AC (protection class " +
             s.protectionClass + "), 1 min each\n";
    lines += "SELV        ";
    for (const check::TSelvCheck& w : s.selv)
        lines += ' ' + w.winding + ' ' + check::FixedText(w.noLoadV, 2, f) + " V " +
                 (w.selv ? "SELV;" : "not SELV;");
    if (!s.selv.empty()) lines.pop_back();
    lines += '\n';
    return lines;
}

}  // namespace cli
