// The load and derating curves (check/curves/) through trafo-calc --curves-csv, --curves and
// --json, run as a user runs them: the CSV's columns and cells, its load points read back against
// the single check of the design (the rated load and no load its own figures, the loads between
// them the check's resistive model from that check's figures, a rectifier's DC falling as its
// load grows) and its derating points against a single --rate run at each ambient; the JSON and the
// text saying the same numbers, the no-load limit the check's; the derating against the makers'
// table, within the band docs/check-model.md gives; a target that cannot be written.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <cmath>

#include "check/DesignCheck.h"
#include "check/Loads.h"
#include "check/Regulation.h"
#include "check/curves/Curves.h"
#include "design/DesignState.h"
#include "tests/support/DesignSteps.h"
#include "tests/support/TrafoCalc.h"

using namespace Qt::StringLiterals;

namespace {

using trafocalc::TRun;

const QStringList kTwoSecondaries{u"Us1=24"_s,  u"Is1=1"_s, u"Us2=12"_s,
                                  u"Is2=0.5"_s, u"A=2.8"_s, u"B=2.8"_s};
// McLyman's surface rule's exponent (docs/check-model.md): the rise follows the loss to it.
constexpr double kRiseExponent = 0.826;

struct TCsv {
    QStringList header;
    std::vector<QStringList> rows;
};

TCsv ReadCsv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    TCsv csv;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    csv.header = lines.value(0).split(u',');
    for (qsizetype k = 1; k < lines.size(); ++k) csv.rows.push_back(lines[k].split(u','));
    return csv;
}

QJsonObject JsonOf(const TRun& run) {
    return QJsonDocument::fromJson(run.out).object();
}

// The loads as --load arguments.
QStringList LoadArgs(const check::TLoads& loads) {
    QStringList args;
    for (const check::TLoadSetting& s : loads.settings) {
        const std::string_view kind = check::LoadKindCode(s.kind);
        args << u"--load"_s
             << u"S%1=%2:%3:%4:%5"_s.arg(s.secondary)
                    .arg(QString::fromUtf8(kind.data(), qsizetype(kind.size())))
                    .arg(s.dcV)
                    .arg(s.dcA)
                    .arg(s.capacitorUF);
    }
    return args;
}

bool Near(double a, double b, double relative) {
    return std::abs(a - b) <= relative * std::max(std::abs(a), std::abs(b));
}

}  // namespace

Q_DECLARE_METATYPE(check::TLoads)

class TestCurves : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void csvAgainstSingleChecks_data();
    void csvAgainstSingleChecks();
    void jsonAndTextSayTheCsvsNumbers();
    void deratingAgainstTheMakers_data();
    void deratingAgainstTheMakers();
    void targetThatCannotBeWritten_data();
    void targetThatCannotBeWritten();
};

void TestCurves::csvAgainstSingleChecks_data() {
    QTest::addColumn<check::TLoads>("loads");
    QTest::newRow("two AC secondaries") << check::TLoads{};
    QTest::newRow("a bridge on S2")
        << check::TLoads{{{2, rectifier::TKind::Bridge, 15, 0.5, 2200, 0.8}}, 0.10};
}

