// trafo-calc --load and --mains-tolerance run as a user runs them: the JSON "loads" and its keys,
// its numbers against the check run here with the same loads, the rectified winding's heat, the
// table, and refused loads.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

#include "check/AppliedLoad.h"
#include "check/DesignCheck.h"
#include "check/Loads.h"
#include "design/DesignState.h"
#include "tests/support/DesignSteps.h"
#include "tests/support/TrafoCalc.h"

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(check::TLoadSetting)

namespace {

using trafocalc::TRun;

const QStringList kTwoSecondaries{u"Us1=24"_s,  u"Is1=1"_s, u"Us2=12"_s,
                                  u"Is2=0.5"_s, u"A=2.8"_s, u"B=2.8"_s};

QJsonObject CheckOf(const TRun& run) {
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out, &error).object();
    if (error.error != QJsonParseError::NoError) qWarning("%s", run.out.constData());
    return json[u"check"_s].toObject();
}

}  // namespace

class TestLoadCompanion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void json();
    void table();
    void laterLoadReplaces();
    void unreachableLoad();
    void extremeLoad_data();
    void extremeLoad();
    void keptPrimary();
    void applySettles_data();
    void applySettles();
    void applyAlternatesOrFails();
    void refused_data();
    void refused();
};

// The members the loads are documented with, each number the very double the check gives.
void TestLoadCompanion::json() {
    const QStringList args = QStringList{u"--json"_s,
                                         u"--load"_s,
                                         u"S1=centre-tap:24:1:4700"_s,
                                         u"--load"_s,
                                         u"S2=half-wave:12:0.3:2200:0.7"_s,
                                         u"--mains-tolerance"_s,
                                         u"15"_s} +
                             kTwoSecondaries;
    const TRun run = trafocalc::Run(args);
    QCOMPARE(run.status, 0);
    const QJsonObject check = CheckOf(run);
    const QJsonArray loads = check[u"loads"_s].toArray();
    QCOMPARE(loads.size(), 2);

    check::TLoads expected;
    expected.mainsTolerance = 0.15;
    expected.settings = {{1, rectifier::TKind::CentreTap, 24, 1, 4700, 0.8},
                         {2, rectifier::TKind::HalfWave, 12, 0.3, 2200, 0.7}};
    const design::TDesignState state = steps::DesignOfArguments(kTwoSecondaries);
    const check::TCheck c = check::CheckDesign(check::TextsOf(state), {}, expected);
    QCOMPARE(c.loads.size(), std::size_t(2));

    const QStringList pointKeys{u"dc_V"_s, u"ripple_V"_s, u"rms_A"_s, u"peak_A"_s};
    for (int k = 0; k < 2; ++k) {
        const QJsonObject load = loads[k].toObject();
        const check::TLoadCheck& l = c.loads[static_cast<std::size_t>(k)];
        const rectifier::TLoadSolution& r = l.solution;
        QCOMPARE(load[u"secondary"_s].toInt(), k + 1);
        QCOMPARE(load[u"kind"_s].toString(), k == 0 ? u"centre-tap"_s : u"half-wave"_s);
        const std::pair<QString, double> numbers[] = {
            {u"dc_V_wanted"_s, l.setting.dcV},
            {u"dc_A"_s, l.setting.dcA},
            {u"capacitor_uF"_s, l.setting.capacitorUF},
            {u"diode_drop_V"_s, l.setting.diodeDropV},
            {u"resistance_ohm"_s, r.seriesOhm},
            {u"leakage_H"_s, r.leakageH},
            {u"winding_no_load_V"_s, r.noLoadV},
            {u"winding_rms_V"_s, r.windingRmsV},
            {u"winding_rms_A"_s, r.windingRmsA},
            {u"winding_VA"_s, r.windingVA},
            {u"no_load_dc_high_V"_s, check::NoLoadHighDcV(c, l)},
        };
        QStringList keys{u"secondary"_s, u"kind"_s, u"low"_s, u"nominal"_s, u"high"_s};
        for (const auto& [key, value] : numbers) {
            keys << key;
            QCOMPARE(load[key].toDouble(), value);
        }
        QCOMPARE(load.keys().size(), keys.size());
        for (const QString& key : keys) QVERIFY2(load.contains(key), qPrintable(key));
        const std::pair<QString, const rectifier::TOperatingPoint&> points[] = {
            {u"low"_s, r.low}, {u"nominal"_s, r.nominal}, {u"high"_s, r.high}};
        for (const auto& [name, p] : points) {
            const QJsonObject point = load[name].toObject();
            QCOMPARE(point.keys().size(), pointKeys.size());
            QCOMPARE(point[u"dc_V"_s].toDouble(), p.dcV);
            QCOMPARE(point[u"ripple_V"_s].toDouble(), p.rippleV);
            QCOMPARE(point[u"rms_A"_s].toDouble(), p.rmsA);
            QCOMPARE(point[u"peak_A"_s].toDouble(), p.peakA);
        }
        // Of the turns wound: the solved ones rounded up to a whole turn (a centre tap's to an
        // even number), so at least the DC wanted and above it by what those turns add at most.
        const double turns = check[u"windings"_s].toArray()[k + 1][u"turns_to_wind"_s].toDouble();
        const double most = k == 0 ? 2 : 1, dc = load[u"nominal"_s][u"dc_V"_s].toDouble();
        QVERIFY2(dc > l.setting.dcV * (1 - 1e-4) &&
                     dc < l.setting.dcV + (l.setting.dcV + 0.8) * most / (turns - most),
                 qPrintable(QString::number(dc)));
        // Heated by its RMS current: both halves of a centre tap through half the resistance each.
        const QJsonObject winding = check[u"windings"_s].toArray()[k + 1].toObject();
        // With no load at mains +15 %: the peak of the winding's no-load voltage with its turns to
        // wind (of a centre tap's half) less one diode's drop, no ripple.
        const double half = k == 0 ? 0.5 : 1;
        QCOMPARE_LT(std::fabs(load[u"no_load_dc_high_V"_s].toDouble() -
                              (M_SQRT2 * winding[u"no_load_V"_s].toDouble() * half * 1.15 -
                               l.setting.diodeDropV)),
                    1e-9);
        QCOMPARE(winding[u"loss_W"_s].toDouble(),
                 r.windingRmsA * r.windingRmsA * winding[u"resistance_ohm"_s].toDouble());
    }
    // The leakage of S1, next to the primary across the barrier, from the figures the check
    // prints: μ0·N²·MLT·(b_p/3 + g + b_s/3)/h, h the windings' length between the margins, for one
    // half of the centre tap a quarter.
    // The load's is of the solved turns, before they are rounded up to an even whole number: two
    // turns of 114 at most, 4 % in N².
    const QJsonArray windings = check[u"windings"_s].toArray();
    const QJsonObject p = windings[0].toObject(), s1 = windings[1].toObject();
    const double n = s1[u"turns_to_wind"_s].toDouble();
    const double mlt = (p[u"mean_turn_mm"_s].toDouble() + s1[u"mean_turn_mm"_s].toDouble()) / 2;
    const double gap = check[u"safety"_s][u"barrier_layers"_s].toDouble() *
                       check[u"safety"_s][u"tape_mm"_s].toDouble();
    const double leakage =
        4e-7 * M_PI * n * n * mlt * 1e-3 *
        (p[u"build_mm"_s].toDouble() / 3 + gap + s1[u"build_mm"_s].toDouble() / 3) /
        s1[u"winding_length_mm"_s].toDouble() / 4;
    const double ratio = loads[0][u"leakage_H"_s].toDouble() / leakage;
    // (Equal turns: the same figure but for the last bit's rounding.)
    QVERIFY2(ratio <= 1 + 1e-12 && ratio > 0.96, qPrintable(QString::number(ratio, 'g', 17)));

    // The half-wave one warns of the premagnetisation, with its ampere-turns.
    QStringList codes;
    for (const QJsonValue& v : check[u"verdicts"_s].toArray()) codes << v[u"code"_s].toString();
    QVERIFY2(codes.contains(u"premagnetisation_2"_s), qPrintable(codes.join(u' ')));
    QVERIFY(!codes.contains(u"premagnetisation_1"_s));
    QVERIFY(codes.contains(u"rectifier_1"_s) && codes.contains(u"rectifier_current_1"_s));
}

