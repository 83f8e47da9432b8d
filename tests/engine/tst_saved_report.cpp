// The saved-report format and files: exact round trips, every kind of damaged file refused with
// what is wrong and where, and saving that never costs the old file.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <limits>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/SavedReport.h"
#include "engine/SavedReportFile.h"
#include "engine/SavedReportMessages.h"
#include "tests/support/SamplePages.h"

using namespace engine;
using Kind = TLoadError::Kind;

namespace {

QByteArray WithU32(QByteArray bytes, qsizetype at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

QByteArray WithU8(QByteArray bytes, qsizetype at, quint8 value) {
    bytes[at] = char(value);
    return bytes;
}

QByteArray WithF64(QByteArray bytes, qsizetype at, double value) {
    qToLittleEndian(std::bit_cast<quint64>(value), bytes.data() + at);
    return bytes;
}

// Makes body length and checksum fit the bytes again, so that a crafted fault inside the body is
// what the reader meets, not a checksum mismatch.
QByteArray Resealed(QByteArray bytes) {
    bytes = WithU32(bytes, 12, quint32(bytes.size() - 20));
    const quint32 crc = Crc32(bytes.constData() + 8, std::size_t(bytes.size() - 12));
    return WithU32(bytes, bytes.size() - 4, crc);
}

qsizetype OffsetOfDouble(const QByteArray& bytes, double value) {
    char pattern[8];
    qToLittleEndian(std::bit_cast<quint64>(value), pattern);
    return bytes.indexOf(QByteArrayView(pattern, 8));
}

// One page, one text run and one line, with values that occur once in the bytes so that a test
// can find the field it damages.
std::vector<TPage> Probe() {
    TPage page;
    page.items = {TTextRun{QPointF(7.375, 8.625), QStringLiteral("MARK"),
                           TFontSpec{QStringLiteral("Fam"), 9.875, true}, QSizeF(3.0625, 4.0625)},
                  TLine{QPointF(11.125, 22.125), QPointF(33.125, 44.125), 0.875}};
    return {page};
}

// A page of `count` runs of `text`, the run number i in font size 1 + i; then a run "LAST".
TPage Runs(int count, const QString& text) {
    TPage page;
    for (int i = 0; i < count; ++i)
        page.items.push_back(TTextRun{
            QPointF(10, 10), text, TFontSpec{QStringLiteral("Verdana"), 1.0 + i, false}, {}});
    page.items.push_back(TTextRun{QPointF(10, 10),
                                  QStringLiteral("LAST"),
                                  TFontSpec{QStringLiteral("Verdana"), 1.0 + count, false},
                                  {}});
    return page;
}

TPage Lines(int count) {
    TPage page;
    page.items.assign(std::size_t(count), TLine{QPointF(10, 10), QPointF(20, 20)});
    return page;
}

constexpr qsizetype kPageCountAt = 16;
constexpr qsizetype kPaperWidthAt = 20;
constexpr qsizetype kOrientationAt = 36;
constexpr qsizetype kItemCountAt = 37;

}  // namespace

class TestSavedReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checksumIsTheCommonCrc32();
    void roundTrip_data();
    void roundTrip();
    void refused_data();
    void refused();

    void fileRoundTripReplacesOldFile();
    void failedWriteKeepsOldFile();
    void readOnlyFolderGivesCreateMessage();
    void loadRefusals_data();
    void loadRefusals();
};

void TestSavedReport::checksumIsTheCommonCrc32() {
    // The check value of CRC-32 as used by zlib and PNG.
    QCOMPARE(Crc32("123456789", 9), 0xCBF43926u);
}

void TestSavedReport::roundTrip_data() {
    QTest::addColumn<std::vector<TPage>>("pages");
    QTest::newRow("every item kind") << std::vector<TPage>{saved_test::PageWithEveryItemKind()};
    QTest::newRow("three pages, one landscape, one empty") << saved_test::SeveralPages();
    QTest::newRow("no page") << std::vector<TPage>{};
    QTest::newRow("9,999 pages") << std::vector<TPage>(9999);
    QTest::newRow("300 items") << std::vector<TPage>{Lines(300)};
    QTest::newRow("8,000 bytes of text, 1,000 in one text, 32 fonts")
        << std::vector<TPage>{Runs(7, QString(1000, u'x')), Runs(31, QString(20, u'y'))};
}

