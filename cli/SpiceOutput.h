#pragma once
// trafo-calc --spice FILE: the final design as a SPICE subcircuit (check/SpiceModel.h), written
// through the safe writer. Called by RunCompanion.

#include <ostream>
#include <string>

#include "check/DesignCheck.h"
#include "design/DesignState.h"

namespace cli {

// Writes the model of `state`'s design checked under `assumptions` and `loads` (usable) to `path`;
// false, with one line on `err`, when the check is not possible or the file cannot be written.
bool WriteSpiceModel(const design::TDesignState& state, const check::TAssumptions& assumptions,
                     const check::TLoads& loads, const std::string& path, std::ostream& err);

}  // namespace cli
