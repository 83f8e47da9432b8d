// The program's entry: the application object, the fonts, the windows in their order of creation,
// then the message loop until the main window is closed.

#include <QApplication>
#include <QCloseEvent>

#include "main_window/EncartaButton1Click.h"
#include "main_window/Main_unit.h"
#include "preview/frmPrv_unit.h"
#include "report/Izv_unit.h"
#include "widgets/ActivationReturn.h"
#include "widgets/Feedback.h"
#include "widgets/Fonts.h"
#include "widgets/SystemNumberFormat.h"

using namespace Qt::StringLiterals;

namespace {

// Closing the main window ends the program, also while other windows are open.
class TQuitWithWindow : public QObject {
public:
    explicit TQuitWithWindow(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) QCoreApplication::quit();
        return false;
    }
};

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
    TProgramNameOnly arguments(argc > 0 && argv[0] != nullptr ? argv[0] : kProgramName);
    QApplication app(arguments.argc, arguments.argv);
    // The title of the error boxes; the main window sets its own caption.
    QApplication::setApplicationName(u"Proračun transformatora"_s);
    QApplication::setDesktopFileName(u"trafo"_s);
    fonts::RegisterFonts();
    const TActivationReturn activationReturn;

    TSystemFeedback feedback;
    TForm1 form1(feedback, SystemNumberFormat());
    new TQuitWithWindow(&form1);
    // Never shown: the report form carries the report; the start-up preview window is replaced
    // by a new one at every preview request.
    TIzvFrm izvFrm(feedback, [] { return QDateTime::currentDateTime(); });
    TfrmPrv frmPrv(feedback);
    izvFrm.frmPrv = &frmPrv;
    QObject::connect(&form1, &TForm1::OnPrintRequested, &izvFrm,
                     [&] { EncartaButton1Click(form1, izvFrm, feedback); });

    form1.show();
    // The shown main window is the active one, also where no window manager hands out the focus.
    form1.activateWindow();
    return QApplication::exec();
}
