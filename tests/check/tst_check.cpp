// The design check on designs made by the calculation: worked cases, the reasons, the verdicts,
// the suggestion and the assumptions' ranges.
//
// The figures were computed once outside this program: the model written out a second time in a
// short Python script straight from its definition (the wire table read from winding-wire.csv),
// fed with the texts the calculation shows for each design, printed to 12 significant digits.
// The first case by hand, to show the path (texts Pp 60.00, BrNP 1265.0, BrNS1 151.8, Susv 7.84,
// A = B = 2.80, so t = b = 28 mm, window 14 x 42 mm, winding length 42 - 2·1 = 40 mm):
//   P:  N = 1265, I = 60/220 = 0.2727 A, d_min = sqrt(4·0.2727/(π·2.5)) = 0.3727 -> 0.400 mm wire,
//       overall 0.439; T = floor(40/0.439) = 91, m = ceil(1265/91) = 14,
//       build = 14·0.439 + 13·0.05 = 6.796, r = 3.398, MLT = 2·(30 + 30) + 2π·3.398 = 141.35 mm;
//   S1: N = 152, d_min = sqrt(4·2/(π·2.5)) = 1.0093 -> 1.120 mm, overall 1.184; T = 33, m = 5,
//       build = 5·1.184 + 4·0.05 = 6.12, r = 6.796 + 0.30 + 3.06 = 10.156;
//   total build = 1 + 6.796 + 0.30 + 6.12 + 0.30 = 14.516 mm, fill = 14.516/14 = 1.037: "no";
//   R at 75 °C = (1/58)·(1 + 0.00393·55)·L/(π d²/4): P 29.836 Ω, S1 0.5946 Ω; V0 = 220·152/1265 =
//   26.435 V, V = (220 - 0.2727·29.836)·152/1265 - 2·0.5946 = 24.268 V;
//   flux = 220·10⁴/(4.44·50·1265·7.84) = 0.9992 T; mass = 6·28²·28·0.95·7.65·10⁻⁶ = 0.9572 kg,
//   core loss = 4.00·(0.9992/1.5)²·1·0.9572·1.2 = 2.039 W; surface 2·(8.4·7 + 8.4·5.703 +
//   7·5.703) = 293.26 cm², ΔT = 450·(6.637/293.26)^0.826 = 19.69 K.

#include <QByteArrayList>
#include <QtTest>

#include <cmath>

#include "check/DesignCheck.h"
#include "design/DesignState.h"

using namespace check;
using design::Quantity;

namespace {

design::TDesignState Design(const QByteArrayList& steps, design::TNumberFormat format = {}) {
    design::TDesignState state(std::move(format));
    for (const QByteArray& step : steps) {
        const qsizetype eq = step.indexOf('=');
        const std::optional<Quantity> q = design::QuantityNamed(step.left(eq).toStdString());
        if (!q) qFatal("unknown quantity in %s", step.constData());
        state.Enter(*q, step.mid(eq + 1).toStdString());
    }
    return state;
}

TDesignTexts Texts(const design::TDesignState& state) {
    return {state.Inputs(), state.Results(), state.Format()};
}

TAssumptions Assumptions(const QByteArrayList& settings) {
    TAssumptions a;
    for (const QByteArray& setting : settings) {
        const QByteArray name = setting.left(setting.indexOf('='));
        const QByteArray value = setting.mid(setting.indexOf('=') + 1);
        if (name == "steel") {
            a.steel = value.toStdString();
            continue;
        }
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok) qFatal("not a number in %s", setting.constData());
        if (name == "wireGrade")
            a.wireGrade = static_cast<int>(v);
        else if (name == "steelDensityKgPerDm3")
            a.steelDensityKgPerDm3 = v;
        else if (name == "stackingFactor")
            a.stackingFactor = v;
        else if (name == "buildFactor")
            a.buildFactor = v;
        else if (name == "bobbinWall")
            a.bobbinWall = v;
        else if (name == "layerInsulation")
            a.layerInsulation = v;
        else if (name == "windingInsulation")
            a.windingInsulation = v;
        else if (name == "windingTemperatureC")
            a.windingTemperatureC = v;
        else if (name == "copperResistivity20")
            a.copperResistivity20 = v;
        else if (name == "copperTemperatureCoefficient")
            a.copperTemperatureCoefficient = v;
        else
            qFatal("unknown assumption %s", name.constData());
    }
    return a;
}

