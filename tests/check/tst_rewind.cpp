// Rewinding a transformer one has: a worked rewind against figures derived apart from the program
// (tests/check/rewind_model.py, whose docstring has the working), the measured path on cores of
// the series against the standard path, an unknown steel, and inputs that cannot be used.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cmath>
#include <map>

#include "check/DesignCheck.h"
#include "design/DesignState.h"
#include "tests/support/DesignSteps.h"
#include "tests/support/ModelData.h"
#include "tests/support/TrafoCalc.h"

using namespace Qt::StringLiterals;
using namespace check;
using steps::DesignOfArguments;

namespace {

const QStringList kWorkedDesign{u"Up=230"_s,  u"Us1=12"_s, u"Is1=0.5"_s, u"Us2=6.3"_s,
                                u"Is2=0.8"_s, u"A=2"_s,    u"B=2.2"_s};
// The salvaged core: tongue 20, window 14 x 30, stack 22, outer leg and yoke 10; 20 test turns
// read 1.8 V; the primary kept with its 6 mm build.
// At a fixed 75 °C, as rewind_model.py works it: the rewind's figures are what it holds.
const QStringList kWorkedRewind{u"--core"_s,
                                u"20:14:30:22:10:10"_s,
                                u"--test-winding"_s,
                                u"20:1.8"_s,
                                u"--keep-primary"_s,
                                u"6"_s,
                                u"--winding-temperature"_s,
                                u"75"_s};

TAssumptions WorkedAssumptions() {
    TAssumptions a;
    a.rewind.measuredCore = TCoreGeometry{.tongue = 20,
                                          .stack = 22,
                                          .windowWidth = 14,
                                          .windowHeight = 30,
                                          .outerLeg = 10,
                                          .yoke = 10};
    a.rewind.testWinding = TTestWinding{20, 1.8};
    a.rewind.keptPrimary = TKeptPrimary{6, std::nullopt};
    a.windingTemperatureC = 75;
    return a;
}

TCheck Checked(const QStringList& steps, const TAssumptions& a) {
    const design::TDesignState state = DesignOfArguments(steps);
    return CheckDesign(check::TextsOf(state), a);
}

double Figure(const TCheck& c, const QByteArray& name) {
    const TWindingCheck& p = c.windings.at(0);
    const TWindingCheck& s1 = c.windings.at(1);
    const TWindingCheck& s2 = c.windings.at(2);
    const std::pair<const char*, double> figures[] = {
        {"turnsPerVolt", c.rewind.testWinding->turnsPerVolt},
        {"testFluxT", c.rewind.testWinding->fluxT},
        {"P.turns", double(p.turnsToWind)},
        {"P.wire", p.wire},
        {"P.resistanceOhm", p.resistanceOhm},
        {"S1.turnsToWind", double(s1.turnsToWind)},
        {"S1.wire", s1.wire},
        {"S1.build", s1.build},
        {"S1.resistanceOhm", s1.resistanceOhm},
        {"S1.noLoadV", *s1.noLoadV},
        {"S1.loadV", *s1.loadV},
        {"S2.turnsToWind", double(s2.turnsToWind)},
        {"S2.wire", s2.wire},
        {"S2.build", s2.build},
        {"S2.resistanceOhm", s2.resistanceOhm},
        {"S2.noLoadV", *s2.noLoadV},
        {"S2.loadV", *s2.loadV},
        {"build", c.build},
        {"fill", c.fill},
        {"fluxT", c.core.fluxT},
        {"massKg", c.core.massKg},
        {"coreLossW", c.coreLossW},
        {"copperLossW", c.copperLossW},
        {"efficiency", *c.efficiency},
        {"temperatureRiseK", c.temperatureRiseK},
    };
    for (const auto& [n, v] : figures)
        if (name == n) return v;
    qFatal("unknown figure %s", name.constData());
}

QStringList Codes(const TCheck& c) {
    QStringList codes;
    for (const TVerdict& v : c.verdicts) codes << QString::fromStdString(v.code);
    return codes;
}

trafocalc::TRun Run(const QStringList& args) {
    return trafocalc::Run(args);
}

QJsonObject CheckJsonOf(const QStringList& args) {
    const trafocalc::TRun run = Run(QStringList{u"--json"_s} + args);
    if (run.status != 0) qWarning("%s", run.err.constData());
    return QJsonDocument::fromJson(run.out).object().value(u"check"_s).toObject();
}

}  // namespace

