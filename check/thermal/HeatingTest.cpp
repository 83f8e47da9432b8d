#include "check/thermal/HeatingTest.h"

#include <cmath>

#include "check/Core.h"
#include "check/Loads.h"
#include "check/Losses.h"
#include "check/thermal/HeatBalance.h"

namespace check {

namespace {

// Each winding's RMS current at the test, in winding order: with rectifier loads the network
// solved at the test's input on the test's core; without, every secondary's current 1.06 times
// (its load's impedance and every drop are linear), the primary's load current too, and the
// magnetising current from the curve in quadrature with it (left out where the grade has no
// curve, as at the rated input).
std::vector<double> TestCurrents(const TCheck& check, const TCoreCheck& hot, double up,
                                 double freq) {
    if (!check.loads.empty())
        if (std::optional<std::vector<double>> solved = LoadedCurrentsAt(check, hot, up, freq))
            return *solved;
    std::vector<double> currents;
    for (const TWindingCheck& w : check.windings) currents.push_back(kHeatingTestInput * w.current);
    if (check.loads.empty() && hot.magnetisingA)
        currents.front() = std::hypot(currents.front(), *hot.magnetisingA);
    return currents;
}

}  // namespace

void SetHeatingTest(TCheck& check, double up, double freq, bool balanced, const TAssumptions& a) {
    TSafetyCheck& s = check.safety;
    s.insulationClass = InsulationClassCode(a.insulationClass);
    s.limitC = ClassLimitC(a);
    s.ambientC = a.ambientC;
    const double testV = kHeatingTestInput * up;
    const double turnsP = double(check.windings.front().turnsToWind);
    TCoreCheck hot = check.core;
    SetFluxAndLoss(hot, testV, freq, turnsP, a);
    SetNoLoad(hot, testV, check.windings.front().current, turnsP, a);
    const std::vector<double> currents = TestCurrents(check, hot, testV, freq);
    double copper = 0;
    for (std::size_t k = 0; k < check.windings.size(); ++k)
        copper += currents[k] * currents[k] * check.windings[k].resistanceOhm;
    const double laidC = LaidTemperatureC(a);
    if (balanced) {
        const THeat heat{copper, hot.lossW, check.surfaceCm2, laidC};
        const double windingC = BalancedTemperatureC(heat, a, ClassLimitC(a) + kRunawayMarginK);
        copper *= HotResistivity(a, windingC) / HotResistivity(a, laidC);
    }
    s.heatingTestFluxT = hot.fluxT;
    s.heatingTestMagnetisingA = hot.magnetisingA;
    s.heatingTestPrimaryA = currents.front();
    s.heatingTestLossW = copper + hot.lossW;
    s.heatingTestRiseK = RiseK(s.heatingTestLossW, check.surfaceCm2, a);
    s.windingC = s.ambientC + s.heatingTestRiseK;
}

}  // namespace check
