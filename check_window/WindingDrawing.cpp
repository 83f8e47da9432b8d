#include "check_window/WindingDrawing.h"

#include <algorithm>

#include "check/WindowFit.h"
#include "check_window/CheckTexts.h"

using namespace Qt::StringLiterals;

namespace check_window {
namespace {

const QColor kSteel{150, 155, 165};
const QColor kWindow{255, 255, 255};
const QColor kBobbin{205, 170, 110};
const QColor kInsulation{250, 240, 170};
const QColor kMargin{235, 225, 200};  // margin tape, a paler tone than the insulation
const QColor kBarrier{225, 200, 90};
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
    const double leg = check.core.outerLeg, yoke = check.core.yoke;
    const double wall = assumptions.bobbinWall;
    const double top = wall;
    const double length = check.core.windingLength;
    // On a one-chamber bobbin the barrier takes the place of the insulation after the primary.
    const bool barrier = assumptions.bobbin == check::TBobbin::Concentric;

    // Each winding along the tongue, from the bobbin's inside end: its own length where the
    // bobbin's layout gives one, else the whole winding length.
    const auto along = [&](const check::TWindingCheck& winding) {
        return winding.windingLength > 0
                   ? std::pair(top + winding.axialStart,
                               top + winding.axialStart + winding.windingLength)
                   : std::pair(top, top + length);
    };
    // The chambers: windings over each other share one, a winding beside the one before (a split
    // bobbin's secondaries) starts the next. Each spans its first winding's length, or on a
    // one-chamber bobbin the whole winding length that its margins are part of.
    struct TChamber {
        double from, to;  // along the tongue
        double end;       // the build's outer edge, the insulation after its last winding included
    };
    std::vector<TChamber> chambers;
    std::vector<std::size_t> chamberOf;
    for (std::size_t i = 0; i < check.windings.size(); ++i) {
        const auto [from, to] = along(check.windings[i]);
        if (chambers.empty() || from >= chambers.back().to || to <= chambers.back().from)
            chambers.push_back(barrier ? TChamber{top, top + length, wall}
                                       : TChamber{from, to, wall});
        chamberOf.push_back(chambers.size() - 1);
    }
    double farthest = 0;
    const auto barrierAfter = [&](std::size_t i) {
        return barrier && check.windings[i].secondary == 0;
    };
    const auto insulationAfter = [&](std::size_t i) {
        return check::InsulationAfter(check.windings[i], assumptions);
    };
    {
        double x = wall;
        for (std::size_t i = 0; i < check.windings.size(); ++i) {
            if (i > 0 && chamberOf[i] != chamberOf[i - 1]) x = wall;
            x += check.windings[i].build + insulationAfter(i);
            chambers[chamberOf[i]].end = x;
            farthest = std::max(farthest, x);
        }
    }
    farthest = std::max(farthest, check.build);

    const double right = std::max(w + leg, farthest + t / 4);
    drawing.boundsMm = QRectF(-t / 2, -yoke, right + t / 2, h + 2 * yoke);
    drawing.windowMm = QRectF(0, 0, w, h);
    const auto add = [&drawing](TPart part, QRectF mm, QColor color, int winding = -1) {
        if (mm.width() > 0 && mm.height() > 0) drawing.rects.push_back({part, mm, color, winding});
    };
    add(TPart::Steel, QRectF(-t / 2, -yoke, t / 2 + w + leg, h + 2 * yoke), kSteel);
    add(TPart::Window, drawing.windowMm, kWindow);
    add(TPart::Bobbin, QRectF(0, 0, wall, h), kBobbin);
    add(TPart::Bobbin, QRectF(wall, 0, w - wall, wall), kBobbin);
    add(TPart::Bobbin, QRectF(wall, h - wall, w - wall, wall), kBobbin);
    for (std::size_t c = 1; c < chambers.size(); ++c)
        add(TPart::Partition,
            QRectF(wall, chambers[c - 1].to, w - wall, chambers[c].from - chambers[c - 1].to),
            kBobbin);

    // A strip from x to x + width along [from, to): inside the window in its colour, past the
    // window's edge in the overflow's.
    const auto strip = [&](TPart part, double x, double width, double from, double to, QColor color,
                           QColor past, int winding) {
        const double inside = std::clamp(w - x, 0.0, width);
        add(part, QRectF(x, from, inside, to - from), color, winding);
        add(TPart::Overflow, QRectF(x + inside, from, width - inside, to - from), past, winding);
    };
    double x = wall;
    for (std::size_t i = 0; i < check.windings.size(); ++i) {
        const check::TWindingCheck& winding = check.windings[i];
        const TChamber& chamber = chambers[chamberOf[i]];
        if (i > 0 && chamberOf[i] != chamberOf[i - 1]) x = wall;
        const int index = int(i);
        const QColor color = WindingColor(winding.secondary);
        const auto [from, to] = along(winding);
        strip(TPart::Margin, x, winding.build, chamber.from, from, kMargin, kOverflowInsulation,
              index);
        strip(TPart::Winding, x, winding.build, from, to, color, kOverflowColor, index);
        strip(TPart::Margin, x, winding.build, to, chamber.to, kMargin, kOverflowInsulation, index);
        const double pitch = winding.overall + assumptions.layerInsulation;
        // A random winding has no layers to draw.
        const long layers = winding.style == check::TWindingStyle::Random ? 0 : winding.layers;
        for (long layer = 1; layer < layers; ++layer) {
            drawing.layerLines.push_back(
                {x + double(layer) * pitch - assumptions.layerInsulation / 2, LayerLineColor(color),
                 from, to});
        }
        // Staggered heights, so that the labels of thin neighbouring windings do not overlap.
        drawing.labels.push_back(
            {QPointF(x + winding.build / 2, from + (to - from) * (i % 2 ? 0.7 : 0.3)),
             QString::fromStdString(winding.label)});
        x += winding.build;
        const double after = insulationAfter(i);
        if (barrierAfter(i)) {
            strip(TPart::Barrier, x, after, chamber.from, chamber.to, kBarrier, kOverflowInsulation,
                  index);
            for (int layer = 1; layer < int(assumptions.barrierLayers); ++layer)
                drawing.layerLines.push_back({x + double(layer) * assumptions.tapeMm,
                                              LayerLineColor(kBarrier), chamber.from, chamber.to});
        } else {
            strip(TPart::Insulation, x, after, chamber.from, chamber.to, kInsulation,
                  kOverflowInsulation, index);
        }
        x += after;
    }
    // Each chamber's free or overflowing part; its label in the yoke beside it (the first
    // chamber's in the top yoke, the second's in the bottom one).
    const QString mm = u" mm"_s;
    for (std::size_t c = 0; c < chambers.size(); ++c) {
        const TChamber& chamber = chambers[c];
        const double end = chambers.size() == 1 ? std::max(chamber.end, check.build) : chamber.end;
        const double labelY = c == 0 ? -yoke / 2 : h + yoke / 2;
        if (end < w) {
            add(TPart::Free, QRectF(end, chamber.from, w - end, chamber.to - chamber.from), kFree);
            drawing.labels.push_back(
                {QPointF((end + w) / 2, labelY), u"slobodno "_s + Number(w - end, 1, format) + mm});
        } else if (end > w) {
            drawing.overflowsMm.push_back(
                QRectF(w, chamber.from, end - w, chamber.to - chamber.from));
            drawing.labels.push_back(
                {QPointF((end + w) / 2, labelY), u"višak "_s + Number(end - w, 1, format) + mm});
        }
    }
    return drawing;
}

}  // namespace check_window
