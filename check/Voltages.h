#pragma once
// What each secondary gives: its voltage at no load and at its rated current, through the
// resistive drops of the primary and of the secondary.

#include <vector>

#include "check/DesignCheck.h"

namespace check {

// The no-load and load voltages and the regulation of every secondary of `windings` (the primary
// first), on a primary voltage `primaryV`.
void SetVoltages(std::vector<TWindingCheck>& windings, double primaryV);

}  // namespace check
