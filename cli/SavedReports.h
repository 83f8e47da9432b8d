#pragma once
// trafo-calc's saved-report commands: --qrp writes the design's report as a saved-report file (the
// bytes the preview's Save writes for it), --open FILE --pdf OUT prints a saved-report file to PDF
// without the window. Both need the application object (QApplication) to exist.

#include <QDateTime>

#include <ostream>
#include <string>

#include "design/Calculation.h"

namespace cli {

// Produces the report of `design` as the print button would and writes it to `fileName`, with
// `printedAt` as the date and time on it. Returns false after writing one line to `err` when the
// report or the file cannot be made; the file is not written then.
bool WriteReportFile(const design::TDesignRecords& design, const std::string& fileName,
                     const QDateTime& printedAt, std::ostream& err);

// Reads a saved-report file and writes its pages to `pdfName`. Returns the exit status: 0, or 2
// after one line on `err` when the file is not a valid saved report or the PDF cannot be
// written; no PDF file is left then.
int SavedReportToPdf(const std::string& fileName, const std::string& pdfName, std::ostream& err);

}  // namespace cli