void TestSavedReport::roundTrip() {
    QFETCH(std::vector<TPage>, pages);
    const QByteArray bytes = WriteSavedReport(pages);
    std::vector<TPage> read;
    TLoadError error;
    QVERIFY2(ReadSavedReport(bytes, read, error), qPrintable(error.what));
    QCOMPARE(error.kind, Kind::None);
    QVERIFY(read == pages);
    // Writing what was read gives the same bytes: every double came back bit for bit (== alone
    // would take -0.0 for 0.0), and Save after a restore saves the restored pages.
    QCOMPARE(WriteSavedReport(read), bytes);
}

void TestSavedReport::refused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<QString>("what");

    const QByteArray good = WriteSavedReport(Probe());
    const qsizetype size = good.size();
    const qsizetype text = good.indexOf("MARK");
    const qsizetype lineX = OffsetOfDouble(good, 11.125);
    const qsizetype fontSize = OffsetOfDouble(good, 9.875);
    const qsizetype bold = fontSize + 8;
    const qsizetype lineKind = lineX - 1;
    QVERIFY(text > 0 && lineX > 0 && fontSize > 0);

    QTest::newRow("empty") << QByteArray() << Kind::NotSavedReport << qint64(0)
                           << u"the file is empty"_qs;
    QTest::newRow("some other file") << QByteArray("PK\x03\x04 an archive, not a report")
                                     << Kind::NotSavedReport << qint64(0) << u"signature"_qs;
    QTest::newRow("newer version") << WithU32(good, 8, 2) << Kind::NewerVersion << qint64(8)
                                   << u"format version 2; this program reads up to version 1"_qs;
    QTest::newRow("version 0") << Resealed(WithU32(good, 8, 0)) << Kind::Damaged << qint64(8)
                               << u"version 0"_qs;
    for (const qsizetype cut : {qsizetype(10), qsizetype(14), text, size - 1}) {
        QTest::addRow("cut at byte %d", int(cut))
            << good.left(cut) << Kind::Damaged << qint64(cut)
            << QStringLiteral("the file ends at byte %1").arg(cut);
    }
    QTest::newRow("body length past the end")
        << WithU32(good, 12, 0xFFFFFFF0u) << Kind::Damaged << qint64(size) << u"ends at byte"_qs;
    QTest::newRow("a byte appended")
        << good + '\0' << Kind::Damaged << qint64(size) << u"goes on after the end"_qs;
    QTest::newRow("flipped bit in a text") << WithU8(good, text, quint8(good[text] ^ 0x20))
                                           << Kind::Damaged << qint64(size - 4) << u"checksum"_qs;
    QTest::newRow("flipped bit in the checksum")
        << WithU8(good, size - 1, quint8(good[size - 1] ^ 0x01)) << Kind::Damaged
        << qint64(size - 4) << u"checksum"_qs;
    QTest::newRow("huge page count")
        << Resealed(WithU32(good, kPageCountAt, 0xFFFFFFFFu)) << Kind::Damaged
        << qint64(kPageCountAt) << u"page count 4294967295 is more than"_qs;
    QTest::newRow("huge item count")
        << Resealed(WithU32(good, kItemCountAt, 0x10000000u)) << Kind::Damaged
        << qint64(kItemCountAt) << u"item count 268435456 is more than"_qs;
    QTest::newRow("huge text length")
        << Resealed(WithU32(good, text - 4, 0x7FFFFFFFu)) << Kind::Damaged << qint64(text - 4)
        << u"text is 2147483647 bytes long"_qs;
    QTest::newRow("overlong UTF-8")
        << Resealed(QByteArray(good).replace("MARK", "MA\xC0\xAF")) << Kind::Damaged << qint64(text)
        << u"text is not valid UTF-8"_qs;
    QTest::newRow("UTF-8 of a surrogate")
        << Resealed(QByteArray(good).replace("MARK", "M\xED\xA0\x80")) << Kind::Damaged
        << qint64(text) << u"text is not valid UTF-8"_qs;
    QTest::newRow("UTF-8 cut inside a character")
        << Resealed(QByteArray(good).replace("MARK", "MAR\xC4")) << Kind::Damaged << qint64(text)
        << u"text is not valid UTF-8"_qs;
    QTest::newRow("NaN coordinate")
        << Resealed(WithF64(good, lineX, std::numeric_limits<double>::quiet_NaN())) << Kind::Damaged
        << qint64(lineX) << u"line start is not a finite number"_qs;
    QTest::newRow("infinite paper width")
        << Resealed(WithF64(good, kPaperWidthAt, std::numeric_limits<double>::infinity()))
        << Kind::Damaged << qint64(kPaperWidthAt) << u"paper width is not a finite number"_qs;
    QTest::newRow("zero paper width") << Resealed(WithF64(good, kPaperWidthAt, 0)) << Kind::Damaged
                                      << qint64(kPaperWidthAt) << u"is not a paper size"_qs;
    QTest::newRow("coordinate far off the page")
        << Resealed(WithF64(good, lineX, 1e300)) << Kind::Damaged << qint64(lineX)
        << u"out of range"_qs;
    QTest::newRow("font size 0") << Resealed(WithF64(good, fontSize, 0)) << Kind::Damaged
                                 << qint64(fontSize) << u"font size 0 is out of range"_qs;
    QTest::newRow("orientation 2") << Resealed(WithU8(good, kOrientationAt, 2)) << Kind::Damaged
                                   << qint64(kOrientationAt) << u"orientation 2 is unknown"_qs;
    QTest::newRow("bold flag 2") << Resealed(WithU8(good, bold, 2)) << Kind::Damaged << qint64(bold)
                                 << u"bold flag has the value 2"_qs;
    QTest::newRow("unknown item kind") << Resealed(WithU8(good, lineKind, 9)) << Kind::Damaged
                                       << qint64(lineKind) << u"item kind 9 is unknown"_qs;
    const QByteArray longText = WriteSavedReport({Runs(1, QString(1001, u'x'))});
    QTest::newRow("a text over 1,000 bytes")
        << longText << Kind::Damaged << qint64(longText.indexOf("xxx") - 4)
        << u"the text is 1001 bytes long, more than the 1000 of any report"_qs;
    const QByteArray muchText = WriteSavedReport({Runs(8, QString(1000, u'x'))});
    QTest::newRow("a page's texts over 8,000 bytes")
        << muchText << Kind::Damaged << qint64(muchText.indexOf("LAST") - 4)
        << u"the texts of the page are more than the 8000 bytes"_qs;
    const QByteArray manyFonts = WriteSavedReport({Runs(32, u"x"_qs)});
    QTest::newRow("33 fonts") << manyFonts << Kind::Damaged << qint64(manyFonts.indexOf("LAST") + 4)
                              << u"it uses more than 32 fonts"_qs;
    QTest::newRow("10,000 pages")
        << WriteSavedReport(std::vector<TPage>(10000)) << Kind::Damaged << qint64(kPageCountAt)
        << u"the page count 10000 is more than the 9999 this program reads"_qs;
    QTest::newRow("301 items") << WriteSavedReport({Lines(301)}) << Kind::Damaged
                               << qint64(kItemCountAt)
                               << u"the item count 301 is more than the 300 this program reads"_qs;
    QTest::newRow("bytes after the last page")
        << Resealed(good.left(size - 4) + QByteArray(3, 'x') + good.right(4)) << Kind::Damaged
        << qint64(size - 4) << u"follow the last page"_qs;
}

