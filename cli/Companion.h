#pragma once
// Runs the design that a trafo-calc command line asks for and prints it. Called by main() with the
// system locale's separators; writes standard output only once everything has succeeded.

#include <ostream>

#include "cli/Options.h"
#include "cli/ReportModule.h"
#include "design/Conversions.h"

namespace cli {

// Returns the exit status: 0 without faults, 1 when a calculation or report fault was reported
// or a file could not be written. Throws TUsageError before anything is written. `reports` makes
// the files of `request` (--pdf, --qrp, --open); it is needed only when the options ask for one.
int RunCompanion(const TOptions& options, const design::TNumberFormat& format, std::ostream& out,
                 std::ostream& err, const TReportModule* reports = nullptr,
                 const TReportRequest& request = {});

}  // namespace cli