void TestLoadCompanion::table() {
    const TRun run =
        trafocalc::Run(QStringList{u"--load"_s, u"S1=bridge:24:1:4700"_s} + kTwoSecondaries);
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.contains("\nLoad  kind        DC [V]"));
    QVERIFY(run.out.contains("\nS1    bridge       24.00   1.000    4700      0.80"));
    QVERIFY(QString::fromUtf8(run.out).contains(
        QRegularExpression(u"\n      nominal DC 24\\.[0-4][0-9] V, ripple "_s)));
    QVERIFY(!run.out.contains("\nS2 "));
}

void TestLoadCompanion::laterLoadReplaces() {
    const QJsonObject check = CheckOf(trafocalc::Run(
        QStringList{u"--json"_s, u"--load"_s, u"S1=bridge:24:1:4700"_s, u"--load"_s, u"S1=ac"_s} +
        kTwoSecondaries));
    QCOMPARE(check[u"loads"_s].toArray(), QJsonArray());
    const QJsonObject twice =
        CheckOf(trafocalc::Run(QStringList{u"--json"_s, u"--load"_s, u"S1=bridge:24:1:4700"_s,
                                           u"--load"_s, u"S1=bridge:30:1:4700"_s} +
                               kTwoSecondaries));
    QCOMPARE(twice[u"loads"_s].toArray().size(), 1);
    QCOMPARE(twice[u"loads"_s][0][u"dc_V_wanted"_s].toDouble(), 30.0);
}

