// trafo-calc's files and streams as a user meets them: --pdf, --qrp and --open's OUT on every kind
// of target (run as an ordinary user), a run killed while it writes, standard output full or
// closed, a print server that never answers, and the arguments it refuses.

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

#include <fcntl.h>

#include "WriteTargets.h"
#include "engine/SavedReport.h"

using namespace write_targets;
using namespace Qt::StringLiterals;

namespace {

struct TRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
    qint64 milliseconds = 0;
};

const QStringList kDesign{u"Us1=12"_s, u"Is1=2"_s, u"A=2.5"_s, u"B=2.5"_s};
const QByteArray kPdfStart = "%PDF-";
const QByteArray kSavedReportStart = "\x89QRP\r\n\x1a\n";

// The C locale, and one date and time on every report.
QProcessEnvironment CompanionEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"LC_ALL"_s, u"C"_s);
    env.insert(u"SOURCE_DATE_EPOCH"_s, u"1766300000"_s);
    return env;
}

// Runs `program` with `args`; `prepare` runs in the child before the program.
TRun Run(const QString& program, const QStringList& args, const QStringList& environment = {},
         const std::function<void()>& prepare = {}) {
    QProcess process;
    QProcessEnvironment env = CompanionEnvironment();
    for (const QString& setting : environment)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    process.setProcessEnvironment(env);
    if (prepare) process.setChildProcessModifier(prepare);
    QElapsedTimer clock;
    clock.start();
    process.start(program, args);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit) return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError(),
            clock.elapsed()};
}

TRun RunCompanion(const QStringList& args, const QStringList& environment = {},
                  const std::function<void()>& prepare = {}) {
    return Run(QStringLiteral(TRAFO_CALC), args, environment, prepare);
}

