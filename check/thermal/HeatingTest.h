#pragma once
// The heating test of small safety transformers: the load that takes the rated output at the rated
// input kept as it is, the input raised to 1.06 × Up, the windings' average temperature against
// their insulation class.

#include "check/DesignCheck.h"

namespace check {

inline constexpr double kHeatingTestInput = 1.06;

// The heating test of `check`, laid and solved at `primaryV`, into check.safety: the flux 1.06
// times, the core loss at that flux, the magnetising current from the grade's curve at it, the
// windings' currents with the loads' impedances unchanged (rectifier loads solved again), their
// copper loss at the check's resistances or, `balanced` (the auto winding temperature), carried
// to the test's own balance temperature; the rise by the same rule as at the rated input.
void SetHeatingTest(TCheck& check, double primaryV, double frequencyHz, bool balanced,
                    const TAssumptions& assumptions);

}  // namespace check