// A primary wound for 2 W cannot feed 24 W of DC through any turns: said, and the check goes on.
void TestLoadCompanion::unreachableLoad() {
    const TRun run = trafocalc::Run({u"--json"_s, u"--load"_s, u"S1=bridge:24:1:4700"_s, u"Us1=2"_s,
                                     u"Is1=1"_s, u"A=2.8"_s, u"B=2.8"_s});
    QCOMPARE(run.status, 0);
    const QJsonObject check = CheckOf(run);
    QCOMPARE(check[u"possible"_s].toBool(), true);
    QCOMPARE(check[u"loads"_s].toArray(), QJsonArray());
    QCOMPARE(check[u"verdicts"_s][0][u"code"_s].toString(), u"rectifier_unreachable_1"_s);
}

void TestLoadCompanion::extremeLoad_data() {
    QTest::addColumn<QString>("load");
    QTest::addColumn<QString>("verdict");
    for (const char* kind : {"bridge", "centre-tap", "half-wave"})
        for (const char* amperes : {"1000", "3000", "5000", "100000", "1000000"})
            QTest::addRow("%s, %s A", kind, amperes)
                << u"S1=%1:24:%2:4700"_s.arg(QLatin1StringView(kind), QLatin1StringView(amperes))
                << u"rectifier_unreachable_1"_s;
    // 1 pF on 1 Mohm: emptied to 0 V within a cycle, where the rule's rounding once left it at
    // -6e-27 V, a start the next circuit refused.
    for (const char* kind : {"bridge", "centre-tap"})
        QTest::addRow("%s, 1000 V 1 mA on 1 pF", kind)
            << u"S1=%1:1000:0.001:0.000001"_s.arg(QLatin1StringView(kind)) << u"rectifier_1"_s;
}

// Far beyond what the winding gives, or a capacitor next to none, with the SPICE model and the
// winding sheet written too: a verdict, never an exception out of the check.
void TestLoadCompanion::extremeLoad() {
    QFETCH(QString, load);
    QFETCH(QString, verdict);
    QTemporaryDir dir;
    const QString spice = dir.filePath(u"model.cir"_s), sheet = dir.filePath(u"sheet.pdf"_s);
    const TRun run =
        trafocalc::Run({u"--json"_s, u"--load"_s, load, u"--spice"_s, spice, u"--check-pdf"_s,
                        sheet, u"Us1=12"_s, u"Is1=2.0"_s, u"A=2.5"_s, u"B=2.5"_s});
    QVERIFY2(run.status == 0, run.err.constData());
    const QJsonObject check = CheckOf(run);
    QCOMPARE(check[u"possible"_s].toBool(), true);
    QStringList codes;
    for (const QJsonValue& v : check[u"verdicts"_s].toArray()) codes << v[u"code"_s].toString();
    QVERIFY2(codes.contains(verdict), qPrintable(codes.join(u' ')));
    QCOMPARE(check[u"loads"_s].toArray().size(), verdict == u"rectifier_1"_s ? 1 : 0);
    QVERIFY(QFileInfo(spice).size() > 0 && QFileInfo(sheet).size() > 0);
}

