#pragma once
// trafo-calc's rectifier loads: --load and --mains-tolerance read into the check's loads, and the
// solved loads as a table after the check's and as the "loads" member of its JSON object. Called
// by RunCompanion and the check's output (CheckOutput.cpp).

#include <string>

#include "check/DesignCheck.h"
#include "cli/Options.h"
#include "design/DesignState.h"

namespace cli {

// The loads of the command line, later --load of a secondary replacing an earlier one ("ac" one
// taking it off), numbers read as NAME=TEXT is. Throws TUsageError for a --load or
// --mains-tolerance that cannot be read.
check::TLoads CheckLoads(const TOptions& options, const design::TNumberFormat& format);

// Throws TUsageError when `loads` cannot be checked on the design of `state`.
void RequireUsableLoads(const design::TDesignState& state, const check::TLoads& loads);

// The solved loads of `check` as a table; empty without any.
std::string LoadsTable(const check::TCheck& check, const design::TNumberFormat& format);

// The same as a JSON array.
std::string LoadsJson(const check::TCheck& check);

}  // namespace cli
