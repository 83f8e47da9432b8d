#include "check_window/WindingView.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using check_window::TPart;

namespace {

constexpr int kMargin = 6;                 // logical pixels around the drawing
constexpr double kMinLinePitchPixels = 3;  // closer layer lines would merge into a dark band

}  // namespace

TWindingView::TWindingView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TWindingView::SetDrawing(check_window::TWindingDrawing drawing) {
    drawing_ = std::move(drawing);
    update();
}

QTransform TWindingView::MmToWidget() const {
    const QRectF bounds = drawing_.boundsMm;
    if (bounds.isEmpty()) return {};
    const QRectF area = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const double scale =
        std::max(0.0, std::min(area.width() / bounds.width(), area.height() / bounds.height()));
    const QPointF offset =
        area.center() - QPointF(bounds.center().x(), bounds.center().y()) * scale;
    return QTransform(scale, 0, 0, scale, offset.x(), offset.y());
}

void TWindingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (drawing_.rects.empty()) return;
    const QTransform toWidget = MmToWidget();

    // Edges fall on the device's pixels as they come: no smoothing, so the bands stay sharp.
    for (const check_window::TDrawnRect& r : drawing_.rects) {
        painter.fillRect(toWidget.mapRect(r.mm), r.color);
    }
    // Layer lines one device pixel wide; where they would crowd, a line closer than a few pixels
    // to the last one drawn along the same length is left out.
    double lastX = -1e9, lastTop = -1e9;
    for (const check_window::TLayerLine& line : drawing_.layerLines) {
        const QPointF from = toWidget.map(QPointF(line.xMm, line.topMm));
        if (line.topMm != lastTop) lastX = -1e9;
        if (from.x() - lastX < kMinLinePitchPixels) continue;
        lastX = from.x();
        lastTop = line.topMm;
        painter.setPen(QPen(line.color, 0));
        painter.drawLine(from, QPointF(from.x(), toWidget.map(QPointF(0, line.bottomMm)).y()));
    }

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(toWidget.mapRect(drawing_.windowMm));
    painter.setPen(QPen(check_window::kOverflowColor.darker(130), 2));
    for (const QRectF& overflow : drawing_.overflowsMm)
        painter.drawRect(toWidget.mapRect(overflow));

    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    const QFontMetrics metrics = painter.fontMetrics();
    for (const check_window::TDrawnLabel& label : drawing_.labels) {
        const QPointF centre = toWidget.map(label.centreMm);
        QRectF box(0, 0, metrics.horizontalAdvance(label.text) + 4, metrics.height());
        box.moveCenter(centre);
        painter.drawText(box, Qt::AlignCenter, label.text);
    }
}
