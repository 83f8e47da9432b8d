// Printing for real through the desktop's printer subsystem: a private CUPS daemon of this test
// (its own configuration, spool and socket in a temporary folder, reached through CUPS_SERVER, so
// the machine's printers are neither used nor changed) with one queue that writes each job's PDF
// to a file. The preview window prints to it with copies and ranges, and the printer set-up is
// run through the system print dialog. Skipped, saying why, where no CUPS daemon can run.

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <sys/prctl.h>
#include <unistd.h>
#include <csignal>

#include "TestReports.h"
#include "engine/SavedReportFile.h"
#include "engine/TQRPreview.h"
#include "engine/TQRPrinter.h"
#include "engine/TQuickRep.h"
#include "preview/FileChooser.h"
#include "preview/frmPrv_unit.h"
#include "tests/support/RecordingFeedback.h"
#include "widgets/TSpeedButton.h"

namespace {

const QString kQueue = u"trafo-test-pdf"_qs;  // the default printer
const QString kSecondQueue = u"trafo-test-second"_qs;
// A generic PDF printer's description: the job's PDF passes through pdftopdf to the device.
const QString kPdfPrinterPpd = u"/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"_qs;

void WriteFile(const QString& path, const QString& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(text.toUtf8()) == text.toUtf8().size());
}

QString Run(const QString& program, const QStringList& arguments, bool* ok = nullptr) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LC_ALL"_qs, u"C"_qs);  // answers are read in English
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(10000);
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// Calls `act` with the system print dialog once it is open (it runs modal); watches as long as
// the returned timer lives.
std::unique_ptr<QTimer> WhenPrintDialogOpens(std::function<void(QPrintDialog&)> act) {
    auto poll = std::make_unique<QTimer>();
    QTimer* timer = poll.get();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QPrintDialog*>(window);
            if (dialog && dialog->isVisible()) {
                timer->stop();
                act(*dialog);
                return;
            }
        }
    });
    timer->start(20);
    return poll;
}

}  // namespace

class TestCupsPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void printFromTheWindow_data();
    void printFromTheWindow();
    void cancelEndsTheJob_data();
    void cancelEndsTheJob();
    void setupStoresTheChoicesAndOnlyPrinterAndOrientationReachThePrint();
    void setupOpensOnTheReportsPrinter_data();
    void setupOpensOnTheReportsPrinter();
    void setupCancelledChangesNothing();
    void setupRangeWhileNoFinishedDocument();
    void restoreThenPrintPrintsTheReportAnew();  // it replaces the window's document
    void refusedJobIsReported();
    // Last: its window's activations would count as returns to the shared window.
    void closingWhileAskingEndsTheRequest_data();
    void closingWhileAskingEndsTheRequest();

private:
    QString OutputPdf() const { return dir_.filePath(u"out/job.pdf"_qs); }
    int CompletedJobs();
    int AllJobs();  // completed, cancelled, aborted or waiting
    // The files of print jobs on their way to the printer system.
    static QStringList SpoolFiles() {
        return QDir::temp().entryList({u"trafo-print-*"_qs}, QDir::Files);
    }
    bool WaitUntilIdle();
    QStringList PrintedPages(const QString& pdf);  // "Strana n" of every page, in order
    QRect InkOfFirstPage(const QString& pdf);      // where page 1 is drawn on, in pixels

    QTemporaryDir dir_;
    std::unique_ptr<QProcess> cupsd_;
    QString lpadmin_;
    QString lpstat_;
    QString pdftotext_;
    QString pdfinfo_;
    QString pdftoppm_;
    // The window and its report live through all tests, as in the program.
    std::unique_ptr<TRecordingFeedback> feedback_;
    std::unique_ptr<engine::TQuickRep> report_;
    std::unique_ptr<TfrmPrv> window_;
};

