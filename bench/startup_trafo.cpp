// The program's start-up (app/StartUp.*, as app/main.cpp runs it), ending once the main window has
// been shown and painted. Started by bench_startup.

#include <QApplication>

#include "app/StartUp.h"
#include "bench/QuitAfterPaint.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TStartUp startUp;
    TQuitAfterPaint quit(&startUp.Form1());
    startUp.Show();
    return QApplication::exec();
}
