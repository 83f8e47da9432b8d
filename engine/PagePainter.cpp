#include "PagePainter.h"

#include <QCache>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTextLayout>
#include <QThread>
#include <QtDebug>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <utility>

#include "TextMetrics.h"

namespace engine {
namespace {

// The sizes texts are shaped and drawn in before their own scale: the report's (6, 10 and 12 pt)
// and the common ones, so that these come out exactly as at their own size.
constexpr std::array<double, 10> kReferencePointSizes{6, 8, 10, 12, 14, 18, 24, 36, 48, 72};

double ReferenceSizeFor(double pointSize) {
    const auto ratio = [pointSize](double size) { return std::abs(std::log(pointSize / size)); };
    return *std::min_element(kReferencePointSizes.begin(), kReferencePointSizes.end(),
                             [&ratio](double a, double b) { return ratio(a) < ratio(b); });
}

QPointF ToUnits(const QPointF& mm) {
    return mm * kUnitsPerMm;
}
QRectF ToUnits(const QRectF& mm) {
    return {ToUnits(mm.topLeft()), mm.size() * kUnitsPerMm};
}

// Lines keep their width on fine devices (printer, PDF) and stay one sharp pixel where they
// would be thinner than a device pixel (the screen at low zoom).
QPen LinePen(const QPainter& painter, double widthMm, const QColor& color = Qt::black) {
    const double deviceWidth = widthMm * kUnitsPerMm * painter.transform().m11();
    if (deviceWidth < 1) {
        QPen pen(color, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        pen.setCosmetic(true);
        return pen;
    }
    return QPen(color, widthMm * kUnitsPerMm, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// Beyond this ratio of the page's scales across and down, text is filled as outlines: the font
// engine's glyph images fail on such a stretch (FreeType's rasterizer overflows and Qt copies
// from the failed glyph). Every real device is within a fraction of a percent of 1.
constexpr double kMaxStretch = 2;

// What an item may cover, in units: generous, it only decides whether the item is drawn at all.
QRectF LineBounds(const QPointF& from, const QPointF& to, double widthMm) {
    const double reach = widthMm * kUnitsPerMm;
    return QRectF(ToUnits(from), ToUnits(to)).normalized().adjusted(-reach, -reach, reach, reach);
}

// The glyph runs shaped on the user-interface thread, by font and text. Glyph runs hold the font
// engines of the thread that shaped them, so other threads keep none. Emptied as the application
// object goes, while the fonts the runs hold are still there. The key names the font as asked
// for: what it resolves to is set once, at start-up (fonts::RegisterFonts).
using TShapedTexts = QCache<QString, QList<QGlyphRun>>;
constexpr qsizetype kShapedTextsKept = 2000;  // runs, a few hundred bytes each
TShapedTexts* shapedTexts = nullptr;

TShapedTexts* ShapedTextsOfThisThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) return nullptr;
    if (!shapedTexts) {
        shapedTexts = new TShapedTexts(kShapedTextsKept);
        qAddPostRoutine([] { delete std::exchange(shapedTexts, nullptr); });
    }
    return shapedTexts;
}

void Draw(QPainter& painter, const TRectangle& rectangle) {
    const QRectF rect = ToUnits(rectangle.rectMm);
    if (rectangle.whiteFill) painter.fillRect(rect, Qt::white);
    if (rectangle.frame) {
        painter.setPen(LinePen(painter, rectangle.lineWidthMm));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
    }
}

QRectF Bounds(const TRectangle& rectangle) {
    const QRectF& r = rectangle.rectMm;
    return LineBounds(r.topLeft(), r.bottomRight(), rectangle.lineWidthMm);
}

void Draw(QPainter& painter, const TLine& line) {
    painter.setPen(LinePen(painter, line.widthMm));
    painter.drawLine(ToUnits(line.fromMm), ToUnits(line.toMm));
}

QRectF Bounds(const TLine& line) {
    return LineBounds(line.fromMm, line.toMm, line.widthMm);
}

// Shapes are filled without antialiasing, which colours only the pixels whose centres they
// cover: a rectangle thinner than a device pixel (a layer line at some zooms) could cover none.
// It is widened to the one device pixel its middle lies in.
QRectF AtLeastOnePixel(const QRectF& device) {
    QRectF widened = device;
    if (device.width() < 1) {
        widened.setLeft(std::floor(device.center().x()));
        widened.setWidth(1);
    }
    if (device.height() < 1) {
        widened.setTop(std::floor(device.center().y()));
        widened.setHeight(1);
    }
    return widened;
}

void Draw(QPainter& painter, const TFilledRectangle& rectangle) {
    const QRectF rect = ToUnits(rectangle.rectMm);
    const QTransform toDevice = painter.deviceTransform();
    const QRectF device = toDevice.mapRect(rect);
    if ((device.width() >= 1 && device.height() >= 1) || !toDevice.isInvertible() ||
        rect.isEmpty()) {
        painter.fillRect(rect, rectangle.color);
        return;
    }
    painter.fillRect(toDevice.inverted().mapRect(AtLeastOnePixel(device)), rectangle.color);
}

QRectF Bounds(const TFilledRectangle& rectangle) {
    return ToUnits(rectangle.rectMm);
}

void Draw(QPainter& painter, const TRectangleOutline& outline) {
    painter.setPen(LinePen(painter, outline.lineWidthMm, outline.color));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ToUnits(outline.rectMm));
}

QRectF Bounds(const TRectangleOutline& outline) {
    const double reach = outline.lineWidthMm * kUnitsPerMm;
    return ToUnits(outline.rectMm).normalized().adjusted(-reach, -reach, reach, reach);
}

}  // namespace

TPagePainter::TPagePainter(TPage page) : page_(std::move(page)) {}

std::size_t TPagePainter::FontFor(const TFontSpec& designed) {
    const double size = ReferenceSizeFor(designed.pointSize);
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        const TFontSpec& known = fonts_[i].designed;
        if (known.pointSize == size && known.family == designed.family &&
            known.bold == designed.bold)
            return i;
    }
    TReferenceFont reference{{designed.family, size, designed.bold}, {}, {}};
    reference.font = FontInUnits(reference.designed);
    reference.key = reference.font.key() + QChar(u'\n');
    const QFontMetricsF metrics(reference.font);
    reference.ascent = metrics.ascent();
    reference.height = metrics.ascent() + metrics.descent();
    reference.maxWidth = metrics.maxWidth();
    fonts_.push_back(std::move(reference));
    return fonts_.size() - 1;
}

