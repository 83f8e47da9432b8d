// The design check on designs made by the calculation: worked cases, the reasons, the verdicts,
// the turns to wind, the magnetising current, the suggestion and the assumptions' ranges.
//
// The worked cases and their figures are read from data/worked-cases.json, which check_model.py
// beside this file writes (--write): the model written out a second time from its definition in
// docs/check-model.md, in Python, fed with the texts trafo-calc shows for each design, finding the
// turns to wind and the magnetising current by other routes than the program (see its opening
// comment); to 12 significant digits. The cases are listed in check_model.py only. The first case
// by hand, to show the path (texts Pp 60.00, BrNP 1265.0, BrNS1 151.8, A = B = 2.80, so t = b = 28
// mm, window 14 x 42 mm, winding length L = 42 - 2·1 = 40 mm; the default concentric bobbin leaves
// each winding l = 40 - 5 = 35 mm between margins of 2.5 mm; both wires 0.25 mm or more, so
// layered):
//   P:  N = 1265, I = 60/220 = 0.2727 A, d_min = sqrt(4·0.2727/(π·2.5)) = 0.3727 -> 0.400 mm wire,
//       overall 0.439; T = floor(35/0.439) = 79, m = ceil(1265/79) = 17,
//       build = 17·0.439 + 16·0.05 = 8.263, r = 4.1315, MLT = 2·(30 + 30) + 2π·4.1315 = 145.96 mm,
//       R at 75 °C = (1/58)·(1 + 0.00393·55)·L/(π d²/4) = 30.809 Ω; over it the barrier,
//       3 × 0.05 = 0.15 mm;
//   S1: d_min = sqrt(4·2/(π·2.5)) = 1.0093 -> 1.120 mm, overall 1.184; T = 29; with 151 turns
//       m = 6, build = 6·1.184 + 5·0.05 = 7.354, r = 8.263 + 0.15 + 3.677 = 12.09, MLT = 195.96 mm,
//       R per turn 0.0041707 Ω. Volts per turn under load: (220 - 0.2727·30.809)/1265 -
//       2·0.0041707 = 0.158930, so 24/0.158930 = 151.01: 151 turns give 23.998 V, 152 (still 6
//       layers) 24.157 V, so 151 turns to wind, V0 = 220·151/1265 = 26.261 V; the calculation's 152
//       turns would give 24.157 V;
//   total build = 1 + 8.263 + 0.15 + 7.354 + 0.30 = 17.067 mm, fill = 17.067/14 = 1.219: "no";
//   net area 2.8·2.8·0.95 = 7.448 cm², flux = 220·10⁴/(4.44·50·1265·7.448) = 1.0518 T;
//   mass = 6·28²·28·0.95·7.65·10⁻⁶ = 0.9572 kg, core loss = 4.00·(1.0518/1.5)²·0.9572·1.2 =
//   2.259 W; surface 2·(8.4·7 + 8.4·6.213 + 7·6.213) = 308.97 cm², ΔT = 450·(7.070/308.97)^0.826
//   = 19.87 K.

#include <QByteArrayList>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <cmath>

#include "check/DesignCheck.h"
#include "check/Loads.h"
#include "check/Losses.h"
#include "check/Magnetising.h"
#include "check/Rating.h"
#include "check/Sound.h"
#include "check/WindowFit.h"
#include "check/safety/Isolation.h"
#include "check/thermal/HeatBalance.h"
#include "check/thermal/HeatingTest.h"
#include "design/DesignState.h"
#include "tests/support/DesignSteps.h"
#include "tests/support/ModelData.h"
#include "tests/support/WorkedDesigns.h"

using namespace check;
using design::Quantity;
using modeldata::Texts;
using steps::Design;

