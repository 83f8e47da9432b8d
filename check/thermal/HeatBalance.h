#pragma once
// The windings' temperature against their insulation class: the class's limit, the rise a sound
// design may reach, and the temperature at which the heat the windings make and the heat the
// surface gives off balance.

#include "check/DesignCheck.h"

namespace check {

// The insulation class's highest average winding temperature in normal use, °C.
double ClassLimitC(const TAssumptions& assumptions);

// The windings' average rise at 1.06 × Up a sound design may reach: --max-rise's number, or
// for auto the class's limit less the ambient.
double RiseLimitK(const TAssumptions& assumptions);

// The auto winding temperature: settled when a round's balance lies within this of the
// temperature its windings were laid at; at most this many rounds; never above the class's
// limit plus the margin (a winding that far too hot is judged at it).
inline constexpr double kTemperatureSettledK = 0.1;
inline constexpr int kMostTemperatureRounds = 8;
inline constexpr double kRunawayMarginK = 40;

// The losses of windings laid at one temperature, and the surface that gives off their heat.
struct THeat {
    double copperW = 0;  // at laidC
    double coreW = 0;
    double surfaceCm2 = 0;
    double laidC = 0;
};

// The windings' temperature at which ambient + RiseK(copper + core) holds with the copper loss
// carried from laidC to it by copper's resistance (the currents as they are), found by
// fixed-point steps to 10⁻⁹ K; `mostC` when it lies above that.
double BalancedTemperatureC(const THeat& heat, const TAssumptions& assumptions, double mostC);

}  // namespace check