void TPagePainter::Prepare() {
    if (prepared_) return;
    // Runs in a row mostly share their font: the reference font is looked for (two logarithms a
    // reference size) only when it changes.
    const TFontSpec* last = nullptr;
    std::size_t lastFont = 0;
    for (const TPageItem& item : page_.items) {
        if (const auto* run = std::get_if<TTextRun>(&item)) {
            if (!last || !(run->font == *last)) lastFont = FontFor(run->font);
            last = &run->font;
            runs_.push_back({lastFont, false, {}});
        }
    }
    prepared_ = true;
}

const QList<QGlyphRun>& TPagePainter::Shaped(TShapedRun& run, const QString& text) const {
    if (run.shaped) return run.glyphs;
    const TReferenceFont& font = fonts_[run.font];
    TShapedTexts* kept = ShapedTextsOfThisThread();
    const QString key = kept ? font.key + text : QString();
    if (const QList<QGlyphRun>* glyphs = kept ? kept->object(key) : nullptr) {
        run.glyphs = *glyphs;
        run.shaped = true;
        return run.glyphs;
    }
    QTextLayout layout(text, font.font);
    // Kept past endLayout: else the layout drops its shaping there and glyphRuns shapes anew.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setNumColumns(int(text.size()));
    layout.endLayout();
    run.glyphs = layout.glyphRuns();
    // Placed on the baseline, as a text drawn at a point is.
    for (QGlyphRun& glyphRun : run.glyphs) {
        QList<QPointF> positions = glyphRun.positions();
        for (QPointF& position : positions) position.ry() -= font.ascent;
        glyphRun.setPositions(positions);
    }
    if (kept) kept->insert(key, new QList<QGlyphRun>(run.glyphs));
    run.shaped = true;
    return run.glyphs;
}

