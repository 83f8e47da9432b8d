#include "check_window/Placement.h"

#include <algorithm>
#include <array>

namespace check_window {

QPoint PlaceBeside(const QRect& main, const QSize& size, const QRect& screen) {
    // Moved onto the screen, its top-left corner first where it is larger than the screen.
    const auto onScreen = [&](QPoint at) {
        at.setX(std::max(screen.left(),
                         std::min(at.x(), screen.left() + screen.width() - size.width())));
        at.setY(std::max(screen.top(),
                         std::min(at.y(), screen.top() + screen.height() - size.height())));
        return at;
    };
    const auto covered = [&](QPoint at) {
        const QRect common = QRect(at, size).intersected(main);
        return qint64(common.width()) * common.height();
    };
    const std::array<QPoint, 4> sides{
        onScreen({main.left() + main.width(), main.top()}),
        onScreen({main.left(), main.top() + main.height()}),
        onScreen({main.left() - size.width(), main.top()}),
        onScreen({main.left(), main.top() - size.height()}),
    };
    // The first side of the least cover: right or below when either is free.
    return *std::min_element(sides.begin(), sides.end(),
                             [&](QPoint a, QPoint b) { return covered(a) < covered(b); });
}

}  // namespace check_window
