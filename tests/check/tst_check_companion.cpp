// trafo-calc --check run as a user runs it: the table, the JSON "check" object and its keys, the
// numbers at full precision (against the check run here on the same design), every assumption
// option reaching the check, and refused values.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>
#include <cmath>

#include "check/DesignCheck.h"
#include "check/Rating.h"
#include "check/Regulation.h"
#include "design/DesignState.h"
#include "tests/support/DesignSteps.h"
#include "tests/support/TrafoCalc.h"

using namespace Qt::StringLiterals;

namespace {

using trafocalc::TRun;

TRun Run(const QStringList& args, const QString& locale = u"C"_s) {
    return trafocalc::Run(args, {.locale = locale});
}

QJsonObject JsonOf(const TRun& run) {
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out, &error).object();
    if (error.error != QJsonParseError::NoError) qWarning("%s", run.out.constData());
    return json;
}

QStringList Sorted(QStringList keys) {
    keys.sort();
    return keys;
}

const QStringList kDoesNotFit{u"Us1=24"_s, u"Is1=2"_s, u"A=2.8"_s, u"B=2.8"_s};
const QStringList kFourSecondaries{u"Up=230"_s,  u"Us1=12"_s,  u"Is1=1.5"_s, u"Us2=24"_s,
                                   u"Is2=0.5"_s, u"Us3=6.3"_s, u"Is3=3.0"_s, u"Us4=5"_s,
                                   u"Is4=0.2"_s, u"A=2.80"_s,  u"B=3.20"_s};

}  // namespace

class TestCheckCompanion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void table();
    void designUnchanged_data();
    void designUnchanged();
    void jsonKeys();
    void jsonNumbersAtFullPrecision();
    void assumptionOptions_data();
    void assumptionOptions();
    void helpHoldsTheTable();
    void documentHoldsTheTable();
    void rangeEndsAsTheHelpGives();
    void refused_data();
    void refused();
    void serbianLocale();
    void rating();
    void safety_data();
    void safety();
    void noNegativeZero();
};

void TestCheckCompanion::table() {
    const TRun run = Run(QStringList{u"--check"_s} + kDoesNotFit);
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.isEmpty());
    const QByteArrayList lines = run.out.split('\n');
    QCOMPARE(lines[36], "CoreTooSmall\tfalse");
    QCOMPARE(lines[37], "");
    QVERIFY(lines[38].startsWith("Design check: steel M400-50A, wire grade 1, 7.65 kg/dm3"));
    QVERIFY(lines[38].contains("winding style auto, packing 0.80, joint gap 0.030 mm"));
    QVERIFY(lines[38].contains("no-load ratio at most auto"));
    // The heat balance of the windings as laid: 40 °C air and their 24.6 K rise.
    QVERIFY(lines[38].contains("windings at 64.6 C (auto), gradient 5 K"));
    QVERIFY(lines[39].startsWith("Winding        N  wind   style   I [A]"));
    QCOMPARE(lines[40].simplified(),
             "primary 1265 1265 layered 0.273 0.373 0.400 0.439 35.00 79 17 8.26 146.0 184.64 "
             "29.7697 2.214");
    // Each 35 mm long between the margins. The calculation's 152 turns give 24.23 V under load;
    // 151 give 24.07 V, 26.26 / 24.07 the no-load voltage ratio.
    QCOMPARE(lines[41].simplified(),
             "secondary 1 152 151 layered 2.000 1.009 1.120 1.184 35.00 29 6 7.35 196.0 "
             "29.59 0.6085 2.434 26.26 24.07 9.1 24.23 1.091");
    QVERIFY(lines[42].startsWith("Core         EI-84 (standard): tongue 28.0 mm, stack 28.0 mm"));
    QVERIFY(lines[43].startsWith("Steel        0.957 kg, net area 7.45 cm2, flux 1.052 T"));
    QCOMPARE(lines[44],
             "No load      magnetising 0.0401 A, no-load current 0.0414 A, 0.152 of the full-load "
             "primary current");
    QCOMPARE(lines[45], "Window       build 17.07 of 14.00 mm, fill 1.219, fits: no");
    // A short of S1 draws 2.970 A (the windings at 64.6 °C), past the T 500 mA's gate of 4 In,
    // within which it opens in 3 s.
    QCOMPARE(lines[50],
             "Short circ.  u_k 8.1 %, primary 2.970 A (the secondary whose short draws the most); "
             "primary fuse T 500 mA; the windings' temperature until a fuse opens not judged (the "
             "standard's short-circuit limits were not found)");
    QCOMPARE(lines[51],
             "Short circ.  secondary 1 shorted: u_k 8.1 %, primary 2.970 A, secondary 24.76 A, "
             "5.94 x the primary fuse: it opens within 3 s");
    QCOMPARE(lines[52],
             "Test         primary-secondaries 4000 V AC 1 min, primary-core 1500 V AC 1 min "
             "(protection class I: the core earthed)");
    QVERIFY(lines[53].startsWith("Note         The check follows public figures"));
    QVERIFY(lines[53].endsWith("and is not a certification."));
    QCOMPARE(lines[55],
             "Verdict      does_not_fit: Namotaji ne staju u prozor: treba im 17.1 mm, a prozor "
             "je širok 14.0 mm. Uzmite deblji paket (veće B) ili veće jezgro (veće A).");
    QCOMPARE(lines[56], "Suggestion   EI-84: A=2.80 B=4.20, 1.761 kg of steel and copper");
    QCOMPARE(lines.size(), 58);

    // Class II: the core unearthed, its insulation reinforced and tested at 3000 V.
    QVERIFY(Run(QStringList{u"--protection-class"_s, u"II"_s} + kDoesNotFit)
                .out.contains("Test         primary-secondaries 4000 V AC 1 min, primary-core "
                              "3000 V AC 1 min (protection class II: the core not earthed)\n"));

    const TRun noCurve = Run(QStringList{u"--steel"_s, u"M800-50A"_s} + kDoesNotFit);
    QVERIFY(
        noCurve.out.contains("No load      magnetising -, no-load current - (no published "
                             "magnetisation curve for M800-50A)\n"));

    const TRun notPossible = Run({u"--check"_s, u"Us1=24"_s, u"Is1=2"_s});
    QCOMPARE(notPossible.status, 0);
    const QByteArrayList rest = notPossible.out.split('\n').mid(38);
    QCOMPARE(rest.size(), 4);
    QVERIFY(rest[1].startsWith("Not possible no_core: Jezgro nije zadato"));
    QCOMPARE(rest[2], "Suggestion   EI-84: A=2.80 B=4.20, 1.761 kg of steel and copper");
}