void TPagePainter::PaintItems(QPainter& painter, const QRectF& visible, bool stretched) {
    // Printer and PDF engines take text as text (it can be found and copied there); the raster
    // engine of the screen draws the glyphs shaped once.
    const bool shapedOnce = painter.paintEngine()->isExtended();
    auto run = runs_.begin();
    for (const TPageItem& item : page_.items) {
        if (const auto* text = std::get_if<TTextRun>(&item)) {
            TShapedRun& shaped = *run++;
            const TReferenceFont& font = fonts_[shaped.font];
            const double scale = text->font.pointSize / font.designed.pointSize;
            const QPointF origin = ToUnits(text->originMm);
            const QRectF box = ToUnits(QRectF(text->originMm, text->opaqueBoxMm));
            // Glyphs may reach a line above and below their box and be as wide as the widest.
            const double line = font.height * scale;
            const QRectF glyphs(origin.x() - line, origin.y() - line,
                                text->text.size() * font.maxWidth * scale + 2 * line, 3 * line);
            if (!visible.intersects(glyphs | box)) continue;
            if (!text->opaqueBoxMm.isEmpty()) painter.fillRect(box, Qt::white);
            const QTransform page = painter.transform();
            painter.translate(ToUnits(QPointF(
                text->originMm.x(), text->originMm.y() + font.ascent * scale / kUnitsPerMm)));
            painter.scale(scale, scale);
            painter.setPen(Qt::black);
            if (stretched) {
                QPainterPath outlines;
                outlines.addText(QPointF(), font.font, text->text);
                painter.fillPath(outlines, Qt::black);
            } else if (shapedOnce) {
                for (const QGlyphRun& glyphs : Shaped(shaped, text->text))
                    painter.drawGlyphRun({}, glyphs);
            } else {
                painter.setFont(font.font);
                painter.drawText(QPointF(), text->text);
            }
            painter.setTransform(page);
        } else {
            std::visit(
                [&painter, &visible](const auto& drawn) {
                    if constexpr (!std::is_same_v<std::decay_t<decltype(drawn)>, TTextRun>) {
                        if (visible.intersects(Bounds(drawn))) Draw(painter, drawn);
                    }
                },
                item);
        }
    }
}

void TPagePainter::Paint(QPainter& painter, const QRectF& pageRect) {
    if (page_.paperMm.isEmpty() || pageRect.isEmpty()) return;
    painter.save();
    try {
        Prepare();
        painter.translate(pageRect.topLeft());
        // Everything is placed in hundredths of a point: fine enough for text sizes (see
        // TextMetrics).
        const double across = pageRect.width() / (page_.paperMm.width() * kUnitsPerMm);
        const double down = pageRect.height() / (page_.paperMm.height() * kUnitsPerMm);
        painter.scale(across, down);
        // Two device pixels around what shows, for antialiased edges.
        const QRectF shown =
            painter.hasClipping()
                ? painter.transform().mapRect(painter.clipBoundingRect())
                : QRectF(0, 0, painter.device()->width(), painter.device()->height());
        const QRectF visible = painter.transform().inverted().mapRect(shown.adjusted(-2, -2, 2, 2));
        PaintItems(painter, visible, std::max(across, down) > kMaxStretch * std::min(across, down));
    } catch (const std::exception& fault) {
        qWarning("The page could not be painted whole: %s", fault.what());
    }
    painter.restore();
}

void PaintPage(const TPage& page, QPainter& painter, const QRectF& pageRect) {
    TPagePainter(page).Paint(painter, pageRect);
}

}  // namespace engine
