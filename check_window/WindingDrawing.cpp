#include "check_window/WindingDrawing.h"

#include <algorithm>

#include "check_window/CheckTexts.h"

using namespace Qt::StringLiterals;

namespace check_window {
namespace {

const QColor kSteel{150, 155, 165};
const QColor kWindow{255, 255, 255};
const QColor kBobbin{205, 170, 110};
const QColor kInsulation{250, 240, 170};
const QColor kFree{215, 240, 215};
const QColor kOverflowInsulation{245, 150, 150};

// Where the layers' lines are drawn: a darker tone of the winding's own colour.
QColor LayerLineColor(const QColor& winding) {
    return winding.darker(160);
}

}  // namespace

QColor WindingColor(int secondary) {
    static const QColor colors[] = {
        {70, 130, 200}, {235, 125, 40}, {60, 170, 90}, {160, 95, 190}, {205, 175, 30}};
    return colors[std::clamp(secondary, 0, 4)];
}

TWindingDrawing DrawingOf(const check::TCheck& check, const check::TAssumptions& assumptions,
                          const design::TNumberFormat& format) {
    TWindingDrawing drawing;
    if (!check.possible) return drawing;
    const double t = check.core.tongue;
    const double w = check.core.windowWidth;
    const double h = check.core.windowHeight;
    const double wall = assumptions.bobbinWall;
    const double top = wall;
    const double length = check.core.windingLength;

    const double right = std::max(w + t / 2, check.build + t / 4);
    drawing.boundsMm = QRectF(-t / 2, -t / 2, right + t / 2, h + t);
    drawing.windowMm = QRectF(0, 0, w, h);
    drawing.layerTopMm = top;
    drawing.layerBottomMm = top + length;
    const auto add = [&drawing](TPart part, QRectF mm, QColor color, int winding = -1) {
        if (mm.width() > 0 && mm.height() > 0) drawing.rects.push_back({part, mm, color, winding});
    };
    add(TPart::Steel, QRectF(-t / 2, -t / 2, w + t, h + t), kSteel);
    add(TPart::Window, drawing.windowMm, kWindow);
    add(TPart::Bobbin, QRectF(0, 0, wall, h), kBobbin);
    add(TPart::Bobbin, QRectF(wall, 0, w - wall, wall), kBobbin);
    add(TPart::Bobbin, QRectF(wall, h - wall, w - wall, wall), kBobbin);

    // A strip of the winding length from x to x + width: inside the window in its colour, past
    // the window's edge in the overflow's.
    const auto strip = [&](TPart part, double x, double width, QColor color, QColor past,
                           int winding) {
        const double inside = std::clamp(w - x, 0.0, width);
        add(part, QRectF(x, top, inside, length), color, winding);
        add(TPart::Overflow, QRectF(x + inside, top, width - inside, length), past, winding);
    };
    double x = wall;
    for (std::size_t i = 0; i < check.windings.size(); ++i) {
        const check::TWindingCheck& winding = check.windings[i];
        const int index = int(i);
        const QColor color = WindingColor(winding.secondary);
        strip(TPart::Winding, x, winding.build, color, kOverflowColor, index);
        const double pitch = winding.overall + assumptions.layerInsulation;
        // A random winding has no layers to draw.
        const long layers = winding.style == check::TWindingStyle::Random ? 0 : winding.layers;
        for (long layer = 1; layer < layers; ++layer) {
            drawing.layerLines.push_back(
                {x + double(layer) * pitch - assumptions.layerInsulation / 2,
                 LayerLineColor(color)});
        }
        // Staggered heights, so that the labels of thin neighbouring windings do not overlap.
        drawing.labels.push_back(
            {QPointF(x + winding.build / 2, top + length * (i % 2 ? 0.7 : 0.3)),
             QString::fromStdString(winding.label)});
        x += winding.build;
        strip(TPart::Insulation, x, assumptions.windingInsulation, kInsulation, kOverflowInsulation,
              index);
        x += assumptions.windingInsulation;
    }
    // The labels of the free or overflowing part stand in the top yoke.
    const QString mm = u" mm"_s;
    if (check.build < w) {
        add(TPart::Free, QRectF(check.build, top, w - check.build, length), kFree);
        drawing.labels.push_back({QPointF((check.build + w) / 2, -t / 4),
                                  u"slobodno "_s + Number(w - check.build, 1, format) + mm});
    } else if (check.build > w) {
        drawing.overflowMm = QRectF(w, top, check.build - w, length);
        drawing.labels.push_back({QPointF((check.build + w) / 2, -t / 4),
                                  u"višak "_s + Number(check.build - w, 1, format) + mm});
    }
    return drawing;
}

}  // namespace check_window