// The figure `name` ("S1.loadV", "core.massKg", "fill") of a possible check, as text for the
// three named ones and as a number otherwise.
std::variant<QByteArray, double> Figure(const TCheck& c, const QByteArray& name) {
    if (name == "lamination") return QByteArray::fromStdString(c.core.lamination);
    if (name == "standard") return QByteArray(c.core.standard ? "true" : "false");
    if (name == "fits") return QByteArray::fromStdString(std::string(FitCode(c.fits)));
    const qsizetype dot = name.indexOf('.');
    if (dot < 0) {
        const std::pair<const char*, double> totals[] = {
            {"build", c.build},
            {"fill", c.fill},
            {"copperLossW", c.copperLossW},
            {"coreLossW", c.coreLossW},
            {"outputW", c.outputW},
            {"efficiency", c.efficiency},
            {"surfaceCm2", c.surfaceCm2},
            {"temperatureRiseK", c.temperatureRiseK},
        };
        for (const auto& [n, v] : totals)
            if (name == n) return v;
        qFatal("unknown figure %s", name.constData());
    }
    const QByteArray owner = name.left(dot), field = name.mid(dot + 1);
    if (owner == "core") {
        const TCoreCheck& k = c.core;
        const std::pair<const char*, double> core[] = {
            {"tongue", k.tongue},
            {"stack", k.stack},
            {"windowWidth", k.windowWidth},
            {"windowHeight", k.windowHeight},
            {"windingLength", k.windingLength},
            {"massKg", k.massKg},
            {"fluxT", k.fluxT},
            {"fluxMainsPlus10T", k.fluxMainsPlus10T},
            {"lossW", k.lossW},
        };
        for (const auto& [n, v] : core)
            if (field == n) return v;
        qFatal("unknown core figure %s", name.constData());
    }
    for (const TWindingCheck& w : c.windings) {
        if (owner != QByteArray::fromStdString(w.label)) continue;
        const std::pair<const char*, std::optional<double>> winding[] = {
            {"turns", static_cast<double>(w.turns)},
            {"current", w.current},
            {"wireMin", w.wireMin},
            {"wire", w.wire},
            {"overall", w.overall},
            {"turnsPerLayer", static_cast<double>(w.turnsPerLayer)},
            {"layers", static_cast<double>(w.layers)},
            {"build", w.build},
            {"depthToMiddle", w.depthToMiddle},
            {"meanTurn", w.meanTurn},
            {"lengthM", w.lengthM},
            {"resistanceOhm", w.resistanceOhm},
            {"lossW", w.lossW},
            {"noLoadV", w.noLoadV},
            {"loadV", w.loadV},
            {"regulation", w.regulation},
        };
        for (const auto& [n, v] : winding) {
            if (field != n) continue;
            if (!v) qFatal("%s has no %s", owner.constData(), n);
            return *v;
        }
        qFatal("unknown winding figure %s", name.constData());
    }
    qFatal("no winding %s", owner.constData());
}

QByteArrayList Codes(const TCheck& c) {
    QByteArrayList codes;
    for (const TVerdict& v : c.verdicts) codes << QByteArray::fromStdString(v.code);
    return codes;
}

QByteArray SuggestionOf(const TCheck& c) {
    if (!c.suggestion) return {};
    return QByteArray::fromStdString(c.suggestion->lamination + ' ' + c.suggestion->A + ' ' +
                                     c.suggestion->B);
}

}  // namespace

class TestDesignCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workedCases_data();
    void workedCases();
    void reasons_data();
    void reasons();
    void verdicts_data();
    void verdicts();
    void suggestion_data();
    void suggestion();
    void suggestionInTheDesignsSeparator();
    void assumptionsFault_data();
    void assumptionsFault();
};

