// The program's start-up (app/FontconfigAhead.*, app/StartUp.*, as app/main.cpp runs them), ending
// once the main window has been shown and painted. Started by bench_startup.

#include <QApplication>

#include "app/FontconfigAhead.h"
#include "app/StartUp.h"
#include "bench/QuitAfterPaint.h"

int main(int argc, char* argv[]) {
    TFontconfigAhead fontconfig;
    QApplication app(argc, argv);
    fontconfig.Wait();
    TStartUp startUp;
    TQuitAfterPaint quit(&startUp.Form1());
    startUp.Show();
    return QApplication::exec();
}
