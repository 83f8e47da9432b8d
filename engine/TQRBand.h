#pragma once
// The bands of a report and the printable items they carry. Positions and sizes are millimetres
// from the top-left corner of the item's band. Items are plain values: the producer works on a
// copy of them, so a report may be filled again while an earlier copy is still being produced.

#include <QString>

#include <deque>
#include <variant>

#include "DisplayList.h"

namespace engine {

// Fixed text on one line, left-justified, as wide as its text, on an opaque white box unless
// Transparent (where nothing lies beneath it, the box shows nothing and need not be measured).
struct TQRLabel {
    double Left = 0;
    double Top = 0;
    QString Caption;
    TFontSpec Font;
    bool Transparent = false;
};

// The current date and time, left-justified (taken when its band is produced).
struct TQRSysData {
    double Left = 0;
    double Top = 0;
    TFontSpec Font;
};

// A horizontal line through the vertical middle of its box.
struct TQRShape {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};

// An empty cell: white fill and four black frame lines on its edges.
struct TAQRCell {
    double Left = 0;
    double Top = 0;
    double Width = 17.20;
    double Height = 4.50;
};

// A value: its text right-justified in a box one text line high, drawn transparently, cut to
// its longest leading part narrower than the box. Placed by TieToCell.
struct TAQRLabel {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    QString Caption = QStringLiteral(" ");
    TFontSpec Font;
    double HShift = 1.0;  // inset from the cell's left and right edges
    double VShift = 0.5;  // inset from the cell's top edge

    // Puts the text box inside `cell`, the insets rounded to the 96-per-inch layout grid
    // (1.0 mm -> 1.06 mm, 0.5 mm -> 0.53 mm), as the report's layout stores it.
    void TieToCell(const TAQRCell& cell);
};

// A rectangle filled with one colour, without a frame.
struct TQRFilledRect {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    QColor Color;
};

// A rectangle's four edges in one colour.
struct TQRRectOutline {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    QColor Color;
    double LineWidth = 25.4 / 96;
};

// A straight black line between two points at any angle (the winding sheet's curves and their
// axes, a polyline one segment a line).
struct TQRLine {
    double Left = 0, Top = 0;      // from
    double Right = 0, Bottom = 0;  // to
    double LineWidth = 25.4 / 96;
};

using TQRItem = std::variant<TQRLabel, TQRSysData, TQRShape, TAQRCell, TAQRLabel, TQRFilledRect,
                             TQRRectOutline, TQRLine>;

enum class TBandType { rbTitle, rbDetail, rbChild, rbPageFooter };

// A band: a strip of the page's width holding items in drawing order. A child band follows its
// ParentBand; a band that is not Enabled is not printed and takes no room, but the bands chained
// to it are still considered in their turn.
class TQRBand {
public:
    TQRBand(TBandType type, double height, TQRBand* parentBand = nullptr)
        : BandType(type), Height(height), ParentBand(parentBand) {}

    TBandType BandType;
    double Height;  // advanced in whole tenths of a millimetre when produced
    TQRBand* ParentBand;
    bool Enabled = true;
    bool TopFrame = false;  // a line along the band's top edge over its full width
    // The band starts a new page unless it would stand at the top of one anyway (a report's
    // second part: the winding sheet's safety page).
    bool ForceNewPage = false;

    // Adds an item at the end of the drawing order. The reference stays valid for the band's
    // life.
    template <class Item>
    Item& Add(Item item) {
        return std::get<Item>(items_.emplace_back(std::move(item)));
    }
    const std::deque<TQRItem>& Items() const { return items_; }

private:
    std::deque<TQRItem> items_;
};

// Millimetres rounded to whole pixels of the 96-per-inch layout grid.
double ToLayoutGrid(double mm);

}  // namespace engine
