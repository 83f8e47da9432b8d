#pragma once
// The one drawing routine for a page: screen at any zoom, printer and PDF all call it.
// `TPagePainter` holds a page with what drawing it needs besides its display list: the few fonts
// it is drawn in and its text runs shaped once. The page view keeps one for its page and paints
// from it on every paint event; printing and PDF output paint each page once (`PaintPage`).
// On the user-interface thread the shaped runs are also kept by font and text beyond the page
// (a bounded number of them, until the application object goes): a report shown again in a new
// window, or another page with the same captions, is drawn without shaping its text anew.

#include <QFont>
#include <QGlyphRun>
#include <QList>

#include <vector>

#include "DisplayList.h"

class QPainter;

namespace engine {

class TPagePainter {
public:
    TPagePainter() = default;
    explicit TPagePainter(TPage page);

    const TPage& Page() const { return page_; }

    // Paints the page so that its paper fills `pageRect` (device coordinates of `painter`);
    // items that lie wholly outside the painter's clip, or the device where there is none, are
    // skipped. Never throws: a page that cannot be painted whole is painted as far as it goes and
    // the fault written to Qt's message log.
    void Paint(QPainter& painter, const QRectF& pageRect);

private:
    // A family and weight at one of a few reference sizes; every size near it is drawn with it
    // under a scale, so that the work of a page does not grow with the number of sizes it uses.
    struct TReferenceFont {
        TFontSpec designed;
        QFont font;
        QString key;          // the font's part of the kept runs' keys
        double ascent = 0;    // in units, at the reference size
        double height = 0;    // ascent plus descent
        double maxWidth = 0;  // the widest glyph's advance
    };
    struct TShapedRun {
        std::size_t font = 0;  // index into fonts_
        bool shaped = false;
        QList<QGlyphRun> glyphs;  // at the reference size, baseline at y = 0
    };

    void Prepare();
    // The run's glyphs, shaped when first drawn on the screen.
    const QList<QGlyphRun>& Shaped(TShapedRun& run, const QString& text) const;
    std::size_t FontFor(const TFontSpec& designed);
    void PaintItems(QPainter& painter, const QRectF& visible, bool stretched);

    TPage page_;
    bool prepared_ = false;
    std::vector<TReferenceFont> fonts_;
    std::vector<TShapedRun> runs_;  // one for each text run, in drawing order
};

// Paints `page` once so that its paper fills `pageRect` (device coordinates of `painter`).
void PaintPage(const TPage& page, QPainter& painter, const QRectF& pageRect);

}  // namespace engine