void TestDesignCheck::workedCases_data() {
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QByteArrayList>("assumptions");  // the defaults unless named here
    QTest::addColumn<QByteArrayList>("figures");      // "NAME=VALUE"
    QTest::addColumn<QByteArrayList>("verdicts");

    QTest::newRow("24 V 2 A on EI-84 28 x 28 does not fit")
        << QByteArrayList{"Us1=24", "Is1=2", "A=2.8", "B=2.8"} << QByteArrayList{}
        << QByteArrayList{"lamination=EI-84",
                          "standard=true",
                          "fits=no",
                          "P.turns=1265",
                          "P.current=0.272727272727",
                          "P.wireMin=0.372691372889",
                          "P.wire=0.4",
                          "P.overall=0.439",
                          "P.turnsPerLayer=91",
                          "P.layers=14",
                          "P.build=6.796",
                          "P.depthToMiddle=3.398",
                          "P.meanTurn=141.350263674",
                          "P.lengthM=178.808083547",
                          "P.resistanceOhm=29.8357139724",
                          "P.lossW=2.21918533679",
                          "S1.turns=152",
                          "S1.current=2",
                          "S1.wireMin=1.00925300881",
                          "S1.wire=1.12",
                          "S1.overall=1.184",
                          "S1.turnsPerLayer=33",
                          "S1.layers=5",
                          "S1.build=6.12",
                          "S1.depthToMiddle=10.156",
                          "S1.meanTurn=183.81202998",
                          "S1.lengthM=27.9394285569",
                          "S1.resistanceOhm=0.594635376684",
                          "S1.lossW=2.37854150673",
                          "S1.noLoadV=26.4347826087",
                          "S1.loadV=24.2677838229",
                          "S1.regulation=0.0892952896574",
                          "core.tongue=28",
                          "core.stack=28",
                          "core.windowWidth=14",
                          "core.windowHeight=42",
                          "core.windingLength=40",
                          "core.massKg=0.95721696",
                          "core.fluxT=0.999224601709",
                          "core.fluxMainsPlus10T=1.09914706188",
                          "core.lossW=2.03889725169",
                          "build=14.516",
                          "fill=1.03685714286",
                          "copperLossW=4.59772684352",
                          "coreLossW=2.03889725169",
                          "outputW=48",
                          "efficiency=0.878531585633",
                          "surfaceCm2=293.25856",
                          "temperatureRiseK=19.687557555"}
        << QByteArrayList{"does_not_fit"};

    QTest::newRow("18 V 2.5 A on EI-84 28 x 28 is tight")
        << QByteArrayList{"Us1=18", "Is1=2.5", "A=2.8", "B=2.8"} << QByteArrayList{}
        << QByteArrayList{"lamination=EI-84",
                          "standard=true",
                          "fits=tight",
                          "P.turns=1265",
                          "P.current=0.255681818182",
                          "P.wireMin=0.360856870118",
                          "P.wire=0.4",
                          "P.overall=0.439",
                          "P.turnsPerLayer=91",
                          "P.layers=14",
                          "P.build=6.796",
                          "P.depthToMiddle=3.398",
                          "P.meanTurn=141.350263674",
                          "P.lengthM=178.808083547",
                          "P.resistanceOhm=29.8357139724",
                          "P.lossW=1.95045586241",
                          "S1.turns=114",
                          "S1.current=2.5",
                          "S1.wireMin=1.1283791671",
                          "S1.wire=1.25",
                          "S1.overall=1.316",
                          "S1.turnsPerLayer=30",
                          "S1.layers=4",
                          "S1.build=5.414",
                          "S1.depthToMiddle=9.803",
                          "S1.meanTurn=181.594065566",
                          "S1.lengthM=20.7017234746",
                          "S1.resistanceOhm=0.353716848021",
                          "S1.lossW=2.21073030013",
                          "S1.noLoadV=19.8260869565",
                          "S1.loadV=18.2543298137",
                          "S1.regulation=0.0861032510591",
                          "core.tongue=28",
                          "core.stack=28",
                          "core.windowWidth=14",
                          "core.windowHeight=42",
                          "core.windingLength=40",
                          "core.massKg=0.95721696",
                          "core.fluxT=0.999224601709",
                          "core.fluxMainsPlus10T=1.09914706188",
                          "core.lossW=2.03889725169",
                          "build=13.81",
                          "fill=0.986428571429",
                          "copperLossW=4.16118616254",
                          "coreLossW=2.03889725169",
                          "outputW=45",
                          "efficiency=0.878904818102",
                          "surfaceCm2=288.9096",
                          "temperatureRiseK=18.8427152813"}
        << QByteArrayList{"tight"};

    QTest::newRow("four secondaries on EI-84 28 x 32")
        << QByteArrayList{"Up=230",  "Us1=12", "Is1=1.5", "Us2=24", "Is2=0.5", "Us3=6.3",
                          "Is3=3.0", "Us4=5",  "Is4=0.2", "A=2.80", "B=3.20"}
        << QByteArrayList{}
        << QByteArrayList{"lamination=EI-84",
                          "standard=true",
                          "fits=no",
                          "P.turns=1157",
                          "P.current=0.271217391304",
                          "P.wireMin=0.371658288124",
                          "P.wire=0.4",
                          "P.overall=0.439",
                          "P.turnsPerLayer=91",
                          "P.layers=13",
                          "P.build=6.307",
                          "P.depthToMiddle=3.1535",
                          "P.meanTurn=147.814024866",
                          "P.lengthM=171.02082677",
                          "P.resistanceOhm=28.5363411408",
                          "P.lossW=2.09910110373",
                          "S1.turns=67",
                          "S1.current=1.5",
                          "S1.wireMin=0.874038744474",
                          "S1.wire=0.9",
                          "S1.overall=0.959",
                          "S1.turnsPerLayer=41",
                          "S1.layers=2",
                          "S1.build=1.968",
                          "S1.depthToMiddle=7.591",
                          "S1.meanTurn=175.695659667",
                          "S1.lengthM=11.7716091977",
                          "S1.resistanceOhm=0.387989601275",
                          "S1.lossW=0.872976602869",
                          "S1.noLoadV=13.3189282627",
                          "S1.loadV=12.2887589135",
                          "S1.regulation=0.0838302188638",
                          "S2.turns=133",
                          "S2.current=0.5",
                          "S2.wireMin=0.504626504404",
                          "S2.wire=0.56",
                          "S2.overall=0.606",
                          "S2.turnsPerLayer=66",
                          "S2.layers=3",
                          "S2.build=1.918",
                          "S2.depthToMiddle=9.834",
                          "S2.meanTurn=189.788844311",
                          "S2.lengthM=25.2419162933",
                          "S2.resistanceOhm=2.14889669239",
                          "S2.lossW=0.537224173097",
                          "S2.noLoadV=26.4390665514",
                          "S2.loadV=24.4749376381",
                          "S2.regulation=0.0802506197321",
                          "S3.turns=35",
                          "S3.current=3",
                          "S3.wireMin=1.23607744647",
                          "S3.wire=1.25",
                          "S3.overall=1.316",
                          "S3.turnsPerLayer=30",
                          "S3.layers=2",
                          "S3.build=2.682",
                          "S3.depthToMiddle=12.434",
                          "S3.meanTurn=206.125126109",
                          "S3.lengthM=7.21437941383",
                          "S3.resistanceOhm=0.123267396061",
                          "S3.lossW=1.10940656455",
                          "S3.noLoadV=6.95764909248",
                          "S3.loadV=6.35372043925",
                          "S3.regulation=0.0950511844203",
                          "S4.turns=28",
                          "S4.current=0.2",
                          "S4.wireMin=0.319153824321",
                          "S4.wire=0.355",
                          "S4.overall=0.392",
                          "S4.turnsPerLayer=102",
                          "S4.layers=1",
                          "S4.build=0.392",
                          "S4.depthToMiddle=14.271",
                          "S4.meanTurn=217.667337519",
                          "S4.lengthM=6.09468545053",
                          "S4.resistanceOhm=1.29111182724",
                          "S4.lossW=0.0516444730897",
                          "S4.noLoadV=5.56611927398",
                          "S4.loadV=5.1205957365",
                          "S4.regulation=0.0870061923278",
                          "core.tongue=28",
                          "core.stack=32",
                          "core.windowWidth=14",
                          "core.windowHeight=42",
                          "core.windingLength=40",
                          "core.massKg=1.09396224",
                          "core.fluxT=0.999386533094",
                          "core.fluxMainsPlus10T=1.0993251864",
                          "core.lossW=2.33092358921",
                          "build=15.767",
                          "fill=1.12621428571",
                          "copperLossW=4.67035291734",
                          "coreLossW=2.33092358921",
                          "outputW=49.9",
                          "efficiency=0.876957479052",
                          "surfaceCm2=313.28472",
                          "temperatureRiseK=19.4842240754"}
        << QByteArrayList{"does_not_fit"};

    QTest::newRow("every assumption changed")
        << QByteArrayList{"Us1=24", "Is1=2", "A=2.8", "B=2.8"}
        << QByteArrayList{"wireGrade=2",
                          "steel=M800-50A",
                          "bobbinWall=1.5",
                          "layerInsulation=0.1",
                          "windingInsulation=0.5",
                          "windingTemperatureC=100",
                          "steelDensityKgPerDm3=7.8",
                          "stackingFactor=0.9",
                          "buildFactor=1.5"}
        << QByteArrayList{"lamination=EI-84",
                          "standard=true",
                          "fits=no",
                          "P.turns=1265",
                          "P.current=0.272727272727",
                          "P.wireMin=0.372691372889",
                          "P.wire=0.4",
                          "P.overall=0.459",
                          "P.turnsPerLayer=84",
                          "P.layers=16",
                          "P.build=8.844",
                          "P.depthToMiddle=4.422",
                          "P.meanTurn=151.784245428",
                          "P.lengthM=192.007070467",
                          "P.resistanceOhm=34.6263659279",
                          "P.lossW=2.57551482109",
                          "S1.turns=152",
                          "S1.current=2",
                          "S1.wireMin=1.00925300881",
                          "S1.wire=1.12",
                          "S1.overall=1.217",
                          "S1.turnsPerLayer=32",
                          "S1.layers=5",
                          "S1.build=6.485",
                          "S1.depthToMiddle=12.5865",
                          "S1.meanTurn=203.083311869",
                          "S1.lengthM=30.8686634041",
                          "S1.resistanceOhm=0.710054125935",
                          "S1.lossW=2.84021650374",
                          "S1.noLoadV=26.4347826087",
                          "S1.loadV=23.8799547835",
                          "S1.regulation=0.106986292411",
                          "core.tongue=28",
                          "core.stack=28",
                          "core.windowWidth=14",
                          "core.windowHeight=42",
                          "core.windingLength=39",
                          "core.massKg=0.92461824",
                          "core.fluxT=0.999224601709",
                          "core.fluxMainsPlus10T=1.09914706188",
                          "core.lossW=4.92365280594",
                          "build=17.829",
                          "fill=1.2735",
                          "copperLossW=5.41573132483",
                          "coreLossW=4.92365280594",
                          "outputW=48",
                          "efficiency=0.82277179842",
                          "surfaceCm2=313.66664",
                          "temperatureRiseK=26.8597687731"}
        << QByteArrayList{"does_not_fit"};

    // The flux on the core's own area t·b = 6.875 cm², not Susv's two decimals (6.88).
    QTest::newRow("a lamination outside the series fits")
        << QByteArrayList{"Us1=12", "Is1=2", "A=2.75", "B=2.5"} << QByteArrayList{}
        << QByteArrayList{"lamination=EI-82.5",
                          "standard=false",
                          "fits=yes",
                          "P.turns=1441",
                          "P.current=0.136363636364",
                          "P.wireMin=0.263532597059",
                          "P.wire=0.28",
                          "P.overall=0.312",
                          "P.turnsPerLayer=125",
                          "P.layers=12",
                          "P.build=4.294",
                          "P.depthToMiddle=2.147",
                          "P.meanTurn=126.489998855",
                          "P.lengthM=182.272088349",
                          "P.resistanceOhm=62.0688038447",
                          "P.lossW=1.15417197232",
                          "S1.turns=87",
                          "S1.current=2",
                          "S1.wireMin=1.00925300881",
                          "S1.wire=1.12",
                          "S1.overall=1.184",
                          "S1.turnsPerLayer=33",
                          "S1.layers=3",
                          "S1.build=3.652",
                          "S1.depthToMiddle=6.42",
                          "S1.meanTurn=153.338049672",
                          "S1.lengthM=13.3404103215",
                          "S1.resistanceOhm=0.283924200542",
                          "S1.lossW=1.13569680217",
                          "S1.noLoadV=13.2824427481",
                          "S1.loadV=12.2035869089",
                          "S1.regulation=0.0884048146881",
                          "core.tongue=27.5",
                          "core.stack=25",
                          "core.windowWidth=13.75",
                          "core.windowHeight=41.25",
                          "core.windingLength=39.25",
                          "core.massKg=0.82440703125",
                          "core.fluxT=1.00030634382",
                          "core.fluxMainsPlus10T=1.1003369782",
                          "core.lossW=1.75981272024",
                          "build=9.546",
                          "fill=0.694254545455",
                          "copperLossW=2.28986877449",
                          "coreLossW=1.75981272024",
                          "outputW=24",
                          "efficiency=0.855624688805",
                          "surfaceCm2=246.8158",
                          "temperatureRiseK=15.0953117741"}
        << QByteArrayList{"fits"};
}

