#include "check/thermal/HeatBalance.h"

#include <cmath>

#include "check/Losses.h"

namespace check {

namespace {

// The steps contract by far more than they need to: the balance's slope,
// kRiseExponent·rise·(copper share)·α/(1 + α·(T − 20)), stays under 0.5 below any class's
// limit plus the margin.
constexpr int kMostSteps = 200;
constexpr double kBalancedK = 1e-9;

}  // namespace

double ClassLimitC(const TAssumptions& a) {
    return InsulationClassLimits()[static_cast<std::size_t>(a.insulationClass)].limitC;
}

double RiseLimitK(const TAssumptions& a) {
    return a.maxRiseK.value_or(ClassLimitC(a) - a.ambientC);
}

double BalancedTemperatureC(const THeat& heat, const TAssumptions& a, double mostC) {
    const double laid = HotResistivity(a, heat.laidC);
    double t = heat.laidC;
    for (int step = 0; step < kMostSteps; ++step) {
        const double copper = heat.copperW * HotResistivity(a, t) / laid;
        const double next = a.ambientC + RiseK(copper + heat.coreW, heat.surfaceCm2, a);
        if (!(next < mostC)) return mostC;
        const bool balanced = std::fabs(next - t) < kBalancedK;
        t = next;
        if (balanced) break;
    }
    return t;
}

}  // namespace check
