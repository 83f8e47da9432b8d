#pragma once
// The part of trafo-calc that fills, draws and saves the report lives in a module of its own,
// trafo-calc-report.so, which only --pdf, --qrp, --check-pdf and --open load: a text or JSON run
// loads Qt Core alone, and only a run that makes a report pays for Qt's drawing and the report
// form.

#include <QDateTime>
#include <QString>

#include <optional>
#include <ostream>

#include "check/DesignCheck.h"
#include "design/DesignState.h"

namespace cli {

// What a run asks of the report; the names as DecodedFileName gives them.
struct TReportRequest {
    std::optional<QString> pdf;
    std::optional<QString> qrp;
    std::optional<QString> open;      // a saved-report file to print to `pdf`
    QDateTime printedAt;              // the date and time the report and the sheet show
    std::optional<QString> checkPdf;  // the winding sheet
};

struct TReportModule {
    // Fills the report of `design` once and writes each file asked for. On a fault of the fill
    // or a file that cannot be written, tells `err` why (one line each) and returns false; no
    // file is left in place of an old one then.
    bool (*writeReports)(const design::TDesignRecords& design, const TReportRequest& request,
                         std::ostream& err);
    // --open FILE --pdf OUT (`open` and `pdf` of the request); returns the exit status: 0, 1 when
    // OUT cannot be written or FILE holds no page, 2 when FILE is not a valid saved report; no OUT
    // then.
    int (*savedReportToPdf)(const QString& file, const QString& pdf, std::ostream& err);
    // --check-pdf FILE (`checkPdf` of the request): the winding sheet of `design` checked under
    // `assumptions` with `loads` (usable: LoadsFault). On a text the check cannot read or a file
    // that cannot be written, tells `err` why and returns false; the old file stays then.
    bool (*writeCheckSheet)(const design::TDesignState& design,
                            const check::TAssumptions& assumptions, const check::TLoads& loads,
                            const TReportRequest& request, std::ostream& err);
};

}  // namespace cli

// The module's one entry, found by name when trafo-calc loads it.
extern "C" const cli::TReportModule* trafo_calc_report_module();
