#pragma once
// A produced page as a vector display list: what is drawn, where, in millimetres from the page's
// top-left corner. The preview, the printer, PDF output and saved-report files all use this one
// representation, so what is shown, printed and saved cannot drift apart.

#include <QColor>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <variant>
#include <vector>

namespace engine {

struct TFontSpec {
    QString family;  // the report's family name ("Verdana"); mapped to a substitute when drawn
    double pointSize = 10;
    bool bold = false;
    friend bool operator==(const TFontSpec&, const TFontSpec&) = default;
};

// One line of text; `origin` is the top-left corner of the line box (already justified and cut).
struct TTextRun {
    QPointF originMm;
    QString text;
    TFontSpec font;
    // Captions stand on an opaque white box of this size; values are transparent (empty size).
    QSizeF opaqueBoxMm;
    friend bool operator==(const TTextRun&, const TTextRun&) = default;
};

struct TRectangle {
    QRectF rectMm;
    bool whiteFill = true;
    bool frame = true;  // four black lines on its edges
    double lineWidthMm = 25.4 / 96;
    friend bool operator==(const TRectangle&, const TRectangle&) = default;
};

struct TLine {
    QPointF fromMm;
    QPointF toMm;
    double widthMm = 25.4 / 96;
    friend bool operator==(const TLine&, const TLine&) = default;
};

// A rectangle filled with one opaque colour, without a frame (the winding sheet's drawing).
struct TFilledRectangle {
    QRectF rectMm;
    QColor color;
    friend bool operator==(const TFilledRectangle&, const TFilledRectangle&) = default;
};

// The four edges of a rectangle in one opaque colour, its inside left as it is.
struct TRectangleOutline {
    QRectF rectMm;
    QColor color;
    double lineWidthMm = 25.4 / 96;
    friend bool operator==(const TRectangleOutline&, const TRectangleOutline&) = default;
};

using TPageItem = std::variant<TTextRun, TRectangle, TLine, TFilledRectangle, TRectangleOutline>;

struct TPage {
    QSizeF paperMm{210, 297};  // the sheet as laid out: width and height in its orientation
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<TPageItem> items;  // in drawing order
    friend bool operator==(const TPage&, const TPage&) = default;
};

}  // namespace engine