class TestRewind : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void workedRewind_data();
    void workedRewind();
    void workedRewindJson();
    void measuredSeriesCoreIsTheStandardOne_data();
    void measuredSeriesCoreIsTheStandardOne();
    void measuredCoreBesideAB();
    void unknownSteel();
    void keptBuildTooThin();
    void badInputs_data();
    void badInputs();
    void adviceOfWhatCanChange_data();
    void adviceOfWhatCanChange();
    void fluxVerdictWithATestWinding_data();
    void fluxVerdictWithATestWinding();
    void implausibleMeasurements_data();
    void implausibleMeasurements();
    void keptWireFitsItsBuildExactly_data();
    void keptWireFitsItsBuildExactly();
    void enterMeasuredRoundsATieAsTyped_data();
    void enterMeasuredRoundsATieAsTyped();
};

void TestRewind::workedRewind_data() {
    QTest::addColumn<QByteArray>("figure");
    QTest::addColumn<double>("value");
    // As rewind_model.py --write writes them (REWIND_FIGURES), to 12 significant digits.
    const QJsonObject data = modeldata::Read(REWIND_FIGURES);
    if (data.value(u"steps"_s).toVariant().toStringList() != kWorkedDesign)
        qFatal("%s: not the figures of the worked design", REWIND_FIGURES);
    const QJsonObject figures = data.value(u"figures"_s).toObject();
    if (figures.isEmpty()) qFatal("%s: no figures", REWIND_FIGURES);
    for (auto figure = figures.begin(); figure != figures.end(); ++figure) {
        if (!figure->isDouble())
            qFatal("%s: %s is not a number", REWIND_FIGURES, qPrintable(figure.key()));
        const QByteArray name = figure.key().toUtf8();
        QTest::newRow(name.constData()) << name << figure->toDouble();
    }
}

void TestRewind::workedRewind() {
    QFETCH(QByteArray, figure);
    QFETCH(double, value);
    const TCheck c = Checked(kWorkedDesign, WorkedAssumptions());
    QVERIFY(c.possible);
    const double actual = Figure(c, figure);
    QVERIFY2(std::fabs(actual - value) <= 1e-11 * std::max(1.0, std::fabs(value)),
             qPrintable(QString::number(actual, 'g', 17)));
    // The core as measured, A and B the same: nothing to enter; tight, the load voltages right,
    // the calculation's secondary turns not for the primary kept; its insulation not known.
    QCOMPARE(Codes(c), QStringList({u"tight"_s, u"kept_primary_turns"_s, u"isolation_unknown"_s}));
    QVERIFY(c.rewind.primaryKept && c.rewind.measuredCore && !c.rewind.enterMeasured);
    QCOMPARE(c.core.lamination, "EI-68");
    QVERIFY(!c.core.standard);
    QVERIFY(!c.suggestion);
}

