// The bench figures against hand-worked values: a 0.5 mm wire 100 m long (area π·0.25/4 =
// 0.196350 mm², 19635 mm³ of copper: 174.55 g at 8.89 g/cm³, 8.7810 Ω at 1/58 Ω·mm²/m), the
// fuse steps at and just past 1.5 times the current, the laminations of a stack, the tape wraps.

#include <QTest>

#include "check/Workshop.h"

class TestWorkshop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wireOfAWinding();
    void resistanceAt20UnderTheWindingTemperature();
    void primaryFuse_data();
    void primaryFuse();
    void laminations_data();
    void laminations();
    void insulationWraps_data();
    void insulationWraps();
    void leads();
};

void TestWorkshop::wireOfAWinding() {
    check::TWindingCheck winding;
    winding.wire = 0.5;
    winding.lengthM = 100;
    QVERIFY(std::abs(check::CopperMassG(winding) - 174.55) < 0.01);
    QVERIFY(std::abs(check::ResistanceAt20Ohm(winding, {}) - 8.7810) < 1e-4);
}

// The winding temperature assumed for the check does not enter the meter's reading.
void TestWorkshop::resistanceAt20UnderTheWindingTemperature() {
    check::TAssumptions assumptions;
    assumptions.windingTemperatureC = 100;
    check::TWindingCheck winding;
    winding.wire = 0.8;
    winding.lengthM = 37;
    // 0.017241 × 37 / (π · 0.64 / 4) = 1.26912 Ω.
    QVERIFY(std::abs(check::ResistanceAt20Ohm(winding, assumptions) - 1.26912) < 1e-4);
}

void TestWorkshop::primaryFuse_data() {
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("fuse");  // 0: none of the series
    QTest::newRow("12 V 2 A design") << 0.136 << 0.25;
    QTest::newRow("exactly 200 mA") << 0.2 / 1.5 << 0.2;
    QTest::newRow("just past 200 mA") << 0.1334 << 0.25;
    QTest::newRow("below the series") << 0.01 << 0.05;
    QTest::newRow("1 A") << 0.6 << 1.0;
    QTest::newRow("the last step") << 4.2 << 6.3;
    QTest::newRow("past the series") << 4.21 << 0.0;
}

void TestWorkshop::primaryFuse() {
    QFETCH(double, current);
    QFETCH(double, fuse);
    const std::optional<double> rated = check::PrimaryFuseA(current);
    QCOMPARE(rated.has_value(), fuse > 0);
    if (rated) QCOMPARE(*rated, fuse);
}

void TestWorkshop::laminations_data() {
    QTest::addColumn<QString>("steel");
    QTest::addColumn<double>("stack");
    QTest::addColumn<double>("thickness");  // 0: not read from the name
    QTest::addColumn<int>("perKind");
    QTest::newRow("M400-50A, 25 mm: 47.5") << "M400-50A" << 25.0 << 0.5 << 48;
    QTest::newRow("M270-35A, 32 mm: 86.9") << "M270-35A" << 32.0 << 0.35 << 87;
    QTest::newRow("M800-50A, 40 mm: 76") << "M800-50A" << 40.0 << 0.5 << 76;
    QTest::newRow("no thickness in the name") << "M400" << 25.0 << 0.0 << 0;
    QTest::newRow("no number after the dash") << "M400-A" << 25.0 << 0.0 << 0;
}

void TestWorkshop::laminations() {
    QFETCH(QString, steel);
    QFETCH(double, stack);
    QFETCH(double, thickness);
    QFETCH(int, perKind);
    const std::optional<double> read = check::LaminationThicknessMm(steel.toStdString());
    QCOMPARE(read.has_value(), thickness > 0);
    if (read) QCOMPARE(*read, thickness);
    check::TAssumptions assumptions;
    assumptions.steel = steel.toStdString();
    check::TCoreCheck core;
    core.stack = stack;
    const std::optional<long> count = check::LaminationsPerKind(core, assumptions);
    QCOMPARE(count.has_value(), perKind > 0);
    if (count) QCOMPARE(*count, long(perKind));
}

void TestWorkshop::insulationWraps_data() {
    QTest::addColumn<double>("insulation");
    QTest::addColumn<double>("tape");
    QTest::addColumn<int>("secondary");
    QTest::addColumn<bool>("split");
    QTest::addColumn<int>("wraps");
    QTest::newRow("0.30 mm: 6") << 0.30 << 0.05 << 1 << false << 6;
    QTest::newRow("0.31 mm: 7") << 0.31 << 0.05 << 1 << false << 7;
    QTest::newRow("0.05 mm: 1") << 0.05 << 0.05 << 1 << false << 1;
    QTest::newRow("none") << 0.0 << 0.05 << 1 << false << 0;
    QTest::newRow("0.30 mm of 0.1 mm tape: 3") << 0.30 << 0.1 << 1 << false << 3;
    // Over the primary the barrier's three layers, whatever the winding insulation.
    QTest::newRow("concentric primary: the barrier") << 0.30 << 0.05 << 0 << false << 3;
    QTest::newRow("split primary: its insulation") << 0.30 << 0.05 << 0 << true << 6;
}

void TestWorkshop::insulationWraps() {
    QFETCH(double, insulation);
    QFETCH(double, tape);
    QFETCH(int, secondary);
    QFETCH(bool, split);
    QFETCH(int, wraps);
    check::TAssumptions assumptions;
    assumptions.windingInsulation = insulation;
    assumptions.tapeMm = tape;
    if (split) assumptions.bobbin = check::TBobbin::Split;
    check::TWindingCheck winding;
    winding.secondary = secondary;
    QCOMPARE(check::InsulationWraps(winding, assumptions), long(wraps));
}

void TestWorkshop::leads() {
    check::TWindingCheck winding;
    QCOMPARE(check::LeadsOf(winding).start, std::string("P1"));
    QCOMPARE(check::LeadsOf(winding).finish, std::string("P2"));
    winding.secondary = 3;
    QCOMPARE(check::LeadsOf(winding).start, std::string("S3A"));
    QCOMPARE(check::LeadsOf(winding).finish, std::string("S3B"));
}

QTEST_APPLESS_MAIN(TestWorkshop)
#include "tst_workshop.moc"