void TestCupsPrint::initTestCase() {
    const QString cupsd =
        QStandardPaths::findExecutable(u"cupsd"_qs, {u"/usr/sbin"_qs, u"/sbin"_qs});
    lpadmin_ = QStandardPaths::findExecutable(u"lpadmin"_qs, {u"/usr/sbin"_qs, u"/usr/bin"_qs});
    lpstat_ = QStandardPaths::findExecutable(u"lpstat"_qs);
    pdftotext_ = QStandardPaths::findExecutable(u"pdftotext"_qs);
    pdfinfo_ = QStandardPaths::findExecutable(u"pdfinfo"_qs);
    pdftoppm_ = QStandardPaths::findExecutable(u"pdftoppm"_qs);
    if (cupsd.isEmpty() || lpadmin_.isEmpty() || lpstat_.isEmpty())
        QSKIP("CUPS (cupsd, lpadmin, lpstat) is not installed: no printing through CUPS tested");
    if (pdftotext_.isEmpty() || pdfinfo_.isEmpty() || pdftoppm_.isEmpty())
        QSKIP(
            "poppler-utils (pdftotext, pdfinfo, pdftoppm) is not installed: printed jobs cannot be "
            "read");
    if (!QFile::exists(kPdfPrinterPpd))
        QSKIP("the generic PDF printer description of cups-filters is missing");
    QVERIFY(dir_.isValid());

    // The daemon's filters run as an unprivileged user that must reach the folders.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                           QFile::ExeOther);
    for (const char* sub : {"spool", "cache", "state", "log", "out", "tmp"})
        QVERIFY(QDir(dir_.path()).mkpath(QString::fromLatin1(sub)));
    const QString socket = dir_.filePath(u"cups.sock"_qs);
    WriteFile(dir_.filePath(u"cupsd.conf"_qs),
              u"Listen %1\nLogLevel warn\nBrowsing Off\nDefaultAuthType None\nWebInterface No\n"
              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
              "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
              "</Policy>\n"_qs.arg(socket));
    QString files =
        u"FileDevice Yes\nServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
        "StateDir %1/state\nTempDir %1/tmp\nErrorLog %1/log/error_log\n"
        "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
        "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"_qs.arg(dir_.path());
    if (geteuid() == 0) files += u"User lp\nGroup lp\n"_qs;  // cupsd refuses to run jobs as root
    WriteFile(dir_.filePath(u"cups-files.conf"_qs), files);

    // Set before the first printer query of this process: libcups reads it once.
    qputenv("CUPS_SERVER", socket.toUtf8());
    cupsd_ = std::make_unique<QProcess>();
    cupsd_->setProcessChannelMode(QProcess::MergedChannels);
    // The daemon ends with this test even when the test does not get to stop it.
    cupsd_->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    cupsd_->start(cupsd, {u"-f"_qs, u"-c"_qs, dir_.filePath(u"cupsd.conf"_qs), u"-s"_qs,
                          dir_.filePath(u"cups-files.conf"_qs)});
    if (!cupsd_->waitForStarted(5000)) QSKIP("cupsd could not be started on this machine");
    bool running = false;
    for (int attempt = 0; attempt < 100 && !running; ++attempt) {
        if (cupsd_->state() != QProcess::Running) break;
        // lpstat -r succeeds either way; its answer tells.
        running = Run(lpstat_, {u"-r"_qs}).startsWith(u"scheduler is running"_qs);
        if (!running) QTest::qWait(50);
    }
    if (!running) {
        const QByteArray why = "cupsd does not run on this machine: " + cupsd_->readAll();
        QSKIP(why.constData());
    }

    bool added = false;
    const QString output = Run(lpadmin_,
                               {u"-p"_qs, kQueue, u"-E"_qs, u"-v"_qs, u"file://"_qs + OutputPdf(),
                                u"-P"_qs, kPdfPrinterPpd, u"-o"_qs, u"PageSize=A4"_qs},
                               &added);
    QVERIFY2(added, qPrintable(output));
    Run(lpadmin_, {u"-d"_qs, kQueue}, &added);
    QVERIFY(added);
    Run(lpadmin_,
        {u"-p"_qs, kSecondQueue, u"-E"_qs, u"-v"_qs,
         u"file://"_qs + dir_.filePath(u"out/second.pdf"_qs), u"-P"_qs, kPdfPrinterPpd},
        &added);
    QVERIFY(added);

    feedback_ = std::make_unique<TRecordingFeedback>();
    report_ = std::make_unique<engine::TQuickRep>();
    testreports::AddPages(*report_, 5);
    window_ = std::make_unique<TfrmPrv>(*feedback_);
    report_->OnPreview = [this](engine::TQRPrinter* document) {
        window_->Report = report_.get();
        window_->QRPreview1->SetDocument(document);
        window_->show();
    };
    report_->Preview();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTRY_COMPARE(window_->findChild<QLineEdit*>(u"edtPgFim"_qs)->text(), u"5"_qs);
}

void TestCupsPrint::cleanupTestCase() {
    window_.reset();
    report_.reset();
    if (cupsd_ && cupsd_->state() == QProcess::Running) {
        cupsd_->terminate();
        if (!cupsd_->waitForFinished(5000)) cupsd_->kill();
        cupsd_->waitForFinished(2000);
    }
}