void TestCheckCompanion::designUnchanged_data() {
    QTest::addColumn<QStringList>("design");
    QTest::newRow("does not fit") << kDoesNotFit;
    QTest::newRow("four secondaries") << kFourSecondaries;
    QTest::newRow("a fault, and no check possible") << kDoesNotFit + QStringList{u"Up=0"_s};
}

// The check and its suggestion leave every text, the flag, the faults and the exit status.
void TestCheckCompanion::designUnchanged() {
    QFETCH(QStringList, design);
    const TRun plain = Run(QStringList{u"--json"_s} + design);
    const TRun checked = Run(QStringList{u"--json"_s, u"--check"_s} + design);
    QCOMPARE(checked.status, plain.status);
    QCOMPARE(checked.err, plain.err);
    QJsonObject withCheck = JsonOf(checked);
    QVERIFY(withCheck.contains(u"check"_s));
    withCheck.remove(u"check"_s);
    QCOMPARE(withCheck, JsonOf(plain));

    const TRun text = Run(QStringList{u"--check"_s} + design);
    QVERIFY(text.out.startsWith(Run(design).out));
}

void TestCheckCompanion::jsonKeys() {
    const QJsonObject check = JsonOf(Run(QStringList{u"--json"_s, u"--check"_s} + kDoesNotFit))
                                  .value(u"check"_s)
                                  .toObject();
    QCOMPARE(
        Sorted(check.keys()),
        Sorted({u"possible"_s, u"core"_s, u"windings"_s, u"build_mm"_s, u"fill"_s, u"fits"_s,
                u"copper_loss_W"_s, u"core_loss_W"_s, u"output_W"_s, u"efficiency"_s,
                u"surface_cm2"_s, u"temperature_rise_K"_s, u"verdicts"_s, u"loads"_s, u"safety"_s,
                u"assumptions"_s, u"suggestion"_s, u"test_winding"_s, u"kept_primary"_s}));
    QCOMPARE(check[u"possible"_s].toBool(false), true);
    QCOMPARE(check[u"fits"_s].toString(), u"no"_s);
    QCOMPARE(Sorted(check[u"core"_s].toObject().keys()), Sorted({u"lamination"_s,
                                                                 u"standard"_s,
                                                                 u"tongue_mm"_s,
                                                                 u"stack_mm"_s,
                                                                 u"window_width_mm"_s,
                                                                 u"window_height_mm"_s,
                                                                 u"winding_length_mm"_s,
                                                                 u"mass_kg"_s,
                                                                 u"flux_T"_s,
                                                                 u"flux_T_mains_plus_10"_s,
                                                                 u"loss_W"_s,
                                                                 u"net_area_cm2"_s,
                                                                 u"magnetising_A"_s,
                                                                 u"no_load_A"_s,
                                                                 u"no_load_ratio"_s,
                                                                 u"measured"_s,
                                                                 u"outer_leg_mm"_s,
                                                                 u"yoke_mm"_s,
                                                                 u"loss_grade"_s,
                                                                 u"enter_measured"_s}));
    const QStringList windingKeys{
        u"winding"_s,           u"turns"_s,           u"turns_to_wind"_s,  u"winding_style"_s,
        u"current_A"_s,         u"wire_min_mm"_s,     u"wire_mm"_s,        u"overall_mm"_s,
        u"winding_length_mm"_s, u"turns_per_layer"_s, u"layers"_s,         u"build_mm"_s,
        u"mean_turn_mm"_s,      u"length_m"_s,        u"resistance_ohm"_s, u"loss_W"_s};
    const QJsonArray windings = check[u"windings"_s].toArray();
    QCOMPARE(windings.size(), 2);
    QCOMPARE(windings[0][u"winding"_s].toString(), u"primary"_s);
    QCOMPARE(Sorted(windings[0].toObject().keys()), Sorted(windingKeys));
    QCOMPARE(windings[1][u"winding"_s].toString(), u"secondary 1"_s);
    QCOMPARE(
        Sorted(windings[1].toObject().keys()),
        Sorted(windingKeys + QStringList{u"no_load_V"_s, u"load_V"_s, u"regulation"_s,
                                         u"calculation_load_V"_s, u"no_load_voltage_ratio"_s}));
    QCOMPARE(windings[1][u"turns"_s].toInt(), 152);
    QCOMPARE(windings[1][u"turns_to_wind"_s].toInt(), 151);
    QCOMPARE(windings[1][u"winding_style"_s].toString(), u"layered"_s);
    const QJsonArray verdicts = check[u"verdicts"_s].toArray();
    QCOMPARE(verdicts.size(), 1);
    QCOMPARE(Sorted(verdicts[0].toObject().keys()), Sorted({u"code"_s, u"text"_s}));
    QCOMPARE(verdicts[0][u"code"_s].toString(), u"does_not_fit"_s);
    // Every row's, and beside the winding temperature used whether it was found.
    QCOMPARE(check[u"assumptions"_s].toObject().size(), qsizetype(check::kAssumptions.size()) + 1);
    QCOMPARE(check[u"assumptions"_s][u"winding_style"_s].toString(), u"auto"_s);
    QVERIFY(check[u"assumptions"_s][u"winding_temperature_auto"_s].toBool(false));
    // Laid at a temperature within 0.1 K of the heat balance of that lay.
    QVERIFY(std::fabs(check[u"assumptions"_s][u"winding_temperature_C"_s].toDouble() -
                      (40 + check[u"temperature_rise_K"_s].toDouble())) < 0.1);
    QCOMPARE(check[u"assumptions"_s][u"max_rise_K"_s].toString(), u"auto"_s);
    QCOMPARE(
        check[u"suggestion"_s].toObject(),
        (QJsonObject{{u"lamination"_s, u"EI-84"_s}, {u"A"_s, u"2.80"_s}, {u"B"_s, u"4.20"_s}}));

    const QJsonObject passes =
        JsonOf(Run({u"--json"_s, u"--check"_s, u"Us1=12"_s, u"Is1=2"_s, u"A=2.75"_s, u"B=2.5"_s}))
            .value(u"check"_s)
            .toObject();
    QCOMPARE(passes[u"fits"_s].toString(), u"yes"_s);
    QVERIFY(passes[u"suggestion"_s].isNull());

    const QJsonObject notPossible =
        JsonOf(Run({u"--json"_s, u"--check"_s, u"Us1=24"_s})).value(u"check"_s).toObject();
    QCOMPARE(notPossible, (QJsonObject{{u"possible"_s, false},
                                       {u"reason"_s, u"no_core"_s},
                                       {u"suggestion"_s, QJsonValue::Null}}));

    // A grade without a magnetisation curve: the no-load figures are null, not guessed.
    const QJsonObject noCurve =
        JsonOf(Run(QStringList{u"--json"_s, u"--steel"_s, u"M800-50A"_s} + kDoesNotFit))
            .value(u"check"_s)[u"core"_s]
            .toObject();
    QVERIFY(noCurve[u"net_area_cm2"_s].isDouble());
    for (const QString& key : {u"magnetising_A"_s, u"no_load_A"_s, u"no_load_ratio"_s})
        QVERIFY2(noCurve[key].isNull(), qPrintable(key));
}

