#pragma once
// The companion's --pdf: the report of a design as a one-page A4 PDF, drawn by the same print
// operation as the printout. Needs the application object (QApplication) to exist.

#include <QDateTime>

#include <ostream>
#include <string>

#include "design/Calculation.h"

namespace cli {

// Fills the report from `design` and writes it to `file`. On a fault of the fill or a file that
// cannot be written, tells `err` why, writes no file and returns false. `printedAt` is the date
// and time the report shows.
bool WriteReportPdf(const design::TDesignRecords& design, const std::string& file,
                    const QDateTime& printedAt, std::ostream& err);

}  // namespace cli