void TestCupsPrint::init() {
    QFile::remove(OutputPdf());
    feedback_->errors.clear();
    report_->PrinterSettings = engine::TPrinterSettings{};
    report_->Orientation = QPageLayout::Portrait;
}

int TestCupsPrint::CompletedJobs() {
    const QString listed = Run(lpstat_, {u"-W"_qs, u"completed"_qs, u"-o"_qs, kQueue});
    return static_cast<int>(listed.count(
        QRegularExpression(u"^"_qs + kQueue + u"-\\d+"_qs, QRegularExpression::MultilineOption)));
}

int TestCupsPrint::AllJobs() {
    const QString listed = Run(lpstat_, {u"-W"_qs, u"all"_qs, u"-o"_qs, kQueue});
    return static_cast<int>(listed.count(
        QRegularExpression(u"^"_qs + kQueue + u"-\\d+"_qs, QRegularExpression::MultilineOption)));
}

bool TestCupsPrint::WaitUntilIdle() {
    return QTest::qWaitFor(
        [this] {
            return Run(lpstat_, {u"-o"_qs, kQueue}).trimmed().isEmpty();
        },
        20000);
}

QStringList TestCupsPrint::PrintedPages(const QString& pdf) {
    const QString info = Run(pdfinfo_, {u"-f"_qs, u"1"_qs, u"-l"_qs, u"9999"_qs, pdf});
    const int pages = static_cast<int>(info.count(
        QRegularExpression(u"^Page +\\d+ size:"_qs, QRegularExpression::MultilineOption)));
    const int a4 = static_cast<int>(info.count(QRegularExpression(
        u"^Page +\\d+ size: .* pts \\(A4\\)$"_qs, QRegularExpression::MultilineOption)));
    if (pages == 0 || a4 != pages) return {u"pages not A4: "_qs + info};
    QStringList found;
    for (int page = 1; page <= pages; ++page) {
        const QString text = Run(pdftotext_, {u"-f"_qs, QString::number(page), u"-l"_qs,
                                              QString::number(page), pdf, u"-"_qs});
        const QRegularExpressionMatch match = QRegularExpression(u"Strana \\d+"_qs).match(text);
        found << (match.hasMatch() ? match.captured() : u"(no caption)"_qs);
    }
    return found;
}

QRect TestCupsPrint::InkOfFirstPage(const QString& pdf) {
    const QString prefix = dir_.filePath(u"ink"_qs);
    Run(pdftoppm_, {u"-r"_qs, u"20"_qs, u"-gray"_qs, u"-singlefile"_qs, u"-f"_qs, u"1"_qs, u"-l"_qs,
                    u"1"_qs, pdf, prefix});
    const QImage image(prefix + u".pgm"_qs);
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    return ink;
}

void TestCupsPrint::printFromTheWindow_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("copies");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("printed");
    const auto pages = [](std::initializer_list<int> numbers) {
        QStringList list;
        for (int n : numbers) list << u"Strana %1"_qs.arg(n);
        return list;
    };
    QTest::newRow("whole report, 2 copies") << u"bPrint"_qs << u"1"_qs << u"2"_qs << u"1"_qs
                                            << u"5"_qs << pages({1, 2, 3, 4, 5, 1, 2, 3, 4, 5});
    QTest::newRow("pages 2 to 4") << u"bPrint"_qs << u"1"_qs << u"1"_qs << u"2"_qs << u"4"_qs
                                  << pages({2, 3, 4});
    QTest::newRow("0 is no bound")
        << u"bPrint"_qs << u"1"_qs << u"1"_qs << u"4"_qs << u"0"_qs << pages({4, 5});
    QTest::newRow("current page 3, 3 copies")
        << u"bPrnTekStr"_qs << u"3"_qs << u"3"_qs << u"1"_qs << u"5"_qs << pages({3, 3, 3});
    QTest::newRow("from 2 to 1 prints nothing")
        << u"bPrint"_qs << u"1"_qs << u"1"_qs << u"2"_qs << u"1"_qs << QStringList();
}