void TestRewind::workedRewindJson() {
    const QJsonObject check = CheckJsonOf(kWorkedRewind + kWorkedDesign);
    const QJsonObject test = check[u"test_winding"_s].toObject();
    QCOMPARE(test[u"turns"_s].toDouble(), 20.0);
    QCOMPARE(test[u"volts"_s].toDouble(), 1.8);
    QCOMPARE(test[u"primary_turns"_s].toInt(), 2556);
    const TCheck c = Checked(kWorkedDesign, WorkedAssumptions());
    QCOMPARE(test[u"flux_T"_s].toDouble(), c.rewind.testWinding->fluxT);
    QCOMPARE(test[u"turns_per_volt"_s].toDouble(), c.rewind.testWinding->turnsPerVolt);
    const QJsonObject kept = check[u"kept_primary"_s].toObject();
    QCOMPARE(kept[u"build_mm"_s].toDouble(), 6.0);
    QVERIFY(kept[u"resistance_ohm_20C"_s].isNull());
    const QJsonObject core = check[u"core"_s].toObject();
    QCOMPARE(core[u"measured"_s].toBool(), true);
    QCOMPARE(core[u"outer_leg_mm"_s].toDouble(), 10.0);
    QCOMPARE(core[u"yoke_mm"_s].toDouble(), 10.0);
    QVERIFY(core[u"enter_measured"_s].isNull());
    QCOMPARE(check[u"fill"_s].toDouble(), c.fill);

    // A measured resistance, taken at 20 °C, replaces the estimate at the winding temperature.
    const TCheck measured = [&] {
        TAssumptions a = WorkedAssumptions();
        a.rewind.keptPrimary->resistanceOhm = 150;
        return Checked(kWorkedDesign, a);
    }();
    const double hot = 150 * (1 + 0.00393 * (75 - 20));
    QCOMPARE(measured.windings.front().resistanceOhm, hot);
    QCOMPARE(measured.windings.front().lossW, 0.06 * 0.06 * hot);
    const QJsonObject withR = CheckJsonOf(
        kWorkedRewind + QStringList{u"--primary-resistance"_s, u"150"_s} + kWorkedDesign);
    QCOMPARE(withR[u"kept_primary"_s][u"resistance_ohm_20C"_s].toDouble(), 150.0);
    QCOMPARE(withR[u"windings"_s][0][u"resistance_ohm"_s].toDouble(), hot);
}

void TestRewind::measuredSeriesCoreIsTheStandardOne_data() {
    QTest::addColumn<QStringList>("design");
    QTest::addColumn<QString>("core");  // the same core as measured, T:WW:WH:S
    QTest::newRow("EI-84 28 x 32, four secondaries")
        << QStringList{u"Up=230"_s,  u"Us1=12"_s,  u"Is1=1.5"_s, u"Us2=24"_s,
                       u"Is2=0.5"_s, u"Us3=6.3"_s, u"Is3=3.0"_s, u"Us4=5"_s,
                       u"Is4=0.2"_s, u"A=2.80"_s,  u"B=3.20"_s}
        << u"28:14:42:32"_s;
    QTest::newRow("EI-48 16 x 16, 12.5 V 0.8 A")
        << QStringList{u"Up=230"_s, u"Us1=12.5"_s, u"Is1=0.8"_s, u"A=1.6"_s, u"B=1.6"_s}
        << u"16:8:24:16"_s;
    QTest::newRow("EI-30 10 x 23, random-wound")
        << QStringList{u"Up=230"_s, u"Us1=9"_s, u"Is1=0.3"_s, u"A=1.0"_s, u"B=2.3"_s}
        << u"10:5:15:23"_s;
    QTest::newRow("EI-105 35 x 35 with the outer leg and yoke given")
        << QStringList{u"Us1=24"_s, u"Is1=4"_s, u"A=3.5"_s, u"B=3.5"_s}
        << u"35:17.5:52.5:35:17.5:17.5"_s;
}

void TestRewind::measuredSeriesCoreIsTheStandardOne() {
    QFETCH(QStringList, design);
    QFETCH(QString, core);
    // Every figure of the check and of the rating, to the last bit (shortest round-trip texts).
    QJsonObject standard = CheckJsonOf(QStringList{u"--rate"_s} + design);
    QJsonObject measured = CheckJsonOf(QStringList{u"--rate"_s, u"--core"_s, core} + design);
    QVERIFY(!standard.isEmpty());
    QCOMPARE(standard[u"core"_s][u"measured"_s].toBool(true), false);
    QCOMPARE(measured[u"core"_s][u"measured"_s].toBool(false), true);
    QCOMPARE(measured[u"core"_s][u"standard"_s].toBool(false), true);
    // The suggestion is of another core, for a design on the core at hand none is looked for;
    // the verdicts are the same, their advice not: a core at hand keeps its size.
    QStringList codes[2];
    for (int k = 0; QJsonObject * o : {&standard, &measured}) {
        QJsonObject core = (*o)[u"core"_s].toObject();
        core.remove(u"measured"_s);
        o->insert(u"core"_s, core);
        o->remove(u"suggestion"_s);
        for (const QJsonValue v : (*o)[u"verdicts"_s].toArray())
            codes[k] << v[u"code"_s].toString();
        o->remove(u"verdicts"_s);
        ++k;
    }
    QCOMPARE(codes[1], codes[0]);
    QCOMPARE(measured, standard);
}

