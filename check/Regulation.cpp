#include "check/Regulation.h"

#include <algorithm>
#include <cmath>

#include "check/Loads.h"
#include "check/Voltages.h"
#include "check/rewind/RewindFindings.h"

namespace check {

double NoLoadRatioLimit(double outputVA, const TAssumptions& a) {
    if (a.maxNoLoadVoltageRatio) return *a.maxNoLoadVoltageRatio;
    const std::span<const TNoLoadRatioPoint> points = NoLoadRatioPoints();
    if (!(outputVA > points.front().outputVA)) return points.front().ratio;
    if (outputVA >= points.back().outputVA) return points.back().ratio;
    const auto above = std::find_if(points.begin(), points.end(), [&](const TNoLoadRatioPoint& p) {
        return p.outputVA > outputVA;
    });
    const TNoLoadRatioPoint& lo = *(above - 1);
    const TNoLoadRatioPoint& hi = *above;
    const double share = std::log(outputVA / lo.outputVA) / std::log(hi.outputVA / lo.outputVA);
    return lo.ratio + share * (hi.ratio - lo.ratio);
}

double RatedOutputVA(const TCheck& check) {
    double va = 0;
    for (const TWindingCheck& w : check.windings) {
        if (w.secondary == 0) continue;
        const TLoadCheck* load = LoadOn(check, w.secondary);
        va += load ? load->solution.windingVA : w.wantedV.value_or(0) * w.current;
    }
    return va;
}

void SetNoLoadVoltageRatios(TCheck& check, double up) {
    const double perTurn = LoadedVoltsPerTurn(check.windings.front(), up);
    for (TWindingCheck& w : check.windings) {
        if (w.secondary == 0) continue;
        w.noLoadVoltageRatio.reset();
        std::optional<double> loaded = w.loadV;
        if (const TLoadCheck* load = LoadOn(check, w.secondary))
            loaded = double(w.turnsToWind) * perTurn - load->solution.windingRmsA * w.resistanceOhm;
        if (w.noLoadV && loaded && *loaded > 0) w.noLoadVoltageRatio = *w.noLoadV / *loaded;
    }
}

std::optional<double> LargestNoLoadVoltageRatio(const TCheck& check) {
    std::optional<double> largest;
    for (const TWindingCheck& w : check.windings) {
        if (w.secondary == 0) continue;
        if (!w.noLoadVoltageRatio) return std::nullopt;
        largest = std::max(largest.value_or(0), *w.noLoadVoltageRatio);
    }
    return largest;
}

bool NoLoadRatiosWithin(const TCheck& check, const TAssumptions& a) {
    const std::optional<double> largest = LargestNoLoadVoltageRatio(check);
    return largest && *largest <= NoLoadRatioLimit(RatedOutputVA(check), a);
}

void AddNoLoadRatioVerdicts(TCheck& check, const TAssumptions& a, const design::TNumberFormat& f) {
    const double output = RatedOutputVA(check);
    const double limit = NoLoadRatioLimit(output, a);
    const TLeeway leeway = LeewayOf(a);
    const std::string advice =
        leeway.primaryKept  ? "uz primar koji ostaje uzmite manju gustinu struje sekundara ili "
                              "smanjite struje sekundara"
        : leeway.coreAtHand ? "na ovom jezgru uzmite manju gustinu struje primara i sekundara"
                            : "proizvođač bi uzeo veće jezgro ili manju gustinu struje primara i "
                              "sekundara";
    const std::string of = a.maxNoLoadVoltageRatio
                               ? "zadato"
                               : "koliko proizvođači drže za " + FixedText(output, 1, f) + " VA";
    for (const TWindingCheck& w : check.windings) {
        if (w.secondary == 0 || !w.noLoadVoltageRatio || *w.noLoadVoltageRatio <= limit) continue;
        const std::string k = std::to_string(w.secondary);
        check.verdicts.push_back({"no_load_voltage_ratio_high_" + k,
                                  "Sekundar " + k + " u praznom hodu daje " +
                                      FixedText(*w.noLoadVoltageRatio, 2, f) +
                                      " puta više nego pod opterećenjem, a najviše je " +
                                      FixedText(limit, 2, f) + " (" + of + "): " + advice + ".",
                                  TSeverity::Warning});
    }
}

}  // namespace check
