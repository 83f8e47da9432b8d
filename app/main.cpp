// The program's entry: the application object, the start-up (fonts, the windows in their order of
// creation, the main window shown), then the message loop until the main window is closed.

#include <QApplication>

#include "app/StartUp.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TStartUp startUp;
    startUp.Show();
    return QApplication::exec();
}