// A rewind keeping its primary, 100 ohm measured, with a bridge on S1: the loads lay the windings
// again for S1's turns, the kept primary as it is on the bobbin (once it came out 4.35 mm and
// 196.6 ohm, and S2 with the turns sought before S1 moved it out gave 15.60 V for 18 V).
void TestLoadCompanion::keptPrimary() {
    const QStringList rewind{u"--core"_s,
                             u"25:12.5:37.5:25"_s,
                             u"--test-winding"_s,
                             u"20:1.9"_s,
                             u"--keep-primary"_s,
                             u"5"_s,
                             u"--primary-resistance"_s,
                             u"100"_s,
                             u"Up=230"_s,
                             u"Us1=18"_s,
                             u"Is1=1.5"_s,
                             u"Us2=18"_s,
                             u"Is2=1.5"_s,
                             u"A=2.50"_s,
                             u"B=2.50"_s};
    const QJsonObject ac = CheckOf(trafocalc::Run(QStringList{u"--json"_s} + rewind));
    const QJsonObject loaded = CheckOf(
        trafocalc::Run(QStringList{u"--json"_s, u"--load"_s, u"S1=bridge:24:1:4700"_s} + rewind));
    QCOMPARE(loaded[u"loads"_s].toArray().size(), 1);

    const QJsonObject kept = ac[u"windings"_s][0].toObject();
    QCOMPARE(kept[u"build_mm"_s].toDouble(), 5.0);
    // Measured cold, at 20 °C, and carried to the winding temperature the check found.
    const double warm = ac[u"assumptions"_s][u"winding_temperature_C"_s].toDouble();
    QCOMPARE(kept[u"resistance_ohm"_s].toDouble(), 100 * (1 + 0.00393 * (warm - 20)));
    // As without the load but for its current and loss, the loads' network's, and its
    // resistance, at the winding temperature the loaded windings' heat gives.
    QJsonObject keptLoaded = loaded[u"windings"_s][0].toObject();
    QVERIFY(keptLoaded[u"current_A"_s].toDouble() > 0);
    const double warmLoaded = loaded[u"assumptions"_s][u"winding_temperature_C"_s].toDouble();
    QCOMPARE(keptLoaded[u"resistance_ohm"_s].toDouble(), 100 * (1 + 0.00393 * (warmLoaded - 20)));
    QCOMPARE(keptLoaded[u"loss_W"_s].toDouble(),
             std::pow(keptLoaded[u"current_A"_s].toDouble(), 2) *
                 keptLoaded[u"resistance_ohm"_s].toDouble());
    QJsonObject keptAlone = kept;
    for (const QString& key : {u"current_A"_s, u"loss_W"_s, u"resistance_ohm"_s}) {
        keptLoaded.remove(key);
        keptAlone.remove(key);
    }
    QCOMPARE(keptLoaded, keptAlone);

    const QJsonObject s1 = loaded[u"windings"_s][1].toObject();
    QVERIFY(s1[u"turns_to_wind"_s].toInt() != ac[u"windings"_s][1][u"turns_to_wind"_s].toInt());
    // The AC secondary within half a turn's voltage of its 18 V without the load and with it, its
    // turns then sought on the loads' network, whose voltage under load it is (sought on the
    // resistive drops it once gave 17.49 V: the rectifier's peaks through the primary drop it
    // more), with more turns for that.
    const auto s2 = [](const QJsonObject& check) { return check[u"windings"_s][2].toObject(); };
    for (const QJsonObject& check : {ac, loaded}) {
        const double volts = s2(check)[u"load_V"_s].toDouble();
        const double halfTurn = volts / s2(check)[u"turns_to_wind"_s].toDouble() / 2;
        QVERIFY2(std::fabs(volts - 18) <= halfTurn, qPrintable(QString::number(volts)));
    }
    QVERIFY(s2(loaded)[u"turns_to_wind"_s].toInt() > s2(ac)[u"turns_to_wind"_s].toInt());
    for (const QJsonObject& check : {ac, loaded}) {
        for (const QJsonValue& v : check[u"verdicts"_s].toArray())
            QVERIFY2(!v[u"code"_s].toString().startsWith(u"voltage_coarse"_s),
                     qPrintable(v[u"text"_s].toString()));
    }
}

