// trafo-calc --pdf run as a user runs it: the one-page A4 report of the final design, no file on
// a fault of the fill, a clear message for a file that cannot be written.

#include <QTemporaryDir>
#include <QTest>

#include "tests/support/PdfProbe.h"
#include "tests/support/TrafoCalc.h"

namespace {

using trafocalc::Run;
using trafocalc::TRun;

const QStringList kDesign{u"Us1=12"_qs,  u"Is1=2"_qs, u"Us3=24"_qs,
                          u"Is3=0.5"_qs, u"A=2.5"_qs, u"B=2.5"_qs};

}  // namespace

class TstCompanionPdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesTheReport();
    void faultWritesNoFile_data();
    void faultWritesNoFile();
};

void TstCompanionPdf::writesTheReport() {
    QTemporaryDir dir;
    const QString file = dir.filePath(u"report.pdf"_qs);
    // 2025-12-21 00:00:00 UTC: midnight, so the date stands alone.
    const TRun run = Run(QStringList{u"--pdf"_qs, file} + kDesign, {.sourceDateEpoch = 1766275200});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(pdfprobe::Info(file, u"Pages"_qs), u"1"_qs);
    QVERIFY(pdfprobe::Info(file, u"Page size"_qs).endsWith(u"(A4)"_qs));
    const std::vector<pdfprobe::TWord> words = pdfprobe::Words(file);
    const QString text = pdfprobe::Text(words);
    QVERIFY2(text.startsWith(u"Proračun transformatora 21 Dec 2025 Parametri proračuna"_qs),
             qPrintable(text));
    QVERIFY(text.contains(u"Sekundar 1"_qs));
    QVERIFY(text.contains(u"Sekundar 3"_qs));
    QVERIFY(!text.contains(u"Sekundar 2"_qs));
    QVERIFY(text.contains(u"24.00"_qs));  // the power of Sekundar 1, 12 V x 2 A
}

void TstCompanionPdf::faultWritesNoFile_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("file");  // relative to a fresh folder
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("Up 0: division by zero")
        << (kDesign + QStringList{u"Up=0"_qs}) << u"report.pdf"_qs
        << QByteArray("Floating point division by zero.\n");
    QTest::newRow("folder that does not exist")
        << kDesign << u"missing/report.pdf"_qs
        << QByteArray("trafo-calc: Cannot create file \"%1\". No such file or directory\n");
    QTest::newRow("a folder in the file's place")
        << kDesign << u"."_qs << QByteArray("trafo-calc: Cannot create file \"%1\". ");
}

void TstCompanionPdf::faultWritesNoFile() {
    QFETCH(QStringList, args);
    QFETCH(QString, file);
    QFETCH(QByteArray, message);
    QTemporaryDir dir;
    const QString path = file == u"."_qs ? dir.path() : dir.filePath(file);
    const TRun run = Run(QStringList{u"--pdf"_qs, path} + args);
    QCOMPARE(run.status, 1);
    const QByteArray expected =
        message.contains("%1") ? QString::fromLatin1(message).arg(path).toUtf8() : message;
    QVERIFY2(run.err.startsWith(expected), run.err.constData());
    QCOMPARE(run.err.count('\n'), 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
}

QTEST_GUILESS_MAIN(TstCompanionPdf)
#include "tst_companion_pdf.moc"
