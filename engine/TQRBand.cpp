#include "TQRBand.h"

#include <cmath>

namespace engine {

double ToLayoutGrid(double mm) {
    return std::round(mm * 96 / 25.4) * 25.4 / 96;
}

void TAQRLabel::TieToCell(const TAQRCell& cell) {
    Left = cell.Left + ToLayoutGrid(HShift);
    Top = cell.Top + ToLayoutGrid(VShift);
    Width = cell.Width - 2 * ToLayoutGrid(HShift);
}

}  // namespace engine