void TestLoadCompanion::applySettles_data() {
    QTest::addColumn<QStringList>("design");
    QTest::addColumn<check::TLoadSetting>("load");
    using rectifier::TKind;
    QTest::newRow("bridge, 24 V 1 A on EI-84")
        << QStringList{u"Us1=24"_s, u"Is1=1"_s, u"A=2.8"_s, u"B=2.8"_s}
        << check::TLoadSetting{1, TKind::Bridge, 24, 1, 4700, 0.8};
    QTest::newRow("centre tap beside an AC secondary")
        << kTwoSecondaries << check::TLoadSetting{1, TKind::CentreTap, 24, 1, 4700, 0.8};
    QTest::newRow("half-wave on S2")
        << kTwoSecondaries << check::TLoadSetting{2, TKind::HalfWave, 12, 0.3, 2200, 0.7};
    // Settled at Is1 = 0.1 A with 0.125 A carried, 25 % more: nothing left to enter, no advice.
    QTest::newRow("centre tap, 24 V 0.1 A on EI-66")
        << QStringList{u"Us1=24"_s, u"Is1=0.1"_s, u"A=2.2"_s, u"B=2.2"_s}
        << check::TLoadSetting{1, TKind::CentreTap, 24, 0.1, 4700, 0.8};
    QTest::newRow("bridge, 12 V 3 A on EI-66")
        << QStringList{u"Us1=12"_s, u"Is1=3"_s, u"A=2.2"_s, u"B=2.2"_s}
        << check::TLoadSetting{1, TKind::Bridge, 12, 3, 10000, 0.8};
}

// The figures "Primeni" enters, entered into the design as typing them does and checked afresh,
// are the ones that check gives for the winding, and it advises entering no others.
void TestLoadCompanion::applySettles() {
    QFETCH(QStringList, design);
    QFETCH(check::TLoadSetting, load);
    const check::TLoads loads{{load}, 0.1};
    const design::TDesignState before = steps::DesignOfArguments(design);
    const std::optional<check::TAppliedLoad> applied =
        check::AppliedLoad(check::TextsOf(before), {}, loads, load.secondary);
    QVERIFY(applied);
    QVERIFY2(applied->end == check::TApplyEnd::Settled,
             qPrintable(QString::number(applied->checks)));

    const QString k = QString::number(load.secondary);
    const design::TDesignState after = steps::DesignOfArguments(
        design + QStringList{u"Us"_s + k + u'=' + QString::fromStdString(applied->us),
                             u"Is"_s + k + u'=' + QString::fromStdString(applied->is)});
    const check::TCheck c = check::CheckDesign(check::TextsOf(after), {}, loads);
    const check::TLoadCheck* solved = check::LoadOn(c, load.secondary);
    QVERIFY(solved);
    const design::TNumberFormat format;
    QCOMPARE(design::TextOfValue(solved->solution.windingRmsV, 2, format), applied->us);
    QCOMPARE(design::TextOfValue(solved->solution.windingRmsA, 1, format), applied->is);
    QCOMPARE(solved->solution.windingRmsA, *applied->rmsA);
    const std::string advice = "rectifier_current_" + k.toStdString();
    for (const check::TVerdict& v : c.verdicts) QVERIFY2(v.code != advice, v.text.c_str());
}