QByteArray Contents(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A saved report of the one-secondary design, readable by the writer's user.
class TSavedReport {
public:
    TSavedReport() {
        QFile::setPermissions(scratch_.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ReadOther |
                                                   QFile::ExeOther);
        const TRun run = RunCompanion(QStringList{u"--qrp"_s, path()} + kDesign);
        QCOMPARE(run.status, 0);
        QVERIFY(Contents(path()).startsWith(kSavedReportStart));
    }
    QString path() const { return scratch_.filePath(u"report.qrp"_s); }

private:
    QTemporaryDir scratch_;
};

// trafo-calc and its report module, copied for the runs as the writer into a folder of the test's
// own that everyone can enter and read, laid out as in the build tree. Run as root, the tests
// write as nobody, who may not reach the build tree itself: a checkout in a folder of mode 0700,
// as under /root or from mktemp -d.
class TWriterCompanion {
public:
    TWriterCompanion() {
        QVERIFY(copy_.isValid());
        const QDir build(QStringLiteral(TRAFO_BUILD_DIR));
        for (const QString& file :
             {QStringLiteral(TRAFO_CALC), QStringLiteral(TRAFO_CALC_REPORT)}) {
            const QString copied = copy_.filePath(build.relativeFilePath(file));
            QVERIFY2(copied.startsWith(copy_.path() + u'/'), qPrintable(file));
            QVERIFY(QDir().mkpath(QFileInfo(copied).path()));
            QVERIFY(QFile::copy(file, copied));
            QVERIFY(QFile::setPermissions(copied, kEveryoneReadsAndRuns));
        }
        QDirIterator folders(copy_.path(), QDir::Dirs | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        QVERIFY(QFile::setPermissions(copy_.path(), kEveryoneReadsAndRuns));
        while (folders.hasNext())
            QVERIFY(QFile::setPermissions(folders.next(), kEveryoneReadsAndRuns));
        program_ = copy_.filePath(build.relativeFilePath(QStringLiteral(TRAFO_CALC)));
        module_ = copy_.filePath(build.relativeFilePath(QStringLiteral(TRAFO_CALC_REPORT)));

        // Where the temporary folder itself is out of the writer's reach, say so, rather than
        // let every row fail with a program that never started.
        const std::optional<QByteArray> unreachable = RunAsWriter([this] {
            const bool reached = ::access(QFile::encodeName(program_), X_OK) == 0 &&
                                 ::access(QFile::encodeName(module_), R_OK) == 0;
            return reached ? QByteArray() : QByteArray(std::strerror(errno));
        });
        QVERIFY(unreachable);
        QVERIFY2(unreachable->isEmpty(), qPrintable(u"the writer cannot run %1: %2"_s.arg(
                                             program_, QString::fromLocal8Bit(*unreachable))));
    }
    QString program() const { return program_; }

private:
    static constexpr QFile::Permissions kEveryoneReadsAndRuns =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

    QTemporaryDir copy_;
    QString program_;
    QString module_;
};

enum class Writer { Pdf, Qrp, OpenPdf };

}  // namespace

Q_DECLARE_METATYPE(Writer)

namespace {

void CheckWriter(Writer writer, const TWriterCompanion& companion) {
    QFETCH(Kind, kind);
    QFETCH(QString, explanation);
    const TSavedReport saved;
    const TTarget target(kind);
    if (!target.ready()) return;
    const QStringList args =
        writer == Writer::Pdf   ? QStringList{u"--pdf"_s, target.path()} + kDesign
        : writer == Writer::Qrp ? QStringList{u"--qrp"_s, target.path()} + kDesign
                                : QStringList{u"--open"_s, saved.path(), u"--pdf"_s, target.path()};
    const TRun run = Run(companion.program(), args, {}, BecomeWriter);
    QVERIFY2(run.milliseconds < 10000, "the companion waited");
    if (explanation.isEmpty()) {
        QVERIFY2(run.err.isEmpty(), run.err.constData());
        QCOMPARE(run.status, 0);
    } else {
        QCOMPARE(QString::fromUtf8(run.err),
                 u"trafo-calc: Cannot create file \"%1\". %2\n"_s.arg(target.path(), explanation));
        QCOMPARE(run.status, 1);
    }
    // The results are printed all the same.
    QCOMPARE(run.out.startsWith("Bmax\t"), writer != Writer::OpenPdf);
    target.CheckOutcome(explanation, writer == Writer::Qrp ? kSavedReportStart : kPdfStart);
}

}  // namespace

class TestCompanionFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { writerCompanion_ = std::make_unique<TWriterCompanion>(); }
    void pdfTargets_data() { AddTargetRows(); }
    void pdfTargets() { CheckWriter(Writer::Pdf, *writerCompanion_); }
    void qrpTargets_data() { AddTargetRows(); }
    void qrpTargets() { CheckWriter(Writer::Qrp, *writerCompanion_); }
    void openTargets_data() { AddTargetRows(); }
    void openTargets() { CheckWriter(Writer::OpenPdf, *writerCompanion_); }
    void killedWhileWriting_data();
    void killedWhileWriting();
    void openWithoutPages();
    void standardOutput_data();
    void standardOutput();
    void silentPrintServer_data();
    void silentPrintServer();
    void refusedArguments_data();
    void refusedArguments();
    void loadsWhatItNeeds_data();
    void loadsWhatItNeeds();

private:
    std::unique_ptr<TWriterCompanion> writerCompanion_;
};

void TestCompanionFiles::killedWhileWriting_data() {
    QTest::addColumn<Writer>("writer");
    QTest::newRow("--pdf") << Writer::Pdf;
    QTest::newRow("--qrp") << Writer::Qrp;
    QTest::newRow("--open's OUT") << Writer::OpenPdf;
}

