#pragma once
// Documents for the preview tests: pages with a heading, a framed box and a line, so that every
// kind of item is drawn; a page's heading names its number.

#include <QString>

#include "engine/DisplayList.h"
#include "engine/TQRPrinter.h"

namespace testdocs {

inline engine::TPage NumberedPage(int number, QSizeF paperMm = {210, 297}) {
    engine::TPage page;
    page.paperMm = paperMm;
    page.items.push_back(engine::TRectangle{QRectF(10, 10, paperMm.width() - 20, 30)});
    engine::TTextRun heading;
    heading.originMm = QPointF(15, 15);
    heading.text = QStringLiteral("Strana %1").arg(number);
    heading.font = engine::TFontSpec{QStringLiteral("Verdana"), 14, true};
    page.items.push_back(heading);
    page.items.push_back(engine::TLine{QPointF(10, 50), QPointF(paperMm.width() - 10, 50)});
    return page;
}

// Fills `document` with `pages` numbered pages and marks it finished.
inline void Fill(engine::TQRPrinter& document, int pages, QSizeF paperMm = {210, 297}) {
    document.SetStatus(engine::TDocumentStatus::Busy);
    for (int n = 1; n <= pages; ++n) document.AddPage(NumberedPage(n, paperMm));
    document.SetStatus(engine::TDocumentStatus::Finished);
}

}  // namespace testdocs