void TestDesignCheck::workedCases() {
    QFETCH(QByteArrayList, steps);
    QFETCH(QByteArrayList, assumptions);
    QFETCH(QByteArrayList, figures);
    QFETCH(QByteArrayList, verdicts);

    const design::TDesignState state = Design(steps);
    QVERIFY(state.Faults().empty());
    const TCheck c = CheckDesign(Texts(state), Assumptions(assumptions));
    QVERIFY(c.possible);
    QVERIFY(!c.reason);
    for (const QByteArray& figure : figures) {
        const QByteArray name = figure.left(figure.indexOf('='));
        const QByteArray expected = figure.mid(figure.indexOf('=') + 1);
        const std::variant<QByteArray, double> actual = Figure(c, name);
        if (const QByteArray* text = std::get_if<QByteArray>(&actual)) {
            QCOMPARE(*text, expected);
            continue;
        }
        const double value = std::get<double>(actual), wanted = expected.toDouble();
        // The figures are given to 12 significant digits.
        if (std::fabs(value - wanted) > 1e-11 * std::max(1.0, std::fabs(wanted)))
            QFAIL(qPrintable(QStringLiteral("%1: %2, expected %3")
                                 .arg(QString::fromLatin1(name))
                                 .arg(value, 0, 'g', 17)
                                 .arg(QString::fromLatin1(expected))));
    }
    QCOMPARE(Codes(c), verdicts);
    for (const TVerdict& v : c.verdicts) QVERIFY(!v.text.empty());
}

