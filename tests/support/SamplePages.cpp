#include "tests/support/SamplePages.h"

#include <limits>

namespace saved_test {

using namespace engine;

TPage PageWithEveryItemKind() {
    TPage page;
    page.items.push_back(TTextRun{QPointF(20.5, 12.25), QStringLiteral("Proračun transformatora"),
                                  TFontSpec{QStringLiteral("Verdana"), 14, true},
                                  QSizeF(120.75, 7.5)});
    page.items.push_back(TTextRun{QPointF(-0.0, 0.1 + 0.2), QStringLiteral("č š ž Š ć đ"),
                                  TFontSpec{QStringLiteral("Arial"), 8.25, false}, QSizeF()});
    // A leading byte-order mark, a character outside the basic plane and an empty run.
    page.items.push_back(TTextRun{QPointF(1, 2), QStringLiteral("\uFEFFΩ \U0001D6C0 €"),
                                  TFontSpec{QStringLiteral("Times New Roman"), 10, false},
                                  QSizeF(0, 0)});
    page.items.push_back(TTextRun{QPointF(3, 4), QString(), TFontSpec{}, QSizeF()});
    page.items.push_back(TRectangle{QRectF(10, 20, 190, 257), true, true, 0.5});
    page.items.push_back(TRectangle{QRectF(15, 25, -5, 0), false, false, 0});
    page.items.push_back(
        TLine{QPointF(10, 280), QPointF(200, 280), std::numeric_limits<double>::denorm_min()});
    return page;
}

std::vector<TPage> SeveralPages() {
    TPage landscape;
    landscape.paperMm = QSizeF(297, 210);
    landscape.orientation = QPageLayout::Landscape;
    landscape.items.push_back(TLine{QPointF(0, 0), QPointF(297, 210), 25.4 / 96});
    return {PageWithEveryItemKind(), landscape, TPage{}};
}

}  // namespace saved_test
