// The preview window with a print server that accepts connections and never answers (a hung
// server, reached through CUPS_SERVER): Print, Print the current page and Config end as with no
// printer installed after a bounded wait, and the window goes on answering meanwhile: timers,
// repaints, Esc.

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>

#include "TestReports.h"
#include "engine/TQRPreview.h"
#include "engine/TQRPrinter.h"
#include "engine/TQuickRep.h"
#include "preview/frmPrv_unit.h"
#include "tests/support/RecordingFeedback.h"
#include "widgets/TSpeedButton.h"

namespace {

// Far below the two minutes a silent server held the window, far above the window's own wait.
constexpr qint64 kBoundMs = 30000;

// Listens at `path` and accepts every connection without ever reading or answering. The
// accepted connections are never closed: a question the window gave up must not get an answer
// (a broken connection) while the test is ending.
bool StartSilentServer(const QString& path) {
    const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listening < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = path.toLocal8Bit();
    if (name.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) return false;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    if (bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listening, 64) != 0)
        return false;
    std::thread([listening] {
        while (accept(listening, nullptr, nullptr) >= 0 || errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

class TestSilentPrintServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void endsAsWithoutPrinter_data();
    void endsAsWithoutPrinter();
    void escapeClosesTheWindowWhileWaiting();

private:
    QLineEdit* Box(const QString& name) { return window_->findChild<QLineEdit*>(name); }

    QTemporaryDir dir_;
    TRecordingFeedback feedback_;
    engine::TQuickRep report_;
    std::unique_ptr<TfrmPrv> window_;
};

void TestSilentPrintServer::initTestCase() {
    QVERIFY(dir_.isValid());
    const QString socket = dir_.filePath(u"silent.sock"_qs);
    QVERIFY(StartSilentServer(socket));
    qputenv("CUPS_SERVER", socket.toUtf8());  // before the first printer query of this process
    testreports::AddPages(report_, 3);
    report_.OnPreview = [this](engine::TQRPrinter* document) {
        window_ = std::make_unique<TfrmPrv>(feedback_);
        window_->Report = &report_;
        window_->QRPreview1->SetDocument(document);
        window_->show();
    };
}

void TestSilentPrintServer::endsAsWithoutPrinter_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("boxesAfter");  // From, To, Copies
    QTest::newRow("Print") << u"bPrint"_qs << QStringList{u"1"_qs, u"3"_qs, u"1"_qs};
    QTest::newRow("Print the current page")
        << u"bPrnTekStr"_qs << QStringList{u"1"_qs, u"3"_qs, u"1"_qs};
    QTest::newRow("Config") << u"bCfgPrn"_qs << QStringList{u"2"_qs, u"3"_qs, u"2"_qs};
}

void TestSilentPrintServer::endsAsWithoutPrinter() {
    QFETCH(QString, button);
    QFETCH(QStringList, boxesAfter);
    report_.Preview();
    QVERIFY(window_ && QTest::qWaitForWindowActive(window_.get()));
    QTRY_COMPARE(Box(u"edtPgFim"_qs)->text(), u"3"_qs);
    Box(u"edtCopias"_qs)->setText(u"2"_qs);
    Box(u"edtPgIni"_qs)->setText(u"2"_qs);
    Box(u"edtPgAtual"_qs)->setText(u"2"_qs);

    // While the window waits for the server, timers fire and the page view is repainted.
    int ticks = 0;
    int repaints = 0;
    bool printDialogShown = false;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] {
        ++ticks;
        for (QWidget* window : QApplication::topLevelWidgets())
            printDialogShown |= qobject_cast<QPrintDialog*>(window) && window->isVisible();
        window_->QRPreview1->viewport()->repaint();
        ++repaints;
    });
    ticker.start(100);
    QElapsedTimer clock;
    clock.start();
    window_->findChild<TSpeedButton*>(button)->click();
    const qint64 waited = clock.elapsed();
    ticker.stop();

    QVERIFY2(waited < kBoundMs, qPrintable(u"the window waited %1 ms"_qs.arg(waited)));
    QVERIFY(ticks > 0);
    QVERIFY(repaints > 0);
    QVERIFY(!printDialogShown);
    // As with no printer installed: nothing said, the boxes as after a print (Config: as they
    // were), the buttons enabled again.
    QCOMPARE(feedback_.errors, QStringList());
    QCOMPARE(feedback_.messages, QStringList());
    QCOMPARE((QStringList{Box(u"edtPgIni"_qs)->text(), Box(u"edtPgFim"_qs)->text(),
                          Box(u"edtCopias"_qs)->text()}),
             boxesAfter);
    for (TSpeedButton* each : window_->findChildren<TSpeedButton*>())
        QVERIFY2(each->isEnabled(), qPrintable(each->objectName()));
    QVERIFY(window_->QRPreview1->hasFocus());
    window_->close();
}

void TestSilentPrintServer::escapeClosesTheWindowWhileWaiting() {
    report_.Preview();
    QVERIFY(window_ && QTest::qWaitForWindowActive(window_.get()));
    QTRY_COMPARE(Box(u"edtPgFim"_qs)->text(), u"3"_qs);
    bool closedWhileWaiting = false;
    QTimer::singleShot(300, this, [&] {
        QTest::keyClick(window_.get(), Qt::Key_Escape);
        closedWhileWaiting = !window_->isVisible();
    });
    QElapsedTimer clock;
    clock.start();
    window_->findChild<TSpeedButton*>(u"bPrint"_qs)->click();
    QVERIFY(clock.elapsed() < kBoundMs);
    QVERIFY(closedWhileWaiting);
    QVERIFY(!window_->isVisible());
    QCOMPARE(window_->QRPreview1->Document(), nullptr);
    QCOMPARE(feedback_.errors, QStringList());
}

QTEST_MAIN(TestSilentPrintServer)
#include "tst_silent_print_server.moc"