// Where a rounding's edge lies between two designs each gives the other's figures: the higher Is
// is entered. Where the check of the figures entered solves no load (here EI-54's windings, made
// for the real VA, no longer give the DC), they are entered all the same and the verdicts say why.
void TestLoadCompanion::applyAlternatesOrFails() {
    // (11.84 V 2.0 A and 11.96 V 1.9 A in turn.)
    const QStringList design{u"Us1=10.4"_s, u"Is1=1.6"_s, u"A=1.8"_s, u"B=1.8"_s};
    const check::TLoads bridge{{{1, rectifier::TKind::Bridge, 10.4, 1.6, 4700, 0.8}}, 0.1};
    check::TAssumptions at75;  // an edge found with the windings at 75 °C
    at75.windingTemperatureC = 75;
    const std::optional<check::TAppliedLoad> alternating =
        check::AppliedLoad(check::TextsOf(steps::DesignOfArguments(design)), at75, bridge, 1);
    QVERIFY(alternating);
    QCOMPARE(alternating->end, check::TApplyEnd::Alternating);
    QVERIFY(alternating->checks <= check::kMostApplyChecks);
    // Entered, they give other figures, and those give them back.
    const auto gives = [&](const std::string& us, const std::string& is) {
        const check::TCheck c =
            check::CheckDesign(check::TextsOf(steps::DesignOfArguments(
                                   design + QStringList{u"Us1="_s + QString::fromStdString(us),
                                                        u"Is1="_s + QString::fromStdString(is)})),
                               at75, bridge);
        const rectifier::TLoadSolution& r = check::LoadOn(c, 1)->solution;
        const design::TNumberFormat format;
        return std::pair{design::TextOfValue(r.windingRmsV, 2, format),
                         design::TextOfValue(r.windingRmsA, 1, format)};
    };
    const auto other = gives(alternating->us, alternating->is);
    QVERIFY(other != std::pair(alternating->us, alternating->is));
    QCOMPARE(gives(other.first, other.second), std::pair(alternating->us, alternating->is));
    QVERIFY(std::stod(alternating->is) >= std::stod(other.second));

    const QStringList small{u"Us1=12"_s, u"Is1=1.3"_s, u"A=1.8"_s, u"B=1.8"_s};
    const check::TLoads tapped{{{1, rectifier::TKind::CentreTap, 12, 1.3, 4700, 0.8}}, 0.1};
    const std::optional<check::TAppliedLoad> failed =
        check::AppliedLoad(check::TextsOf(steps::DesignOfArguments(small)), {}, tapped, 1);
    QVERIFY(failed);
    QCOMPARE(failed->end, check::TApplyEnd::NotSolved);
    QVERIFY(!failed->rmsA);
    const check::TCheck c = check::CheckDesign(
        check::TextsOf(steps::DesignOfArguments(
            small + QStringList{u"Us1="_s + QString::fromStdString(failed->us),
                                u"Is1="_s + QString::fromStdString(failed->is)})),
        {}, tapped);
    QVERIFY(!check::LoadOn(c, 1));
    // Left out, a load leaves the windings as the design without it lays them (once its rounds
    // left S1 on the turns they had reached, 754 turns giving 31.38 V for 12 V).
    const design::TDesignState smaller =
        steps::DesignOfArguments({u"Us1=12"_s, u"Is1=1"_s, u"A=1.6"_s, u"B=1.6"_s});
    const check::TCheck left = check::CheckDesign(
        check::TextsOf(smaller), {}, {{{1, rectifier::TKind::CentreTap, 12, 1, 4700, 0.8}}, 0.1});
    const check::TCheck plain = check::CheckDesign(check::TextsOf(smaller), {}, {});
    QVERIFY(!check::LoadOn(left, 1));
    QCOMPARE(left.windings.size(), plain.windings.size());
    for (std::size_t k = 0; k < plain.windings.size(); ++k) {
        QCOMPARE(left.windings[k].turnsToWind, plain.windings[k].turnsToWind);
        QCOMPARE(left.windings[k].wire, plain.windings[k].wire);
    }
}

