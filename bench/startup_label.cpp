// A bare Qt Widgets program: a window of the main window's size with one label, ending once it has
// been shown and painted. Started by bench_startup as the yardstick that draws text, and so pays
// for the font configuration and the first text drawing as every real window does.

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "bench/QuitAfterPaint.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(862, 601);
    auto* label = new QLabel(u"Proračun transformatora"_s, &window);
    label->move(40, 40);
    TQuitAfterPaint quit(&window);
    window.show();
    return QApplication::exec();
}