void TestCurves::csvAgainstSingleChecks() {
    QFETCH(check::TLoads, loads);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"curves.csv"_s);
    const TRun run =
        trafocalc::Run(QStringList{u"--curves-csv"_s, path} + LoadArgs(loads) + kTwoSecondaries);
    QCOMPARE(run.status, 0);
    const TCsv csv = ReadCsv(path);
    const bool bridge = !loads.settings.empty();
    const QStringList header{u"curve"_s,
                             u"load_fraction"_s,
                             u"winding_C"_s,
                             u"S1_V"_s,
                             bridge ? u"S2_V_DC"_s : u"S2_V"_s,
                             u"ambient_C"_s,
                             u"output_VA"_s,
                             u"makers_output_VA"_s};
    QCOMPARE(csv.header, header);

    const check::TAssumptions a;
    const check::TDesignTexts texts = check::TextsOf(steps::DesignOfArguments(kTwoSecondaries));
    const check::TCheck c = check::CheckDesign(texts, a, loads);
    QVERIFY(c.possible);
    const check::TWindingCheck& s1 = c.windings[1];
    const check::TWindingCheck& s2 = c.windings[2];
    // Each secondary's voltage at the rated load and at none, as the single check gives them.
    const double rated[] = {*s1.loadV, bridge ? c.loads.front().solution.nominal.dcV : *s2.loadV};
    const double open[] = {*s1.noLoadV,
                           bridge ? std::sqrt(2.0) * *s2.noLoadV - 2 * 0.8 : *s2.noLoadV};
    // The network's steady state is found to a millionth of a cycle's mean.
    const double tolerance = bridge ? 1e-4 : 1e-12;

    std::vector<double> fractions;
    std::vector<std::array<double, 2>> volts;
    std::vector<double> windingC;
    int derating = 0;
    for (const QStringList& row : csv.rows) {
        QCOMPARE(row.size(), header.size());
        const auto cell = [&row](int k) { return row[k].toDouble(); };
        if (row[0] == u"derating"_s) {
            ++derating;
            for (int k = 1; k <= 4; ++k) QVERIFY(row[k].isEmpty());
            // The single rating at that ambient, its output the very double of the CSV's.
            const TRun single =
                trafocalc::Run(QStringList{u"--json"_s, u"--rate"_s, u"--ambient"_s, row[5]} +
                               LoadArgs(loads) + kTwoSecondaries);
            QCOMPARE(single.status, 0);
            const QJsonValue va = JsonOf(single)[u"check"_s][u"rating"_s][u"output_VA"_s];
            QCOMPARE(cell(6), va.toDouble());
            const bool makers = cell(5) >= 40 && cell(5) <= 60;
            QCOMPARE(!row[7].isEmpty(), makers);
            continue;
        }
        QCOMPARE(row[0], u"load"_s);
        for (int k = 5; k <= 7; ++k) QVERIFY(row[k].isEmpty());
        fractions.push_back(cell(1));
        windingC.push_back(cell(2));
        volts.push_back({cell(3), cell(4)});
    }
    QCOMPARE(derating, 11);  // 20 to 70 °C by 5
    QCOMPARE(fractions.size(), std::size_t(16));
    for (std::size_t k = 0; k < fractions.size(); ++k) QCOMPARE(fractions[k], k / 10.0);

    // At the rated load the single check's own figures, at none its no-load voltages.
    QVERIFY(Near(windingC[10], a.ambientC + c.temperatureRiseK, tolerance));
    for (int s = 0; s < 2; ++s) {
        QVERIFY2(Near(volts[10][s], rated[s], tolerance), qPrintable(QString::number(s)));
        QVERIFY2(Near(volts[0][s], open[s], 1e-12), qPrintable(QString::number(s)));
    }
    if (!bridge) {
        // The resistive drops grow with the current: each voltage on the line through no load and
        // the rated load; the loss is the core's and the copper's with the current's square, the
        // surface's rise that loss's to the rule's power, the windings' gradient on top.
        for (std::size_t k = 0; k < fractions.size(); ++k) {
            const double f = fractions[k];
            for (int s = 0; s < 2; ++s)
                QVERIFY(Near(volts[k][s], open[s] + f * (rated[s] - open[s]), 1e-12));
            const double loss = c.coreLossW + f * f * c.copperLossW;
            const double rise = (c.temperatureRiseK - a.windingGradientK) *
                                    std::pow(loss / (c.coreLossW + c.copperLossW), kRiseExponent) +
                                a.windingGradientK;
            QVERIFY2(Near(windingC[k] - a.ambientC, rise, 1e-9), qPrintable(QString::number(f)));
        }
    } else {
        // Through the rectifier: every voltage falls as the loads grow, the windings warm.
        for (std::size_t k = 1; k < fractions.size(); ++k) {
            QVERIFY(volts[k][0] < volts[k - 1][0]);
            QVERIFY(volts[k][1] < volts[k - 1][1]);
            QVERIFY(windingC[k] > windingC[k - 1]);
        }
    }
}

