#pragma once
// Where the check window opens: beside the main window, never over it while the screen has room.
// A window manager places new windows itself; without one (a bare X server) a window opens where
// it is put, and the check window would cover the fields it follows.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace check_window {

// The top-left corner for a window of frame size `size` beside `main` (the main window's frame)
// on `screen` (its available area): to the right of it, else below it, else on whichever side
// (right, below, left, above), kept on the screen, covers the least of it.
QPoint PlaceBeside(const QRect& main, const QSize& size, const QRect& screen);

}  // namespace check_window
