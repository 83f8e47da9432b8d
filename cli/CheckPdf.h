#pragma once
// The companion's --check-pdf: the winding sheet of a design as a one-page A4 PDF, the same
// sheet as the check window's "Štampa". Needs the application object (QApplication) to exist.

#include <QDateTime>

#include <ostream>
#include <string>

#include "check/DesignCheck.h"
#include "design/DesignState.h"

namespace cli {

// Checks `design` under `assumptions`, lays the sheet out and writes it to `file` through the
// safe writer. When a text cannot be read or the file cannot be written, tells `err` why, leaves
// what was there and returns false. `printedAt` is the date and time the sheet shows.
bool WriteCheckPdf(const design::TDesignState& design, const check::TAssumptions& assumptions,
                   const std::string& file, const QDateTime& printedAt, std::ostream& err);

}  // namespace cli
