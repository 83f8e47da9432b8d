#pragma once
// The heat of the transformer: each winding's resistance and copper loss at the winding
// temperature, and the temperature rise that the total loss gives on the outer surface.

#include <vector>

#include "check/DesignCheck.h"

namespace check {

// Copper resistivity at the winding temperature, Ω·mm²/m.
double HotResistivity(const TAssumptions& assumptions);

// A placed winding's wire length, resistance and loss at its current.
void SetResistance(TWindingCheck& winding, const TAssumptions& assumptions);

// The outer surface and the temperature rise of `check` from its losses and build.
void SetTemperatureRise(TCheck& check);

}  // namespace check