void TestSavedReport::refused() {
    QFETCH(QByteArray, bytes);
    QFETCH(Kind, kind);
    QFETCH(qint64, offset);
    QFETCH(QString, what);
    std::vector<TPage> read;
    TLoadError error;
    QVERIFY(!ReadSavedReport(bytes, read, error));
    QVERIFY(read.empty());
    QCOMPARE(error.kind, kind);
    QVERIFY2(error.what.contains(what), qPrintable(error.what));
    QCOMPARE(error.offset, offset);
}

void TestSavedReport::fileRoundTripReplacesOldFile() {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("report.qrp"));
    QFile old(name);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an older file, longer than nothing") > 0);
    old.close();

    const auto pages = saved_test::SeveralPages();
    QVERIFY(!SaveReportFile(name, pages));
    QFile saved(name);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), WriteSavedReport(pages));
    std::vector<TPage> read;
    const auto fault = LoadReportFile(name, read);
    QVERIFY2(!fault, fault ? qPrintable(fault->message) : "");
    QVERIFY(read == pages);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"report.qrp"_qs});
}

void TestSavedReport::failedWriteKeepsOldFile() {
    // A file size limit below the report's size makes the write itself fail part-way, as a full
    // disk would, also for a user whom permissions do not stop.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("report.qrp"));
    const QByteArray oldBytes = WriteSavedReport({TPage{}});
    QFile old(name);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write(oldBytes) == oldBytes.size());
    old.close();
    const auto pages = saved_test::SeveralPages();
    QVERIFY(WriteSavedReport(pages).size() > 2 * oldBytes.size());

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = rlim_t(oldBytes.size() + 10);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const auto fault = SaveReportFile(name, pages);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &saved), 0);
    signal(SIGXFSZ, previousHandler);

    QVERIFY(fault);
    QCOMPARE(fault->message, saved_messages::CannotCreateFile(name, u"File too large"_qs));
    QFile kept(name);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), oldBytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"report.qrp"_qs});
}