void TestRewind::measuredCoreBesideAB() {
    TAssumptions a = WorkedAssumptions();
    a.rewind.testWinding.reset();
    a.rewind.keptPrimary.reset();
    const TCheck c = Checked({u"Up=230"_s, u"Us1=12"_s, u"Is1=0.5"_s, u"A=2.5"_s, u"B=2"_s}, a);
    QVERIFY(c.rewind.enterMeasured);
    QCOMPARE(c.rewind.enterMeasured->A, "2.00");
    QCOMPARE(c.rewind.enterMeasured->B, "2.20");
    QVERIFY(Codes(c).contains(u"measured_core_differs"_s));
    // The check is of the measured core all the same.
    QCOMPARE(c.core.tongue, 20.0);
    QCOMPARE(c.core.windowWidth, 14.0);
}

void TestRewind::unknownSteel() {
    TAssumptions unknown, worst;
    unknown.steel = std::string(kUnknownSteel);
    worst.steel = "M800-50A";
    const TCheck u = Checked(kWorkedDesign, unknown), w = Checked(kWorkedDesign, worst);
    QCOMPARE(u.coreLossW, w.coreLossW);
    QVERIFY(Codes(u).contains(u"steel_unknown"_s));
    QVERIFY(!Codes(w).contains(u"steel_unknown"_s));

    // The calculation's primary has fewer turns than the test winding says the core was run with:
    // above the only flux this steel is known to bear.
    unknown.rewind.testWinding = TTestWinding{20, 1.8};
    const TCheck above = Checked(kWorkedDesign, unknown);
    QVERIFY(above.windings.front().turns < above.rewind.testWinding->primaryTurns);
    QVERIFY(Codes(above).contains(u"flux_above_measured"_s));
    // A primary of at least those turns (here the kept one) stays within it.
    unknown.rewind = WorkedAssumptions().rewind;
    QVERIFY(!Codes(Checked(kWorkedDesign, unknown)).contains(u"flux_above_measured"_s));
}

void TestRewind::keptBuildTooThin() {
    // 2556 turns of the thinnest wire, 0.050 mm (0.060 overall), random: 2556·0.060²/(28·0.8) =
    // 0.41 mm, more than 0.3 mm measured.
    TAssumptions a = WorkedAssumptions();
    a.rewind.keptPrimary->build = 0.3;
    const TCheck c = Checked(kWorkedDesign, a);
    QVERIFY(Codes(c).contains(u"kept_build_too_thin"_s));
    QCOMPARE(c.windings.front().wire, 0.05);
    QCOMPARE(c.windings.front().build, 0.3);
    QVERIFY(!Codes(Checked(kWorkedDesign, WorkedAssumptions())).contains(u"kept_build_too_thin"_s));
}

