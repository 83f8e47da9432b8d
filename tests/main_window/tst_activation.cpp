// The activation comes back to the main window after an error box or another window of the
// program closes, also where nothing else hands it back: the offscreen platform, like a bare X
// server, leaves no window active once the active one is hidden. The field that had the focus has
// it again, entered as with a window manager, and the next keys act in it.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "design/Quantity.h"
#include "main_window/Main_unit.h"
#include "widgets/ActivationReturn.h"
#include "widgets/Feedback.h"
#include "widgets/Fonts.h"
#include "widgets/TPBNumEdit.h"

using namespace Qt::StringLiterals;
using Q = design::Quantity;

namespace {

// Clicks OK on every modal box that opens while it lives, once the box has the activation (as a
// user can only click it then).
class TBoxCloser {
public:
    TBoxCloser() {
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box != QApplication::activeWindow() || box->buttons().isEmpty()) return;
            ++closed;
            box->buttons().front()->click();
        });
        poll_.start(10);
    }
    int closed = 0;

private:
    QTimer poll_;
};

QColor BackgroundPixel(QWidget& field) {
    return field.grab().toImage().pixelColor(4, field.height() / 2);
}

}  // namespace

class TestActivation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { fonts::RegisterFonts(); }
    void init();
    void cleanup();
    void backAfterErrorBoxOnLeaving();
    void backAfterErrorBoxOnKeystroke();
    void backAfterAnotherWindowCloses();

private:
    TPBNumEdit& F(Q q) { return form_->Field(q); }
    void Type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
    void Tab(int times = 1) {
        for (int i = 0; i < times; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    void EnterOneSecondary();
    void VerifyEntered(Q q, const QString& selected);

    TSystemFeedback feedback_;
    TActivationReturn* activationReturn_ = nullptr;
    TForm1* form_ = nullptr;
};

void TestActivation::init() {
    QGuiApplication::setApplicationDisplayName(u"Proračun transformatora"_s);
    activationReturn_ = new TActivationReturn;
    form_ = new TForm1(feedback_, design::TNumberFormat{".", ","});
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_));
}

void TestActivation::cleanup() {
    delete form_;
    delete activationReturn_;
}

// From Bmax: Us1 12, Is1 2, A and B 2.5; the focus ends in Bmax.
void TestActivation::EnterOneSecondary() {
    Tab(6);
    Type(u"12"_s);
    Tab();
    Type(u"2"_s);
    Tab(7);
    Type(u"2.5"_s);
    Tab();
    Type(u"2.5"_s);
    Tab();
    QCOMPARE(QApplication::focusWidget(), &F(Q::Bmax));
}

void TestActivation::VerifyEntered(Q q, const QString& selected) {
    QTRY_COMPARE(QApplication::activeWindow(), form_);
    QTRY_VERIFY(F(q).hasFocus());
    QCOMPARE(F(q).selectedText(), selected);
    QCOMPARE(BackgroundPixel(F(q)), form_->palette().color(QPalette::Base));
}

// Leaving Koef with 0 shows the division by zero; then Freq, where the Tab was going, is entered:
// its text selected, so 7 replaces it, and Tab goes on to Up.
void TestActivation::backAfterErrorBoxOnLeaving() {
    EnterOneSecondary();
    Tab(3);
    Type(u"0"_s);
    TBoxCloser closer;
    Tab();
    QCOMPARE(closer.closed, 1);
    VerifyEntered(Q::Freq, u"50"_s);
    if (QTest::currentTestFailed()) return;
    Type(u"7"_s);
    QCOMPARE(F(Q::Freq).text(), u"7"_s);
    Tab();  // the run fails again, Koef still being 0
    QCOMPARE(closer.closed, 2);
    VerifyEntered(Q::Up, u"220"_s);
}

// With Up at 0 every keystroke in Us1 fails twice: after the boxes the field has the focus again
// with its caret behind the digit, as before them.
void TestActivation::backAfterErrorBoxOnKeystroke() {
    EnterOneSecondary();
    Tab(5);
    Type(u"0"_s);
    TBoxCloser closer;
    Tab();
    QCOMPARE(closer.closed, 2);
    VerifyEntered(Q::Us1, u"12"_s);
    if (QTest::currentTestFailed()) return;
    Type(u"1"_s);
    QCOMPARE(closer.closed, 4);
    VerifyEntered(Q::Us1, QString());
    if (QTest::currentTestFailed()) return;
    QCOMPARE(F(Q::Us1).cursorPosition(), 1);
    Type(u"5"_s);
    QCOMPARE(F(Q::Us1).text(), u"15"_s);
}

// A window of the program (a preview window) that has the activation and is hidden, as Esc
// does, gives it back to the main window.
void TestActivation::backAfterAnotherWindowCloses() {
    Tab();
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!F(Q::Gp).hasFocus());
    other.hide();
    VerifyEntered(Q::Gp, u"2.5"_s);
    if (QTest::currentTestFailed()) return;
    Tab();
    QVERIFY(F(Q::Gs).hasFocus());
}

QTEST_MAIN(TestActivation)
#include "tst_activation.moc"