void TestLoadCompanion::refused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("err");
    const auto load = [](const QString& text) { return QStringList{u"--load"_s, text}; };
    QTest::newRow("no capacitor")
        << load(u"S1=bridge:24:1:0"_s)
        << QByteArray("trafo-calc: --load: the capacitor of S1 must be above 0 uF\n");
    QTest::newRow("negative capacitor")
        << load(u"S1=bridge:24:1:-4700"_s)
        << QByteArray("trafo-calc: --load: the capacitor of S1 must be above 0 uF\n");
    QTest::newRow("DC at a bridge's two drops")
        << load(u"S1=bridge:1.6:1:4700"_s)
        << QByteArray(
               "trafo-calc: --load: the DC voltage of S1 must lie above the diodes' drops, "
               "1.60 V\n");
    QTest::newRow("DC below a half-wave's one drop")
        << load(u"S2=half-wave:0.5:1:4700:0.6"_s)
        << QByteArray(
               "trafo-calc: --load: the DC voltage of S2 must lie above the diodes' drops, "
               "0.60 V\n");
    QTest::newRow("no current")
        << load(u"S1=centre-tap:24:0:4700"_s)
        << QByteArray("trafo-calc: --load: the DC current of S1 must be above 0 A\n");
    QTest::newRow("a secondary not entered")
        << load(u"S3=bridge:24:1:4700"_s)
        << QByteArray(
               "trafo-calc: --load: a load on S3, a secondary not entered: it needs its Us3 and "
               "Is3 above 0\n");
    QTest::newRow("unknown kind")
        << load(u"S1=full:24:1:4700"_s)
        << QByteArray(
               "trafo-calc: --load 'S1=full:24:1:4700': unknown kind 'full'; the kinds are ac "
               "bridge centre-tap half-wave dual-rail\n");
    QTest::newRow("a second current on one rail")
        << load(u"S1=bridge:24:1/0.5:4700"_s)
        << QByteArray(
               "trafo-calc: --load 'S1=bridge:24:1/0.5:4700': only a dual-rail load has a second "
               "current\n");
    QTest::newRow("a negative rail without current")
        << load(u"S1=dual-rail:15:1/0:4700"_s)
        << QByteArray(
               "trafo-calc: --load 'S1=dual-rail:15:1/0:4700': the negative rail's current must "
               "be above 0 A\n");
    QTest::newRow("a figure missing")
        << load(u"S1=bridge:24:1"_s)
        << QByteArray(
               "trafo-calc: --load 'S1=bridge:24:1': not S<1-4>=KIND:DC_V:DC_A[/DC_A]:UF[:DIODE_V] "
               "or S<1-4>=ac\n");
    QTest::newRow("no such secondary")
        << load(u"S5=bridge:24:1:4700"_s)
        << QByteArray(
               "trafo-calc: --load 'S5=bridge:24:1:4700': not "
               "S<1-4>=KIND:DC_V:DC_A[/DC_A]:UF[:DIODE_V] or S<1-4>=ac\n");
    QTest::newRow("ac with figures")
        << load(u"S1=ac:24"_s)
        << QByteArray("trafo-calc: --load 'S1=ac:24': an ac load takes no figures\n");
    QTest::newRow("not a number")
        << load(u"S1=bridge:24:one:4700"_s)
        << QByteArray(
               "trafo-calc: --load 'S1=bridge:24:one:4700': 'one' is not a valid floating "
               "point value.\n");
    // Under the C locale "," is the thousands separator: not 155 V.
    QTest::newRow("a decimal comma where the locale's is a point")
        << load(u"S1=bridge:15,5:1:4700"_s)
        << QByteArray(
               "trafo-calc: --load 'S1=bridge:15,5:1:4700': '15,5' is not a valid floating "
               "point value.\n");
    QTest::newRow("tolerance too wide")
        << QStringList{u"--mains-tolerance"_s, u"40"_s}
        << QByteArray(
               "trafo-calc: --mains-tolerance: the mains tolerance must lie between 0 and 30 %\n");
    QTest::newRow("tolerance missing")
        << QStringList{u"--mains-tolerance"_s}
        << QByteArray("trafo-calc: --mains-tolerance needs a percentage\n");
}

// Exit status 2, nothing on standard output (no PDF either), one line on standard error.
void TestLoadCompanion::refused() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, err);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"report.pdf"_s);
    // Last, so that an option can miss its value.
    const TRun run = trafocalc::Run(kTwoSecondaries + QStringList{u"--pdf"_s, pdf} + args);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, err);
    QVERIFY(!QFile::exists(pdf));
}

QTEST_GUILESS_MAIN(TestLoadCompanion)
#include "tst_load_companion.moc"