// Every number of the object reads back as the very double the check computes for the design.
void TestCheckCompanion::jsonNumbersAtFullPrecision() {
    const QJsonObject json = JsonOf(Run(QStringList{u"--json"_s, u"--check"_s} + kFourSecondaries));
    const QJsonObject check = json[u"check"_s].toObject();

    const design::TDesignState state = steps::DesignOfArguments(kFourSecondaries);
    const check::TCheck c = check::CheckDesign(check::TextsOf(state), {});
    QVERIFY(c.possible);

    const auto same = [](const QJsonValue& value, double expected) {
        return value.isDouble() && value.toDouble() == expected;
    };
    const QJsonObject core = check[u"core"_s].toObject();
    QVERIFY(same(core[u"mass_kg"_s], c.core.massKg));
    QVERIFY(same(core[u"flux_T"_s], c.core.fluxT));
    QVERIFY(same(core[u"flux_T_mains_plus_10"_s], c.core.fluxMainsPlus10T));
    QVERIFY(same(core[u"loss_W"_s], c.core.lossW));
    QVERIFY(same(core[u"winding_length_mm"_s], c.core.windingLength));
    QVERIFY(same(core[u"net_area_cm2"_s], c.core.netAreaCm2));
    QVERIFY(same(core[u"magnetising_A"_s], *c.core.magnetisingA));
    QVERIFY(same(core[u"no_load_A"_s], *c.core.noLoadA));
    QVERIFY(same(core[u"no_load_ratio"_s], *c.core.noLoadRatio));
    QVERIFY(same(check[u"build_mm"_s], c.build));
    QVERIFY(same(check[u"fill"_s], c.fill));
    QVERIFY(same(check[u"copper_loss_W"_s], c.copperLossW));
    QVERIFY(same(check[u"core_loss_W"_s], c.coreLossW));
    QVERIFY(same(check[u"output_W"_s], *c.outputW));
    QVERIFY(same(check[u"efficiency"_s], *c.efficiency));
    QVERIFY(same(check[u"surface_cm2"_s], c.surfaceCm2));
    QVERIFY(same(check[u"temperature_rise_K"_s], c.temperatureRiseK));
    const QJsonArray windings = check[u"windings"_s].toArray();
    QCOMPARE(windings.size(), 5);
    for (qsizetype i = 0; i < windings.size(); ++i) {
        const QJsonObject w = windings[i].toObject();
        const check::TWindingCheck& e = c.windings[static_cast<std::size_t>(i)];
        QCOMPARE(w[u"winding"_s].toString().toStdString(), e.winding);
        QVERIFY(same(w[u"turns"_s], static_cast<double>(e.turns)));
        QVERIFY(same(w[u"turns_to_wind"_s], static_cast<double>(e.turnsToWind)));
        QCOMPARE(w[u"winding_style"_s].toString().toStdString(), check::StyleCode(e.style));
        QVERIFY(same(w[u"current_A"_s], e.current));
        QVERIFY(same(w[u"wire_min_mm"_s], e.wireMin));
        QVERIFY(same(w[u"wire_mm"_s], e.wire));
        QVERIFY(same(w[u"overall_mm"_s], e.overall));
        QVERIFY(same(w[u"turns_per_layer"_s], static_cast<double>(e.turnsPerLayer)));
        QVERIFY(same(w[u"layers"_s], static_cast<double>(e.layers)));
        QVERIFY(same(w[u"build_mm"_s], e.build));
        QVERIFY(same(w[u"mean_turn_mm"_s], e.meanTurn));
        QVERIFY(same(w[u"length_m"_s], e.lengthM));
        QVERIFY(same(w[u"resistance_ohm"_s], e.resistanceOhm));
        QVERIFY(same(w[u"loss_W"_s], e.lossW));
        if (e.secondary == 0) continue;
        QVERIFY(same(w[u"no_load_V"_s], *e.noLoadV));
        QVERIFY(same(w[u"load_V"_s], *e.loadV));
        QVERIFY(same(w[u"regulation"_s], *e.regulation));
        QVERIFY(same(w[u"calculation_load_V"_s], *e.calculationLoadV));
    }

    // Each secondary shorted; S4's short the primary fuse need not clear, its own fuse does.
    const QJsonObject safety = check[u"safety"_s].toObject();
    const check::TSafetyCheck& s = c.safety;
    QVERIFY(same(safety[u"primary_fuse_A"_s], *s.primaryFuseA));
    QVERIFY(same(safety[u"short_circuit_voltage_pct"_s], s.shortCircuitVoltagePct));
    QVERIFY(same(safety[u"short_circuit_primary_A"_s], s.shortCircuitPrimaryA));
    QVERIFY(same(safety[u"test_voltage_primary_secondary_V"_s], 4000));
    QVERIFY(same(safety[u"test_voltage_primary_core_V"_s], 1500));
    QCOMPARE(safety[u"protection_class"_s].toString(), u"I"_s);
    const QJsonArray shorts = safety[u"short_circuits"_s].toArray();
    QCOMPARE(shorts.size(), 4);
    for (qsizetype i = 0; i < shorts.size(); ++i) {
        const QJsonObject j = shorts[i].toObject();
        const check::TShortCircuitCheck& e = s.shortCircuits[static_cast<std::size_t>(i)];
        QCOMPARE(j[u"winding"_s].toString().toStdString(), e.winding);
        QVERIFY(same(j[u"voltage_pct"_s], e.voltagePct));
        QVERIFY(same(j[u"primary_A"_s], e.primaryA));
        QVERIFY(same(j[u"secondary_A"_s], e.secondaryA));
        QCOMPARE(j[u"protection"_s].toString(), i < 3 ? u"primary_fuse"_s : u"secondary_fuse"_s);
        QVERIFY(i < 3 ? same(j[u"primary_fuse_s"_s], *e.primaryFuseS)
                      : j[u"primary_fuse_s"_s].isNull());
        QVERIFY(i < 3 ? j[u"secondary_fuse_A"_s].isNull()
                      : same(j[u"secondary_fuse_A"_s], *e.secondaryFuseA));
    }
}

