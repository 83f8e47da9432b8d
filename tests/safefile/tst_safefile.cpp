// The safe file writer: every kind of target, symlink chains, and a writer killed mid-write. Each
// write runs in a child process as an ordinary user (see WriteTargets.h).

#include <QElapsedTimer>
#include <QTest>

#include <csignal>
#include <optional>
#include <string>

#include "WriteTargets.h"
#include "safefile/SafeFile.h"

using namespace write_targets;
using namespace Qt::StringLiterals;

namespace {

const std::string kNewBytes = "NEW " + std::string(64 * 1024, 'x');

}  // namespace

class TestSafeFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void targets_data() { AddTargetRows(); }
    void targets();
    void paths_data();
    void paths();
    void symlinkLoop();
    void missingFolder();
    void killedMidWrite();
};

void TestSafeFile::targets() {
    QFETCH(Kind, kind);
    QFETCH(QString, explanation);
    const TTarget target(kind);
    if (!target.ready()) return;
    QElapsedTimer clock;
    clock.start();
    const std::optional<QByteArray> fault = RunAsWriter([&] {
        const auto fault =
            safefile::WriteFileSafely(QFile::encodeName(target.path()).toStdString(), kNewBytes);
        return fault ? QByteArray::fromStdString(fault->explanation) : QByteArray();
    });
    QVERIFY(fault);
    QCOMPARE(QString::fromUtf8(*fault), explanation);
    QVERIFY2(clock.elapsed() < 5000, "the write waited");  // a FIFO's open would wait for ever
    target.CheckOutcome(explanation, "NEW ");
}

void TestSafeFile::paths_data() {
    QTest::addColumn<QString>("path");  // in a scratch folder holding a file "file", a folder "dir"
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<QString>("written");  // where the bytes are then
    QTest::newRow("relative") << u"new"_s << QString() << u"new"_s;
    QTest::newRow("through the parent") << u"dir/../new"_s << QString() << u"new"_s;
    QTest::newRow("own link to a folder") << u"link/new"_s << QString() << u"dir/new"_s;
    QTest::newRow("file on the way") << u"file/new"_s << u"Not a directory"_s << QString();
    QTest::newRow("ends with a slash") << u"dir/"_s << u"Is a directory"_s << QString();
    QTest::newRow("the folder itself") << u"dir/."_s << u"Is a directory"_s << QString();
}

// Paths as the kernel reads them; relative ones from the working folder.
void TestSafeFile::paths() {
    QFETCH(QString, path);
    QFETCH(QString, explanation);
    QFETCH(QString, written);
    QTemporaryDir scratch;
    QVERIFY(QDir(scratch.path()).mkdir(u"dir"_s));
    QVERIFY(QFile::link(u"dir"_s, scratch.filePath(u"link"_s)));
    QFile file(scratch.filePath(u"file"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(scratch.path()));
    const auto fault = safefile::WriteFileSafely(path.toStdString(), "bytes");
    QDir::setCurrent(before);
    QCOMPARE(fault ? QString::fromStdString(fault->explanation) : QString(), explanation);
    if (!written.isEmpty()) {
        QFile result(scratch.filePath(written));
        QVERIFY(result.open(QIODevice::ReadOnly));
        QCOMPARE(result.readAll(), QByteArray("bytes"));
    }
}

void TestSafeFile::symlinkLoop() {
    QTemporaryDir scratch;
    QVERIFY(
        QFile::link(scratch.filePath(QStringLiteral("b")), scratch.filePath(QStringLiteral("a"))));
    QVERIFY(
        QFile::link(scratch.filePath(QStringLiteral("a")), scratch.filePath(QStringLiteral("b"))));
    const auto fault =
        safefile::WriteFileSafely(scratch.filePath(QStringLiteral("a")).toStdString(), "x");
    QVERIFY(fault);
    QCOMPARE(fault->explanation, "Too many levels of symbolic links");
}

void TestSafeFile::missingFolder() {
    QTemporaryDir scratch;
    const auto fault = safefile::WriteFileSafely(
        scratch.filePath(QStringLiteral("none/target")).toStdString(), "x");
    QVERIFY(fault);
    QCOMPARE(fault->explanation, "No such file or directory");
    const auto empty = safefile::WriteFileSafely("", "x");
    QVERIFY(empty);
    QCOMPARE(empty->explanation, "No such file or directory");
}

// A writer killed at any moment leaves the old file as it was, and nothing beside it.
void TestSafeFile::killedMidWrite() {
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("target"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(kOldBytes);
    old.close();
    const std::string huge(256 * 1024 * 1024, 'n');
    const pid_t child = ::fork();
    if (child == 0) {
        safefile::WriteFileSafely(path.toStdString(), huge);
        ::_exit(0);
    }
    QTest::qWait(50);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, WNOHANG), 0);  // still writing
    QCOMPARE(::kill(child, SIGKILL), 0);
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), kOldBytes);
    QCOMPARE(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("target")});
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
