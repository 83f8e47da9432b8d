// The preview window with a print server that accepts connections and never answers (a hung
// server, reached through CUPS_SERVER): Print, Print the current page and Config end as with no
// printer installed after a bounded wait, and the window goes on answering meanwhile: timers,
// repaints, Esc. Once the window has answered, no connection to the server and no thread asking it
// are left, also after ten clicks in a row.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include "TestReports.h"
#include "engine/PrinterSystem.h"
#include "engine/TQRPreview.h"
#include "engine/TQRPrinter.h"
#include "engine/TQuickRep.h"
#include "preview/frmPrv_unit.h"
#include "tests/support/RecordingFeedback.h"
#include "widgets/TSpeedButton.h"

namespace {

// Far below the two minutes a silent server held the window, far above the window's own wait.
constexpr qint64 kBoundMs = 30000;
// How soon after the answer the connections and threads must be gone.
constexpr int kLeftoverMs = 1000;

// Listens at a path and accepts every connection without ever reading or answering. It closes
// none of them: a question the window gave up must not get an answer (a broken connection).
class TSilentServer {
public:
    bool Start(const QString& path) {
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
        // Shared with the accepting thread, which outlives the test object.
        std::thread([listening, state = state_] {
            for (;;) {
                const int connection = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
                if (connection < 0 && errno != EINTR) return;
                if (connection < 0) continue;
                std::lock_guard lock(state->mutex);
                state->accepted.push_back(connection);
            }
        }).detach();
        return true;
    }
    int Accepted() const {
        std::lock_guard lock(state_->mutex);
        return static_cast<int>(state_->accepted.size());
    }
    // The accepted connections the client has not closed.
    int Open() const {
        std::lock_guard lock(state_->mutex);
        int open = 0;
        for (const int connection : state_->accepted) {
            pollfd watched{connection, POLLRDHUP, 0};
            if (poll(&watched, 1, 0) == 0 || !(watched.revents & (POLLRDHUP | POLLHUP))) ++open;
        }
        return open;
    }

private:
    struct TState {
        mutable std::mutex mutex;
        std::vector<int> accepted;
    };
    std::shared_ptr<TState> state_ = std::make_shared<TState>();
};

// The names of this process's threads, sorted: a failure shows which one is left. Qt's pool
// threads are left out: they come and go by themselves (idle for 30 s, they end), and a question
// never runs on one.
QStringList Threads() {
    QStringList names;
    const QDir tasks(u"/proc/self/task"_qs);
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + u"/comm"_qs));
        if (!comm.open(QIODevice::ReadOnly)) continue;
        const QString name = QString::fromUtf8(comm.readAll().trimmed());
        if (name != u"Thread (pooled)"_qs) names << name;
    }
    names.sort();
    return names;
}

}  // namespace

class TestSilentPrintServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void endsAsWithoutPrinter_data();
    void endsAsWithoutPrinter();
    void escapeClosesTheWindowWhileWaiting();
    void tenClicksLeaveNothing();
    void jobNotSentToSilentServer();

private:
    QLineEdit* Box(const QString& name) { return window_->findChild<QLineEdit*>(name); }

    QTemporaryDir dir_;
    TSilentServer server_;
    TRecordingFeedback feedback_;
    engine::TQuickRep report_;
    std::unique_ptr<TfrmPrv> window_;
};

void TestSilentPrintServer::initTestCase() {
    QVERIFY(dir_.isValid());
    const QString socket = dir_.filePath(u"silent.sock"_qs);
    QVERIFY(server_.Start(socket));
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
    const QStringList threadsBefore = Threads();
    const int acceptedBefore = server_.Accepted();
    QElapsedTimer clock;
    clock.start();
    window_->findChild<TSpeedButton*>(button)->click();
    const qint64 waited = clock.elapsed();
    ticker.stop();
    // The server was asked; after the answer nothing is left asking it.
    QVERIFY(server_.Accepted() > acceptedBefore);
    QTRY_COMPARE_WITH_TIMEOUT(server_.Open(), 0, kLeftoverMs);
    QTRY_COMPARE_WITH_TIMEOUT(Threads(), threadsBefore, kLeftoverMs);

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

void TestSilentPrintServer::tenClicksLeaveNothing() {
    report_.Preview();
    QVERIFY(window_ && QTest::qWaitForWindowActive(window_.get()));
    QTRY_COMPARE(Box(u"edtPgFim"_qs)->text(), u"3"_qs);
    const QStringList threadsBefore = Threads();
    const int acceptedBefore = server_.Accepted();
    auto* print = window_->findChild<TSpeedButton*>(u"bPrint"_qs);
    for (int click = 0; click < 10; ++click) print->click();
    QCOMPARE(server_.Accepted() - acceptedBefore, 10);
    QTRY_COMPARE_WITH_TIMEOUT(server_.Open(), 0, kLeftoverMs);
    QTRY_COMPARE_WITH_TIMEOUT(Threads(), threadsBefore, kLeftoverMs);
    QCOMPARE(feedback_.errors, QStringList());
    window_->close();
}

// A server fallen silent by the time the pages are ready: the job is not sent, the window is told
// so, and the print file is removed.
void TestSilentPrintServer::jobNotSentToSilentServer() {
    // The printer is made on this thread with no server to ask; the job goes to the silent one.
    const QByteArray silent = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", dir_.filePath(u"no-such-server.sock"_qs).toUtf8());
    QPrinter printer;
    qputenv("CUPS_SERVER", silent);
    QTemporaryFile spool(dir_.filePath(u"job-XXXXXX"_qs));
    QVERIFY(spool.open());
    spool.setAutoRemove(false);
    spool.close();
    const QStringList threadsBefore = Threads();
    const std::optional<QString> refusal = engine::SubmitPrintFile(printer, spool.fileName());
    QCOMPARE(refusal, std::optional<QString>(u"it gave no answer within 2 s"_qs));
    QVERIFY(!QFile::exists(spool.fileName()));
    QTRY_COMPARE_WITH_TIMEOUT(server_.Open(), 0, kLeftoverMs);
    QTRY_COMPARE_WITH_TIMEOUT(Threads(), threadsBefore, kLeftoverMs);
}

QTEST_MAIN(TestSilentPrintServer)
#include "tst_silent_print_server.moc"