void TestDesignCheck::reasons_data() {
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<QByteArray>("suggestion");  // lamination, A, B; empty for none

    // A calculation fault leaves older texts (Up = 0 and Freq = 0 each divide by zero).
    QTest::newRow("no core") << QByteArrayList{"Us1=24", "Is1=2"} << QByteArray("no_core")
                             << QByteArray("EI-84 2.80 3.50");
    QTest::newRow("no primary voltage")
        << QByteArrayList{"Us1=24", "Is1=2", "A=2.8", "B=2.8", "Up=0"}
        << QByteArray("no_primary_voltage") << QByteArray();
    QTest::newRow("no frequency, the turns left from 50 Hz")
        << QByteArrayList{"Us1=24", "Is1=2", "A=2.8", "B=2.8", "Freq=0"}
        << QByteArray("no_frequency") << QByteArray();
    // 0.05 · 0.05 is 0.00 at the two decimals Susv is written with.
    QTest::newRow("core without area")
        << QByteArrayList{"Us1=24", "Is1=2", "A=0.05", "B=0.05"} << QByteArray("core_too_small")
        << QByteArray("EI-84 2.80 3.50");
    QTest::newRow("no secondary: a voltage without current")
        << QByteArrayList{"Us1=24", "A=2.8", "B=2.8"} << QByteArray("no_secondary") << QByteArray();
    // d_min = sqrt(4·100/(π·2.5)) = 7.14 mm, beyond the table's 5 mm on every core.
    QTest::newRow("wire too thick") << QByteArrayList{"Us1=12", "Is1=100", "A=6", "B=7"}
                                    << QByteArray("wire_too_thick") << QByteArray();
    // t = 3 mm: winding length 4.5 - 2 = 2.5 mm; 13 A needs 2.573 mm, the 2.80 mm wire is 2.88 mm
    // over its enamel.
    QTest::newRow("bobbin too short")
        << QByteArrayList{"Us1=0.1", "Is1=13", "A=0.3", "B=5"} << QByteArray("bobbin_too_short")
        << QByteArray("EI-48 1.60 1.60");
    // BrNP = 22.52·10^19: more turns than any bobbin holds, and than the check counts.
    QTest::newRow("too many turns") << QByteArrayList{"Up=1e19", "Us1=1", "Is1=1", "A=1", "B=2"}
                                    << QByteArray("bobbin_too_short") << QByteArray();
}