// Killed at any moment, the run leaves the old file or the whole new one, and beside it at most
// the whole new one under its temporary name.
void TestCompanionFiles::killedWhileWriting() {
    QFETCH(Writer, writer);
    const TSavedReport saved;
    QTemporaryDir scratch;
    const QString target = scratch.filePath(u"report"_s);
    const QStringList args = writer == Writer::Pdf ? QStringList{u"--pdf"_s, target} + kDesign
                             : writer == Writer::Qrp
                                 ? QStringList{u"--qrp"_s, target} + kDesign
                                 : QStringList{u"--open"_s, saved.path(), u"--pdf"_s, target};
    const QByteArray whole = writer == Writer::Qrp ? Contents(saved.path()) : QByteArray();
    int keptOld = 0, replaced = 0, leftNamed = 0;
    for (int delay = 0; delay < 120; delay += 4) {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(kOldBytes);
        old.close();
        QProcess process;
        process.setProcessEnvironment(CompanionEnvironment());
        process.start(QStringLiteral(TRAFO_CALC), args);
        QVERIFY(process.waitForStarted());
        QTest::qSleep(delay);
        ::kill(pid_t(process.processId()), SIGKILL);
        process.waitForFinished();
        const auto isWholeNewFile = [&](const QByteArray& bytes) {
            return writer == Writer::Qrp  // the same design and date as the saved report
                       ? bytes == whole
                       : bytes.startsWith(kPdfStart) && bytes.trimmed().endsWith("%%EOF");
        };
        const QByteArray bytes = Contents(target);
        if (bytes == kOldBytes) {
            ++keptOld;
        } else {
            QVERIFY(isWholeNewFile(bytes));
            ++replaced;
        }
        // Killed between giving the new file its temporary name and the rename over the old
        // file, a run leaves the whole new file under that name; nothing else, ever.
        QStringList beside =
            QDir(scratch.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY(beside.removeOne(u"report"_s));
        if (!beside.isEmpty()) {
            QCOMPARE(beside.size(), 1);
            QVERIFY2(beside.front().startsWith(u".trafo-"_s), qPrintable(beside.front()));
            QCOMPARE(bytes, kOldBytes);
            QVERIFY(isWholeNewFile(Contents(scratch.filePath(beside.front()))));
            QVERIFY(QFile::remove(scratch.filePath(beside.front())));
            ++leftNamed;
        }
    }
    QVERIFY(keptOld > 0);
    qInfo(
        "%d runs killed before the new file was in place, %d after, %d between its link and "
        "the rename",
        keptOld, replaced, leftNamed);
}

void TestCompanionFiles::openWithoutPages() {
    QTemporaryDir scratch;
    const QString empty = scratch.filePath(u"empty.qrp"_s);
    const QString pdf = scratch.filePath(u"out.pdf"_s);
    QFile file(empty);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(engine::WriteSavedReport({}));
    file.close();
    const TRun run = RunCompanion({u"--open"_s, empty, u"--pdf"_s, pdf});
    QCOMPARE(QString::fromUtf8(run.err),
             u"trafo-calc: File \"%1\" holds no page: no PDF is written\n"_s.arg(empty));
    QCOMPARE(run.status, 1);
    QVERIFY(!QFile::exists(pdf));
}

void TestCompanionFiles::standardOutput_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("withPdf");
    QTest::addColumn<QString>("explanation");
    QTest::newRow("full") << u"full"_s << false << u"No space left on device"_s;
    QTest::newRow("closed") << u"closed"_s << false << u"Bad file descriptor"_s;
    // A file opened later must not take the closed output's place and receive the results.
    QTest::newRow("closed, with --pdf") << u"closed"_s << true << u"Bad file descriptor"_s;
    QTest::newRow("reader gone") << u"pipe without reader"_s << false << u"Broken pipe"_s;
}

