#include "PagePainter.h"

#include <QPainter>
#include <QPen>

#include "TextMetrics.h"

namespace engine {
namespace {

QPointF ToUnits(const QPointF& mm) { return mm * kUnitsPerMm; }
QRectF ToUnits(const QRectF& mm) { return {ToUnits(mm.topLeft()), mm.size() * kUnitsPerMm}; }

QPen LinePen(double widthMm) {
    QPen pen(Qt::black, widthMm * kUnitsPerMm, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

void Draw(QPainter& painter, const TTextRun& run) {
    const TTextMetrics metrics(run.font);
    if (!run.opaqueBoxMm.isEmpty()) {
        painter.fillRect(ToUnits(QRectF(run.originMm, run.opaqueBoxMm)), Qt::white);
    }
    painter.setFont(FontInUnits(run.font));
    painter.setPen(Qt::black);
    const QPointF baseline(run.originMm.x(), run.originMm.y() + metrics.AscentMm());
    painter.drawText(ToUnits(baseline), run.text);
}

void Draw(QPainter& painter, const TRectangle& rectangle) {
    const QRectF rect = ToUnits(rectangle.rectMm);
    if (rectangle.whiteFill) painter.fillRect(rect, Qt::white);
    if (rectangle.frame) {
        painter.setPen(LinePen(rectangle.lineWidthMm));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
    }
}

void Draw(QPainter& painter, const TLine& line) {
    painter.setPen(LinePen(line.widthMm));
    painter.drawLine(ToUnits(line.fromMm), ToUnits(line.toMm));
}

}  // namespace

void PaintPage(const TPage& page, QPainter& painter, const QRectF& pageRect) {
    if (page.paperMm.isEmpty()) return;
    painter.save();
    painter.translate(pageRect.topLeft());
    // Everything is placed in hundredths of a point: fine enough for text sizes (see TextMetrics).
    painter.scale(pageRect.width() / (page.paperMm.width() * kUnitsPerMm),
                  pageRect.height() / (page.paperMm.height() * kUnitsPerMm));
    for (const TPageItem& item : page.items) {
        std::visit([&painter](const auto& drawn) { Draw(painter, drawn); }, item);
    }
    painter.restore();
}

}  // namespace engine
