#include "app/StartUp.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>

#include "main_window/EncartaButton1Click.h"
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

TStartUp::TApplicationSetup::TApplicationSetup() {
    // The title of the error boxes; the main window sets its own caption.
    QApplication::setApplicationName(u"Proračun transformatora"_s);
    QApplication::setDesktopFileName(u"trafo"_s);
    fonts::RegisterFonts();
}

TStartUp::TStartUp()
    : form1_(feedback_, SystemNumberFormat()),
      izvFrm_([this] { return MakePreviewWindow(); }, &QDateTime::currentDateTime),
      frmPrv_(feedback_, TfrmPrv::TControlsWhenNeeded{}) {
    new TQuitWithWindow(&form1_);
    izvFrm_.frmPrv = &frmPrv_;
    QObject::connect(&form1_, &TForm1::OnPrintRequested, &izvFrm_,
                     [this] { EncartaButton1Click(form1_, izvFrm_, feedback_); });
    // Made at the first request, so that the start-up does not pay for it; from then on the
    // window follows the requests and the design itself.
    QObject::connect(&form1_, &TForm1::OnCheckRequested, &form1_, [this] {
        if (checkWindow_) return;
        checkWindow_ = std::make_unique<TCheckWindow>(
            form1_, feedback_, [this] { return MakePreviewWindow(); }, &QDateTime::currentDateTime);
        checkWindow_->ShowCheck();
    });
}

std::unique_ptr<engine::TPreviewWindow> TStartUp::MakePreviewWindow() {
    return std::make_unique<TfrmPrv>(feedback_);
}

void TStartUp::Show() {
    form1_.show();
    // The shown main window is the active one, also where no window manager hands out the focus.
    form1_.activateWindow();
}
