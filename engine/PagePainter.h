#pragma once
// The one drawing routine for a page: screen at any zoom, printer and PDF all call it.

#include "DisplayList.h"

class QPainter;

namespace engine {

// Paints `page` so that its paper fills `pageRect` (device coordinates of `painter`).
void PaintPage(const TPage& page, QPainter& painter, const QRectF& pageRect);

}  // namespace engine
