#pragma once
// The 16 x 16 pictures of the preview window's tool buttons, painted here in code, each with a
// greyed form for the disabled state.

#include <QIcon>

namespace preview {

enum class TButtonPicture {
    First,         // two left-pointing triangles
    Previous,      // one left-pointing triangle
    Next,          // one right-pointing triangle
    Last,          // two right-pointing triangles
    ZoomIn,        // magnifier with a plus
    ZoomOut,       // magnifier with a minus
    PrinterSetup,  // printer with a wrench
    PrintPage,     // a sheet beside a printer
    Print,         // printer
    Exit,          // door with an arrow
    Save,          // diskette
    Open,          // open folder
};

QIcon ButtonIcon(TButtonPicture picture);

}  // namespace preview