void TestCupsPrint::printFromTheWindow() {
    QFETCH(QString, button);
    QFETCH(QString, page);
    QFETCH(QString, copies);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, printed);
    const auto box = [this](const QString& name) { return window_->findChild<QLineEdit*>(name); };
    box(u"edtPgAtual"_qs)->setText(page);
    box(u"edtCopias"_qs)->setText(copies);
    box(u"edtPgIni"_qs)->setText(from);
    box(u"edtPgFim"_qs)->setText(to);
    const int jobsBefore = CompletedJobs();
    const QStringList spoolBefore = SpoolFiles();

    window_->findChild<TSpeedButton*>(button)->click();
    QVERIFY(WaitUntilIdle());
    QCOMPARE(feedback_->errors, QStringList());
    QCOMPARE(SpoolFiles(), spoolBefore);
    if (printed.isEmpty()) {
        QCOMPARE(CompletedJobs(), jobsBefore);
        QVERIFY(!QFile::exists(OutputPdf()));
    } else {
        QTRY_COMPARE(CompletedJobs(), jobsBefore + 1);
        QCOMPARE(PrintedPages(OutputPdf()), printed);
    }
    QCOMPARE(box(u"edtPgIni"_qs)->text(), u"1"_qs);
    QCOMPARE(box(u"edtPgFim"_qs)->text(), u"5"_qs);
    QCOMPARE(box(u"edtCopias"_qs)->text(), u"1"_qs);
    QCOMPARE(report_->PrinterSettings.Copies, copies.toInt());

    // Coming back from the printing progress window is no return of the user to the window:
    // the Copies box keeps "1". Coming back from another window of the program shows the
    // report's copies again.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(box(u"edtCopias"_qs)->text(), u"1"_qs);
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(box(u"edtCopias"_qs)->text(), copies);
}

void TestCupsPrint::cancelEndsTheJob_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Esc") << true;
}

void TestCupsPrint::cancelEndsTheJob() {
    // 99 copies of the five pages, cancelled in the progress window after a few pages: no job
    // reaches the queue, and the job's file is not left behind.
    QFETCH(bool, escape);
    const auto box = [this](const QString& name) { return window_->findChild<QLineEdit*>(name); };
    box(u"edtCopias"_qs)->setText(u"99"_qs);
    box(u"edtPgIni"_qs)->setText(u"1"_qs);
    box(u"edtPgFim"_qs)->setText(u"5"_qs);
    const QStringList spoolBefore = SpoolFiles();
    const int jobsBefore = AllJobs();
    int cancelledAt = 0;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(window);
            if (!progress || !progress->isVisible() || progress->value() < 3) continue;
            // The user's keys reach the progress window while it is the active one.
            if (escape && !progress->isActiveWindow()) continue;
            poll.stop();
            cancelledAt = progress->value();
            if (escape) {
                QTest::keyClick(progress, Qt::Key_Escape);
            } else {
                auto* cancel = progress->findChild<QPushButton*>();
                QCOMPARE(cancel->text(), u"Cancel"_qs);
                cancel->click();
            }
            return;
        }
    });
    poll.start(5);
    window_->findChild<TSpeedButton*>(u"bPrint"_qs)->click();
    poll.stop();

    QVERIFY(cancelledAt >= 3 && cancelledAt < 99 * 5);
    QCOMPARE(feedback_->errors, QStringList());
    QVERIFY(WaitUntilIdle());
    QCOMPARE(AllJobs(), jobsBefore);
    QVERIFY(!QFile::exists(OutputPdf()));
    QCOMPARE(SpoolFiles(), spoolBefore);
    // The boxes as after a print.
    QCOMPARE(box(u"edtPgIni"_qs)->text(), u"1"_qs);
    QCOMPARE(box(u"edtPgFim"_qs)->text(), u"5"_qs);
    QCOMPARE(box(u"edtCopias"_qs)->text(), u"1"_qs);
}

void TestCupsPrint::refusedJobIsReported() {
    // A queue that accepts no jobs: the printer system's reason in the error box, the buttons
    // enabled again, and the job's file not left behind.
    const QString cupsreject =
        QStandardPaths::findExecutable(u"cupsreject"_qs, {u"/usr/sbin"_qs, u"/usr/bin"_qs});
    const QString cupsaccept =
        QStandardPaths::findExecutable(u"cupsaccept"_qs, {u"/usr/sbin"_qs, u"/usr/bin"_qs});
    if (cupsreject.isEmpty() || cupsaccept.isEmpty()) QSKIP("cupsreject or cupsaccept is missing");
    bool ok = false;
    Run(cupsreject, {kSecondQueue}, &ok);
    QVERIFY(ok);
    const QStringList spoolBefore = SpoolFiles();
    report_->PrinterSettings.PrinterName = kSecondQueue;
    window_->findChild<QLineEdit*>(u"edtCopias"_qs)->setText(u"1"_qs);
    window_->findChild<TSpeedButton*>(u"bPrint"_qs)->click();
    Run(cupsaccept, {kSecondQueue}, &ok);
    QVERIFY(ok);
    QCOMPARE(feedback_->errors.size(), 1);
    QVERIFY2(
        feedback_->errors.constFirst().startsWith(u"The printer system refused the print job: "_qs),
        qPrintable(feedback_->errors.constFirst()));
    QCOMPARE(SpoolFiles(), spoolBefore);
    for (TSpeedButton* button : window_->findChildren<TSpeedButton*>())
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
}

