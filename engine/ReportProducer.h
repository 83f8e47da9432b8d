#pragma once
// Lays a report's bands out onto pages: the band engine behind Preview and Print. Works on a
// copy of the report taken on the user-interface thread (TReportLayout), so it may run on any
// thread while the report is filled again.

#include <QDateTime>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>

#include <functional>
#include <vector>

#include "DisplayList.h"
#include "TQRBand.h"

namespace engine {

struct TBandLayout {
    double height = 0;
    bool topFrame = false;
    bool forceNewPage = false;
    std::vector<TQRItem> items;
};

struct TReportLayout {
    QSizeF sheetMm;  // in the report's orientation
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm;
    std::vector<TBandLayout> titleBands;
    std::vector<TBandLayout> bodyBands;    // the enabled detail and child bands, in print order
    std::vector<TBandLayout> footerBands;  // printed at the foot of the last page
    std::function<QDateTime()> clock;
    QLocale locale;
};

// "21.12.26. 13:05:07": the short date and, unless the time is exactly 00:00:00, a blank and the
// long time.
QString DateTimeText(const QDateTime& moment, const QLocale& locale);

// A band's height as it is advanced: whole tenths of a millimetre (71.44 -> 71.4).
double AdvancedHeight(double heightMm);

// Produces the pages, handing each to `pageDone` as soon as it is complete; stops before the next
// band when `cancelled` returns true.
void ProduceReport(const TReportLayout& layout, const std::function<void(TPage)>& pageDone,
                   const std::function<bool()>& cancelled = {});

}  // namespace engine