void TestCheckCompanion::assumptionOptions_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");  // in "assumptions"
    QTest::addColumn<QJsonValue>("value");

    QTest::newRow("steel") << u"--steel"_s << u"M800-50A"_s << u"steel"_s
                           << QJsonValue(u"M800-50A"_s);
    QTest::newRow("wire grade") << u"--wire-grade"_s << u"2"_s << u"wire_grade"_s << QJsonValue(2);
    QTest::newRow("density") << u"--density"_s << u"7.8"_s << u"steel_density_kg_per_dm3"_s
                             << QJsonValue(7.8);
    QTest::newRow("stacking") << u"--stacking"_s << u"0.9"_s << u"stacking_factor"_s
                              << QJsonValue(0.9);
    QTest::newRow("build factor") << u"--build-factor"_s << u"1.5"_s << u"build_factor"_s
                                  << QJsonValue(1.5);
    QTest::newRow("bobbin wall, none")
        << u"--bobbin-wall"_s << u"0"_s << u"bobbin_wall_mm"_s << QJsonValue(0);
    QTest::newRow("layer insulation")
        << u"--layer-insulation"_s << u"0.1"_s << u"layer_insulation_mm"_s << QJsonValue(0.1);
    QTest::newRow("winding insulation")
        << u"--winding-insulation"_s << u"0.5"_s << u"winding_insulation_mm"_s << QJsonValue(0.5);
    QTest::newRow("winding temperature")
        << u"--winding-temperature"_s << u"100"_s << u"winding_temperature_C"_s << QJsonValue(100);
    QTest::newRow("winding style")
        << u"--winding-style"_s << u"random"_s << u"winding_style"_s << QJsonValue(u"random"_s);
    QTest::newRow("packing") << u"--packing"_s << u"0.6"_s << u"packing"_s << QJsonValue(0.6);
    QTest::newRow("joint gap") << u"--joint-gap"_s << u"0.1"_s << u"joint_gap_mm"_s
                               << QJsonValue(0.1);
    QTest::newRow("max rise") << u"--max-rise"_s << u"40"_s << u"max_rise_K"_s << QJsonValue(40);
    QTest::newRow("winding gradient")
        << u"--winding-gradient"_s << u"8"_s << u"winding_gradient_K"_s << QJsonValue(8);
    QTest::newRow("insulation class")
        << u"--insulation-class"_s << u"F"_s << u"insulation_class"_s << QJsonValue(u"F"_s);
    QTest::newRow("ambient") << u"--ambient"_s << u"25"_s << u"ambient_C"_s << QJsonValue(25);
    // 1.05 is below the secondary's 1.089: a verdict more.
    QTest::newRow("max no-load voltage ratio")
        << u"--max-no-load-voltage-ratio"_s << u"1.05"_s << u"max_no_load_voltage_ratio"_s
        << QJsonValue(u"1.05"_s);
}

// Without --check, each of them alone brings the check, and the check uses the value.
void TestCheckCompanion::assumptionOptions() {
    QFETCH(QString, option);
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);

    const TRun run = Run(QStringList{u"--json"_s, option, text} + kDoesNotFit);
    QCOMPARE(run.status, 0);
    const QJsonObject check = JsonOf(run)[u"check"_s].toObject();
    QVERIFY(check[u"possible"_s].toBool(false));
    const QJsonObject assumptions = check[u"assumptions"_s].toObject();
    QCOMPARE(assumptions[key], value);

    const QJsonObject defaults =
        JsonOf(Run(QStringList{u"--json"_s, u"--check"_s} + kDoesNotFit))[u"check"_s].toObject();
    QVERIFY(check != defaults);
    QCOMPARE(assumptions.size(), qsizetype(check::kAssumptions.size()) + 1);
    // The winding temperature found follows the figures every other one moves.
    const QStringList found{u"winding_temperature_C"_s, u"winding_temperature_auto"_s};
    QCOMPARE(assumptions[u"winding_temperature_auto"_s].toBool(),
             key != u"winding_temperature_C"_s);
    for (const QString& other : assumptions.keys())
        if (other != key && !found.contains(other))
            QCOMPARE(assumptions[other], defaults[u"assumptions"_s].toObject()[other]);
}