void TestRewind::badInputs_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("error");
    const QStringList core{u"--core"_s, u"20:14:30:22"_s};
    const QStringList test{u"--test-winding"_s, u"20:1.8"_s};
    QTest::newRow("window narrower than the kept primary")
        << QStringList{u"--core"_s, u"20:6:30:22"_s} + test +
               QStringList{u"--keep-primary"_s, u"5.5"_s}
        << QByteArray(
               "--keep-primary: the core's window is not wider than the bobbin wall and "
               "the kept primary");
    QTest::newRow("kept primary wider than A's window")
        << test + QStringList{u"--keep-primary"_s, u"10"_s, u"A=2"_s, u"B=2"_s}
        << QByteArray(
               "--keep-primary: the core's window is not wider than the bobbin wall and "
               "the kept primary");
    QTest::newRow("test winding of 0 turns")
        << QStringList{u"--test-winding"_s, u"0:1.8"_s}
        << QByteArray("--test-winding: the turns must be a whole number above 0");
    QTest::newRow("test winding of 2.5 turns")
        << QStringList{u"--test-winding"_s, u"2.5:1.8"_s}
        << QByteArray("--test-winding: the turns must be a whole number above 0");
    QTest::newRow("test winding of 0 V") << QStringList{u"--test-winding"_s, u"20:0"_s}
                                         << QByteArray(
                                                "--test-winding: the voltage must be "
                                                "above 0 V");
    QTest::newRow("window height below the bobbin's walls")
        << QStringList{u"--core"_s, u"20:14:2:22"_s}
        << QByteArray(
               "--core: the window height leaves no winding length between the bobbin's "
               "two walls");
    QTest::newRow("a measured figure of 0")
        << QStringList{u"--core"_s, u"20:0:30:22"_s}
        << QByteArray("--core: every measured figure must be above 0 mm");
    QTest::newRow("outer leg without the yoke")
        << QStringList{u"--core"_s, u"20:14:30:22:10"_s}
        << QByteArray("--core 20:14:30:22:10: the outer leg L and the yoke Y come together");
    QTest::newRow("three figures") << QStringList{u"--core"_s, u"20:14:30"_s}
                                   << QByteArray(
                                          "--core 20:14:30: not of the form "
                                          "T:WW:WH:S[:L:Y]");
    QTest::newRow("not a number")
        << QStringList{u"--test-winding"_s, u"20:x"_s}
        << QByteArray("--test-winding: 'x' is not a valid floating point value.");
    // Not a 125 mm window: the thousands separator is no part of a measured figure.
    QTest::newRow("a decimal comma where the locale's is a point")
        << QStringList{u"--core"_s, u"25:12,5:37.5:25"_s}
        << QByteArray("--core: '12,5' is not a valid floating point value.");
    QTest::newRow("kept primary without a test winding")
        << core + QStringList{u"--keep-primary"_s, u"6"_s}
        << QByteArray("--keep-primary needs --test-winding, which gives the primary's turns");
    QTest::newRow("resistance without the kept primary")
        << test + QStringList{u"--primary-resistance"_s, u"150"_s}
        << QByteArray("--primary-resistance needs --keep-primary");
    QTest::newRow("resistance of 0")
        << test + QStringList{u"--keep-primary"_s, u"6"_s, u"--primary-resistance"_s, u"0"_s}
        << QByteArray("--primary-resistance: the resistance must be above 0 ohm");
}

void TestRewind::badInputs() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, error);
    const trafocalc::TRun run = Run(args + QStringList{u"Us1=12"_s, u"Is1=0.5"_s});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, "trafo-calc: " + error + '\n');
}

// The verdicts of `args` through the companion, by code: their texts.
std::map<QString, QString> VerdictsOf(const QStringList& args) {
    std::map<QString, QString> verdicts;
    for (const QJsonValue v :
         CheckJsonOf(QStringList{u"--check"_s} + args)[u"verdicts"_s].toArray())
        verdicts[v[u"code"_s].toString()] = v[u"text"_s].toString();
    return verdicts;
}

