// The error box and the plain message box: the full-stop rule, the title, the icon and the button.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/support/RecordingFeedback.h"
#include "widgets/Feedback.h"

namespace {

struct TShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    QString buttonText;
};

// Runs `show`, which opens a modal box, reads the box and closes it with its button.
template <typename Show>
TShownBox ReadModalBox(Show show) {
    TShownBox shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        poll.stop();
        shown.title = box->windowTitle();
        shown.text = box->text();
        shown.icon = box->icon();
        shown.buttons = int(box->buttons().size());
        if (!box->buttons().isEmpty()) {
            shown.buttonText = box->buttons().front()->text();
            box->buttons().front()->click();
        }
    });
    poll.start(10);
    show();
    return shown;
}

}  // namespace

class TestFeedback : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fullStop_data();
    void fullStop();
    void systemErrorBox();
    void systemMessageBox();
};

void TestFeedback::fullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ends in a letter") << QStringLiteral("Floating point division by zero")
                                      << QStringLiteral("Floating point division by zero.");
    QTest::newRow("ends in a quote") << QStringLiteral("'1E' is not a valid floating point value")
                                     << QStringLiteral("'1E' is not a valid floating point value.");
    QTest::newRow("ends in a full stop")
        << QStringLiteral("Access denied.") << QStringLiteral("Access denied.");
    QTest::newRow("ends in a digit") << QStringLiteral("Error 5") << QStringLiteral("Error 5.");
    QTest::newRow("ends in a bracket") << QStringLiteral("(x)") << QStringLiteral("(x)");
}

void TestFeedback::fullStop() {
    QFETCH(QString, message);
    TRecordingFeedback feedback;
    feedback.Error(message);
    feedback.Error(message);  // the same fault twice shows its box twice
    QTEST(feedback.errors.value(0), "shown");
    QCOMPARE(feedback.errors.size(), 2);
    QCOMPARE(feedback.beeps, 0);
}

void TestFeedback::systemErrorBox() {
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Proračun transformatora"));
    TSystemFeedback feedback;
    const TShownBox shown =
        ReadModalBox([&] { feedback.Error(QStringLiteral("Floating point overflow")); });
    QCOMPARE(shown.title, QStringLiteral("Proračun transformatora"));
    QCOMPARE(shown.text, QStringLiteral("Floating point overflow."));
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QCOMPARE(shown.buttons, 1);
    QCOMPARE(QString(shown.buttonText).remove(u'&'), QStringLiteral("OK"));
}

void TestFeedback::systemMessageBox() {
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Proračun transformatora"));
    TSystemFeedback feedback;
    const TShownBox shown = ReadModalBox([&] {
        feedback.ShowMessage(QStringLiteral("Sorry, Not possible to restore file: a.qrp"));
    });
    QCOMPARE(shown.title, QStringLiteral("Proračun transformatora"));
    QCOMPARE(shown.text, QStringLiteral("Sorry, Not possible to restore file: a.qrp"));
    QCOMPARE(shown.icon, QMessageBox::NoIcon);
    QCOMPARE(shown.buttons, 1);
}

QTEST_MAIN(TestFeedback)
#include "tst_feedback.moc"
