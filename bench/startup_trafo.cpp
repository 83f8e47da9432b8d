// The start-up of app/main.cpp, step for step, ending once the main window has been shown and
// painted. Started by bench_startup.

#include <QApplication>
#include <QTimer>

#include "bench/QuitAfterPaint.h"
#include "main_window/Main_unit.h"
#include "widgets/Feedback.h"
#include "widgets/Fonts.h"
#include "widgets/SystemNumberFormat.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Proračun transformatora"_s);
    QApplication::setDesktopFileName(u"trafo"_s);
    fonts::RegisterFonts();

    TSystemFeedback feedback;
    TForm1 form1(feedback, SystemNumberFormat());
    TQuitAfterPaint quit(&form1);
    form1.show();
    return QApplication::exec();
}
