#pragma once
// The cross-section of one window of the E-I core, to scale, as rectangles in millimetres: half
// the tongue, the yokes and the outer leg, the window, the bobbin wall, every winding's build
// with its layers along its own length, the margins at its ends, the insulation after it (after
// the primary on a one-chamber bobbin the barrier, its layers drawn), a split bobbin's two chambers
// one beside the other along the tongue with the partition between them, and the free or
// overflowing part of each chamber. The check window paints it (TWindingView) and the winding
// sheet puts it on the page; both from here.
//
// Coordinates: x from the tongue's face into the window, y down from the top of the window.

#include <QColor>
#include <QRectF>
#include <QString>

#include <vector>

#include "check/DesignCheck.h"
#include "design/Conversions.h"

namespace check_window {

enum class TPart {
    Steel,       // half the tongue, the yokes and the outer leg
    Window,      // the window's opening
    Bobbin,      // the bobbin's wall along the tongue and its two flanges
    Partition,   // a split bobbin's wall between its chambers
    Winding,     // a winding's build inside the window
    Margin,      // the margin tape at a winding's ends, as thick as the winding
    Insulation,  // the insulation after a winding
    Barrier,     // the barrier's layers between the primary and the secondaries
    Free,        // the part of the window left free
    Overflow,    // what lies past the window's edge (windings and insulation)
};

struct TDrawnRect {
    TPart part;
    QRectF mm;
    QColor color;
    int winding = -1;  // index into the check's windings, for Winding, Margin, Insulation, Barrier
};

// The layers' boundaries inside a winding or the barrier, as lines across its build from topMm to
// bottomMm (the winding's own length, the barrier's chamber).
struct TLayerLine {
    double xMm;
    QColor color;
    double topMm = 0, bottomMm = 0;
};

struct TDrawnLabel {
    QPointF centreMm;
    QString text;
};

struct TWindingDrawing {
    QRectF boundsMm;                  // everything drawn
    QRectF windowMm;                  // the window's opening, outlined last
    std::vector<QRectF> overflowsMm;  // each chamber's past the window's width, outlined
    std::vector<TDrawnRect> rects;    // in drawing order
    std::vector<TLayerLine> layerLines;
    std::vector<TDrawnLabel> labels;  // P, S1 ... in the windings; the free or overflowing part
};

inline const QColor kOverflowColor{220, 30, 30};

// Empty (no rectangles) when the check is not possible.
TWindingDrawing DrawingOf(const check::TCheck& check, const check::TAssumptions& assumptions,
                          const design::TNumberFormat& format);

// The colour of the winding with this label ("P", "S1" ... "S4").
QColor WindingColor(int secondary);

}  // namespace check_window
