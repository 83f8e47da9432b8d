#pragma once
// The turns to wind: for each secondary the whole number of turns whose voltage at the rated
// current is its Us, within half a turn's worth. The drops depend on the resistances, which
// depend on the builds and so on the turns: the windings are laid again until the turns stay.

#include <optional>
#include <vector>

#include "check/DesignCheck.h"

namespace check {

// Lays `windings` (the primary first, each with its wire, style, current and the calculation's
// turns) on the core with their turns to wind, and sets every figure of theirs through the
// voltages. Returns the total build; nullopt when the bobbin cannot hold a winding.
std::optional<double> WindTurns(std::vector<TWindingCheck>& windings, const TCoreCheck& core,
                                double primaryV, const TAssumptions& assumptions);

}  // namespace check
