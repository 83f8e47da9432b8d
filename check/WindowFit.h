#pragma once
// Laying the windings on the bobbin: each winding's wire from the table, its layers and radial
// build, and where it lies, one after another from the bobbin out.

#include <vector>

#include "check/DesignCheck.h"

namespace check {

// The thinnest wire of the table at least wireMin thick, with its overall diameter for the grade;
// false when the table has none that thick.
bool ChooseWire(TWindingCheck& winding, const TAssumptions& assumptions);

// The layers and build of a winding of `turns` (already whole) on the core's winding length;
// false when the bobbin cannot hold it.
bool LayWinding(TWindingCheck& winding, double turns, const TCoreCheck& core,
                const TAssumptions& assumptions);

// Each winding's depth and mean turn, in winding order, and the total build (the bobbin wall and
// every winding with the insulation after it).
double PlaceWindings(std::vector<TWindingCheck>& windings, const TCoreCheck& core,
                     const TAssumptions& assumptions);

// How the total build fills the window's width.
TFit FitOf(double fill);

}  // namespace check
