// The program's entry: the application object, the fonts, the windows in their order of creation,
// then the message loop until the main window is closed.

#include <QApplication>
#include <QCloseEvent>

#include "check_window/CheckWindow.h"
#include "main_window/EncartaButton1Click.h"
#include "main_window/Main_unit.h"
#include "preview/frmPrv_unit.h"
#include "report/Izv_unit.h"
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

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The title of the error boxes; the main window sets its own caption.
    QApplication::setApplicationName(u"Proračun transformatora"_s);
    QApplication::setDesktopFileName(u"trafo"_s);
    fonts::RegisterFonts();

    TSystemFeedback feedback;
    TForm1 form1(feedback, SystemNumberFormat());
    new TQuitWithWindow(&form1);
    // Never shown: the report form carries the report; the start-up preview window is replaced
    // by a new one at every preview request.
    const engine::TPreviewWindowMaker makePreviewWindow = [&feedback] {
        return std::make_unique<TfrmPrv>(feedback);
    };
    TIzvFrm izvFrm(makePreviewWindow, [] { return QDateTime::currentDateTime(); });
    TfrmPrv frmPrv(feedback);
    izvFrm.frmPrv = &frmPrv;
    QObject::connect(&form1, &TForm1::OnPrintRequested, &izvFrm,
                     [&] { EncartaButton1Click(form1, izvFrm, feedback); });
    // Shown on "Provera" or F2; it follows the design from then on.
    TCheckWindow checkWindow(form1, feedback, makePreviewWindow,
                             [] { return QDateTime::currentDateTime(); });

    form1.show();
    // The shown main window is the active one, also where no window manager hands out the focus.
    form1.activateWindow();
    return QApplication::exec();
}