void TestRewind::adviceOfWhatCanChange_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("says");
    QTest::addColumn<QStringList>("saysNot");
    const QStringList wide =
        QStringList{u"Up=230"_s, u"Us1=24"_s, u"Is1=2"_s} + QStringList{u"A=2.8"_s, u"B=2.8"_s};
    const QStringList kept{u"--test-winding"_s, u"20:1"_s, u"--keep-primary"_s, u"4"_s};
    const QStringList iron{u"--steel"_s, u"M800-50A"_s, u"Bmax=1.8"_s, u"Up=230"_s,
                           u"Us1=12"_s,  u"Is1=0.2"_s,  u"A=4"_s,      u"B=8"_s};
    // A new transformer may take another core; the rows below it may not.
    QTest::newRow("new, does not fit")
        << wide << u"does_not_fit"_s << QStringList{u"deblji paket"_s} << QStringList{};
    QTest::newRow("measured core, does not fit")
        << QStringList{u"--core"_s, u"28:14:42:28"_s} + wide << u"does_not_fit"_s
        << QStringList{u"Bmax"_s, u"gustinu struje primara i sekundara"_s}
        << QStringList{u"paket"_s, u"veće A"_s};
    QTest::newRow("measured core at a high flux, does not fit")
        << QStringList{u"--core"_s, u"20:10:30:20"_s, u"Bmax=1.6"_s, u"Up=230"_s,
                       u"Us1=3"_s,  u"Is1=10"_s,      u"A=2"_s,      u"B=2"_s}
        << u"does_not_fit"_s << QStringList{u"gustinu struje primara"_s}
        << QStringList{u"Bmax"_s, u"paket"_s};
    QTest::newRow("kept primary, does not fit")
        << kept + QStringList{u"Up=230"_s, u"Us1=24"_s, u"Is1=4"_s, u"A=2.8"_s, u"B=2.8"_s}
        << u"does_not_fit"_s << QStringList{u"gustinu struje sekundara"_s}
        << QStringList{u"Bmax"_s, u"primara"_s, u"paket"_s};
    QTest::newRow("kept primary, too hot from the copper")
        << kept + QStringList{u"Up=230"_s, u"Us1=24"_s, u"Is1=4"_s, u"A=2.8"_s, u"B=2.8"_s}
        << u"too_hot"_s << QStringList{u"gustinu struje sekundara"_s}
        << QStringList{u"primara"_s, u"jezgro"_s, u"Bmax"_s};
    QTest::newRow("kept primary, no turns reach the voltage")
        << kept + wide << u"voltage_unreachable_1"_s << QStringList{u"gustinu struje sekundara"_s}
        << QStringList{u"jezgro"_s};
    QTest::newRow("kept primary, one turn coarser than 5 %")
        << QStringList{u"--test-winding"_s, u"20:2"_s,     u"--keep-primary"_s, u"4"_s,
                       u"Up=230"_s,         u"Us1=0.25"_s, u"Is1=0.1"_s,        u"A=2"_s,
                       u"B=2.2"_s}
        << u"voltage_coarse_1"_s << QStringList{u"Primar ostaje"_s} << QStringList{u"Bmax"_s};
    QTest::newRow("kept primary, too hot from the iron")
        << QStringList{u"--test-winding"_s, u"2:1"_s,    u"--keep-primary"_s,
                       u"5.89"_s,           u"Up=230"_s, u"Us1=12"_s,
                       u"Is1=1"_s,          u"A=2"_s,    u"B=2.2"_s}
        << u"too_hot"_s << QStringList{u"novi primar"_s} << QStringList{u"Bmax"_s};
    QTest::newRow("new, too hot from the iron")
        << iron << u"too_hot"_s << QStringList{u"smanjite Bmax ili uzmite lim"_s} << QStringList{};
    QTest::newRow("measured core, too hot from the iron: its steel stays")
        << QStringList{u"--core"_s, u"40:20:60:80"_s} + iron << u"too_hot"_s
        << QStringList{u"smanjite Bmax."_s} << QStringList{u"lim"_s};
    QTest::newRow("measured core, Koef above the check's efficiency")
        << QStringList{u"--core"_s, u"20:10:30:20"_s, u"Koef=0.95"_s, u"Up=230"_s,
                       u"Us1=12"_s, u"Is1=1"_s,       u"A=2"_s,       u"B=2"_s}
        << u"efficiency_optimistic"_s << QStringList{u"Koef"_s} << QStringList{};
}

// Each verdict's advice is what the user can still change: a core at hand keeps its size and
// steel, a kept primary also its turns, wire and Koef.
void TestRewind::adviceOfWhatCanChange() {
    QFETCH(QStringList, args);
    QFETCH(QString, code);
    QFETCH(QStringList, says);
    QFETCH(QStringList, saysNot);
    const std::map<QString, QString> verdicts = VerdictsOf(args);
    const auto found = verdicts.find(code);
    QVERIFY2(found != verdicts.end(), qPrintable(code));
    const QString advice = found->second.mid(found->second.indexOf(u". "_s));
    for (const QString& word : says) QVERIFY2(advice.contains(word), qPrintable(found->second));
    for (const QString& word : saysNot) QVERIFY2(!advice.contains(word), qPrintable(found->second));
}

