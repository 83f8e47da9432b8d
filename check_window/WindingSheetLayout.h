#pragma once
// What the winding sheet's parts share to lay their bands out: the page's body width and line
// steps, the sheet's font, captions on blank paper, and texts measured and wrapped in a size.

#include <QString>
#include <QStringList>
#include <QStringView>

#include "check_window/WindingSheet.h"
#include "engine/TQRBand.h"

namespace check_window::sheet {

inline constexpr double kBodyWidth = 210 - 10 - 5;
inline constexpr double kLine = 4.2;      // one 8-point line
inline constexpr double kCellLine = 3.4;  // one 7-point line of a table

engine::TFontSpec Font(double pointSize, bool bold = false);

// A text on the sheet's blank paper: nothing lies beneath it, so it needs no white box.
void Caption(engine::TQRBand& band, double left, double top, const QString& text,
             engine::TFontSpec font = Font(8));

// Text widths in one font, each character measured once for the sheet's life.
using TCharWidths = TWindingSheetReport::TCharWidths;
double WidthMm(TCharWidths& metrics, QStringView text);
double LineHeightMm(const TCharWidths& metrics);

// Breaks `text` into lines no wider than `widthMm` at blanks, one blank between words.
QStringList Wrapped(const QString& text, TCharWidths& metrics, double widthMm);

}  // namespace check_window::sheet