// --help's assumption lines, each an option's usage and its description joined into one line.
QStringList AssumptionHelpEntries() {
    const QStringList lines = QString::fromUtf8(Run({u"--help"_s}).out).split(u'\n');
    qsizetype at = lines.indexOf(
        u"Assumptions of the check, each implying --check (numbers read as "
        u"TEXT is):"_s);
    QStringList entries;
    if (at < 0) return entries;
    for (++at; at < lines.size() && !lines[at].isEmpty(); ++at) {
        if (lines[at].startsWith(u"  --"_s))
            entries.append(lines[at].simplified());
        else if (!entries.isEmpty())
            entries.last() += u' ' + lines[at].simplified();
    }
    return entries;
}

// Every option of the table has its --help lines, with its range and its default as the table
// gives them (the default as written is the one the check starts from, and the one --json
// shows); a word row's words all listed, its default marked; and no other option there.
void TestCheckCompanion::helpHoldsTheTable() {
    const QStringList entries = AssumptionHelpEntries();
    QVERIFY(!entries.isEmpty());
    const QJsonObject shown = JsonOf(Run(QStringList{u"--json"_s, u"--check"_s} +
                                         kDoesNotFit))[u"check"_s][u"assumptions"_s]
                                  .toObject();
    QStringList claimed;
    for (const check::TAssumptionRow& row : check::kAssumptions) {
        if (row.option.empty()) continue;
        const QString option = QString::fromUtf8(row.option);
        QStringList own;
        for (const QString& entry : entries)
            if (entry.startsWith(option + u' ')) own.append(entry);
        QVERIFY2(!own.isEmpty(), row.option.data());
        claimed += own;
        const QString text = own.join(u' ');
        if (row.kind == check::TAssumptionKind::Number) {
            const double start = check::TAssumptions{}.*row.number;
            QCOMPARE(std::stod(std::string(row.defaultText)), start);
            QCOMPARE(shown[QString::fromUtf8(row.json)].toDouble(), start);
            const QString range = QString::fromStdString(check::ShortestText(row.min) + " to " +
                                                         check::ShortestText(row.max));
            QVERIFY2(
                text.contains(range + u" (default "_s + QString::fromUtf8(row.defaultText) + u')'),
                qPrintable(text));
            continue;
        }
        for (const std::string& word : row.words->words())
            QVERIFY2(text.contains(QString::fromStdString(word)), qPrintable(text));
        const QString start = QString::fromStdString(row.words->text(check::TAssumptions{}));
        QVERIFY2(
            text.contains(start + u" (default)"_s) || text.contains(u"(default "_s + start + u')'),
            qPrintable(text));
    }
    for (const QString& entry : entries) QVERIFY2(claimed.contains(entry), qPrintable(entry));
}

// The companion's document lists every option of the table in its assumptions table, with the
// default and, for a number, the range the table gives: the document is read by users who never
// run --help.
void TestCheckCompanion::documentHoldsTheTable() {
    QFile doc(QStringLiteral(COMPANION_DOC));
    QVERIFY(doc.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(doc.readAll()).split(u'\n');
    for (const check::TAssumptionRow& row : check::kAssumptions) {
        if (row.option.empty()) continue;
        const QString head = u"| `"_s + QString::fromUtf8(row.option) + u' ';
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [&](const QString& line) { return line.startsWith(head); });
        QVERIFY2(at != lines.end(), row.option.data());
        const QStringList cells = at->split(u" | "_s);
        QVERIFY2(cells.size() == 3, qPrintable(*at));
        if (row.kind == check::TAssumptionKind::Number) {
            QVERIFY2(cells[1].startsWith(QString::fromUtf8(row.defaultText)), qPrintable(*at));
            QVERIFY2(cells[2].startsWith(QString::fromStdString(
                         check::ShortestText(row.min) + " to " + check::ShortestText(row.max))),
                     qPrintable(*at));
        } else {
            QVERIFY2(
                cells[1].startsWith(QString::fromStdString(row.words->text(check::TAssumptions{}))),
                qPrintable(*at));
        }
    }
}

// Every number of the table taken at both ends of the range --help gives, and refused just
// beyond either, with a fault that names the same range.
void TestCheckCompanion::rangeEndsAsTheHelpGives() {
    QStringList low, high;
    for (const check::TAssumptionRow& row : check::kAssumptions) {
        if (row.option.empty() || row.kind != check::TAssumptionKind::Number) continue;
        const QString option = QString::fromUtf8(row.option);
        low << option << QString::fromStdString(check::ShortestText(row.min));
        high << option << QString::fromStdString(check::ShortestText(row.max));
        const double step = (row.max - row.min) / 100;
        for (const double beyond : {row.min - step, row.max + step}) {
            const TRun run =
                Run(QStringList{option, QString::number(beyond, 'g', 12)} + kDoesNotFit);
            QCOMPARE(run.status, 2);
            QVERIFY2(run.err.contains(" must lie between " + check::ShortestText(row.min) +
                                      " and " + check::ShortestText(row.max) + "\n"),
                     run.err.constData());
        }
    }
    QCOMPARE(Run(low + kDoesNotFit).status, 0);
    QCOMPARE(Run(high + kDoesNotFit).status, 0);
}