void TestRewind::fluxVerdictWithATestWinding_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("codes");  // of the flux, present
    QTest::addColumn<QStringList>("absent");
    const QStringList design{u"Bmax=1.5"_s, u"Up=230"_s, u"Us1=12"_s,
                             u"Is1=1"_s,    u"A=2"_s,    u"B=2.2"_s};
    const QStringList test{u"--test-winding"_s, u"10:1.7"_s};
    const QStringList kept{u"--keep-primary"_s, u"5"_s};
    const QStringList unknown{u"--steel"_s, u"unknown"_s};
    // 1.5 T at +10 % is 1.65 T, above 1.6 T; the test winding found the core at 1.83 T.
    QTest::newRow("known steel, new primary: the steel's limit")
        << test + design << QStringList{u"flux_high"_s} << QStringList{};
    QTest::newRow("unknown steel, new primary: the measured flux, above the calculation's")
        << unknown + test + design << QStringList{}
        << QStringList{u"flux_high"_s, u"flux_above_measured"_s};
    QTest::newRow("unknown steel, new primary of fewer turns than the test winding's")
        << unknown + test + QStringList{u"Bmax=1.9"_s} + design.mid(1)
        << QStringList{u"flux_above_measured"_s} << QStringList{u"flux_high"_s};
    QTest::newRow("known steel, kept primary: it runs as it ran")
        << test + kept + design << QStringList{} << QStringList{u"flux_high"_s};
    QTest::newRow("unknown steel, kept primary")
        << unknown + test + kept + design << QStringList{}
        << QStringList{u"flux_high"_s, u"flux_above_measured"_s};
}

// With the primary kept, or with a steel not known, the flux verdict is the test winding's.
void TestRewind::fluxVerdictWithATestWinding() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, absent);
    const std::map<QString, QString> verdicts = VerdictsOf(args);
    for (const QString& code : codes) QVERIFY2(verdicts.count(code), qPrintable(code));
    for (const QString& code : absent) QVERIFY2(!verdicts.count(code), qPrintable(code));
    const QJsonObject check = CheckJsonOf(args);
    QVERIFY(check[u"core"_s][u"flux_T_mains_plus_10"_s].toDouble() > 1.6);
}

void TestRewind::implausibleMeasurements_data() {
    QTest::addColumn<QStringList>("rewind");
    QTest::addColumn<QString>("code");  // empty: none
    QTest::addColumn<QStringList>("says");
    // (500 / 20) / (4.44 · 50 · 20 · 22 · 0.95 mm²) = 269.41 T.
    QTest::newRow("test winding in mV")
        << QStringList{u"--test-winding"_s, u"20:500"_s} << u"test_flux_implausible"_s
        << QStringList{u"269.41 T"_s, u"mV umesto u V"_s};
    QTest::newRow("test winding at 0.97 T")
        << QStringList{u"--test-winding"_s, u"20:1.8"_s} << QString() << QStringList{};
    QTest::newRow("core in cm") << QStringList{u"--core"_s, u"2.5:1.25:3.75:2.5"_s}
                                << u"core_implausible"_s
                                << QStringList{u"jezičak 2.50 mm, širina prozora 1.25 mm,"_s,
                                               u"cm umesto u mm"_s};
    QTest::newRow("core in cm, no winding length: not possible, said all the same")
        << QStringList{u"--core"_s, u"2.5:1.25:2.5:2.5"_s} << u"core_implausible"_s
        << QStringList{u"cm umesto u mm"_s};
    QTest::newRow("window narrower than the bobbin wall")
        << QStringList{u"--core"_s, u"20:0.5:30:22"_s} << u"core_implausible"_s
        << QStringList{u": širina prozora 0.50 mm,"_s};
    QTest::newRow("tongue just below 5 mm")
        << QStringList{u"--core"_s, u"4.99:14:30:22"_s} << u"core_implausible"_s
        << QStringList{u": jezičak 4.99 mm,"_s};
    QTest::newRow("tongue 5 mm, window 2 mm")
        << QStringList{u"--core"_s, u"5:2:30:22"_s} << QString() << QStringList{};
}

