#include "check/Sound.h"

#include <algorithm>

#include "check/Loads.h"
#include "check/Regulation.h"
#include "check/Verdicts.h"
#include "check/thermal/HeatBalance.h"

namespace check {

namespace {

// A rectifier load that no turns can give leaves its secondary out of check.loads, with this
// verdict as its only record.
bool LoadUnreachable(const TCheck& check, int secondary) {
    const std::string code = "rectifier_unreachable_" + std::to_string(secondary);
    return std::any_of(check.verdicts.begin(), check.verdicts.end(),
                       [&](const TVerdict& v) { return v.code == code; });
}

}  // namespace

bool SecondariesAtTheirVoltage(const TCheck& check) {
    return std::all_of(check.windings.begin(), check.windings.end(), [&](const TWindingCheck& w) {
        if (w.secondary == 0) return true;
        if (LoadOn(check, w.secondary)) return true;
        return !LoadUnreachable(check, w.secondary) && w.voltageReachable && w.loadV &&
               *w.loadV >= kVoltageLow * *w.wantedV && *w.loadV <= kVoltageHigh * *w.wantedV;
    });
}

bool WithinRiseLimit(const TCheck& check, const TAssumptions& a) {
    return check.safety.heatingTestRiseK <= RiseLimitK(a);
}

bool SoundBesideTheFlux(const TCheck& check, const TAssumptions& a) {
    return check.possible && check.fits == TFit::Yes && WithinRiseLimit(check, a) &&
           SecondariesAtTheirVoltage(check) && NoLoadRatiosWithin(check, a);
}

bool Sound(const TCheck& check, const TAssumptions& a) {
    return SoundBesideTheFlux(check, a) && check.core.fluxMainsPlus10T <= kFluxHighT;
}

}  // namespace check
