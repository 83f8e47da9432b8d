// The program's entry: fontconfig set up ahead, the application object, the start-up (fonts, the
// windows in their order of creation, the main window shown), then the message loop until the main
// window is closed.

#include <QApplication>

#include "app/FontconfigAhead.h"
#include "app/StartUp.h"

namespace {

// The program takes no command line, and Qt's own options (-platform, -style, -stylesheet,
// -qwindowgeometry, -reverse, ...) would change it: the application object is handed the
// program's name alone. What a desktop sets, the platform included (QT_QPA_PLATFORM, DISPLAY,
// WAYLAND_DISPLAY), reaches Qt through the environment. Both live as long as the program.
struct TProgramNameOnly {
    explicit TProgramNameOnly(char* programName) : argv{programName, nullptr} {}
    int argc = 1;
    char* argv[2];
};

char kProgramName[] = "trafo";

}  // namespace

int main(int argc, char* argv[]) {
    TFontconfigAhead fontconfig;  // while the application object connects to the display
    TProgramNameOnly arguments(argc > 0 && argv[0] != nullptr ? argv[0] : kProgramName);
    QApplication app(arguments.argc, arguments.argv);
    fontconfig.Wait();
    TStartUp startUp;
    startUp.Show();
    return QApplication::exec();
}
