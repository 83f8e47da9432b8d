// A bare Qt Widgets program: one empty window of the main window's size, ending once it has been
// shown and painted. Started by bench_startup as a yardstick that draws no text.

#include <QApplication>
#include <QWidget>

#include "bench/QuitAfterPaint.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(862, 601);
    TQuitAfterPaint quit(&window);
    window.show();
    return QApplication::exec();
}
