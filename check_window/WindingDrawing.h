#pragma once
// The cross-section of one window of the E-I core, to scale, as rectangles in millimetres: half
// the tongue, the yokes and the outer leg, the window, the bobbin wall, every winding's build
// with its layers and the insulation after it, and the free or overflowing part. The check
// window paints it (TWindingView) and the winding sheet puts it on the page; both from here.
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
    Winding,     // a winding's build inside the window
    Insulation,  // the insulation after a winding
    Free,        // the part of the window left free
    Overflow,    // what lies past the window's edge (windings and insulation)
};

struct TDrawnRect {
    TPart part;
    QRectF mm;
    QColor color;
    int winding = -1;  // index into the check's windings, for Winding and Insulation
};

// The layers' boundaries inside a winding, as lines across its build.
struct TLayerLine {
    double xMm;
    QColor color;
};

struct TDrawnLabel {
    QPointF centreMm;
    QString text;
};

struct TWindingDrawing {
    QRectF boundsMm;                // everything drawn
    QRectF windowMm;                // the window's opening, outlined last
    QRectF overflowMm;              // empty when the windings fit in the window's width
    std::vector<TDrawnRect> rects;  // in drawing order
    std::vector<TLayerLine> layerLines;
    double layerTopMm = 0, layerBottomMm = 0;  // the lines' ends: the winding length
    std::vector<TDrawnLabel> labels;  // P, S1 ... in the windings; the free or overflowing part
};

inline const QColor kOverflowColor{220, 30, 30};

// Empty (no rectangles) when the check is not possible.
TWindingDrawing DrawingOf(const check::TCheck& check, const check::TAssumptions& assumptions,
                          const design::TNumberFormat& format);

// The colour of the winding with this label ("P", "S1" ... "S4").
QColor WindingColor(int secondary);

}  // namespace check_window