void TestCupsPrint::closingWhileAskingEndsTheRequest_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Print") << u"bPrint"_qs;
    QTest::newRow("Config") << u"bCfgPrn"_qs;
}

void TestCupsPrint::closingWhileAskingEndsTheRequest() {
    // Esc while the printer system is being asked closes the window, and the request ends
    // there: nothing is printed and no dialog of the request opens over the closed window.
    QFETCH(QString, button);
    TfrmPrv window(*feedback_);
    window.Report = report_.get();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const int jobsBefore = AllJobs();
    bool closedWhileAsking = false;
    bool dialogShown = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        for (QWidget* each : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(each);
            auto* setup = qobject_cast<QPrintDialog*>(each);
            if (!each->isVisible() || !(progress || setup)) continue;
            dialogShown = true;
            if (progress) progress->cancel();
            if (setup) setup->reject();
        }
    });
    poll.start(1);
    QTimer::singleShot(0, this, [&] {
        QTest::keyClick(&window, Qt::Key_Escape);
        closedWhileAsking = !window.isVisible();
    });
    window.findChild<TSpeedButton*>(button)->click();
    poll.stop();
    QVERIFY(closedWhileAsking);
    QVERIFY(!dialogShown);
    QVERIFY(WaitUntilIdle());
    QCOMPARE(AllJobs(), jobsBefore);
    QCOMPARE(feedback_->errors, QStringList());
}

void TestCupsPrint::setupStoresTheChoicesAndOnlyPrinterAndOrientationReachThePrint() {
    report_->Orientation = QPageLayout::Landscape;
    report_->PrinterSettings.Copies = 2;
    int shownCopies = 0;
    QPair<int, int> limits;
    const auto watch = WhenPrintDialogOpens([&](QPrintDialog& dialog) {
        limits = {dialog.minPage(), dialog.maxPage()};
        auto* copies = dialog.findChild<QSpinBox*>(u"copies"_qs);
        shownCopies = copies->value();
        copies->setValue(4);
        dialog.findChild<QRadioButton*>(u"printRange"_qs)->setChecked(true);
        dialog.findChild<QSpinBox*>(u"from"_qs)->setValue(2);
        dialog.findChild<QSpinBox*>(u"to"_qs)->setValue(3);
        dialog.accept();
    });
    window_->findChild<QLineEdit*>(u"edtPgIni"_qs)->setText(u"1"_qs);
    // The printing progress window of the test before took the activation.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_C, Qt::AltModifier);  // "&Config"
    QTRY_COMPARE(report_->PrinterSettings.PrinterName, kQueue);
    QCOMPARE(shownCopies, 2);
    QCOMPARE(limits, qMakePair(1, 5));  // the previewed document is finished
    QCOMPARE(report_->PrinterSettings.Copies, 4);
    QCOMPARE(report_->PrinterSettings.FirstPage, 2);
    QCOMPARE(report_->PrinterSettings.LastPage, 3);
    QCOMPARE(report_->Orientation, QPageLayout::Landscape);
    QCOMPARE(window_->focusWidget(), window_->QRPreview1);
    // The dialog's choices are not copied into the boxes, also not on coming back from it.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(window_->findChild<QLineEdit*>(u"edtPgIni"_qs)->text(), u"1"_qs);
    QCOMPARE(window_->findChild<QLineEdit*>(u"edtCopias"_qs)->text(), u"1"_qs);

    // Print takes copies and range from the boxes: one copy of every page, in landscape.
    window_->findChild<QLineEdit*>(u"edtCopias"_qs)->setText(u"1"_qs);
    window_->findChild<QLineEdit*>(u"edtPgFim"_qs)->setText(u"5"_qs);
    window_->findChild<TSpeedButton*>(u"bPrint"_qs)->click();
    QVERIFY(WaitUntilIdle());
    QTRY_VERIFY(QFile::exists(OutputPdf()));
    QCOMPARE(PrintedPages(OutputPdf()).size(), 5);
    // A real printer refuses margins below its own; the orientation must reach it all the same.
    // CUPS receives the landscape page turned onto the A4 sheet, so the caption runs upwards.
    const QRect ink = InkOfFirstPage(OutputPdf());
    QVERIFY2(ink.height() > 2 * ink.width(),
             qPrintable(u"caption's ink %1 x %2"_qs.arg(ink.width()).arg(ink.height())));
}

