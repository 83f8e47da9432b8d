#include "check/safety/ShortCircuit.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "check/Loads.h"
#include "check/SpiceModel.h"
#include "check/Workshop.h"
#include "check/safety/Fuses.h"

namespace check {

namespace {

// The current a secondary's fuse must carry: its rated current, or with a rectifier load the
// winding's RMS current where that is more.
double CurrentToCarry(const TCheck& check, const TWindingCheck& secondary) {
    const TLoadCheck* load = LoadOn(check, secondary.secondary);
    return load ? std::max(secondary.current, load->solution.windingRmsA) : secondary.current;
}

// "2 min", "10 s", "0,3 s": the latest a fuse opens.
std::string WithinText(double seconds, const design::TNumberFormat& f) {
    if (seconds >= 60) return FixedText(seconds / 60, 0, f) + " min";
    return FixedText(seconds, seconds < 1 ? 1 : 0, f) + " s";
}

}  // namespace

void SetShortCircuits(TCheck& check, double up, double frequencyHz) {
    using Complex = std::complex<double>;
    TSafetyCheck& s = check.safety;
    const TWindingCheck& primary = check.windings.front();
    const double np = static_cast<double>(primary.turnsToWind);
    const double omega = 2 * std::numbers::pi * frequencyHz;
    // Behind the primary's resistance, as the SPICE model has them: the magnetising inductance
    // and the core loss's resistor, beside the shorted secondary.
    Complex coreAdmittance =
        1.0 / Complex(0, omega * MagnetisingH(check.core, up, frequencyHz, np));
    if (const double lossOhm = CoreLossOhm(check.core, up); lossOhm > 0)
        coreAdmittance += 1 / lossOhm;
    s.primaryFuseA = PrimaryFuseA(primary.current);
    s.shortCircuits.clear();
    for (const TWindingCheck& w : check.windings) {
        if (w.secondary == 0) continue;
        // Referred to the primary: the secondary's resistance by the square of the turns ratio,
        // the leakage between the two windings with the primary's turns.
        const double ratio = np / static_cast<double>(w.turnsToWind);
        const Complex shorted(w.resistanceOhm * ratio * ratio,
                              omega * PairLeakageH(primary, w, check.core, np));
        const Complex primaryA =
            up / (primary.resistanceOhm + 1.0 / (coreAdmittance + 1.0 / shorted));
        const double referredA = std::abs((up - primaryA * primary.resistanceOhm) / shorted);
        TShortCircuitCheck sc;
        sc.winding = w.winding;
        sc.primaryA = std::abs(primaryA);
        sc.secondaryA = referredA * ratio;
        // The circuit is linear: the voltage that drives the rated current into the short.
        sc.voltagePct = 100 * (w.current / ratio) / referredA;
        if (s.primaryFuseA) {
            sc.primaryFuseS = FuseOpensWithinS(*s.primaryFuseA, sc.primaryA);
            if (!sc.primaryFuseS) {
                sc.secondaryFuseA = FuseRatingAtLeast(CurrentToCarry(check, w));
                if (sc.secondaryFuseA)
                    sc.secondaryFuseS = FuseOpensWithinS(*sc.secondaryFuseA, sc.secondaryA);
            }
        }
        if (sc.primaryA > s.shortCircuitPrimaryA || s.shortCircuits.empty()) {
            s.shortCircuitPrimaryA = sc.primaryA;
            s.shortCircuitVoltagePct = sc.voltagePct;
        }
        s.shortCircuits.push_back(std::move(sc));
    }
}

void AddShortCircuitVerdicts(TCheck& check, const design::TNumberFormat& f) {
    const TSafetyCheck& s = check.safety;
    if (!s.primaryFuseA) return;
    const double lowestGate = FuseGates().front().multiple;
    std::size_t index = 0;
    for (const TWindingCheck& w : check.windings) {
        if (w.secondary == 0) continue;
        const TShortCircuitCheck& sc = s.shortCircuits[index++];
        if (sc.primaryFuseS) continue;
        const std::string k = std::to_string(w.secondary);
        // Below the lowest gate the primary fuse need not open at all.
        std::string text = "Kratak spoj sekundara " + k + ": primar vuče " +
                           FixedText(sc.primaryA / *s.primaryFuseA, 2, f) + " × osigurača T " +
                           FuseRatingText(*s.primaryFuseA, f) +
                           ", a spori sigurno pregoreva tek od " + FixedText(lowestGate, 1, f) +
                           " ×. ";
        if (sc.secondaryFuseS)
            text += "U sekundar stavite T " + FuseRatingText(*sc.secondaryFuseA, f) +
                    " (pregoreva za najviše " + WithinText(*sc.secondaryFuseS, f) + ").";
        else if (!sc.secondaryFuseA)
            text += "Za " + FixedText(CurrentToCarry(check, w), 2, f) +
                    " A sekundara nema sporog osigurača do " +
                    FuseRatingText(FuseRatings().back(), f) + ": ugradite termički osigurač.";
        else
            text += "Ni osigurač sekundara T " + FuseRatingText(*sc.secondaryFuseA, f) +
                    " ne bi sigurno pregoreo: ugradite termički osigurač.";
        check.verdicts.push_back({"primary_fuse_slow_" + k, std::move(text), TSeverity::Warning});
    }
}

}  // namespace check