void TestDesignCheck::reasons() {
    QFETCH(QByteArrayList, steps);
    QFETCH(QByteArray, reason);
    QFETCH(QByteArray, suggestion);

    const TCheck c = CheckDesign(Texts(Design(steps)), {});
    QVERIFY(!c.possible);
    QVERIFY(c.reason);
    QCOMPARE(QByteArray(ReasonCode(*c.reason).data(), ReasonCode(*c.reason).size()), reason);
    QVERIFY(!ReasonText(*c.reason).empty());
    QVERIFY(c.windings.empty());
    QVERIFY(c.verdicts.empty());
    QCOMPARE(SuggestionOf(c), suggestion);
}

void TestDesignCheck::verdicts_data() {
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QByteArrayList>("assumptions");
    QTest::addColumn<QByteArrayList>("verdicts");
    QTest::addColumn<QString>("saying");  // a part of one verdict's sentence

    // Small cores run at low efficiency (0.51 against Koef 0.80); the low secondary gets
    // ceil(76·3/2.760) = 83 turns, the high ones ceil(N·Usk/V).
    QTest::newRow("fits, efficiency optimistic")
        << QByteArrayList{"Us1=3", "Is1=0.1", "A=1.4", "B=1.4"} << QByteArrayList{}
        << QByteArrayList{"fits", "efficiency_optimistic"} << u"uneto je Koef = 0.80"_qs;
    QTest::newRow("tight, voltage low")
        << QByteArrayList{"Us1=3", "Is1=0.5", "A=1.4", "B=1.4"} << QByteArrayList{}
        << QByteArrayList{"tight", "voltage_low_1", "efficiency_optimistic"}
        << u"Za 3.00 V namotajte 83 navojka umesto 76."_qs;
    QTest::newRow("does not fit") << QByteArrayList{"Us1=24", "Is1=2", "A=2.8", "B=2.8"}
                                  << QByteArrayList{} << QByteArrayList{"does_not_fit"}
                                  << u"treba im 14.5 mm, a prozor je širok 14.0 mm"_qs;
    // 1.1·B = 1.979 T.
    QTest::newRow("flux high, voltage high")
        << QByteArrayList{"Bmax=1.8", "Us1=3", "Is1=0.1", "A=1.4", "B=1.4"} << QByteArrayList{}
        << QByteArrayList{"fits", "flux_high", "voltage_high_1", "efficiency_optimistic"}
        << u"namotajte 41 navojak umesto 43."_qs;
    // ΔT = 50.71 K and 72.74 K.
    QTest::newRow("warm") << QByteArrayList{"Bmax=2", "Gp=3.5", "Gs=3.5", "Us1=12",
                                            "Is1=1",  "A=1.4",  "B=6"}
                          << QByteArrayList{"steel=M800-50A"}
                          << QByteArrayList{"fits", "warm", "flux_high", "voltage_high_1",
                                            "efficiency_optimistic"}
                          << u"oko 51 K"_qs;
    QTest::newRow("too hot") << QByteArrayList{"Bmax=2", "Us1=12", "Is1=1", "A=2.8", "B=6"}
                             << QByteArrayList{"steel=M800-50A"}
                             << QByteArrayList{"fits", "too_hot", "flux_high", "voltage_high_1",
                                               "efficiency_optimistic"}
                             << u"oko 73 K"_qs;
    QTest::newRow("the fourth secondary high")
        << QByteArrayList{"Up=230",  "Us1=12", "Is1=1.5", "Us2=24", "Is2=0.5", "Us3=6.3",
                          "Is3=3.0", "Us4=5",  "Is4=0.2", "A=3.2",  "B=3.2"}
        << QByteArrayList{} << QByteArrayList{"fits", "voltage_high_4"}
        << u"Sekundar 4 pod opterećenjem daje previše: 5.29 V umesto 5.00 V. Za 5.00 V "
           u"namotajte 24 navojka umesto 25."_qs;
    // Smin = √(48/0.8) = 7.75 cm²: evaluated all the same, with the turns the calculation gives
    // when its test passes.
    QTest::newRow("below the rule of thumb")
        << QByteArrayList{"Us1=24", "Is1=2", "A=2", "B=2"} << QByteArrayList{}
        << QByteArrayList{"below_rule_of_thumb", "does_not_fit", "voltage_low_1"}
        << u"Presek 4.00 cm² je manji od 7.75 cm² koliko traži pravilo Smin = √Pp; ispod je "
           u"provera stvarnog jezgra."_qs;
    QTest::newRow("nothing to say but fits")
        << QByteArrayList{"Us1=12", "Is1=2", "A=2.75", "B=2.5"} << QByteArrayList{}
        << QByteArrayList{"fits"} << u"zauzimaju 69 % njegove širine"_qs;
}

