#pragma once
// The turns to wind: for each secondary the whole number of turns whose voltage at the rated
// current is closest to its Us, so within half a turn's worth. The secondary's drop depends on
// its resistance, and that on its build and so on its turns; it does not depend on the windings
// outside it. So the windings are settled from the bobbin out, each by searching its own turns
// with the windings inside it laid.

#include <map>
#include <optional>
#include <vector>

#include "check/DesignCheck.h"

namespace check {

// Lays `windings` (the primary first, each with its wire, style, current and the calculation's
// turns) on the core with their turns to wind, and sets every figure of theirs through the
// voltages. Returns the total build (a split bobbin's fuller chamber's); nullopt when the bobbin
// cannot hold a winding. The turns of the secondaries numbered in `givenTurns` are those given,
// not sought: a rectified secondary's follow its load. The secondaries numbered in
// `extraVoltsPerTurn` are sought with that added to their volts per turn under load: what the
// windings solved together give beyond the resistive drops (beside a rectifier, its current's
// peaks in the primary's resistance).
std::optional<double> WindTurns(std::vector<TWindingCheck>& windings, const TCoreCheck& core,
                                double primaryV, const TAssumptions& assumptions,
                                const std::map<int, long>& givenTurns = {},
                                const std::map<int, double>& extraVoltsPerTurn = {});

}  // namespace check