// --curves adds the JSON member and the text lines; their numbers are the CSV's.
void TestCurves::jsonAndTextSayTheCsvsNumbers() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"curves.csv"_s);
    const TRun run = trafocalc::Run(
        QStringList{u"--json"_s, u"--curves"_s, u"--curves-csv"_s, path} + kTwoSecondaries);
    QCOMPARE(run.status, 0);
    const QJsonObject curves = JsonOf(run)[u"check"_s][u"curves"_s].toObject();
    const TCsv csv = ReadCsv(path);
    const QJsonArray load = curves[u"load"_s].toArray();
    const QJsonArray derating = curves[u"derating"_s].toArray();
    QCOMPARE(qsizetype(csv.rows.size()), load.size() + derating.size());
    for (qsizetype k = 0; k < load.size(); ++k) {
        const QJsonObject p = load[k].toObject();
        const QStringList& row = csv.rows[std::size_t(k)];
        QCOMPARE(p[u"load_fraction"_s].toDouble(), row[1].toDouble());
        QCOMPARE(p[u"winding_C"_s].toDouble(), row[2].toDouble());
        const QJsonArray volts = p[u"secondaries_V"_s].toArray();
        QCOMPARE(volts.size(), 2);
        QCOMPARE(volts[0].toDouble(), row[3].toDouble());
        QCOMPARE(volts[1].toDouble(), row[4].toDouble());
    }
    for (qsizetype k = 0; k < derating.size(); ++k) {
        const QJsonObject p = derating[k].toObject();
        const QStringList& row = csv.rows[std::size_t(load.size() + k)];
        QCOMPARE(p[u"ambient_C"_s].toDouble(), row[5].toDouble());
        QCOMPARE(p[u"output_VA"_s].toDouble(), row[6].toDouble());
    }
    const QJsonArray makers = curves[u"makers_derating"_s].toArray();
    QCOMPARE(makers.size(), 5);
    const double shares[] = {1.00, 0.95, 0.85, 0.80, 0.75};
    for (qsizetype k = 0; k < makers.size(); ++k) {
        const QJsonObject m = makers[k].toObject();
        QCOMPARE(m[u"ambient_C"_s].toDouble(), 40.0 + 5 * k);
        QCOMPARE(m[u"share"_s].toDouble(), shares[k]);
        QVERIFY(Near(m[u"output_VA"_s].toDouble(),
                     shares[k] * derating[4][u"output_VA"_s].toDouble(), 1e-15));
    }
    QCOMPARE(curves[u"secondaries"_s].toArray().size(), 2);
    // The no-load limit is the check's for its output, and each AC secondary's curve starts at
    // the check's own no-load voltage ratio above its rated point.
    const check::TAssumptions a;
    const check::TCheck c =
        check::CheckDesign(check::TextsOf(steps::DesignOfArguments(kTwoSecondaries)), a);
    QCOMPARE(curves[u"no_load_voltage_ratio_limit"_s].toDouble(),
             check::NoLoadRatioLimit(check::RatedOutputVA(c), a));
    for (int s = 0; s < 2; ++s)
        QVERIFY(Near(
            load[0][u"secondaries_V"_s][s].toDouble() / load[10][u"secondaries_V"_s][s].toDouble(),
            *c.windings[std::size_t(s) + 1].noLoadVoltageRatio, 1e-12));

    const TRun text = trafocalc::Run(QStringList{u"--curves"_s} + kTwoSecondaries);
    QCOMPARE(text.status, 0);
    const QString out = QString::fromUtf8(text.out);
    QCOMPARE(out.count(u"\nLoad curve   load "_s), 16);
    QVERIFY(out.contains(u"Load curve   load 100 %: winding %1 C, S1 %2 V, S2 %3 V\n"_s.arg(
        QString::number(load[10][u"winding_C"_s].toDouble(), 'f', 1),
        QString::number(load[10][u"secondaries_V"_s][0].toDouble(), 'f', 2),
        QString::number(load[10][u"secondaries_V"_s][1].toDouble(), 'f', 2))));
    QVERIFY(out.contains(u"\nDerating     20 C "_s));
    QVERIFY(out.contains(u"\nMakers       40 C "_s));
}

