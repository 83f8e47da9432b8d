// The program's start-up: its windows and their states once the main window is shown, the print
// button's wiring, the start-up preview window whose controls come only when needed, and that the
// main window paints the same without the fills that lie under others.

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

#include "app/StartUp.h"
#include "design/Quantity.h"
#include "engine/TQRPreview.h"
#include "tests/support/RecordingFeedback.h"
#include "widgets/TEncartaButton.h"
#include "widgets/TPBNumEdit.h"

using namespace Qt::StringLiterals;
using design::Quantity;

namespace {

QStringList ChildNames(const QWidget& window) {
    QStringList names;
    for (const QWidget* child : window.findChildren<QWidget*>()) names.append(child->objectName());
    return names;
}

}  // namespace

class TestStartUp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowsOnceTheMainWindowIsShown();
    void printButtonOpensANewPreviewWindow();
    void endsWithPreviewWindowsShown();
    void startUpPreviewWindowBuildsItsControlsWhenShown();
    void startUpPreviewWindowCanBeClosedUnbuilt();
    void mainWindowLooksAsWithEveryFillInPlace();
};

void TestStartUp::windowsOnceTheMainWindowIsShown() {
    TStartUp startUp;
    startUp.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&startUp.Form1()));

    QCOMPARE(QApplication::activeWindow(), &startUp.Form1());
    QCOMPARE(QApplication::focusWidget(), &startUp.Form1().Field(Quantity::Bmax));
    QVERIFY(!startUp.IzvFrm().isVisible());
    // The report form's preview window is the start-up one until the first request, and that one
    // has not built its controls.
    QCOMPARE(startUp.IzvFrm().frmPrv, &startUp.FrmPrv());
    QVERIFY(!startUp.FrmPrv().isVisible());
    QVERIFY(!startUp.FrmPrv().QRPreview1);
    QVERIFY(startUp.FrmPrv().findChildren<QWidget*>().isEmpty());
}

void TestStartUp::printButtonOpensANewPreviewWindow() {
    TStartUp startUp;
    startUp.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&startUp.Form1()));
    auto* print = startUp.Form1().findChild<TEncartaButton*>(u"EncartaButton1"_s);
    QVERIFY(print);

    QTest::mouseClick(print, Qt::LeftButton);
    engine::TPreviewWindow* window = startUp.IzvFrm().frmPrv;
    QVERIFY(window != &startUp.FrmPrv());
    QVERIFY(window->isVisible());
    QVERIFY(!startUp.FrmPrv().isVisible());
    QTRY_VERIFY(!startUp.IzvFrm().QR1.IsProducing());
    window->close();
}

// Closing the main window ends the program while preview windows (the report's, the winding
// sheet's) may still be shown: taking them down must not ask them for their document.
void TestStartUp::endsWithPreviewWindowsShown() {
    auto startUp = std::make_unique<TStartUp>();
    startUp->Show();
    QVERIFY(QTest::qWaitForWindowExposed(&startUp->Form1()));
    auto* print = startUp->Form1().findChild<TEncartaButton*>(u"EncartaButton1"_s);
    QVERIFY(print);
    QTest::mouseClick(print, Qt::LeftButton);
    QTest::mouseClick(print, Qt::LeftButton);
    QVERIFY(startUp->IzvFrm().frmPrv->isVisible());
    QTRY_VERIFY(!startUp->IzvFrm().QR1.IsProducing());
    startUp.reset();
}

void TestStartUp::startUpPreviewWindowBuildsItsControlsWhenShown() {
    TRecordingFeedback feedback;
    TfrmPrv built(feedback);
    TfrmPrv deferred(feedback, TfrmPrv::TControlsWhenNeeded{});
    QCOMPARE(deferred.objectName(), built.objectName());
    QCOMPARE(deferred.windowTitle(), built.windowTitle());
    QVERIFY(!deferred.QRPreview1);

    deferred.show();
    QVERIFY(deferred.QRPreview1);
    QCOMPARE(ChildNames(deferred), ChildNames(built));
    QVERIFY(QTest::qWaitForWindowExposed(&deferred));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(deferred.QRPreview1));
    deferred.close();
    QVERIFY(!deferred.isVisible());
}

void TestStartUp::startUpPreviewWindowCanBeClosedUnbuilt() {
    TRecordingFeedback feedback;
    TfrmPrv deferred(feedback, TfrmPrv::TControlsWhenNeeded{});
    QVERIFY(deferred.close());
    QVERIFY(deferred.QRPreview1);
    QVERIFY(!deferred.isVisible());
    QVERIFY(feedback.errors.isEmpty());
}

// The window and the labels on the bare panels fill nothing of their own (the panels' fills are
// the same colour): filling them as well must not change a pixel.
void TestStartUp::mainWindowLooksAsWithEveryFillInPlace() {
    TStartUp startUp;
    TForm1& form = startUp.Form1();
    startUp.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage lean = form.grab().toImage();

    form.setAutoFillBackground(true);
    const QList<QLabel*> labels = form.findChildren<QLabel*>();
    QVERIFY(labels.size() > 50);
    for (QLabel* label : labels) label->setAutoFillBackground(true);
    const QImage filled = form.grab().toImage();

    QCOMPARE(lean.size(), filled.size());
    QVERIFY(lean == filled);
}

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
