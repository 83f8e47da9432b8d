#include "PagePainter.h"

#include <QPainter>
#include <QPen>

#include "TextMetrics.h"

namespace engine {
namespace {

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

void Draw(QPainter& painter, TMetricsCache& fonts, const TTextRun& run) {
    const TTextMetrics& metrics = fonts.For(run.font);
    if (!run.opaqueBoxMm.isEmpty()) {
        painter.fillRect(ToUnits(QRectF(run.originMm, run.opaqueBoxMm)), Qt::white);
    }
    painter.setFont(metrics.Font());
    painter.setPen(Qt::black);
    const QPointF baseline(run.originMm.x(), run.originMm.y() + metrics.AscentMm());
    painter.drawText(ToUnits(baseline), run.text);
}

void Draw(QPainter& painter, TMetricsCache&, const TRectangle& rectangle) {
    const QRectF rect = ToUnits(rectangle.rectMm);
    if (rectangle.whiteFill) painter.fillRect(rect, Qt::white);
    if (rectangle.frame) {
        painter.setPen(LinePen(painter, rectangle.lineWidthMm));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
    }
}

void Draw(QPainter& painter, TMetricsCache&, const TLine& line) {
    painter.setPen(LinePen(painter, line.widthMm));
    painter.drawLine(ToUnits(line.fromMm), ToUnits(line.toMm));
}

void Draw(QPainter& painter, TMetricsCache&, const TFilledRectangle& rectangle) {
    painter.fillRect(ToUnits(rectangle.rectMm), rectangle.color);
}

void Draw(QPainter& painter, TMetricsCache&, const TRectangleOutline& outline) {
    painter.setPen(LinePen(painter, outline.lineWidthMm, outline.color));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ToUnits(outline.rectMm));
}

}  // namespace

void PaintPage(const TPage& page, QPainter& painter, const QRectF& pageRect) {
    if (page.paperMm.isEmpty()) return;
    painter.save();
    painter.translate(pageRect.topLeft());
    // Everything is placed in hundredths of a point: fine enough for text sizes (see TextMetrics).
    painter.scale(pageRect.width() / (page.paperMm.width() * kUnitsPerMm),
                  pageRect.height() / (page.paperMm.height() * kUnitsPerMm));
    TMetricsCache fonts;
    for (const TPageItem& item : page.items) {
        std::visit([&painter, &fonts](const auto& drawn) { Draw(painter, fonts, drawn); }, item);
    }
    painter.restore();
}

}  // namespace engine