void TestCurves::deratingAgainstTheMakers_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("12 V on EI-42")
        << QStringList{u"Us1=12"_s, u"Is1=0.5"_s, u"A=1.4"_s, u"B=1.4"_s};
    QTest::newRow("24 V and 12 V on EI-84") << kTwoSecondaries;
    QTest::newRow("24 V on EI-96") << QStringList{u"Us1=24"_s, u"Is1=4"_s, u"A=3.2"_s, u"B=4"_s};
}

// Ours at 45 to 60 °C as a share of ours at 40 °C, against the makers' shares: never falling as
// the ambient rises, and at most kAbove and at least kBelow of the 40 °C figure away from theirs
// (the band docs/check-model.md gives, with the reason).
void TestCurves::deratingAgainstTheMakers() {
    QFETCH(QStringList, args);
    constexpr double kAbove = 0.22, kBelow = 0.0;
    const check::TAssumptions a;
    const check::TDesignTexts texts = check::TextsOf(steps::DesignOfArguments(args));
    const check::TDeratingCurve d = check::DeratingCurve(texts, a);
    std::optional<double> at40, last;
    for (const check::TDeratingPoint& p : d.points) {
        QVERIFY(p.outputVA);
        if (last) QVERIFY(*p.outputVA <= *last);
        last = p.outputVA;
        if (p.ambientC == 40) at40 = p.outputVA;
    }
    QVERIFY(at40);
    QCOMPARE(d.makers.size(), check::MakersDerating().size());
    for (const check::TMakersPoint& m : check::MakersDerating()) {
        const auto ours =
            std::find_if(d.points.begin(), d.points.end(),
                         [&](const check::TDeratingPoint& p) { return p.ambientC == m.ambientC; });
        QVERIFY(ours != d.points.end());
        const double above = *ours->outputVA / *at40 - m.share;
        QVERIFY2(above <= kAbove + 1e-12 && above >= kBelow - 1e-12,
                 qPrintable(u"%1 °C: %2"_s.arg(m.ambientC).arg(above)));
    }
}

void TestCurves::targetThatCannotBeWritten_data() {
    QTest::addColumn<QString>("target");  // in the temporary folder
    QTest::addColumn<QString>("says");
    QTest::newRow("a folder") << u"folder"_s << u"Is a directory"_s;
    QTest::newRow("a FIFO") << u"fifo"_s << u"not a regular file"_s;
    QTest::newRow("in no folder") << u"none/curves.csv"_s << u"No such file or directory"_s;
}

// One line on standard error naming the file, exit status 1, the rest of the output as ever, and
// nothing left in the folder.
void TestCurves::targetThatCannotBeWritten() {
    QFETCH(QString, target);
    QFETCH(QString, says);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(u"folder"_s));
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(u"fifo"_s)).constData(), 0600) == 0);
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QString path = dir.filePath(target);
    const TRun run = trafocalc::Run(QStringList{u"--curves-csv"_s, path} + kTwoSecondaries);
    QCOMPARE(run.status, 1);
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(err.startsWith(u"trafo-calc: Cannot create file \"%1\". "_s.arg(path)) &&
                 err.contains(says) && err.count(u'\n') == 1,
             qPrintable(err));
    QVERIFY(run.out.startsWith("Bmax\t"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

QTEST_GUILESS_MAIN(TestCurves)
#include "tst_curves.moc"
