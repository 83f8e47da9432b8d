// trafo-calc run as a user runs it: output shapes, exit statuses, usage errors, the locale.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "tests/support/TrafoCalc.h"
#include "tests/support/WorkedDesigns.h"

using namespace Qt::StringLiterals;

namespace {

using trafocalc::Run;
using trafocalc::TRun;

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QByteArray Bytes(std::string_view text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}

// NAME=TEXT for each entry.
QStringList Assignments(const worked::TDesign& design) {
    QStringList args;
    for (const worked::TText& t : design.entries)
        args << Text(design::Info(t.quantity).name) + u'=' + Text(t.text);
    return args;
}

const QStringList kOneSecondary = Assignments(worked::OneSecondary());

}  // namespace

class TestCompanion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textOutput();
    void workedDesigns_data();
    void workedDesigns();
    void jsonOutput();
    void reportFault();
    void exitStatus_data();
    void exitStatus();
    void serbianLocale();
};

void TestCompanion::textOutput() {
    const TRun run = Run(kOneSecondary);
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.isEmpty());
    const QByteArrayList lines = run.out.split('\n');
    QCOMPARE(lines.size(), 38);  // 36 quantities, CoreTooSmall, the empty rest after the last
    for (std::size_t i = 0; i < design::kQuantityCount; ++i)
        QVERIFY(lines[qsizetype(i)].startsWith(Bytes(design::kQuantities[i].name) + '\t'));
    QCOMPARE(lines[36], "CoreTooSmall\tfalse");
    QCOMPARE(lines[37], "");
}

void TestCompanion::workedDesigns_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < worked::Designs().size(); ++i)
        QTest::newRow(worked::Designs()[i].name.data()) << int(i);
}

void TestCompanion::workedDesigns() {
    QFETCH(int, index);
    const worked::TDesign& design = worked::Designs()[std::size_t(index)];
    const TRun run = Run(Assignments(design));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    const QByteArrayList lines = run.out.split('\n');
    for (const worked::TText& t : design.shown) {
        const QByteArray line = Bytes(design::Info(t.quantity).name) + '\t' + Bytes(t.text);
        QVERIFY2(lines.contains(line), line.constData());
    }
    QVERIFY(
        lines.contains(QByteArray("CoreTooSmall\t") + (design.coreTooSmall ? "true" : "false")));
}

void TestCompanion::jsonOutput() {
    const TRun run = Run(QStringList{u"--json"_s} + kOneSecondary + QStringList{u"A=2"_s});
    QCOMPARE(run.status, 0);
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(json.keys(),
             (QStringList{u"CoreTooSmall"_s, u"faults"_s, u"inputs"_s, u"report"_s, u"results"_s}));
    QCOMPARE(json[u"inputs"_s].toObject().size(), 16);
    QCOMPARE(json[u"results"_s].toObject().size(), 20);
    QCOMPARE(json[u"inputs"_s][u"A"_s].toString(), u"2.00"_s);
    QCOMPARE(json[u"results"_s][u"Susv"_s].toString(), u"5.00"_s);
    QCOMPARE(json[u"results"_s][u"BrNP"_s].toString(), u"1586.2"_s);
    QCOMPARE(json[u"CoreTooSmall"_s].toBool(false), true);
    QCOMPARE(json[u"faults"_s].toArray().size(), 0);
    const QJsonObject report = json[u"report"_s].toObject();
    QCOMPARE(report[u"LIp"_s].toString(), u"0.14"_s);
    QCOMPARE(report[u"LPs1"_s].toString(), u"24.00"_s);
    QCOMPARE(report[u"LPs2"_s].toString(), u"0.00"_s);
    QCOMPARE(report[u"LPs3"_s].toString(), u"0.00"_s);
    QCOMPARE(report[u"LPS4"_s].toString(), u"0.00"_s);
    // The quantities in the order of the tables, not sorted.
    QVERIFY(run.out.indexOf("\"Bmax\"") < run.out.indexOf("\"Gp\""));
    QVERIFY(run.out.indexOf("\"Ps\"") < run.out.indexOf("\"BrNS1\""));
    QVERIFY(run.out.indexOf("\"BrNS4\"") < run.out.indexOf("\"BrNP\""));
}

void TestCompanion::reportFault() {
    // Up = 0 in the start state computes nothing (no core, so stage 2 stops at its test), but the
    // primary current is 0 / 0.
    const TRun run = Run({u"--json"_s, u"Up=0"_s});
    QCOMPARE(run.status, 1);
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(json[u"faults"_s].toArray().size(), 0);
    QCOMPARE(json[u"report"_s].toObject(),
             (QJsonObject{{u"fault"_s, u"Invalid floating point operation."_s}}));
}