void TestDesignCheck::verdicts() {
    QFETCH(QByteArrayList, steps);
    QFETCH(QByteArrayList, assumptions);
    QFETCH(QByteArrayList, verdicts);
    QFETCH(QString, saying);

    const TCheck c = CheckDesign(Texts(Design(steps)), Assumptions(assumptions));
    QVERIFY(c.possible);
    QCOMPARE(Codes(c), verdicts);
    QStringList sentences;
    for (const TVerdict& v : c.verdicts) sentences << QString::fromStdString(v.text);
    if (!sentences.join(u'\n').contains(saying)) QFAIL(qPrintable(sentences.join(u'\n')));
    // Red for what stops the transformer, amber for what should be looked at.
    for (const TVerdict& v : c.verdicts) {
        const TSeverity expected =
            v.code == "fits" ? TSeverity::Good
            : v.code == "does_not_fit" || v.code == "too_hot" || v.code == "flux_high"
                ? TSeverity::Bad
                : TSeverity::Warning;
        QCOMPARE(v.severity, expected);
    }
}

void TestDesignCheck::suggestion_data() {
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QByteArray>("suggestion");

    // Computed by trying the candidates in order with the Python model on the calculation's
    // texts for each.
    QTest::newRow("24 V 2 A: a thicker stack of the same lamination")
        << QByteArrayList{"Us1=24", "Is1=2", "A=2.8", "B=2.8"} << QByteArray("EI-84 2.80 3.50");
    QTest::newRow("18 V 2.5 A: a smaller lamination with a thick stack")
        << QByteArrayList{"Us1=18", "Is1=2.5", "A=2.8", "B=2.8"} << QByteArray("EI-75 2.50 5.00");
    QTest::newRow("four secondaries")
        << QByteArrayList{"Up=230",  "Us1=12", "Is1=1.5", "Us2=24", "Is2=0.5", "Us3=6.3",
                          "Is3=3.0", "Us4=5",  "Is4=0.2", "A=2.80", "B=3.20"}
        << QByteArray("EI-84 2.80 4.20");
    QTest::newRow("none for a design that passes")
        << QByteArrayList{"Us1=12", "Is1=2", "A=2.75", "B=2.5"} << QByteArray();
}

void TestDesignCheck::suggestion() {
    QFETCH(QByteArrayList, steps);
    QFETCH(QByteArray, suggestion);

    const design::TDesignState state = Design(steps);
    const TDesignTexts texts = Texts(state);
    const TCheck c = CheckDesign(texts, {});
    QCOMPARE(SuggestionOf(c), suggestion);
    // The design is the user's: every text as it was.
    for (const design::QuantityInfo& info : design::kQuantities)
        QCOMPARE(design::TextIn(texts.inputs, texts.results, info.quantity),
                 state.Text(info.quantity));
    QCOMPARE(texts.results.CoreTooSmall, state.Results().CoreTooSmall);
    if (!c.suggestion) return;

    // Entered as the user would enter it, the suggested core passes and wants nothing more.
    const design::TDesignState built =
        Design(steps + QByteArrayList{"A=" + QByteArray::fromStdString(c.suggestion->A),
                                      "B=" + QByteArray::fromStdString(c.suggestion->B)});
    QVERIFY(built.Faults().empty());
    const TCheck passed = CheckDesign(Texts(built), {});
    QVERIFY(passed.possible);
    QCOMPARE(passed.fits, TFit::Yes);
    QVERIFY(passed.temperatureRiseK <= 50);
    QCOMPARE(passed.core.lamination, c.suggestion->lamination);
    QVERIFY(passed.core.standard);
    QVERIFY(!passed.suggestion);
}