void TestCompanionFiles::standardOutput() {
    QFETCH(QString, output);
    QFETCH(bool, withPdf);
    QFETCH(QString, explanation);
    QTemporaryDir scratch;
    const QString pdf = scratch.filePath(u"report.pdf"_s);
    int pipeEnds[2] = {-1, -1};
    QCOMPARE(::pipe(pipeEnds), 0);
    ::close(pipeEnds[0]);
    const int writeEnd = pipeEnds[1];
    const auto prepare = [output, writeEnd] {
        if (output == u"full"_s) ::dup2(::open("/dev/full", O_WRONLY), 1);
        if (output == u"closed"_s) ::close(1);
        if (output == u"pipe without reader"_s) ::dup2(writeEnd, 1);
    };
    const TRun run = RunCompanion(
        (withPdf ? QStringList{u"--pdf"_s, pdf} : QStringList{}) + kDesign, {}, prepare);
    ::close(writeEnd);
    QCOMPARE(QString::fromUtf8(run.err),
             u"trafo-calc: Cannot write to standard output. %1\n"_s.arg(explanation));
    QCOMPARE(run.status, 1);
    if (withPdf) {
        const QByteArray bytes = Contents(pdf);
        QVERIFY(bytes.startsWith(kPdfStart));
        QVERIFY(!bytes.contains("Bmax\t"));
    }
}

void TestCompanionFiles::silentPrintServer_data() {
    QTest::addColumn<bool>("open");
    QTest::newRow("--pdf") << false;
    QTest::newRow("--open --pdf") << true;
}

// A print server that accepts and never answers: no PDF output waits for it.
void TestCompanionFiles::silentPrintServer() {
    QFETCH(bool, open);
    QTemporaryDir scratch;
    const QString socketPath = scratch.filePath(u"cups.sock"_s);
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socketPath);
    std::copy(name.begin(), name.end(), address.sun_path);
    QCOMPARE(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    QCOMPARE(::listen(server, 16), 0);  // connections wait in the queue, never served

    const TSavedReport saved;
    const QString pdf = scratch.filePath(u"out.pdf"_s);
    const QStringList args = open ? QStringList{u"--open"_s, saved.path(), u"--pdf"_s, pdf}
                                  : QStringList{u"--pdf"_s, pdf} + kDesign;
    const TRun run = RunCompanion(args, {u"CUPS_SERVER="_s + socketPath});
    ::close(server);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QCOMPARE(run.status, 0);
    QVERIFY2(run.milliseconds < 5000, qPrintable(QString::number(run.milliseconds)));
    QVERIFY(Contents(pdf).startsWith(kPdfStart));
}

void TestCompanionFiles::refusedArguments_data() {
    QTest::addColumn<QString>("shellArgs");  // after the program, as a shell reads them
    QTest::addColumn<QString>("sourceDateEpoch");
    QTest::addColumn<QString>("line");
    const QString hundreds = QString(300, u'x');
    QTest::newRow("long argument") << hundreds << QString()
                                   << u"trafo-calc: '"_s + QString(200, u'x') +
                                          u"...' is neither an option nor NAME=TEXT (see --help)"_s;
    QTest::newRow("long characters count as one")
        << u"Us1="_s + QString(300, u'č') << QString()
        << u"trafo-calc: Us1: '"_s + QString(200, u'č') +
               u"...' is not a valid floating point value."_s;
    QTest::newRow("control bytes")
        << u"\"$(printf 'Us1=1\\033[2J\\n')\""_s << QString()
        << u"trafo-calc: Us1: '1\\x1b[2J' is not a valid floating point value."_s;
    QTest::newRow("file name not in the encoding")
        << u"--pdf \"$(printf 'out\\377.pdf')\" Us1=12"_s << QString()
        << u"trafo-calc: --pdf: the file name 'out\\xff.pdf' is not valid in the system's encoding"_s;
    QTest::newRow("SOURCE_DATE_EPOCH not a number")
        << u"--pdf out.pdf"_s << u"yesterday"_s
        << u"trafo-calc: SOURCE_DATE_EPOCH 'yesterday' is not a whole number of seconds within the calendar"_s;
    QTest::newRow("SOURCE_DATE_EPOCH beyond the calendar")
        << u"--qrp out.qrp"_s << u"99999999999999999"_s
        << u"trafo-calc: SOURCE_DATE_EPOCH '99999999999999999' is not a whole number of seconds within the calendar"_s;
}

