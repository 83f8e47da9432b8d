#pragma once
// trafo-calc's saved-report commands: --qrp writes the design's report as a saved-report file (the
// bytes the preview's Save writes for it), --open FILE --pdf OUT prints a saved-report file to PDF
// without the window. Both start an off-screen GUI session of their own, for fonts and painting.

#include <ostream>
#include <string>

#include "design/DesignState.h"

namespace cli {

// Produces the report of `state` as the print button would and writes it to `fileName`, with the
// date and time from SOURCE_DATE_EPOCH when set (else now). Returns false after writing one line
// to `err` when the report or the file cannot be made; nothing is written then.
bool WriteReportFile(const design::TDesignState& state, const std::string& fileName,
                     std::ostream& err);

// Reads a saved-report file and writes its pages to `pdfName`. Returns the exit status: 0, or 2
// after one line on `err` when the file is not a valid saved report or the PDF cannot be
// written; no PDF file is left then.
int SavedReportToPdf(const std::string& fileName, const std::string& pdfName, std::ostream& err);

}  // namespace cli
