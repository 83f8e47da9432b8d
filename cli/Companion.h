#pragma once
// Runs the design that a trafo-calc command line asks for and prints it. Called by main() with the
// system locale's separators; writes standard output only once everything has succeeded.

#include <QDateTime>

#include <ostream>

#include "cli/Options.h"
#include "design/Conversions.h"

namespace cli {

// Returns the exit status: 0 without faults, 1 when a calculation or report fault was reported
// or the PDF could not be written. Throws TUsageError before anything is written. `printedAt` is
// the date and time on the PDF's report; --pdf needs the application object.
int RunCompanion(const TOptions& options, const design::TNumberFormat& format, std::ostream& out,
                 std::ostream& err, const QDateTime& printedAt = QDateTime::currentDateTime());

}  // namespace cli
