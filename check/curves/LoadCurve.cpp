#include "check/curves/LoadCurve.h"

#include <stdexcept>

#include "check/Evaluation.h"
#include "check/Loads.h"
#include "check/Losses.h"
#include "check/Regulation.h"
#include "check/Voltages.h"

namespace check {

namespace {

using Q = design::Quantity;

// Every secondary open: the no-load voltages, a rectified one's DC with no load at nominal mains;
// no copper loss.
TLoadPoint NoLoad(const TCheck& check) {
    TLoadPoint p;
    for (const TWindingCheck& w : check.windings) {
        if (w.secondary == 0) continue;
        const TLoadCheck* load = LoadOn(check, w.secondary);
        p.secondariesV.push_back(load ? NoLoadDcV(check, *load, 1) : w.noLoadV.value_or(0));
    }
    return p;
}

// The windings' RMS currents (the primary's first) into their losses, the temperature rise from
// them and the core's loss.
double WindingC(TCheck check, const std::vector<double>& windingsA, const TAssumptions& a) {
    check.copperLossW = 0;
    for (std::size_t k = 0; k < check.windings.size(); ++k) {
        TWindingCheck& w = check.windings[k];
        w.lossW = windingsA[k] * windingsA[k] * w.resistanceOhm;
        check.copperLossW += w.lossW;
    }
    SetTemperatureRise(check, a);
    return a.ambientC + check.temperatureRiseK;
}

// Without rectifier loads the check's own model: every current scaled, the resistive drops.
TLoadPoint Resistive(const TCheck& check, double up, double fraction, const TAssumptions& a) {
    std::vector<TWindingCheck> windings = check.windings;
    std::vector<double> currents;
    for (TWindingCheck& w : windings) {
        w.current *= fraction;
        currents.push_back(w.current);
    }
    SetVoltages(windings, up);
    TLoadPoint p;
    p.loadFraction = fraction;
    for (const TWindingCheck& w : windings)
        if (w.secondary != 0) p.secondariesV.push_back(w.loadV.value_or(0));
    p.windingC = WindingC(check, currents, a);
    return p;
}

}  // namespace

std::optional<TLoadCurve> LoadCurve(const TDesignTexts& d, const TCheck& check,
                                    const TAssumptions& a) {
    if (!check.possible) return std::nullopt;
    const double up = DesignValue(d, Q::Up), freq = DesignValue(d, Q::Freq);
    TLoadCurve curve;
    for (const TWindingCheck& w : check.windings) {
        if (w.secondary == 0) continue;
        curve.labels.push_back(w.label);
        curve.rectified.push_back(LoadOn(check, w.secondary) != nullptr);
    }
    if (check.safety.limitC > 0) curve.classLimitC = check.safety.limitC;
    curve.noLoadRatioLimit = NoLoadRatioLimit(RatedOutputVA(check), a);
    const bool loaded = !check.loads.empty();
    for (int step = 0; step <= kLoadTenths; ++step) {
        const double fraction = step / 10.0;
        TLoadPoint p;
        if (step == 0) {
            p = NoLoad(check);
            p.windingC = WindingC(check, std::vector<double>(check.windings.size(), 0.0), a);
        } else if (!loaded) {
            p = Resistive(check, up, fraction, a);
        } else {
            try {
                const TWoundAtLoad at = SolveWoundAtLoad(check, up, freq, fraction);
                p.secondariesV = at.secondariesV;
                p.windingC = WindingC(check, at.windingsA, a);
            } catch (const std::exception&) {
                continue;  // no steady state: the point is left out
            }
        }
        p.loadFraction = fraction;
        if (step == 10) curve.rated = p;
        curve.points.push_back(std::move(p));
    }
    return curve;
}

}  // namespace check
