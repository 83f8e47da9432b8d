#pragma once
// Runs the design that a trafo-calc command line asks for and prints it. Called by main() with the
// system locale's separators; writes standard output only once everything has succeeded.

#include <ostream>

#include "cli/Options.h"
#include "design/Conversions.h"

namespace cli {

// Returns the exit status: 0 without faults, 1 when a calculation or report fault was reported.
// Throws TUsageError before anything is written.
int RunCompanion(const TOptions& options, const design::TNumberFormat& format, std::ostream& out,
                 std::ostream& err);

}  // namespace cli