void TestCheckCompanion::refused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("unknown steel")
        << QStringList{u"--steel"_s, u"M400-65A"_s}
        << QByteArray(
               "trafo-calc: --steel M400-65A: unknown steel grade 'M400-65A'; the grades "
               "are M270-35A M330-50A M400-50A M530-50A M800-50A and unknown\n");
    QTest::newRow("wire grade 3") << QStringList{u"--wire-grade"_s, u"3"_s}
                                  << QByteArray(
                                         "trafo-calc: --wire-grade 3: the wire grade must "
                                         "be 1 or 2\n");
    QTest::newRow("wire grade between") << QStringList{u"--wire-grade"_s, u"1.5"_s}
                                        << QByteArray(
                                               "trafo-calc: --wire-grade 1.5: the wire "
                                               "grade must be 1 or 2\n");
    QTest::newRow("barrier layers not whole")
        << QStringList{u"--barrier-layers"_s, u"2.5"_s}
        << QByteArray(
               "trafo-calc: --barrier-layers 2.5: the barrier's layers must be a whole "
               "number\n");
    // A 6 mm tongue: a 9 mm window less two walls.
    QTest::newRow("partition not shorter than the winding length")
        << QStringList{u"--bobbin"_s, u"split"_s, u"--partition"_s, u"7"_s, u"A=0.6"_s, u"B=0.6"_s}
        << QByteArray(
               "trafo-calc: --partition 7.0: the partition (mm) must be shorter than the "
               "winding length, 7.00 mm\n");
    QTest::newRow("density not a number")
        << QStringList{u"--density"_s, u"heavy"_s}
        << QByteArray("trafo-calc: --density: 'heavy' is not a valid floating point value.\n");
    QTest::newRow("density in kg/m3")
        << QStringList{u"--density"_s, u"7650"_s}
        << QByteArray(
               "trafo-calc: --density 7650: the steel density (kg/dm³) must lie between "
               "7 and 8\n");
    QTest::newRow("no-load voltage ratio below 1")
        << QStringList{u"--max-no-load-voltage-ratio"_s, u"0.9"_s}
        << QByteArray(
               "trafo-calc: --max-no-load-voltage-ratio 0.9: the no-load voltage ratio limit "
               "must be auto or lie between 1 and 3\n");
    QTest::newRow("no-load voltage ratio a word")
        << QStringList{u"--max-no-load-voltage-ratio"_s, u"makers"_s}
        << QByteArray(
               "trafo-calc: --max-no-load-voltage-ratio: 'makers' is not a valid floating point "
               "value.\n");
    QTest::newRow("max rise above class H's at -20 C")
        << QStringList{u"--max-rise"_s, u"186"_s}
        << QByteArray(
               "trafo-calc: --max-rise 186: the rating's temperature rise limit (K) must be "
               "auto or lie between 20 and 185\n");
    QTest::newRow("stacking above 1")
        << QStringList{u"--stacking"_s, u"1.2"_s}
        << QByteArray(
               "trafo-calc: --stacking 1.2: the stacking factor must lie between 0.8 and "
               "1\n");
    QTest::newRow("build factor below 1")
        << QStringList{u"--build-factor"_s, u"0.5"_s}
        << QByteArray(
               "trafo-calc: --build-factor 0.5: the build factor must lie between 1 and "
               "2\n");
    QTest::newRow("negative bobbin wall")
        << QStringList{u"--bobbin-wall"_s, u"-1"_s}
        << QByteArray(
               "trafo-calc: --bobbin-wall -1: the bobbin wall (mm) must lie between 0 and "
               "5\n");
    QTest::newRow("layer insulation")
        << QStringList{u"--layer-insulation"_s, u"1.5"_s}
        << QByteArray(
               "trafo-calc: --layer-insulation 1.5: the layer insulation (mm) must lie "
               "between 0 and 1\n");
    QTest::newRow("winding insulation")
        << QStringList{u"--winding-insulation"_s, u"4"_s}
        << QByteArray(
               "trafo-calc: --winding-insulation 4: the winding insulation (mm) must lie "
               "between 0 and 3\n");
    QTest::newRow("winding temperature") << QStringList{u"--winding-temperature"_s, u"300"_s}
                                         << QByteArray(
                                                "trafo-calc: --winding-temperature 300: the "
                                                "winding temperature (°C) must be auto or "
                                                "lie between 20 and 180\n");
    QTest::newRow("unknown winding style")
        << QStringList{u"--winding-style"_s, u"wild"_s}
        << QByteArray(
               "trafo-calc: --winding-style wild: the winding style must be auto, layered or "
               "random\n");
    QTest::newRow("packing beyond hexagonal")
        << QStringList{u"--packing"_s, u"1.16"_s}
        << QByteArray(
               "trafo-calc: --packing 1.16: the packing factor must lie between 0.5 and "
               "1.15\n");
    QTest::newRow("joint gap")
        << QStringList{u"--joint-gap"_s, u"1"_s}
        << QByteArray(
               "trafo-calc: --joint-gap 1: the joint gap (mm) must lie between 0 and "
               "0.2\n");
    QTest::newRow("a bad value before a good one")
        << QStringList{u"--stacking"_s, u"2"_s, u"--stacking"_s, u"0.9"_s}
        << QByteArray(
               "trafo-calc: --stacking 2: the stacking factor must lie between 0.8 and "
               "1\n");
    QTest::newRow("a value missing") << QStringList{u"--check"_s, u"--steel"_s}
                                     << QByteArray("trafo-calc: --steel needs a steel grade\n");
    QTest::newRow("a number missing") << QStringList{u"--winding-temperature"_s}
                                      << QByteArray(
                                             "trafo-calc: --winding-temperature needs auto "
                                             "or a number\n");
    QTest::newRow("with --open") << QStringList{u"--open"_s, u"in.qrp"_s, u"--pdf"_s, u"out.pdf"_s,
                                                u"--check"_s}
                                 << QByteArray(
                                        "trafo-calc: --open FILE --pdf OUT takes nothing else\n");
}

// Exit status 2, nothing on standard output (no PDF either), one line on standard error.
void TestCheckCompanion::refused() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, err);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"report.pdf"_s);
    const bool opens = args.contains(u"--open"_s);
    // Last, so that an option can miss its value.
    const TRun run =
        Run((opens ? QStringList{} : kDoesNotFit + QStringList{u"--pdf"_s, pdf}) + args);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, err);
    QVERIFY(!QFile::exists(pdf));
}

void TestCheckCompanion::serbianLocale() {
    const QStringList design{u"Us1=24"_s, u"Is1=2"_s, u"A=2,8"_s, u"B=2,8"_s};
    const TRun json =
        Run(QStringList{u"--json"_s, u"--stacking"_s, u"0,9"_s} + design, u"sr_RS.UTF-8"_s);
    QCOMPARE(json.status, 0);
    const QJsonObject check = JsonOf(json)[u"check"_s].toObject();
    QCOMPARE(check[u"assumptions"_s][u"stacking_factor"_s].toDouble(), 0.9);
    QCOMPARE(check[u"suggestion"_s][u"B"_s].toString(), u"4,20"_s);

    const TRun text = Run(QStringList{u"--check"_s} + design, u"sr_RS.UTF-8"_s);
    QVERIFY(text.out.contains("Window       build 17,07 of 14,00 mm, fill 1,219, fits: no\n"));
    QVERIFY(text.out.contains("Suggestion   EI-84: A=2,80 B=4,20, 1,761 kg of steel and copper\n"));
}

