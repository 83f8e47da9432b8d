#pragma once
// The heat of the transformer: each winding's resistance and copper loss at the winding
// temperature, and the windings' temperature rise that the total loss gives: the outer surface's
// by the surface rule, and the windings' average above it.

#include <vector>

#include "check/DesignCheck.h"

namespace check {

// The temperature the windings are laid at: the number set; for auto (which the evaluation
// replaces by each round's temperature) the first round's, the insulation class's limit.
double LaidTemperatureC(const TAssumptions& assumptions);

// Copper resistivity at `temperatureC`, Ω·mm²/m; without one at LaidTemperatureC.
double HotResistivity(const TAssumptions& assumptions, double temperatureC);
double HotResistivity(const TAssumptions& assumptions);

// A placed winding's wire length, resistance and loss at its current.
void SetResistance(TWindingCheck& winding, const TAssumptions& assumptions);

// The outer surface of `check`'s box of core and windings, cm².
double SurfaceCm2(const TCheck& check);

// The windings' average temperature rise, K, from the total loss on that surface: the surface's
// rise by the surface rule plus the windings' internal gradient.
double RiseK(double lossW, double surfaceCm2, const TAssumptions& assumptions);

// The surface rule's exponent: the rise grows as the loss to this power.
inline constexpr double kRiseExponent = 0.826;

// The outer surface and the temperature rise of `check` from its losses and build.
void SetTemperatureRise(TCheck& check, const TAssumptions& assumptions);

}  // namespace check