namespace {

// The defaults with each MEMBER=VALUE set: a row of the table of assumptions by its member (a
// number as it stands, nan included, and the wire grade as any whole number, for
// AssumptionsFault to judge; another word as the companion reads it), or one of the rewind's
// inputs.
TAssumptions Assumptions(const QByteArrayList& settings) {
    TAssumptions a;
    for (const QByteArray& setting : settings) {
        const std::string name = setting.left(setting.indexOf('=')).toStdString();
        const std::string value = setting.mid(setting.indexOf('=') + 1).toStdString();
        if (name == "testWinding") {  // turns:volts
            const QByteArrayList parts = QByteArray::fromStdString(value).split(':');
            a.rewind.testWinding = TTestWinding{parts[0].toDouble(), parts[1].toDouble()};
        } else if (name == "keepPrimary") {
            a.rewind.keptPrimary = TKeptPrimary{std::stod(value), std::nullopt};
        } else if (name == "primaryResistance") {
            a.rewind.keptPrimary->resistanceOhm = std::stod(value);
        } else if (name == "wireGrade") {
            a.wireGrade = std::stoi(value);
        } else if (const TAssumptionRow* row = AssumptionNamed(name)) {
            if (row->kind == TAssumptionKind::Number) {
                bool ok = false;
                a.*row->number = QByteArray::fromStdString(value).toDouble(&ok);
                if (!ok) qFatal("not a number in %s", setting.constData());
            } else if (SetAssumption(*row, a, value, design::TNumberFormat{})) {
                qFatal("not a value of %s in %s", name.c_str(), setting.constData());
            }
        } else {
            qFatal("unknown assumption %s", name.c_str());
        }
    }
    return a;
}

// The figure `field` of secondary `w` shorted: the leakage to the primary that its short
// circuit is of, referred to the primary, and the figures of its TShortCircuitCheck.
double ShortCircuitFigure(const TCheck& c, const TWindingCheck& w, const QByteArray& field) {
    const TWindingCheck& primary = c.windings.front();
    if (field == "leakageH")
        return PairLeakageH(primary, w, c.core, static_cast<double>(primary.turnsToWind));
    const std::size_t index = static_cast<std::size_t>(&w - &c.windings.front()) - 1;
    const TShortCircuitCheck& sc = c.safety.shortCircuits.at(index);
    if (field == "voltagePct") return sc.voltagePct;
    if (field == "primaryA") return sc.primaryA;
    if (field == "secondaryA") return sc.secondaryA;
    if (field == "secondaryFuseA" && sc.secondaryFuseA) return *sc.secondaryFuseA;
    if (field == "secondaryFuseS" && sc.secondaryFuseS) return *sc.secondaryFuseS;
    qFatal("unknown or unset short-circuit figure %s of %s", field.constData(), w.label.c_str());
}

// The figure `name` ("S1.loadV", "core.massKg", "fill", "S1.shortCircuit.primaryA") of a
// possible check, as text for the three named ones and as a number otherwise.
std::variant<QByteArray, double> Figure(const TCheck& c, const QByteArray& name) {
    if (name == "lamination") return QByteArray::fromStdString(c.core.lamination);
    if (name == "standard") return QByteArray(c.core.standard ? "true" : "false");
    if (name == "fits") return QByteArray::fromStdString(std::string(FitCode(c.fits)));
    if (name == "core.gradeHasCurve") return QByteArray(c.core.gradeHasCurve ? "true" : "false");
    const qsizetype dot = name.indexOf('.');
    if (dot < 0) {
        const std::pair<const char*, double> totals[] = {
            {"build", c.build},
            {"fill", c.fill},
            {"copperLossW", c.copperLossW},
            {"coreLossW", c.coreLossW},
            {"outputW", *c.outputW},
            {"efficiency", *c.efficiency},
            {"surfaceCm2", c.surfaceCm2},
            {"temperatureRiseK", c.temperatureRiseK},
            {"windingTemperatureC", c.windingTemperatureC},
        };
        for (const auto& [n, v] : totals)
            if (name == n) return v;
        qFatal("unknown figure %s", name.constData());
    }
    const QByteArray owner = name.left(dot), field = name.mid(dot + 1);
    if (owner == "safety") {
        const TSafetyCheck& s = c.safety;
        const std::pair<const char*, std::optional<double>> safety[] = {
            {"heatingTestFluxT", s.heatingTestFluxT},
            {"heatingTestPrimaryA", s.heatingTestPrimaryA},
            {"heatingTestMagnetisingA", s.heatingTestMagnetisingA},
            {"heatingTestLossW", s.heatingTestLossW},
            {"heatingTestRiseK", s.heatingTestRiseK},
            {"windingC", s.windingC},
            {"limitC", s.limitC},
            {"primaryFuseA", s.primaryFuseA},
            {"shortCircuitVoltagePct", s.shortCircuitVoltagePct},
            {"shortCircuitPrimaryA", s.shortCircuitPrimaryA},
        };
        for (const auto& [n, v] : safety) {
            if (field != n) continue;
            if (!v) qFatal("no safety figure %s", n);
            return *v;
        }
        qFatal("unknown safety figure %s", name.constData());
    }
    if (owner == "core") {
        const TCoreCheck& k = c.core;
        const std::pair<const char*, std::optional<double>> core[] = {
            {"tongue", k.tongue},
            {"stack", k.stack},
            {"windowWidth", k.windowWidth},
            {"windowHeight", k.windowHeight},
            {"windingLength", k.windingLength},
            {"massKg", k.massKg},
            {"netAreaCm2", k.netAreaCm2},
            {"ironPathMm", k.ironPathMm},
            {"fluxT", k.fluxT},
            {"fluxMainsPlus10T", k.fluxMainsPlus10T},
            {"lossW", k.lossW},
            {"coreLossCurrentA", k.coreLossCurrentA},
            {"magnetisingA", k.magnetisingA},
            {"noLoadA", k.noLoadA},
            {"noLoadRatio", k.noLoadRatio},
        };
        for (const auto& [n, v] : core) {
            if (field != n) continue;
            if (!v) qFatal("the core has no %s", n);
            return *v;
        }
        qFatal("unknown core figure %s", name.constData());
    }
    for (std::size_t k = 0; k < c.windings.size(); ++k) {
        const TWindingCheck& w = c.windings[k];
        if (owner != QByteArray::fromStdString(w.label)) continue;
        if (field == "style") return QByteArray::fromStdString(std::string(StyleCode(w.style)));
        if (field.startsWith("shortCircuit.")) return ShortCircuitFigure(c, w, field.mid(13));
        const TWindingCheck& primary = c.windings.front();
        // To the primary referred to the secondary; to the secondary inside it referred to the
        // primary.
        const std::optional<double> leakage =
            k == 0 ? std::nullopt : std::optional(LeakageH(primary, w, c.core));
        const std::optional<double> pairLeakage =
            k < 2 ? std::nullopt
                  : std::optional(PairLeakageH(c.windings[k - 1], w, c.core,
                                               static_cast<double>(primary.turnsToWind)));
        const std::pair<const char*, std::optional<double>> winding[] = {
            {"turns", static_cast<double>(w.turns)},
            {"turnsToWind", static_cast<double>(w.turnsToWind)},
            {"current", w.current},
            {"wireMin", w.wireMin},
            {"wire", w.wire},
            {"overall", w.overall},
            {"axialStart", w.axialStart},
            {"windingLength", w.windingLength},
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
            {"calculationLoadV", w.calculationLoadV},
            {"leakageH", leakage},
            {"pairLeakageH", pairLeakage},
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

// The cases under `key` of the file check_model.py writes (CHECK_CASES); none stops the test.
QList<QJsonObject> ModelCases(const char* key) {
    QList<QJsonObject> cases;
    for (const QJsonValue& c :
         modeldata::Read(CHECK_CASES).value(QLatin1StringView(key)).toArray()) {
        if (!c.isObject()) qFatal("%s: a case of %s that is not an object", CHECK_CASES, key);
        cases << c.toObject();
    }
    if (cases.isEmpty()) qFatal("%s has no %s", CHECK_CASES, key);
    return cases;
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
    void figuresThatCanBe_data();
    void figuresThatCanBe();
    void turnsToWind_data();
    void turnsToWind();
    void turnsToWindInANarrowBand_data();
    void turnsToWindInANarrowBand();
    void magnetisingCurrent_data();
    void magnetisingCurrent();
    void suggestion_data();
    void suggestion();
    void suggestionInTheDesignsSeparator();
    void assumptionsFault_data();
    void assumptionsFault();
    void reinforcedCreepage_data();
    void reinforcedCreepage();
    void insulationJudged_data();
    void insulationJudged();
    void bobbinFault();
    void assumptionTable();
    void windingTemperatureByHand_data();
    void windingTemperatureByHand();
    void heatingTest_data();
    void heatingTest();
    void runawayStopsAtTheLimitAndMargin();
};

void TestDesignCheck::workedCases_data() {
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QByteArrayList>("assumptions");  // the defaults unless named here
    QTest::addColumn<QJsonObject>("figures");         // name: a text, or a number to 12 digits
    QTest::addColumn<QByteArrayList>("verdicts");

    for (const QJsonObject& c : ModelCases("workedCases")) {
        const QJsonObject figures = c.value(u"figures").toObject();
        if (figures.isEmpty()) qFatal("a worked case without figures");
        QTest::newRow(qPrintable(c.value(u"name").toString()))
            << Texts(c, "steps") << Texts(c, "assumptions") << figures << Texts(c, "verdicts");
    }
}

void TestDesignCheck::workedCases() {
    QFETCH(QByteArrayList, steps);
    QFETCH(QByteArrayList, assumptions);
    QFETCH(QJsonObject, figures);
    QFETCH(QByteArrayList, verdicts);

    const design::TDesignState state = Design(steps);
    QVERIFY(state.Faults().empty());
    const TCheck c = CheckDesign(check::TextsOf(state), Assumptions(assumptions));
    QVERIFY(c.possible);
    QVERIFY(!c.reason);
    for (auto figure = figures.begin(); figure != figures.end(); ++figure) {
        const QByteArray name = figure.key().toUtf8();
        const std::variant<QByteArray, double> actual = Figure(c, name);
        if (const QByteArray* text = std::get_if<QByteArray>(&actual)) {
            QVERIFY2(figure->isString(), name.constData());
            QCOMPARE(*text, figure->toString().toUtf8());
            continue;
        }
        QVERIFY2(figure->isDouble(), name.constData());
        const double value = std::get<double>(actual), wanted = figure->toDouble();
        // The figures are given to 12 significant digits.
        if (std::fabs(value - wanted) > 1e-11 * std::max(1.0, std::fabs(wanted)))
            QFAIL(qPrintable(QStringLiteral("%1: %2, expected %3")
                                 .arg(figure.key())
                                 .arg(value, 0, 'g', 17)
                                 .arg(wanted, 0, 'g', 12)));
    }
    QCOMPARE(Codes(c), verdicts);
    for (const TVerdict& v : c.verdicts) QVERIFY(!v.text.empty());
    // Without a curve nothing of the no-load current is guessed.
    if (!c.core.gradeHasCurve)
        QVERIFY(!c.core.magnetisingA && !c.core.noLoadA && !c.core.noLoadRatio);
}

void TestDesignCheck::reasons_data() {
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<QByteArray>("suggestion");  // lamination, A, B; empty for none

    // A calculation fault leaves older texts (Up = 0 and Freq = 0 each divide by zero).
    QTest::newRow("no core") << QByteArrayList{"Us1=24", "Is1=2"} << QByteArray("no_core")
                             << QByteArray("EI-84 2.80 4.20");
    QTest::newRow("no primary voltage")
        << QByteArrayList{"Us1=24", "Is1=2", "A=2.8", "B=2.8", "Up=0"}
        << QByteArray("no_primary_voltage") << QByteArray();
    QTest::newRow("no frequency, the turns left from 50 Hz")
        << QByteArrayList{"Us1=24", "Is1=2", "A=2.8", "B=2.8", "Freq=0"}
        << QByteArray("no_frequency") << QByteArray();
    // 0.05 · 0.05 is 0.00 at the two decimals Susv is written with.
    QTest::newRow("core without area")
        << QByteArrayList{"Us1=24", "Is1=2", "A=0.05", "B=0.05"} << QByteArray("core_too_small")
        << QByteArray("EI-84 2.80 4.20");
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

    const TCheck c = CheckDesign(check::TextsOf(Design(steps)), {});
    QVERIFY(!c.possible);
    QVERIFY(c.reason);
    QCOMPARE(QByteArray(ReasonCode(*c.reason).data(), ReasonCode(*c.reason).size()), reason);
    QVERIFY(!ReasonText(c).empty());
    QVERIFY(c.windings.empty());
    QVERIFY(c.verdicts.empty());
    QCOMPARE(SuggestionOf(c), suggestion);
}

void TestDesignCheck::verdicts_data() {
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QByteArrayList>("assumptions");
    QTest::addColumn<QByteArrayList>("verdicts");
    QTest::addColumn<QString>("saying");  // a part of one verdict's sentence

    // Small cores run at low efficiency (0.48 against Koef 0.80).
    QTest::newRow("fits, efficiency optimistic")
        << QByteArrayList{"Us1=3", "Is1=0.1", "A=1.4", "B=1.4"} << QByteArrayList{}
        << QByteArrayList{"fits", "efficiency_optimistic", "primary_fuse_slow_1"}
        << u"Uneti Koef.korisnog dejstva je preoptimističan: po proveri je 0.49, a uneto je 0.80. "
           u"Unesite manji Koef.korisnog dejstva"_qs;
    // The secondary's own drop wants more turns than the calculation's allowance of 10 %.
    QTest::newRow("tight, the calculation's turns low")
        << QByteArrayList{"Us1=3", "Is1=0.6", "A=1.4", "B=1.8"} << QByteArrayList{}
        << QByteArrayList{"tight", "voltage_low_1", "efficiency_optimistic", "primary_fuse_slow_1"}
        << u"Sekundar 1 bi sa 59 zavojaka iz proračuna pod opterećenjem davao premalo: 2.83 V "
           u"umesto 3.00 V. Za 3.00 V namotajte 63 zavojka (za namotavanje)."_qs;
    QTest::newRow("does not fit") << QByteArrayList{"Us1=24", "Is1=2", "A=2.8", "B=2.8"}
                                  << QByteArrayList{} << QByteArrayList{"does_not_fit"}
                                  << u"treba im 17.1 mm, a prozor je širok 14.0 mm"_qs;
    // 1.1·B on the net area = 2.08 T.
    QTest::newRow("flux high, the calculation's turns high")
        << QByteArrayList{"Bmax=1.8", "Us1=3", "Is1=0.1", "A=1.4", "B=1.4"} << QByteArrayList{}
        << QByteArrayList{"fits", "flux_high", "voltage_high_1", "efficiency_optimistic",
                          "primary_fuse_slow_1"}
        << u"Sekundar 1 bi sa 43 zavojka iz proračuna pod opterećenjem davao previše: 3.19 V "
           u"umesto 3.00 V. Za 3.00 V namotajte 40 zavojaka (za namotavanje)."_qs;
    // The heat's advice follows the larger loss: iron at 2.2 T on M800-50A, copper at 3.5 A/mm².
    // 106 °C at 1.06 × Up in 40 °C air, 116 °C in 50 °C air: within 10 K of class B's 120 °C.
    QTest::newRow("warm from the iron")
        << QByteArrayList{"Bmax=2", "Gp=3.5", "Gs=3.5", "Us1=12", "Is1=1", "A=1.4", "B=6"}
        << QByteArrayList{"steel=M800-50A", "ambientC=50"}
        << QByteArrayList{"fits", "warm", "flux_high", "efficiency_optimistic"}
        << u"namotaji dostižu oko 116 °C (okolina 50 °C, porast 66 K), manje od 10 K ispod "
           u"granice: klasa izolacije B dozvoljava 120 °C. Veći deo gubitaka je u gvožđu (9.69 W, "
           u"u bakru 0.97 W): smanjite Bmax ili uzmite lim manjih gubitaka (na primer M530-50A)."_qs;
    // At 100 Hz the loss is carried from the grade's 50 Hz figure.
    QTest::newRow("too hot from the iron, already the best grade")
        << QByteArrayList{"Freq=100", "Bmax=2", "Us1=12", "Is1=1", "A=2.8", "B=7"}
        << QByteArrayList{"steel=M270-35A"}
        << QByteArrayList{"fits",      "too_hot",        "core_loss_extrapolated",
                          "flux_high", "voltage_high_1", "efficiency_optimistic"}
        << u"namotaji dostižu oko 124 °C (okolina 40 °C, porast 84 K), a klasa izolacije B "
           u"dozvoljava 120 °C. Veći deo gubitaka je u gvožđu (37.85 W, u bakru 0.16 W): smanjite "
           u"Bmax."_qs;
    // Datasheets give the grades' loss at 50 and 60 Hz; beyond, the eddy part outruns f^1.3.
    QTest::newRow("60 Hz: the loss as datasheets give it")
        << QByteArrayList{"Freq=60", "Us1=12", "Is1=1", "A=2", "B=2.5"} << QByteArrayList{}
        << QByteArrayList{"tight"} << u"Namotaji jedva staju u prozor"_qs;
    QTest::newRow("61 Hz: the loss extrapolated")
        << QByteArrayList{"Freq=61", "Us1=12", "Is1=1", "A=2", "B=2.5"} << QByteArrayList{}
        << QByteArrayList{"tight", "core_loss_extrapolated"}
        << u"Gubici u gvožđu na 61 Hz su procena"_qs;
    QTest::newRow("400 Hz: the loss extrapolated")
        << QByteArrayList{"Freq=400", "Us1=12", "Is1=1", "A=2", "B=2"} << QByteArrayList{}
        << QByteArrayList{"fits", "too_hot", "core_loss_extrapolated", "voltage_high_1",
                          "efficiency_optimistic"}
        << u"pa stvarni gubici mogu biti veći od 12.21 W"_qs;
    QTest::newRow("too hot from the copper")
        << QByteArrayList{"Gp=3.5", "Gs=3.5", "Us1=12", "Is1=5", "A=2", "B=2"} << QByteArrayList{}
        << QByteArrayList{"below_rule_of_thumb",
                          "does_not_fit",
                          "too_hot",
                          "voltage_low_1",
                          "efficiency_optimistic",
                          "no_load_voltage_ratio_high_1",
                          "primary_fuse_slow_1"}
        << u"Veći deo gubitaka je u bakru"_qs;
    // 0.91 V a turn on 6 x 7 cm²: one turn is all 0.5 V can have.
    QTest::newRow("one turn too coarse")
        << QByteArrayList{"Us1=0.5", "Is1=1", "A=6", "B=7"} << QByteArrayList{}
        << QByteArrayList{"fits", "warm", "voltage_coarse_1", "efficiency_optimistic"}
        << u"Sekundar 1 ni sa 1 zavojkom za namotavanje ne daje 0.50 V: pod opterećenjem daje "
           u"0.91 V, jer jedan zavojak nosi 0.91 V."_qs;
    // 36 W through 0.36 cm²: every turn drops more than it gives, so there is no output and no
    // efficiency to weigh against Koef.
    QTest::newRow("no turns reach the voltage")
        << QByteArrayList{"Us1=12", "Is1=3", "A=0.6", "B=0.6"} << QByteArrayList{}
        << QByteArrayList{"below_rule_of_thumb", "does_not_fit", "too_hot", "voltage_unreachable_1",
                          "primary_fuse_slow_1"}
        << u"Sekundar 1 ni sa koliko god zavojaka ne daje 12.00 V pod opterećenjem"_qs;
    // check_model.py, trying every N: the highest S1 reaches at 75 °C is 6.294 V, at 871 turns.
    QTest::newRow("just beyond reach")
        << QByteArrayList{"Bmax=1", "Up=230", "Us1=6.3", "Is1=0.8", "A=0.82", "B=1.57"}
        << QByteArrayList{"windingStyle=layered", "windingTemperatureC=75"}
        << QByteArrayList{"below_rule_of_thumb",          "does_not_fit",
                          "voltage_unreachable_1",        "efficiency_optimistic",
                          "no_load_voltage_ratio_high_1", "primary_fuse_slow_1"}
        << u"Sekundar 1 ni sa koliko god zavojaka ne daje 6.30 V pod opterećenjem"_qs;
    QTest::newRow("the fourth secondary high")
        << QByteArrayList{"Up=230",  "Us1=12", "Is1=1.5", "Us2=24", "Is2=0.5", "Us3=6.3",
                          "Is3=3.0", "Us4=5",  "Is4=0.2", "A=3.2",  "B=3.2"}
        << QByteArrayList{} << QByteArrayList{"fits", "voltage_high_4", "primary_fuse_slow_4"}
        << u"Sekundar 4 bi sa 25 zavojaka iz proračuna pod opterećenjem davao previše: 5.31 V "
           u"umesto 5.00 V. Za 5.00 V namotajte 24 zavojka (za namotavanje)."_qs;
    // Smin = √(48/0.8) = 7.75 cm²: evaluated all the same, with the turns the calculation gives
    // when its test passes.
    QTest::newRow("below the rule of thumb")
        << QByteArrayList{"Us1=24", "Is1=2", "A=2", "B=2"} << QByteArrayList{}
        << QByteArrayList{"below_rule_of_thumb", "does_not_fit", "voltage_low_1",
                          "no_load_voltage_ratio_high_1", "primary_fuse_slow_1"}
        << u"Presek 4.00 cm² je manji od 7.75 cm² koliko traži pravilo Smin = √Pp; ispod je "
           u"provera stvarnog jezgra."_qs;
    // The primary's T 50 mA is the series' least; a short draws 0.094 A from the mains, and the
    // secondary's 1.97 A opens its own T 315 mA at the 4 In gate.
    QTest::newRow("2.8 VA: a short the primary fuse need not clear")
        << QByteArrayList{"Bmax=1.3", "Up=230", "Us1=9", "Is1=0.31", "A=1.00", "B=2.30"}
        << QByteArrayList{}
        << QByteArrayList{"does_not_fit", "voltage_low_1", "efficiency_optimistic",
                          "primary_fuse_slow_1"}
        << u"Kratak spoj sekundara 1: primar vuče 1.88 × osigurača T 50 mA, a spori sigurno "
           u"pregoreva tek od 2.1 ×. U sekundar stavite T 315 mA (pregoreva za najviše 3 s)."_qs;
    // Shorted, S2 draws 0.95 × the primary's T 2.5 A; its 8 A is beyond the series' 6.3 A.
    QTest::newRow("a short no fuse of the series clears")
        << QByteArrayList{"Up=230", "Us1=48", "Is1=6", "Us2=2", "Is2=8", "A=4", "B=5"}
        << QByteArrayList{} << QByteArrayList{"does_not_fit", "not_selv_1", "primary_fuse_slow_2"}
        << u"Za 8.00 A sekundara nema sporog osigurača do 6.3 A: ugradite termički osigurač."_qs;
    QTest::newRow("nothing to say but fits")
        << QByteArrayList{"Us1=12", "Is1=2", "A=2.75", "B=2.5"} << QByteArrayList{}
        << QByteArrayList{"fits"} << u"zauzimaju 83 % njegove širine"_qs;
}

void TestDesignCheck::verdicts() {
    QFETCH(QByteArrayList, steps);
    QFETCH(QByteArrayList, assumptions);
    QFETCH(QByteArrayList, verdicts);
    QFETCH(QString, saying);

    const TCheck c = CheckDesign(check::TextsOf(Design(steps)), Assumptions(assumptions));
    QVERIFY(c.possible);
    QCOMPARE(Codes(c), verdicts);
    QStringList sentences;
    for (const TVerdict& v : c.verdicts) sentences << QString::fromStdString(v.text);
    if (!sentences.join(u'\n').contains(saying)) QFAIL(qPrintable(sentences.join(u'\n')));
    // Red for what stops the transformer, amber for what should be looked at.
    for (const TVerdict& v : c.verdicts) {
        const TSeverity expected = v.code == "fits" ? TSeverity::Good
                                   : v.code == "does_not_fit" || v.code == "too_hot" ||
                                           v.code == "flux_high" ||
                                           v.code.starts_with("voltage_unreachable_")
                                       ? TSeverity::Bad
                                       : TSeverity::Warning;
        QCOMPARE(v.severity, expected);
    }
}

// Inputs where features meet: an unknown steel in the heat advice, the suggestion, the rating and
// the rewind; a winding that cannot carry its current; a fault of the calculation.
void TestDesignCheck::figuresThatCanBe_data() {
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QByteArrayList>("assumptions");
    QTest::addColumn<QByteArray>("reason");  // empty: possible
    QTest::addColumn<QString>("saying");     // in the reason, a verdict or the no-suggestion text
    QTest::addColumn<bool>("unset");  // every secondary's load voltage, the output, the efficiency

    const QByteArrayList unknown{"steel=unknown"};
    // No standard core is sound with it: the search went through every candidate's heat advice.
    QTest::newRow("unknown steel, no core for the suggestion")
        << QByteArrayList{"Bmax=1.4", "Us1=12", "Is1=2.0"} << unknown << QByteArray("no_core")
        << u"Smanjite Bmax, pa će se predlog ponovo tražiti."_qs << false;
    QTest::newRow("unknown steel, rated")
        << QByteArrayList{"Us1=12", "Is1=1", "A=2.5", "B=2.5"} << unknown << QByteArray()
        << u"Lim je nepoznat"_qs << false;
    QTest::newRow("unknown steel, hot from the iron")
        << QByteArrayList{"Bmax=2", "Freq=400", "Us1=24", "Is1=0.2", "A=2.5", "B=3"} << unknown
        << QByteArray()
        << u"ili uzmite lim poznatih malih gubitaka (na primer M270-35A): ovaj lim je nepoznat"_qs
        << false;
    QTest::newRow("unknown steel, primary kept, hot from the iron")
        << QByteArrayList{"Us1=12", "Is1=1", "A=2", "B=2"}
        << QByteArrayList{"steel=unknown", "testWinding=10:5", "keepPrimary=2"} << QByteArray()
        << u"Veći deo gubitaka je u gvožđu"_qs << false;
    // The primary's drop alone exceeds Up: every secondary would give a negative voltage.
    QTest::newRow("no winding carries its current")
        << QByteArrayList{"Koef=0.54", "Us1=455", "Is1=0.5", "Us2=10", "Is2=17.7", "Us3=49.4",
                          "Is3=4.8",   "Us4=9.8", "Is4=1.7", "A=0.75", "B=6.29"}
        << QByteArrayList{} << QByteArray() << u"Sekundar 4 ni sa koliko god zavojaka"_qs << true;
    QTest::newRow("the secondary cannot carry its current")
        << QByteArrayList{"Up=230", "Us1=12", "Is1=3.0", "A=1.00", "B=1.00"} << QByteArrayList{}
        << QByteArray() << u"Sekundar 1 ni sa koliko god zavojaka"_qs << true;
    // A negative current makes the calculation fault (its results are an earlier run's), below
    // the rule of thumb and above it alike.
    const QString fault = u"prekida greškom „Invalid floating point operation.“"_qs;
    QTest::newRow("calculation fault, core below the rule")
        << QByteArrayList{"Us1=12", "Is1=2.0", "Is2=-1.0", "A=2.00", "B=2.50"} << QByteArrayList{}
        << QByteArray("calculation_fault") << fault << false;
    QTest::newRow("calculation fault, core above the rule")
        << QByteArrayList{"Us1=12", "Is1=2.0", "Is2=-1.0", "A=5.00", "B=5.00"} << QByteArrayList{}
        << QByteArray("calculation_fault") << fault << false;
}

void TestDesignCheck::figuresThatCanBe() {
    QFETCH(QByteArrayList, steps);
    QFETCH(QByteArrayList, assumptions);
    QFETCH(QByteArray, reason);
    QFETCH(QString, saying);
    QFETCH(bool, unset);

    const check::TDesignTexts texts = check::TextsOf(Design(steps));
    const TAssumptions a = Assumptions(assumptions);
    const TCheck c = CheckDesign(texts, a);
    QString said = QString::fromStdString(c.noSuggestion);
    if (reason.isEmpty()) {
        QVERIFY(c.possible);
    } else {
        QVERIFY(!c.possible && c.reason);
        QCOMPARE(QByteArray::fromStdString(std::string(ReasonCode(*c.reason))), reason);
        said += QString::fromStdString(ReasonText(c));
    }
    for (const TVerdict& v : c.verdicts) said += u'\n' + QString::fromStdString(v.text);
    if (!said.contains(saying)) QFAIL(qPrintable(said));
    for (const TWindingCheck& w : c.windings) {
        if (w.secondary == 0) continue;
        QCOMPARE(!w.loadV, unset);
        QCOMPARE(!w.regulation, unset);
        if (w.loadV) QVERIFY(*w.loadV > 0);
        // The dash stands beside a red verdict that names this secondary.
        if (unset)
            QVERIFY(std::any_of(c.verdicts.begin(), c.verdicts.end(), [&](const TVerdict& v) {
                return v.severity == TSeverity::Bad &&
                       v.code == "voltage_unreachable_" + std::to_string(w.secondary);
            }));
    }
    if (c.possible) {
        QCOMPARE(!c.outputW, unset);
        QCOMPARE(!c.efficiency, unset);
        QVERIFY(!unset || !Codes(c).contains("efficiency_optimistic"));
    }
    // The rating goes through the same evaluation and advice.
    if (const std::optional<check::TRating> rating = check::RateCore(texts, a))
        QVERIFY(check::Sound(rating->check, a));
}

void TestDesignCheck::turnsToWind_data() {
    QTest::addColumn<QByteArrayList>("steps");
    for (const worked::TDesign& design : worked::Designs()) {
        QByteArrayList steps;
        for (const worked::TText& entry : design.entries)
            steps << QByteArray(design::Info(entry.quantity).name.data()) + '=' +
                         QByteArray(entry.text.data(), qsizetype(entry.text.size()));
        QTest::newRow(design.name.data()) << steps;
    }
    QTest::newRow("a turn worth a tenth of a volt")
        << QByteArrayList{"Us1=3", "Is1=0.6", "A=1.4", "B=1.4"};
    QTest::newRow("2.8 VA on EI-30, random primary")
        << QByteArrayList{"Bmax=1.3", "Up=230", "Us1=9", "Is1=0.31", "A=1.00", "B=2.30"};
    QTest::newRow("below the rule of thumb, four secondaries")
        << QByteArrayList{"Up=230",  "Us1=12", "Is1=1.5", "Us2=24", "Is2=0.5", "Us3=6.3",
                          "Is3=3.0", "Us4=5",  "Is4=0.2", "A=2",    "B=2"};
}

// With its turns to wind every secondary's load voltage is within half a turn's worth of Us, and
// the figures of the windings are of those turns.
void TestDesignCheck::turnsToWind() {
    QFETCH(QByteArrayList, steps);
    const TCheck c = CheckDesign(check::TextsOf(Design(steps)), {});
    QVERIFY(c.possible);
    QCOMPARE(c.windings.front().turnsToWind, c.windings.front().turns);
    for (const TWindingCheck& w : c.windings) {
        QCOMPARE(w.layers, (w.turnsToWind + w.turnsPerLayer - 1) / w.turnsPerLayer);
        QVERIFY(std::fabs(w.lengthM - double(w.turnsToWind) * w.meanTurn / 1000) < 1e-9);
        if (w.secondary == 0) continue;
        const double perTurn = *w.loadV / double(w.turnsToWind);
        if (!(std::fabs(*w.loadV - *w.wantedV) <= perTurn / 2 * (1 + 1e-9)))
            QFAIL(qPrintable(QStringLiteral("%1: %2 V with %3 turns for %4 V")
                                 .arg(QString::fromStdString(w.label))
                                 .arg(*w.loadV)
                                 .arg(w.turnsToWind)
                                 .arg(*w.wantedV)));
        QCOMPARE(*w.calculationLoadV, perTurn * double(w.turns));
    }
}

void TestDesignCheck::turnsToWindInANarrowBand_data() {
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QByteArrayList>("assumptions");
    QTest::addColumn<long>("turns");  // 0: no number of turns reaches Us
    QTest::addColumn<double>("loadV");

    // check_model.py's scan over whole turns from one up.
    for (const QJsonObject& c : ModelCases("narrowBands"))
        QTest::newRow(qPrintable(c.value(u"name").toString()))
            << Texts(c, "steps") << Texts(c, "assumptions")
            << static_cast<long>(c.value(u"turns").toInteger(-1)) << c.value(u"loadV").toDouble(-1);
}

void TestDesignCheck::turnsToWindInANarrowBand() {
    QFETCH(QByteArrayList, steps);
    QFETCH(QByteArrayList, assumptions);
    QFETCH(long, turns);
    QFETCH(double, loadV);

    const TCheck c = CheckDesign(check::TextsOf(Design(steps)), Assumptions(assumptions));
    QVERIFY(c.possible);
    const TWindingCheck& s1 = c.windings.at(1);
    QCOMPARE(Codes(c).contains("voltage_unreachable_1"), turns == 0);
    QCOMPARE(s1.voltageReachable, turns != 0);
    if (turns == 0) {
        QCOMPARE(s1.turnsToWind, s1.turns);
        return;
    }
    QCOMPARE(s1.turnsToWind, turns);
    QVERIFY2(std::fabs(*s1.loadV - loadV) < 1e-10 * loadV,
             qPrintable(QString::number(*s1.loadV, 'g', 17)));
}

void TestDesignCheck::magnetisingCurrent_data() {
    QTest::addColumn<QByteArray>("grade");
    QTest::addColumn<double>("peakT");
    QTest::addColumn<double>("gapMm");
    QTest::addColumn<double>("rmsA");  // negative: none

    // By hand: below M400-50A's first point (J 0.5 T, H 75 A/m, so B = 0.5 + μ0·75 = 0.500094 T)
    // H rises from 0 in proportion, 149.9717 A/m per T. At 0.4 T peak on 0.1 m of iron and 1000
    // turns i = 0.4·149.9717·0.1/1000·sin θ, RMS 5.998869 mA/√2; a gap of 0.1 mm at the full
    // flux density adds 0.4·10⁻⁴/μ0/1000 = 31.8310 mA to the peak.
    QTest::newRow("M400-50A on the first stretch")
        << QByteArray("M400-50A") << 0.4 << 0.0 << 0.0042418411189054745;
    QTest::newRow("with a joint gap")
        << QByteArray("M400-50A") << 0.4 << 0.1 << 0.026749749022833127;
    QTest::newRow("beyond the curve's last point") << QByteArray("M330-50A") << 1.95 << 0.0 << -1.0;
    QTest::newRow("a grade without a curve") << QByteArray("M800-50A") << 1.0 << 0.03 << -1.0;
}

void TestDesignCheck::magnetisingCurrent() {
    QFETCH(QByteArray, grade);
    QFETCH(double, peakT);
    QFETCH(double, gapMm);
    QFETCH(double, rmsA);

    const std::optional<double> rms =
        MagnetisingCurrent(grade.toStdString(), peakT, {100, gapMm, 1.0, 1000});
    if (rmsA < 0) {
        QVERIFY(!rms);
        return;
    }
    QVERIFY(rms);
    QVERIFY2(std::fabs(*rms - rmsA) < 1e-12 * rmsA, qPrintable(QString::number(*rms, 'g', 17)));
}

void TestDesignCheck::suggestion_data() {
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QByteArray>("suggestion");

    // The lightest sound candidate by steel and copper (tst_rating.cpp tries every lighter one).
    QTest::newRow("24 V 2 A: a thicker stack of the same lamination")
        << QByteArrayList{"Us1=24", "Is1=2", "A=2.8", "B=2.8"} << QByteArray("EI-84 2.80 4.20");
    // EI-75 25 x 50, the first sound candidate smallest lamination first, has more steel.
    QTest::newRow("18 V 2.5 A: not the smaller lamination's thick stack")
        << QByteArrayList{"Us1=18", "Is1=2.5", "A=2.8", "B=2.8"} << QByteArray("EI-84 2.80 4.20");
    QTest::newRow("four secondaries")
        << QByteArrayList{"Up=230",  "Us1=12", "Is1=1.5", "Us2=24", "Is2=0.5", "Us3=6.3",
                          "Is3=3.0", "Us4=5",  "Is4=0.2", "A=2.80", "B=3.20"}
        << QByteArray("EI-96 3.20 3.20");
    QTest::newRow("none for a design that passes")
        << QByteArrayList{"Us1=12", "Is1=2", "A=2.75", "B=2.5"} << QByteArray();
}

void TestDesignCheck::suggestion() {
    QFETCH(QByteArrayList, steps);
    QFETCH(QByteArray, suggestion);

    const design::TDesignState state = Design(steps);
    const TDesignTexts texts = check::TextsOf(state);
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
    const TCheck passed = CheckDesign(check::TextsOf(built), {});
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
    const TCheck c = CheckDesign(check::TextsOf(state), {});
    QCOMPARE(SuggestionOf(c), QByteArray("EI-84 2,80 4,20"));
    QCOMPARE(c.verdicts.front().text,
             "Namotaji ne staju u prozor: treba im 17,1 mm, a prozor je širok 14,0 mm. Uzmite "
             "deblji paket (veće B) ili veće jezgro (veće A).");
}

void TestDesignCheck::assumptionsFault_data() {
    QTest::addColumn<QByteArrayList>("assumptions");
    QTest::addColumn<QString>("fault");  // empty: usable

    QTest::newRow("the defaults") << QByteArrayList{} << QString();
    QTest::newRow("every grade and the range ends")
        << QByteArrayList{"steel=M270-35A",     "wireGrade=2",         "steelDensityKgPerDm3=8",
                          "stackingFactor=0.8", "buildFactor=1",       "bobbinWall=0",
                          "layerInsulation=1",  "windingInsulation=0", "windingTemperatureC=180",
                          "packing=1.15"}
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
    QTest::newRow("temperature")
        << QByteArrayList{"windingTemperatureC=200"}
        << u"the winding temperature (°C) must be auto or lie between 20 and 180"_qs;
    QTest::newRow("temperature auto") << QByteArrayList{"windingTemperatureC=auto"} << QString();
    // Class H's 165 °C in −20 °C air is the highest a number may say.
    QTest::newRow("rise limit") << QByteArrayList{"maxRiseK=185.5"}
                                << u"the rating's temperature rise limit (K) must be auto or lie "
                                   u"between 20 and 185"_qs;
    QTest::newRow("rise limit of class H at -20 °C")
        << QByteArrayList{"maxRiseK=185", "insulationClass=H", "ambientC=-20"} << QString();
    QTest::newRow("resistivity") << QByteArrayList{"copperResistivity20=0.028"}
                                 << u"the copper resistivity at 20 °C"_qs;
    QTest::newRow("temperature coefficient")
        << QByteArrayList{"copperTemperatureCoefficient=0"}
        << u"the copper temperature coefficient (1/K) must lie between 0.003 and 0.005"_qs;
    // Measured on the turns' squares: hexagonal stacking, the densest, is 2/√3 = 1.1547.
    QTest::newRow("packing beyond hexagonal")
        << QByteArrayList{"packing=1.16"} << u"the packing factor must lie between 0.5 and 1.15"_qs;
    QTest::newRow("packing below a loose random winding")
        << QByteArrayList{"packing=0.49"} << u"the packing factor must lie between 0.5 and 1.15"_qs;
    QTest::newRow("not a number") << QByteArrayList{"stackingFactor=nan"}
                                  << u"the stacking factor must lie between"_qs;
    // A no-load voltage below the rated one is none any load gives; 3 is beyond any maker's.
    QTest::newRow("no-load ratio below 1")
        << QByteArrayList{"maxNoLoadVoltageRatio=0.99"}
        << u"the no-load voltage ratio limit must be auto or lie between 1 and 3"_qs;
    QTest::newRow("no-load ratio above 3")
        << QByteArrayList{"maxNoLoadVoltageRatio=3.01"}
        << u"the no-load voltage ratio limit must be auto or lie between 1 and 3"_qs;
    QTest::newRow("no-load ratio at 1") << QByteArrayList{"maxNoLoadVoltageRatio=1"} << QString();
    QTest::newRow("no-load ratio at 3") << QByteArrayList{"maxNoLoadVoltageRatio=3"} << QString();
    QTest::newRow("no-load ratio auto")
        << QByteArrayList{"maxNoLoadVoltageRatio=auto"} << QString();
    QTest::newRow("barrier layers, the range's ends")
        << QByteArrayList{"barrierLayers=10", "tapeMm=0.01", "creepageMm=20", "partitionMm=0",
                          "primaryShare=0.9"}
        << QString();
    QTest::newRow("barrier layers not whole")
        << QByteArrayList{"barrierLayers=2.5"} << u"the barrier's layers must be a whole number"_qs;
}

void TestDesignCheck::reinforcedCreepage_data() {
    QTest::addColumn<double>("workingV");
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<double>("mm");  // 0: beyond the table's rows
    // Twice IEC 60664-1 Table F.4's basic creepage at pollution degree 2, the first row at or
    // above the voltage.
    QTest::newRow("230 V, IIIb") << 230.0 << QByteArray("IIIb") << 5.0;
    QTest::newRow("230 V, IIIa") << 230.0 << QByteArray("IIIa") << 5.0;
    QTest::newRow("120 V, I: the 250 V row") << 120.0 << QByteArray("I") << 2.5;
    QTest::newRow("250 V, II") << 250.0 << QByteArray("II") << 3.6;
    QTest::newRow("251 V, II: the 320 V row") << 251.0 << QByteArray("II") << 4.4;
    QTest::newRow("320 V, III") << 320.0 << QByteArray("IIIb") << 6.4;
    QTest::newRow("321 V: no row") << 321.0 << QByteArray("I") << 0.0;
}

void TestDesignCheck::reinforcedCreepage() {
    QFETCH(double, workingV);
    QFETCH(QByteArray, group);
    QFETCH(double, mm);
    TAssumptions a = Assumptions({"materialGroup=" + group});
    const std::optional<double> needed = ReinforcedCreepageMm(workingV, a.materialGroup);
    QCOMPARE(needed.value_or(0), mm);
}

void TestDesignCheck::insulationJudged_data() {
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QByteArrayList>("assumptions");
    QTest::addColumn<int>("sound");             // 1 sound, 0 not, -1 not judged
    QTest::addColumn<QByteArrayList>("codes");  // the insulation's and the SELV's verdicts

    const QByteArrayList design{"Us1=12", "Is1=1", "A=2.8", "B=2.8"};
    const QByteArrayList no;
    QTest::newRow("the defaults") << design << no << 1 << no;
    QTest::newRow("creepage short by a tenth")
        << design << QByteArrayList{"creepageMm=4.9"} << 0 << QByteArrayList{"isolation_unsound"};
    QTest::newRow("two thin layers")
        << design << QByteArrayList{"barrierLayers=2"} << 0 << QByteArrayList{"isolation_unsound"};
    QTest::newRow("two layers, 0.4 mm through them")
        << design << QByteArrayList{"barrierLayers=2", "tapeMm=0.2"} << 1 << no;
    QTest::newRow("one layer of 0.39 mm")
        << design << QByteArrayList{"barrierLayers=1", "tapeMm=0.39"} << 0
        << QByteArrayList{"isolation_unsound"};
    QTest::newRow("no partition on a concentric bobbin")
        << design << QByteArrayList{"partitionMm=0"} << 1 << no;
    QTest::newRow("split: the partition is the solid insulation")
        << design << QByteArrayList{"bobbin=split", "partitionMm=0.4", "barrierLayers=0"} << 1
        << no;
    QTest::newRow("split: too thin a partition")
        << design << QByteArrayList{"bobbin=split", "partitionMm=0.3"} << 0
        << QByteArrayList{"isolation_unsound"};
    QTest::newRow("split: creepage over the partition short")
        << design << QByteArrayList{"bobbin=split", "creepageMm=4"} << 0
        << QByteArrayList{"isolation_unsound"};
    QTest::newRow("group II needs 3.6 mm")
        << design << QByteArrayList{"materialGroup=II", "creepageMm=3.5"} << 0
        << QByteArrayList{"isolation_unsound"};
    QTest::newRow("group I, 2.5 mm")
        << design << QByteArrayList{"materialGroup=I", "creepageMm=2.5"} << 1 << no;
    QTest::newRow("320 V, 6.4 mm") << QByteArrayList{"Up=320", "Us1=12", "Is1=1", "A=2.8", "B=2.8"}
                                   << QByteArrayList{"creepageMm=6.4"} << 1 << no;
    QTest::newRow("321 V: not judged, no SELV verdict")
        << QByteArrayList{"Up=321", "Us1=60", "Is1=1", "A=2.8", "B=2.8"} << no << -1
        << QByteArrayList{"isolation_not_judged"};
    QTest::newRow("a kept primary: not judged, no SELV verdict")
        << QByteArrayList{"Up=230", "Us1=60", "Is1=0.5", "A=2.8", "B=2.8"}
        << QByteArrayList{"testWinding=20:1.8", "keepPrimary=6"} << -1
        << QByteArrayList{"isolation_unknown"};
    // Its no-load voltage counts, not the 48 V under load.
    QTest::newRow("48 V under load, above 50 V at no load")
        << QByteArrayList{"Up=230", "Us1=48", "Is1=0.5", "A=2.8", "B=2.8"} << no << 1
        << QByteArrayList{"not_selv_1"};
}

// The insulation between primary and secondaries judged as laid, and SELV only behind it.
void TestDesignCheck::insulationJudged() {
    QFETCH(QByteArrayList, steps);
    QFETCH(QByteArrayList, assumptions);
    QFETCH(int, sound);
    QFETCH(QByteArrayList, codes);
    const TAssumptions a = Assumptions(assumptions);
    const TCheck c = CheckDesign(check::TextsOf(Design(steps)), a);
    QVERIFY(c.possible);
    const TSafetyCheck& s = c.safety;
    QCOMPARE(s.isolationSound.has_value(), sound >= 0);
    if (sound >= 0) QCOMPARE(*s.isolationSound, sound == 1);
    QByteArrayList judged;
    for (const TVerdict& v : c.verdicts)
        if (v.code.starts_with("isolation_") || v.code.starts_with("not_selv_"))
            judged << QByteArray::fromStdString(v.code);
    QCOMPARE(judged, codes);
    // Red when not sound, amber when it cannot be judged and for an output above SELV.
    for (const TVerdict& v : c.verdicts)
        if (v.code.starts_with("isolation_") || v.code.starts_with("not_selv_"))
            QCOMPARE(v.severity,
                     v.code == "isolation_unsound" ? TSeverity::Bad : TSeverity::Warning);
    QCOMPARE(s.selv.size(), c.windings.size() - 1);
    for (std::size_t k = 0; k < s.selv.size(); ++k) {
        const double noLoad = *c.windings[k + 1].noLoadV;
        QCOMPARE(s.selv[k].noLoadV, noLoad);
        QCOMPARE(s.selv[k].selv, noLoad <= 50 && sound == 1);
    }
    // What is laid is what the record shows; the insulation does not make a design unsound.
    const bool concentric = a.bobbin == TBobbin::Concentric;
    QCOMPARE(s.marginMm, concentric ? a.creepageMm / 2 : 0);
    QCOMPARE(s.partitionMm, concentric ? 0 : a.partitionMm);
    QCOMPARE(s.barrierLayers, concentric ? int(a.barrierLayers) : 0);
    QCOMPARE(s.primaryLeadsSleeved, concentric);
    TCheck unjudged = c;
    std::erase_if(unjudged.verdicts, [](const TVerdict& v) {
        return v.code.starts_with("isolation_") || v.code.starts_with("not_selv_");
    });
    unjudged.safety = {};
    QCOMPARE(Sound(c, a), Sound(unjudged, a));
}

// A split bobbin's partition must leave the chambers some length; on a concentric bobbin it is
// not laid.
void TestDesignCheck::bobbinFault() {
    TAssumptions split = Assumptions({"bobbin=split", "partitionMm=7"});
    const design::TNumberFormat format;
    QVERIFY(BobbinFault(7, split, format));
    QCOMPARE(BobbinFault(7, split, format)->english,
             "the partition (mm) must be shorter than the winding length, 7.00 mm");
    QVERIFY(!BobbinFault(7.01, split, format));
    QVERIFY(!BobbinFault(0, split, format));  // no winding length: the check says why
    QVERIFY(!BobbinFault(7, Assumptions({"partitionMm=7"}), format));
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

// Each row found by its member and its option, no member, option or JSON key twice, and a
// number's default inside its range.
void TestDesignCheck::assumptionTable() {
    QSet<QByteArray> members, options, keys;
    for (const TAssumptionRow& row : kAssumptions) {
        const QByteArray member(row.member.data(), row.member.size());
        QVERIFY2(AssumptionNamed(row.member) == &row, member.constData());
        QVERIFY2(!members.contains(member), member.constData());
        members.insert(member);
        const QByteArray key(row.json.data(), row.json.size());
        QVERIFY2(!key.isEmpty() && !keys.contains(key), member.constData());
        keys.insert(key);
        if (!row.option.empty()) {
            QVERIFY2(AssumptionOfOption(row.option) == &row, member.constData());
            const QByteArray option(row.option.data(), row.option.size());
            QVERIFY2(!options.contains(option), option.constData());
            options.insert(option);
        }
        if (row.kind != TAssumptionKind::Number) continue;
        const double start = TAssumptions{}.*row.number;
        QVERIFY2(start >= row.min && start <= row.max, member.constData());
    }
}

QTEST_APPLESS_MAIN(TestDesignCheck)
// The winding temperature found against a fixed-point iteration by hand: checks at fixed
// temperatures, each the ambient plus the rise the one before gives, from the class's limit until
// it moves by less than 0.001 K. The check found lies within 0.1 K of where they land, and its
// figures are those of a check fixed at its own temperature.
void TestDesignCheck::windingTemperatureByHand_data() {
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QByteArrayList>("assumptions");
    QTest::addColumn<bool>("bridge");  // a bridge rectifier on S1, 15 V 1 A, 4700 µF

    const QByteArrayList four{"Up=230",  "Us1=12", "Is1=1.5", "Us2=24", "Is2=0.5", "Us3=6.3",
                              "Is3=3.0", "Us4=5",  "Is4=0.2", "A=3.20", "B=3.20"};
    QTest::newRow("four secondaries") << four << QByteArrayList{} << false;
    QTest::newRow("class H in 70 °C air, a hot copper design")
        << QByteArrayList{"Gp=3.5", "Gs=3.5", "Us1=12", "Is1=5", "A=2", "B=2"}
        << QByteArrayList{"insulationClass=H", "ambientC=70"} << false;
    QTest::newRow("random-wound 10 VA core, -20 °C air")
        << QByteArrayList{"Up=230", "Us1=12.5", "Is1=0.8", "A=1.60", "B=1.58"}
        << QByteArrayList{"ambientC=-20"} << false;
    QTest::newRow("a bridge on S1")
        << QByteArrayList{"Up=230", "Us1=13.4", "Is1=1.5", "Us2=12", "Is2=0.5", "A=2.80", "B=3.50"}
        << QByteArrayList{} << true;
}

void TestDesignCheck::windingTemperatureByHand() {
    QFETCH(QByteArrayList, steps);
    QFETCH(QByteArrayList, assumptions);
    QFETCH(bool, bridge);

    const check::TDesignTexts texts = check::TextsOf(Design(steps));
    TAssumptions a = Assumptions(assumptions);
    check::TLoads loads;
    if (bridge) loads.settings.push_back({1, rectifier::TKind::Bridge, 15, 1, 4700});
    const TCheck found = CheckDesign(texts, a, loads);
    QVERIFY(found.possible && found.windingTemperatureAuto);

    TAssumptions fixed = a;
    double t = check::ClassLimitC(a);
    bool settled = false;
    for (int round = 0; round < 100 && !settled; ++round) {
        fixed.windingTemperatureC = t;
        const TCheck c = CheckDesign(texts, fixed, loads);
        QVERIFY(c.possible && !c.windingTemperatureAuto);
        QCOMPARE(c.windingTemperatureC, t);
        const double next = a.ambientC + c.temperatureRiseK;
        settled = std::fabs(next - t) < 0.001;
        t = next;
    }
    QVERIFY(settled);
    QVERIFY2(std::fabs(found.windingTemperatureC - t) < 0.1,
             qPrintable(QStringLiteral("%1 against %2").arg(found.windingTemperatureC).arg(t)));
    QVERIFY(std::fabs(a.ambientC + found.temperatureRiseK - found.windingTemperatureC) < 0.1);

    fixed.windingTemperatureC = found.windingTemperatureC;
    const TCheck at = CheckDesign(texts, fixed, loads);
    QCOMPARE(at.copperLossW, found.copperLossW);
    QCOMPARE(at.temperatureRiseK, found.temperatureRiseK);
    QCOMPARE(at.build, found.build);
    for (std::size_t k = 0; k < found.windings.size(); ++k) {
        QCOMPARE(at.windings[k].turnsToWind, found.windings[k].turnsToWind);
        QCOMPARE(at.windings[k].resistanceOhm, found.windings[k].resistanceOhm);
    }
}

// The heating test's rise against the rise at Up scaled by the loss ratio through the surface
// rule's exponent, both less the gradient; at a fixed winding temperature its loss against the
// currents it names: every secondary's 1.06 times, the primary's with the magnetising current at
// 1.06 times the flux in quadrature (none without a curve), the core loss (1.06)² times.
void TestDesignCheck::heatingTest_data() {
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QByteArrayList>("assumptions");
    QTest::addColumn<bool>("bridge");  // a bridge rectifier on S1, 15 V 1 A, 4700 µF

    const QByteArrayList four{"Up=230",  "Us1=12", "Is1=1.5", "Us2=24", "Is2=0.5", "Us3=6.3",
                              "Is3=3.0", "Us4=5",  "Is4=0.2", "A=3.20", "B=3.20"};
    QTest::newRow("four secondaries, auto") << four << QByteArrayList{} << false;
    QTest::newRow("four secondaries at 75 °C")
        << four << QByteArrayList{"windingTemperatureC=75"} << false;
    // Near saturation at 1.06 × 1.45 T: the magnetising current far above 1.06 times Up's.
    QTest::newRow("Bmax 1.45 at 90 °C, gradient 12 K")
        << QByteArrayList{"Bmax=1.45", "Us1=12", "Is1=1", "A=2.2", "B=2.2"}
        << QByteArrayList{"windingTemperatureC=90", "windingGradientK=12"} << false;
    QTest::newRow("no curve at 75 °C")
        << four << QByteArrayList{"windingTemperatureC=75", "steel=M800-50A"} << false;
    QTest::newRow("a bridge on S1")
        << QByteArrayList{"Up=230", "Us1=13.4", "Is1=1.5", "Us2=12", "Is2=0.5", "A=2.80", "B=3.50"}
        << QByteArrayList{} << true;
}

void TestDesignCheck::heatingTest() {
    QFETCH(QByteArrayList, steps);
    QFETCH(QByteArrayList, assumptions);
    QFETCH(bool, bridge);

    const TAssumptions a = Assumptions(assumptions);
    check::TLoads loads;
    if (bridge) loads.settings.push_back({1, rectifier::TKind::Bridge, 15, 1, 4700});
    const TCheck c = CheckDesign(check::TextsOf(Design(steps)), a, loads);
    QVERIFY(c.possible);
    QCOMPARE(c.loads.size(), std::size_t(bridge ? 1 : 0));
    const check::TSafetyCheck& s = c.safety;
    const double g = a.windingGradientK, up = c.copperLossW + c.coreLossW;
    const double scaled =
        g + (c.temperatureRiseK - g) * std::pow(s.heatingTestLossW / up, check::kRiseExponent);
    QVERIFY2(std::fabs(s.heatingTestRiseK - scaled) < 1e-9 * scaled,
             qPrintable(QStringLiteral("%1 against %2").arg(s.heatingTestRiseK).arg(scaled)));
    QVERIFY(s.heatingTestLossW > 1.06 * 1.06 * c.coreLossW);
    QCOMPARE(s.windingC, a.ambientC + s.heatingTestRiseK);
    QCOMPARE(s.limitC, check::ClassLimitC(a));
    QCOMPARE(s.heatingTestFluxT, 1.06 * c.core.fluxT);
    QCOMPARE(s.heatingTestMagnetisingA.has_value(), c.core.magnetisingA.has_value());
    if (!s.heatingTestMagnetisingA) return;
    // H(B) outruns B: more than 1.06 times the magnetising current at Up.
    QVERIFY(*s.heatingTestMagnetisingA > 1.06 * *c.core.magnetisingA);
    if (bridge || c.windingTemperatureAuto) return;

    const TWindingCheck& p = c.windings.front();
    const double primary = std::hypot(1.06 * p.current, *s.heatingTestMagnetisingA);
    QCOMPARE(s.heatingTestPrimaryA, primary);
    double loss = primary * primary * p.resistanceOhm + 1.06 * 1.06 * c.coreLossW;
    for (const TWindingCheck& w : c.windings)
        if (w.secondary != 0) loss += 1.06 * 1.06 * w.current * w.current * w.resistanceOhm;
    QVERIFY(std::fabs(s.heatingTestLossW - loss) < 1e-12 * loss);
}

// A winding far too hot: laid at the class's limit plus the margin and stopped there with that
// round's figures, red, never an exception. 36 W through 0.36 cm²: every turn drops more than it
// gives.
void TestDesignCheck::runawayStopsAtTheLimitAndMargin() {
    const TCheck c = CheckDesign(check::TextsOf(Design({"Us1=12", "Is1=3", "A=0.6", "B=0.6"})), {});
    QVERIFY(c.possible);
    QCOMPARE(c.windingTemperatureC, 120 + check::kRunawayMarginK);
    QVERIFY(c.temperatureRiseK + 40 > c.windingTemperatureC);
    QVERIFY(Codes(c).contains("too_hot"));
    TAssumptions fixed;
    fixed.windingTemperatureC = c.windingTemperatureC;
    const TCheck at =
        CheckDesign(check::TextsOf(Design({"Us1=12", "Is1=3", "A=0.6", "B=0.6"})), fixed);
    QCOMPARE(at.copperLossW, c.copperLossW);
}

#include "tst_check.moc"