// --rate brings the check and a "rating" member, the free rating with the applicable one in it,
// from the same searches the library runs; the table shows both.
void TestCheckCompanion::rating() {
    const TRun run = Run(QStringList{u"--json"_s, u"--rate"_s} + kDoesNotFit);
    QCOMPARE(run.status, 0);
    const QJsonObject check = JsonOf(run)[u"check"_s].toObject();
    const QJsonObject rating = check[u"rating"_s].toObject();
    const QStringList members = {u"output_VA"_s,
                                 u"limited_by"_s,
                                 u"flux_T"_s,
                                 u"fill"_s,
                                 u"efficiency"_s,
                                 u"windings"_s,
                                 u"temperature_rise_K"_s,
                                 u"heating_test_rise_K"_s,
                                 u"ambient_C"_s,
                                 u"no_load_voltage_ratio"_s,
                                 u"no_load_voltage_ratio_limit"_s};
    QCOMPARE(Sorted(rating.keys()), Sorted(members + QStringList{u"applicable"_s}));
    QCOMPARE(rating[u"ambient_C"_s].toDouble(), 40);
    const QJsonObject applicable = rating[u"applicable"_s].toObject();
    QCOMPARE(Sorted(applicable.keys()), Sorted(members + QStringList{u"enter"_s}));
    const QJsonArray windings = rating[u"windings"_s].toArray();
    QCOMPARE(windings.size(), 2);
    for (const QJsonValue& w : windings)
        QCOMPARE(Sorted(w.toObject().keys()),
                 Sorted({u"winding"_s, u"turns"_s, u"wire_mm"_s, u"current_A"_s, u"no_load_V"_s,
                         u"regulation"_s, u"no_load_voltage_ratio"_s}));
    QVERIFY(windings[0][u"no_load_V"_s].isNull());
    QVERIFY(windings[0][u"no_load_voltage_ratio"_s].isNull());
    QVERIFY(windings[1][u"no_load_V"_s].toDouble() > 24);
    // One secondary: its ratio is the design's, 1 + its regulation, within the limit at the
    // rated output (the makers' figure, 1.15 from 63 to 250 VA).
    const double ratio = windings[1][u"no_load_voltage_ratio"_s].toDouble();
    QCOMPARE(rating[u"no_load_voltage_ratio"_s].toDouble(), ratio);
    QVERIFY(std::fabs(ratio - 1 - windings[1][u"regulation"_s].toDouble()) < 1e-12);
    const double limit = rating[u"no_load_voltage_ratio_limit"_s].toDouble();
    QCOMPARE(limit, check::NoLoadRatioLimit(rating[u"output_VA"_s].toDouble(), {}));
    QVERIFY(ratio > 1 && ratio <= limit);

    const design::TDesignState state = steps::DesignOfArguments(kDoesNotFit);
    const std::optional<check::TRating> expected = check::RateCore(check::TextsOf(state), {});
    QVERIFY(expected);
    QCOMPARE(rating[u"output_VA"_s].toDouble(), expected->outputVA);
    QCOMPARE(rating[u"limited_by"_s].toString(), QString::fromStdString(expected->limitedBy));
    QCOMPARE(windings[1][u"current_A"_s].toDouble(), expected->check.windings[1].current);
    QCOMPARE(windings[1][u"turns"_s].toInt(), int(expected->check.windings[1].turnsToWind));

    const std::optional<check::TRating> fields =
        check::RateCore(check::TextsOf(state), {}, check::TRatingKind::Applicable);
    QVERIFY(fields);
    QCOMPARE(applicable[u"output_VA"_s].toDouble(), fields->outputVA);
    const QJsonObject enter = applicable[u"enter"_s].toObject();
    QCOMPARE(Sorted(enter.keys()), Sorted({u"Bmax"_s, u"Gp"_s, u"Gs"_s, u"Is1"_s}));
    QCOMPARE(enter[u"Gp"_s].toString(), QString::fromStdString(fields->texts.gp));
    QCOMPARE(enter[u"Is1"_s].toString(), QString::fromStdString(fields->texts.currents[0]));
    // Entered as its NAME=TEXT, the applicable rating is sound: the check suggests nothing.
    QStringList entered = kDoesNotFit;
    for (const QString& name : enter.keys()) entered << name + u'=' + enter[name].toString();
    const QJsonObject applied =
        JsonOf(Run(QStringList{u"--json"_s, u"--check"_s} + entered))[u"check"_s].toObject();
    QCOMPARE(applied[u"fits"_s].toString(), u"yes"_s);
    QVERIFY(applied[u"suggestion"_s].isNull());
    QCOMPARE(applied[u"output_W"_s].toDouble(), fields->outputVA);

    QVERIFY(!JsonOf(Run(QStringList{u"--json"_s, u"--check"_s} + kDoesNotFit))[u"check"_s]
                 .toObject()
                 .contains(u"rating"_s));
    QVERIFY(JsonOf(Run({u"--json"_s, u"--rate"_s, u"Us1=24"_s}))[u"check"_s][u"rating"_s].isNull());
    const QByteArray text = Run(QStringList{u"--rate"_s} + kDoesNotFit).out;
    QVERIFY(text.contains("\nRating       "));
    QVERIFY(text.contains("\nApplicable   "));
    QVERIFY(text.contains("\n  enter        Bmax=" + fields->texts.bmax +
                          " Gp=" + fields->texts.gp + " Gs=" + fields->texts.gs +
                          " Is1=" + fields->texts.currents[0] + '\n'));
}