void TestCompanionFiles::refusedArguments() {
    QFETCH(QString, shellArgs);
    QFETCH(QString, sourceDateEpoch);
    QFETCH(QString, line);
    QTemporaryDir scratch;
    QStringList environment{u"FOLDER="_s + scratch.path()};
    if (!sourceDateEpoch.isEmpty()) environment << u"SOURCE_DATE_EPOCH="_s + sourceDateEpoch;
    const TRun run =
        Run(u"/bin/sh"_s,
            {u"-c"_s, u"cd \"$FOLDER\" && exec \"$0\" "_s + shellArgs, QStringLiteral(TRAFO_CALC)},
            environment);
    QCOMPARE(QString::fromUtf8(run.err), line + u'\n');
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{});
}

void TestCompanionFiles::loadsWhatItNeeds_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("loaded");     // parts of the paths of libraries loaded
    QTest::addColumn<QStringList>("notLoaded");  // and of libraries never loaded
    const QStringList windowAndDrawing{u"libQt6Gui"_s, u"libQt6Widgets"_s, u"libQt6PrintSupport"_s,
                                       u"trafo-calc-report"_s};
    QTest::newRow("text") << QStringList{} << QStringList{u"libQt6Core"_s} << windowAndDrawing;
    QTest::newRow("JSON") << QStringList{u"--json"_s} << QStringList{u"libQt6Core"_s}
                          << windowAndDrawing;
    QTest::newRow("--pdf") << QStringList{u"--pdf"_s, u"out.pdf"_s}
                           << QStringList{u"trafo-calc-report"_s, u"libQt6Gui"_s}
                           << QStringList{u"plugins/printsupport"_s};
    // A PDF is drawn and written without printing support or the printer system.
    QTest::newRow("--pdf, no printing")
        << QStringList{u"--pdf"_s, u"out.pdf"_s} << QStringList{u"trafo-calc-report"_s}
        << QStringList{u"libQt6PrintSupport"_s, u"libcups"_s};
    // The report and the winding sheet are laid out and drawn without a widget.
    QTest::newRow("--pdf, no widgets")
        << QStringList{u"--pdf"_s, u"out.pdf"_s} << QStringList{u"trafo-calc-report"_s}
        << QStringList{u"libQt6Widgets"_s};
    QTest::newRow("--check-pdf, no widgets")
        << QStringList{u"--check-pdf"_s, u"out.pdf"_s} << QStringList{u"trafo-calc-report"_s}
        << QStringList{u"libQt6Widgets"_s};
}

// The dynamic loader's own record of what a run loads.
void TestCompanionFiles::loadsWhatItNeeds() {
    QFETCH(QStringList, options);
    QFETCH(QStringList, loaded);
    QFETCH(QStringList, notLoaded);
    QTemporaryDir scratch;
    const QString record = scratch.filePath(u"loaded"_s);
    if (options.size() == 2) options[1] = scratch.filePath(options[1]);
    const TRun run =
        RunCompanion(options + kDesign, {u"LD_DEBUG=files"_s, u"LD_DEBUG_OUTPUT="_s + record});
    QCOMPARE(run.status, 0);
    QDir folder(scratch.path());
    const QStringList records = folder.entryList({u"loaded.*"_s});
    QCOMPARE(records.size(), 1);
    const QByteArray files = Contents(folder.filePath(records.front()));
    for (const QString& part : loaded) QVERIFY2(files.contains(part.toUtf8()), qPrintable(part));
    for (const QString& part : notLoaded)
        QVERIFY2(!files.contains(part.toUtf8()), qPrintable(part));
}

QTEST_GUILESS_MAIN(TestCompanionFiles)
#include "tst_companion_files.moc"