void TestSavedReport::readOnlyFolderGivesCreateMessage() {
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther));
    const QString folder = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(folder));
    const QString name = folder + QStringLiteral("/report.qrp");
    const QByteArray oldBytes = WriteSavedReport({TPage{}});
    QFile old(name);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write(oldBytes) == oldBytes.size());
    old.close();
    QVERIFY(QFile::setPermissions(
        folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));

    // The super-user writes into read-only folders; it saves as the unprivileged user instead.
    const bool privileged = geteuid() == 0;
    if (privileged && seteuid(65534) != 0)
        QSKIP(
            "running as the super-user, who cannot act as another user here: no read-only folder");
    const auto fault = SaveReportFile(name, saved_test::SeveralPages());
    if (privileged) QCOMPARE(seteuid(0), 0);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(fault);
    QCOMPARE(fault->message, saved_messages::CannotCreateFile(name, u"Permission denied"_qs));
    QFile kept(name);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), oldBytes);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{u"report.qrp"_qs});
}

void TestSavedReport::loadRefusals_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("contents");  // written to the file unless it is a special file
    QTest::addColumn<QString>("message");      // with %1 for the full name

    const QByteArray good = WriteSavedReport(Probe());
    QTest::newRow("missing") << u"gone.qrp"_qs << QByteArray()
                             << u"Cannot open file \"%1\". No such file or directory"_qs;
    QTest::newRow("a folder") << u"folder.qrp"_qs << QByteArray()
                              << u"Cannot open file \"%1\". It is not a regular file"_qs;
    QTest::newRow("a pipe without writer")
        << u"pipe.qrp"_qs << QByteArray()
        << u"Cannot open file \"%1\". It is not a regular file"_qs;
    QTest::newRow("a text file")
        << u"notes.qrp"_qs << QByteArray("Bmax 1.2\n")
        << u"File \"%1\" is not a saved report: it does not begin with the "
           "saved-report signature"_qs;
    QTest::newRow("empty") << u"empty.qrp"_qs << QByteArray()
                           << u"File \"%1\" is not a saved report: the file is empty"_qs;
    QTest::newRow("newer version")
        << u"newer.qrp"_qs << WithU32(good, 8, 7)
        << u"File \"%1\" was saved by a newer version of the program: it is in format version 7; "
           "this program reads up to version 1"_qs;
    QTest::newRow("damaged") << u"damaged.qrp"_qs << good.left(good.size() - 1)
                             << u"File \"%1\" is damaged at byte "_qs +
                                    QString::number(good.size() - 1) +
                                    u": the file ends at byte "_qs +
                                    QString::number(good.size() - 1) + u", before byte "_qs +
                                    QString::number(good.size());
    QTest::newRow("too large") << u"huge.qrp"_qs << QByteArray()
                               << u"File \"%1\" is not a saved report: at 67108865 bytes it is "
                                  "larger than any saved report"_qs;
}

void TestSavedReport::loadRefusals() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString name = dir.filePath(fileName);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    if (tag == u"a folder") {
        QVERIFY(QDir().mkdir(name));
    } else if (tag == u"a pipe without writer") {
        QCOMPARE(mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    } else if (tag == u"too large") {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(64 * 1024 * 1024 + 1));
    } else if (tag != u"missing") {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size());
    }

    std::vector<TPage> pages = saved_test::SeveralPages();
    const auto fault = LoadReportFile(name, pages);
    QVERIFY(fault);
    QCOMPARE(fault->message, message.arg(name));
    QVERIFY(pages == saved_test::SeveralPages());  // what was there stays
}

QTEST_GUILESS_MAIN(TestSavedReport)
#include "tst_saved_report.moc"