void TestCheckCompanion::safety_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QJsonValue>("sound");      // isolation_sound
    QTest::addColumn<QList<bool>>("selv");      // each secondary's
    QTest::addColumn<QStringList>("verdicts");  // the insulation's and the SELV's
    QTest::addColumn<double>("length");         // the secondaries' winding_length_mm
    QTest::addColumn<QByteArray>("line");       // the text's "Insulation" line

    QTest::newRow("concentric, the defaults")
        << kDoesNotFit << QJsonValue(true) << QList<bool>{true} << QStringList{} << 35.0
        << QByteArray(
               "Insulation   concentric bobbin, creepage 5.00 mm (margins 2.50 mm), barrier "
               "3 x 0.05 mm, material group IIIb: sound (creepage needed 5.00 mm), primary "
               "leads sleeved");
    // (40 - 1)/2 each; a partition no split bobbin has is not looked at on a concentric one.
    QTest::newRow("split")
        << kDoesNotFit + QStringList{u"--bobbin"_s, u"split"_s} << QJsonValue(true)
        << QList<bool>{true} << QStringList{} << 19.5
        << QByteArray(
               "Insulation   split bobbin, partition 1.00 mm, creepage over it 5.00 mm, "
               "material group IIIb: sound (creepage needed 5.00 mm)");
    QTest::newRow("concentric beside a partition longer than a chamber")
        << QStringList{u"--partition"_s, u"8"_s, u"Us1=3"_s, u"Is1=0.1"_s, u"A=0.6"_s, u"B=0.6"_s}
        << QJsonValue(true) << QList<bool>{true} << QStringList{} << 2.0
        << QByteArray(
               "Insulation   concentric bobbin, creepage 5.00 mm (margins 2.50 mm), barrier "
               "3 x 0.05 mm, material group IIIb: sound (creepage needed 5.00 mm), primary "
               "leads sleeved");
    QTest::newRow("too thin a partition, a 60 V secondary")
        << QStringList{u"--bobbin"_s, u"split"_s,   u"--partition"_s, u"0.3"_s,
                       u"Us1=60"_s,   u"Is1=0.5"_s, u"A=2.8"_s,       u"B=2.8"_s}
        << QJsonValue(false) << QList<bool>{false}
        << QStringList{u"isolation_unsound"_s, u"not_selv_1"_s} << 19.85
        << QByteArray(
               "Insulation   split bobbin, partition 0.30 mm, creepage over it 5.00 mm, "
               "material group IIIb: NOT sound (creepage needed 5.00 mm)");
    QTest::newRow("a 400 V primary")
        << QStringList{u"Up=400"_s, u"Us1=12"_s, u"Is1=2"_s, u"A=2.8"_s, u"B=3.2"_s}
        << QJsonValue(QJsonValue::Null) << QList<bool>{false}
        << QStringList{u"isolation_not_judged"_s} << 35.0
        << QByteArray(
               "Insulation   concentric bobbin, creepage 5.00 "
               "mm (margins 2.50 mm), barrier 3 x 0.05 mm, "
               "material group IIIb: cannot be judged, "
               "primary leads sleeved");
    QTest::newRow("a kept primary")
        << QStringList{u"--test-winding"_s, u"20:1.8"_s,  u"--keep-primary"_s, u"6"_s,
                       u"Us1=60"_s,         u"Is1=0.5"_s, u"A=2.8"_s,          u"B=2.8"_s}
        << QJsonValue(QJsonValue::Null) << QList<bool>{false} << QStringList{u"isolation_unknown"_s}
        << 35.0
        << QByteArray(
               "Insulation   concentric bobbin, creepage 5.00 mm (margins 2.50 mm), barrier "
               "3 x 0.05 mm, material group IIIb: cannot be judged (creepage needed 5.00 "
               "mm), primary leads sleeved");
}

// The bobbin and the insulation as the "safety" member and the text show them.
void TestCheckCompanion::safety() {
    QFETCH(QStringList, args);
    QFETCH(QJsonValue, sound);
    QFETCH(QList<bool>, selv);
    QFETCH(QStringList, verdicts);
    QFETCH(double, length);
    QFETCH(QByteArray, line);

    const TRun json = Run(QStringList{u"--json"_s, u"--check"_s} + args);
    QCOMPARE(json.status, 0);
    const QJsonObject check = JsonOf(json)[u"check"_s].toObject();
    const QJsonObject safety = check[u"safety"_s].toObject();
    QCOMPARE(safety[u"isolation_sound"_s], sound);
    const QJsonArray selvs = safety[u"selv"_s].toArray();
    QCOMPARE(selvs.size(), selv.size());
    for (qsizetype k = 0; k < selvs.size(); ++k) {
        // No verdict either way behind an isolation that cannot be judged.
        if (sound.isNull())
            QVERIFY(selvs[k][u"selv"_s].isNull());
        else
            QCOMPARE(selvs[k][u"selv"_s].toBool(), selv[k]);
        QCOMPARE(selvs[k][u"no_load_V"_s].toDouble(),
                 check[u"windings"_s][k + 1][u"no_load_V"_s].toDouble());
    }
    QStringList codes;
    for (const QJsonValue& v : check[u"verdicts"_s].toArray()) {
        const QString code = v[u"code"_s].toString();
        if (code.startsWith(u"isolation_"_s) || code.startsWith(u"not_selv_"_s)) codes << code;
    }
    QCOMPARE(codes, verdicts);
    const QJsonArray windings = check[u"windings"_s].toArray();
    for (qsizetype k = 1; k < windings.size(); ++k)
        QCOMPARE(windings[k][u"winding_length_mm"_s].toDouble(), length);

    const TRun text = Run(QStringList{u"--check"_s} + args);
    QVERIFY2(text.out.contains("\n" + line + '\n'), text.out.constData());
}

// A figure that rounds to zero reads 0 in the text, never -0: an ambient just below zero.
void TestCheckCompanion::noNegativeZero() {
    const TRun run = Run(QStringList{u"--check"_s, u"--ambient"_s, u"-0.3"_s} + kDoesNotFit);
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.contains("ambient 0 C"));
    QVERIFY2(!QString::fromUtf8(run.out).contains(QRegularExpression(u"-0(?![.,]?0*[1-9])"_s)),
             run.out.constData());
}

QTEST_GUILESS_MAIN(TestCheckCompanion)
#include "tst_check_companion.moc"