void TestCompanion::exitStatus_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("printed");  // anything on standard output
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("help") << QStringList{u"--help"_s} << 0 << true << QByteArray();
    QTest::newRow("start state") << QStringList{} << 0 << true << QByteArray();
    QTest::newRow("fault reported twice")
        << kOneSecondary + QStringList{u"Up=0"_s} << 1 << true
        << QByteArray("Floating point division by zero.\nFloating point division by zero.\n");
    QTest::newRow("report fault in JSON")
        << QStringList{u"--json"_s, u"Up=0"_s} << 1 << true << QByteArray();
    QTest::newRow("unknown name")
        << QStringList{u"Ux=1"_s} << 2 << false
        << QByteArray(
               "trafo-calc: unknown input 'Ux'; the inputs are Bmax Gp Gs Koef Freq Up "
               "Us1 Us2 Us3 Us4 Is1 Is2 Is3 Is4 A B\n");
    QTest::newRow("result name")
        << QStringList{u"Ps=1"_s} << 2 << false
        << QByteArray(
               "trafo-calc: Ps is computed, not entered; the inputs are Bmax Gp Gs Koef "
               "Freq Up Us1 Us2 Us3 Us4 Is1 Is2 Is3 Is4 A B\n");
    QTest::newRow("without =") << QStringList{u"Us1"_s} << 2 << false
                               << QByteArray(
                                      "trafo-calc: 'Us1' is neither an option nor "
                                      "NAME=TEXT (see --help)\n");
    QTest::newRow("not a number, after a good one")
        << QStringList{u"Us1=12"_s, u"Is1=1x"_s} << 2 << false
        << QByteArray("trafo-calc: Is1: '1x' is not a valid floating point value.\n");
    QTest::newRow("above the range")
        << QStringList{u"Bmax=2.5"_s} << 2 << false
        << QByteArray("trafo-calc: Bmax: 2.5 is outside its range 0.5 to 2\n");
    QTest::newRow("below the range")
        << QStringList{u"Gs=1.9"_s} << 2 << false
        << QByteArray("trafo-calc: Gs: 1.9 is outside its range 2.0 to 3.5\n");
    QTest::newRow("range judged as shown")
        << QStringList{u"Koef=1.004"_s} << 0 << true << QByteArray();
    QTest::newRow("unknown option") << QStringList{u"--xml"_s} << 2 << false
                                    << QByteArray(
                                           "trafo-calc: unknown option '--xml' (see "
                                           "--help)\n");
    QTest::newRow("option without its file")
        << QStringList{u"--pdf"_s} << 2 << false << QByteArray("trafo-calc: --pdf needs a FILE\n");
    QTest::newRow("open without pdf") << QStringList{u"--open"_s, u"in.qrp"_s} << 2 << false
                                      << QByteArray("trafo-calc: --open needs --pdf OUT\n");
    QTest::newRow("open with a design")
        << QStringList{u"--open"_s, u"in.qrp"_s, u"--pdf"_s, u"out.pdf"_s, u"Us1=12"_s} << 2
        << false << QByteArray("trafo-calc: --open FILE --pdf OUT takes nothing else\n");
}

void TestCompanion::exitStatus() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(bool, printed);
    QFETCH(QByteArray, err);
    const TRun run = Run(args);
    QCOMPARE(run.status, status);
    QCOMPARE(!run.out.isEmpty(), printed);
    QCOMPARE(run.err, err);
}

void TestCompanion::serbianLocale() {
    const TRun run =
        Run({u"--json"_s, u"Us1=12"_s, u"Is1=2"_s, u"A=2,5"_s, u"B=2,5"_s, u"Up=1.5"_s},
            {.locale = u"sr_RS.UTF-8"_s});
    QCOMPARE(run.status, 0);
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(json[u"inputs"_s][u"A"_s].toString(), u"2,50"_s);
    QCOMPARE(json[u"inputs"_s][u"Up"_s].toString(), u"15"_s);  // "." is the thousands separator
    QCOMPARE(json[u"inputs"_s][u"Koef"_s].toString(), u"0,80"_s);
    QCOMPARE(json[u"results"_s][u"Susv"_s].toString(), u"6,25"_s);
    QCOMPARE(json[u"report"_s][u"LIp"_s].toString(), u"2,00"_s);  // 30 / 15
    QCOMPARE(json[u"report"_s][u"LPs1"_s].toString(), u"24,00"_s);
}

QTEST_GUILESS_MAIN(TestCompanion)
#include "tst_companion.moc"