void TestCupsPrint::setupOpensOnTheReportsPrinter_data() {
    QTest::addColumn<QString>("reportsPrinter");
    QTest::addColumn<QString>("offered");
    QTest::newRow("none chosen: the default") << QString() << kQueue;
    QTest::newRow("the chosen one") << kSecondQueue << kSecondQueue;
    QTest::newRow("one no longer installed: the default") << u"gone"_qs << kQueue;
}

void TestCupsPrint::setupOpensOnTheReportsPrinter() {
    QFETCH(QString, reportsPrinter);
    QFETCH(QString, offered);
    report_->PrinterSettings.PrinterName = reportsPrinter;
    QString shown;
    const auto watch = WhenPrintDialogOpens([&](QPrintDialog& dialog) {
        shown = dialog.printer()->printerName();
        dialog.accept();
    });
    report_->PrinterSetup(window_.get());
    QCOMPARE(shown, offered);
    QCOMPARE(report_->PrinterSettings.PrinterName, offered);
}

void TestCupsPrint::setupCancelledChangesNothing() {
    report_->PrinterSettings = engine::TPrinterSettings{3, 0, 0, QString()};
    bool opened = false;
    const auto watch = WhenPrintDialogOpens([&](QPrintDialog& dialog) {
        opened = true;
        dialog.findChild<QSpinBox*>(u"copies"_qs)->setValue(7);
        dialog.reject();
    });
    window_->findChild<TSpeedButton*>(u"bCfgPrn"_qs)->click();
    QVERIFY(opened);
    QCOMPARE(report_->PrinterSettings.Copies, 3);
    QCOMPARE(report_->PrinterSettings.PrinterName, QString());
    QCOMPARE(report_->Orientation, QPageLayout::Portrait);
    for (TSpeedButton* button : window_->findChildren<TSpeedButton*>())
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
}

void TestCupsPrint::setupRangeWhileNoFinishedDocument() {
    engine::TQuickRep report;  // no preview made yet
    QPair<int, int> limits;
    const auto watch = WhenPrintDialogOpens([&](QPrintDialog& dialog) {
        limits = {dialog.minPage(), dialog.maxPage()};
        dialog.reject();
    });
    report.PrinterSetup(nullptr);
    QCOMPARE(limits, qMakePair(0, 9999));
}

namespace {

class TOpenChooser final : public preview::TFileChooser {
public:
    explicit TOpenChooser(QString name) : name_(std::move(name)) {}
    std::optional<QString> SaveFileName(QWidget*) override { return std::nullopt; }
    std::optional<QString> OpenFileName(QWidget*) override { return name_; }

private:
    QString name_;
};

}  // namespace

void TestCupsPrint::restoreThenPrintPrintsTheReportAnew() {
    // A saved report whose two pages are not the report's: "Strana 7" and "Strana 8".
    engine::TQuickRep other;
    testreports::AddPages(other, 8);
    std::vector<engine::TPage> pages = other.ProducePages();
    pages.erase(pages.begin(), pages.begin() + 6);
    const QString saved = dir_.filePath(u"other.qrp"_qs);
    QVERIFY(!engine::SaveReportFile(saved, pages));
    window_->SetFileChooser(std::make_unique<TOpenChooser>(saved));
    window_->bUcitajClick();
    QCOMPARE(feedback_->errors, QStringList());
    QCOMPARE(window_->findChild<QLineEdit*>(u"edtPgFim"_qs)->text(), u"2"_qs);

    const int jobsBefore = CompletedJobs();
    window_->findChild<QLineEdit*>(u"edtPgIni"_qs)->setText(u"1"_qs);
    window_->findChild<TSpeedButton*>(u"bPrint"_qs)->click();
    QVERIFY(WaitUntilIdle());
    QTRY_COMPARE(CompletedJobs(), jobsBefore + 1);
    QCOMPARE(PrintedPages(OutputPdf()), (QStringList{u"Strana 1"_qs, u"Strana 2"_qs}));
}

QTEST_MAIN(TestCupsPrint)
#include "tst_cups_print.moc"