void TestDesignCheck::suggestionInTheDesignsSeparator() {
    const design::TNumberFormat serbian{",", "."};
    const design::TDesignState state = Design({"Us1=24", "Is1=2", "A=2,8", "B=2,8"}, serbian);
    QCOMPARE(state.Inputs().A, "2,80");
    const TCheck c = CheckDesign(Texts(state), {});
    QCOMPARE(SuggestionOf(c), QByteArray("EI-84 2,80 3,50"));
    QCOMPARE(c.verdicts.front().text,
             "Namotaji ne staju u prozor: treba im 14,5 mm, a prozor je širok 14,0 mm. Uzmite "
             "deblji paket (veće B) ili veće jezgro (veće A).");
}

void TestDesignCheck::assumptionsFault_data() {
    QTest::addColumn<QByteArrayList>("assumptions");
    QTest::addColumn<QString>("fault");  // empty: usable

    QTest::newRow("the defaults") << QByteArrayList{} << QString();
    QTest::newRow("every grade and the range ends")
        << QByteArrayList{"steel=M270-35A",     "wireGrade=2",         "steelDensityKgPerDm3=8",
                          "stackingFactor=0.8", "buildFactor=1",       "bobbinWall=0",
                          "layerInsulation=1",  "windingInsulation=0", "windingTemperatureC=180"}
        << QString();
    QTest::newRow("unknown steel") << QByteArrayList{"steel=M400-65A"}
                                   << u"unknown steel grade 'M400-65A'; the grades are M270-35A "
                                      u"M330-50A M400-50A M530-50A M800-50A and unknown"_qs;
    QTest::newRow("steel named in lower case")
        << QByteArrayList{"steel=m400-50a"} << u"unknown steel grade 'm400-50a'"_qs;
    QTest::newRow("wire grade 3") << QByteArrayList{"wireGrade=3"}
                                  << u"the wire grade must be 1 or 2"_qs;
    QTest::newRow("wire grade 0") << QByteArrayList{"wireGrade=0"}
                                  << u"the wire grade must be 1 or 2"_qs;
    QTest::newRow("density") << QByteArrayList{"steelDensityKgPerDm3=7650"}
                             << u"the steel density (kg/dm³) must lie between 7 and 8"_qs;
    QTest::newRow("stacking above 1") << QByteArrayList{"stackingFactor=1.01"}
                                      << u"the stacking factor must lie between 0.8 and 1"_qs;
    QTest::newRow("build factor below 1")
        << QByteArrayList{"buildFactor=0.9"} << u"the build factor must lie between 1 and 2"_qs;
    QTest::newRow("negative wall")
        << QByteArrayList{"bobbinWall=-0.1"} << u"the bobbin wall (mm) must lie between 0 and 5"_qs;
    QTest::newRow("layer insulation") << QByteArrayList{"layerInsulation=2"}
                                      << u"the layer insulation (mm) must lie between 0 and 1"_qs;
    QTest::newRow("winding insulation")
        << QByteArrayList{"windingInsulation=3.5"}
        << u"the winding insulation (mm) must lie between 0 and 3"_qs;
    QTest::newRow("temperature") << QByteArrayList{"windingTemperatureC=200"}
                                 << u"the winding temperature (°C) must lie between 20 and 180"_qs;
    QTest::newRow("resistivity") << QByteArrayList{"copperResistivity20=0.028"}
                                 << u"the copper resistivity at 20 °C"_qs;
    QTest::newRow("temperature coefficient")
        << QByteArrayList{"copperTemperatureCoefficient=0"}
        << u"the copper temperature coefficient (1/K) must lie between 0.003 and 0.005"_qs;
    QTest::newRow("not a number") << QByteArrayList{"stackingFactor=nan"}
                                  << u"the stacking factor must lie between"_qs;
}

void TestDesignCheck::assumptionsFault() {
    QFETCH(QByteArrayList, assumptions);
    QFETCH(QString, fault);

    const std::optional<std::string> actual = AssumptionsFault(Assumptions(assumptions));
    if (fault.isEmpty()) {
        QVERIFY2(!actual, actual ? actual->c_str() : "");
        return;
    }
    QVERIFY(actual);
    QVERIFY2(QString::fromStdString(*actual).startsWith(fault), actual->c_str());
}

QTEST_APPLESS_MAIN(TestDesignCheck)
#include "tst_check.moc"