// A measurement no real core gives gets a red verdict, first, that names the likely slip.
void TestRewind::implausibleMeasurements() {
    QFETCH(QStringList, rewind);
    QFETCH(QString, code);
    QFETCH(QStringList, says);
    const QJsonArray verdicts =
        CheckJsonOf(rewind + QStringList{u"Up=230"_s, u"Us1=12"_s, u"Is1=0.5"_s, u"A=2"_s,
                                         u"B=2.2"_s})[u"verdicts"_s]
            .toArray();
    QVERIFY(!verdicts.isEmpty());
    for (const QJsonValue v : verdicts)
        QVERIFY(!v[u"code"_s].toString().endsWith(u"_implausible"_s) ||
                v[u"code"_s].toString() == code);
    if (code.isEmpty()) return;
    QCOMPARE(verdicts.first()[u"code"_s].toString(), code);
    const QString text = verdicts.first()[u"text"_s].toString();
    for (const QString& part : says) QVERIFY2(text.contains(part), qPrintable(text));
    // Red: the check's own structure says so.
    TAssumptions a;
    if (rewind.first() == u"--test-winding"_s)
        a.rewind.testWinding = TTestWinding{20, 500};
    else
        a.rewind.measuredCore = TCoreGeometry{.tongue = 2.5,
                                              .stack = 2.5,
                                              .windowWidth = 1.25,
                                              .windowHeight = 3.75,
                                              .outerLeg = 1.25,
                                              .yoke = 1.25};
    const TCheck c = Checked(kWorkedDesign, a);
    QVERIFY(c.verdicts.front().code.ends_with("_implausible"));
    QCOMPARE(c.verdicts.front().severity, TSeverity::Bad);
}

void TestRewind::keptWireFitsItsBuildExactly_data() {
    QTest::addColumn<QString>("build");
    QTest::addColumn<double>("wire");
    // 460 turns of 0.50 mm (0.544 overall), 42 a layer between the margins: 11 layers,
    // 11 × 0.544 + 10 × 0.05 mm.
    QTest::newRow("exactly 6.484 mm") << u"6.484"_s << 0.5;
    QTest::newRow("6.483 mm, a thousandth short") << u"6.483"_s << 0.45;
}

void TestRewind::keptWireFitsItsBuildExactly() {
    QFETCH(QString, build);
    QFETCH(double, wire);
    const QJsonObject primary =
        CheckJsonOf({u"--test-winding"_s, u"2:1"_s, u"--keep-primary"_s, build, u"Up=230"_s,
                     u"Us1=12"_s, u"Is1=1"_s, u"A=2"_s, u"B=2.2"_s})[u"windings"_s][0]
            .toObject();
    QCOMPARE(primary[u"turns"_s].toInt(), 460);
    QCOMPARE(primary[u"wire_mm"_s].toDouble(), wire);
    QCOMPARE(primary[u"build_mm"_s].toDouble(), build.toDouble());
}

void TestRewind::enterMeasuredRoundsATieAsTyped_data() {
    QTest::addColumn<QString>("mm");
    QTest::addColumn<QString>("typed");  // the same in cm
    QTest::addColumn<QString>("cm");
    QTest::newRow("12.25") << u"12.25"_s << u"1.225"_s << u"1.23"_s;
    QTest::newRow("12.35, 1.2349... in binary") << u"12.35"_s << u"1.235"_s << u"1.24"_s;
    QTest::newRow("12.45, 1.2449... in binary") << u"12.45"_s << u"1.245"_s << u"1.25"_s;
    QTest::newRow("0.125") << u"0.125"_s << u"0.0125"_s << u"0.01"_s;
    QTest::newRow("125") << u"125"_s << u"12.5"_s << u"12.50"_s;
}

// The measured tongue and stack in cm as A's and B's fields show them typed in.
void TestRewind::enterMeasuredRoundsATieAsTyped() {
    QFETCH(QString, mm);
    QFETCH(QString, typed);
    QFETCH(QString, cm);
    QCOMPARE(
        QString::fromStdString(DesignOfArguments({u"A="_s + typed, u"B="_s + typed}).Inputs().B),
        cm);
    const QJsonObject enter =
        CheckJsonOf({u"--core"_s, mm + u":14:30:"_s + mm, u"Up=230"_s, u"Us1=12"_s, u"Is1=0.5"_s,
                     u"A=2"_s, u"B=2.2"_s})[u"core"_s][u"enter_measured"_s]
            .toObject();
    QCOMPARE(enter[u"A"_s].toString(), cm);
    QCOMPARE(enter[u"B"_s].toString(), cm);
}

QTEST_GUILESS_MAIN(TestRewind)
#include "tst_rewind.moc"
