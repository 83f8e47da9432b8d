// trafo-calc --spice run as a user runs it, and the model it writes run by ngspice: loaded with
// resistors that draw the rated currents at the check's load voltages, every secondary gives its
// load voltage; open, the primary draws the check's no-load current. trafo-calc --spice-deck's
// deck run by `ngspice -b` as it is, its .meas figures beside the check's.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include "check/SpiceDeck.h"
#include "tests/support/Ngspice.h"
#include "tests/support/TrafoCalc.h"

using namespace Qt::StringLiterals;

namespace {

const QStringList kFourSecondaries{u"Up=230"_s,  u"Us1=12"_s,  u"Is1=1.5"_s, u"Us2=24"_s,
                                   u"Is2=0.5"_s, u"Us3=6.3"_s, u"Is3=3.0"_s, u"Us4=5"_s,
                                   u"Is4=0.2"_s, u"A=2.80"_s,  u"B=3.20"_s};

QByteArray Number(double v) {
    return QByteArray::number(v, 'g', 17);
}

// The model of `model` driven at `up` on P1 P2, each secondary's ends across `loadOhm` (or open
// where it is 0), solved at 50 Hz: v<k> each secondary's voltage, ip the primary's current.
QByteArray Bench(const QByteArray& model, double up, const QList<double>& loadOhm) {
    QByteArray s = "* the model on its loads\n" + model + "VP p 0 AC " + Number(up) + "\nXT p 0";
    QByteArray loads, prints = ".control\nac lin 1 50 50\nlet ip = mag(i(VP))\nprint ip\n";
    for (qsizetype k = 1; k <= loadOhm.size(); ++k) {
        const QByteArray a = "s" + QByteArray::number(k) + "a",
                         b = "s" + QByteArray::number(k) + "b";
        s += ' ' + a + ' ' + b;
        // Each secondary held near ground, as a floating winding is not a circuit.
        loads += "RG" + QByteArray::number(k) + ' ' + b + " 0 1e9\n";
        if (loadOhm[k - 1] > 0)
            loads += "RL" + QByteArray::number(k) + ' ' + a + ' ' + b + ' ' +
                     Number(loadOhm[k - 1]) + '\n';
        prints += "let v" + QByteArray::number(k) + " = vm(" + a + "," + b + ")\nprint v" +
                  QByteArray::number(k) + '\n';
    }
    // Without "quit" batch mode would look for a simulation outside the block and end with 1.
    return s + " transformer\n" + loads + prints + "quit 0\n.endc\n.end\n";
}

// The model of `model` on the mains, every load of the check's `loads` connected to its secondary
// as built: each diode a B-source, the solver's piecewise-linear diode exactly; a dual rail's
// centre pin the ground between its rails, the others' negative ends; a secondary without a load
// across Us/Is. Its last cycle measured: per load dc<k>, ripple (max<k> − min<k>), RMS and peak
// current in the S<k>A lead (a tapped winding's first half), a dual rail's negative rail n…<k>.
QByteArray Loaded(const QByteArray& model, double up, const QJsonArray& windings,
                  const QJsonArray& loads, const QJsonObject& inputs, int cycles) {
    QByteArray s = "* the model on its loads\n" + model;
    s += "VP p 0 SIN(0 " + Number(up * std::sqrt(2.0)) + " 50)\nXT p 0";
    QByteArray circuit, meas;
    const double period = 0.02;
    const QByteArray last =
        " from=" + Number((cycles - 1) * period) + " to=" + Number(cycles * period) + '\n';
    const auto diode = [](const QByteArray& name, const QByteArray& a, const QByteArray& k,
                          const QJsonObject& load) {
        const QByteArray v = "V(" + a + "," + k + ")",
                         vd = Number(load[u"diode_drop_V"_s].toDouble());
        return "B" + name + ' ' + a + ' ' + k + " I = " + v + " > " + vd + " ? (" + v + " - " + vd +
               ") / 0.05 : 0\n";
    };
    for (qsizetype k = 1; k < windings.size(); ++k) {
        const QByteArray n = QByteArray::number(k);
        const QJsonObject load = [&] {
            for (const QJsonValue& l : loads)
                if (l[u"secondary"_s].toInt() == k) return l.toObject();
            return QJsonObject();
        }();
        const QString kind = load[u"kind"_s].toString();
        const bool tapped = kind == u"dual-rail"_s || kind == u"centre-tap"_s;
        // The S<k>A lead through a zero-volt source that measures its current.
        s += " s" + n + "x" + (tapped ? " s" + n + "m" : QByteArray()) + " s" + n + "b";
        circuit += "Vm" + n + " s" + n + "x s" + n + "a 0\n";
        meas += ".meas tran irms" + n + " rms i(Vm" + n + ')' + last + ".meas tran imax" + n +
                " max i(Vm" + n + ')' + last + ".meas tran imin" + n + " min i(Vm" + n + ')' + last;
        if (load.isEmpty()) {
            const double ohm = inputs[u"Us"_s + QString::number(k)].toString().toDouble() /
                               inputs[u"Is"_s + QString::number(k)].toString().toDouble();
            circuit += "RL" + n + " s" + n + "a s" + n + "b " + Number(ohm) + "\nRG" + n + " s" +
                       n + "b 0 1e9\n";
            continue;
        }
        const QByteArray a = "s" + n + "a", b = "s" + n + "b", p = "p" + n, q = "q" + n;
        const double volts = load[u"dc_V_wanted"_s].toDouble();
        const QByteArray c = Number(load[u"capacitor_uF"_s].toDouble() * 1e-6);
        const QByteArray start = Number(load[u"nominal"_s][u"dc_V"_s].toDouble());
        circuit += "C" + p + ' ' + p + " 0 " + c + " IC=" + start + "\nR" + p + ' ' + p + " 0 " +
                   Number(volts / load[u"dc_A"_s].toDouble()) + '\n';
        meas += ".meas tran dc" + n + " avg v(" + p + ')' + last + ".meas tran max" + n +
                " max v(" + p + ')' + last + ".meas tran min" + n + " min v(" + p + ')' + last;
        if (kind == u"bridge"_s) {
            circuit += diode("1" + n, a, p, load) + diode("2" + n, b, p, load) +
                       diode("3" + n, "0", a, load) + diode("4" + n, "0", b, load) + "RG" + n +
                       ' ' + b + " 0 1e9\n";
        } else if (kind == u"dual-rail"_s) {
            const QByteArray m = "s" + n + "m";
            circuit += "V0" + n + ' ' + m + " 0 0\n" + diode("1" + n, a, p, load) +
                       diode("2" + n, b, p, load) + diode("3" + n, q, a, load) +
                       diode("4" + n, q, b, load);
            circuit += "C" + q + " 0 " + q + ' ' + c +
                       " IC=" + Number(load[u"nominal"_s][u"negative_dc_V"_s].toDouble()) + "\nR" +
                       q + " 0 " + q + ' ' + Number(volts / load[u"negative_dc_A"_s].toDouble()) +
                       '\n';
            meas += ".meas tran ndc" + n + " avg v(" + q + ')' + last + ".meas tran nmax" + n +
                    " max v(" + q + ')' + last + ".meas tran nmin" + n + " min v(" + q + ')' + last;
        }
    }
    s += " transformer\n" + circuit + ".meas tran ip rms i(VP)" + last;
    s += ".options reltol=1e-6 abstol=1e-9 vntol=1e-7\n.tran 5u " + Number(cycles * period) +
         " 0 5u uic\n";
    return s + meas + ".end\n";
}

void Near(double actual, double expected, double relative, const QByteArray& what) {
    if (std::fabs(actual - expected) <= relative * std::fabs(expected)) return;
    QFAIL(what + ": " + QByteArray::number(actual, 'g', 8) + ", expected " +
          QByteArray::number(expected, 'g', 8));
}

}  // namespace

// The tolerances a deck's figures are held to against the check's, relative.
struct TTolerances {
    double dc, ripple, rms, peak;
};
Q_DECLARE_METATYPE(TTolerances)

class TestSpiceExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadVoltages_data();
    void loadVoltages();
    void allLoadsTogether();
    void shortCircuits_data();
    void shortCircuits();
    void notPossible();
    void deckRuns_data();
    void deckRuns();
    void deckBesideTheModel_data();
    void deckBesideTheModel();
};

void TestSpiceExport::loadVoltages_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("fromCurve");
    QTest::newRow("four secondaries, magnetising from the curve") << kFourSecondaries << true;
    QTest::newRow("a grade without a curve: the effective permeability")
        << kFourSecondaries + QStringList{u"--steel"_s, u"M530-50A"_s} << false;
    // The primary's chamber beside the secondaries': their leakage across the window.
    QTest::newRow("four secondaries on a split bobbin")
        << kFourSecondaries + QStringList{u"--bobbin"_s, u"split"_s} << true;
    QTest::newRow("a rectified secondary's turns")
        << QStringList{u"Us1=24"_s, u"Is1=1"_s, u"Us2=12"_s, u"Is2=0.5"_s,
                       u"A=2.8"_s,  u"B=2.8"_s, u"--load"_s, u"S1=bridge:24:1:4700"_s}
        << true;
}

void TestSpiceExport::loadVoltages() {
    QFETCH(QStringList, args);
    QFETCH(bool, fromCurve);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"model.lib"_s);
    const trafocalc::TRun run =
        trafocalc::Run(QStringList{u"--json"_s, u"--check"_s, u"--spice"_s, file} + args);
    QCOMPARE(run.status, 0);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray model = f.readAll();
    QVERIFY(model.startsWith("* transformer: a single-phase transformer on an EI-84 core"));
    QCOMPARE(model.contains("from the M400-50A curve"), fromCurve);
    QCOMPARE(model.contains("mu_eff 1900 (assumed: no curve for M530-50A)"), !fromCurve);
    QCOMPARE(model.contains("mu0 N^2 MLT (l_p/3 + g + l_s/3)/w (split bobbin: side by side)"),
             args.contains(u"split"_s));

    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    const double up = json[u"inputs"_s][u"Up"_s].toString().toDouble();
    const QJsonObject check = json[u"check"_s].toObject();
    const QJsonArray windings = check[u"windings"_s].toArray();
    QList<double> loads, open;
    for (qsizetype k = 1; k < windings.size(); ++k) {
        loads << windings[k][u"load_V"_s].toDouble() / windings[k][u"current_A"_s].toDouble();
        open << 0;
    }
    QVERIFY(model.contains(".subckt transformer P1 P2 S1A S1B" +
                           QByteArray(loads.size() > 1 ? " S2A S2B" : "")));

    const ngspice::TResult loaded = ngspice::Run(Bench(model, up, loads));
    QVERIFY2(loaded.ran, loaded.output.constData());
    for (qsizetype k = 1; k < windings.size(); ++k) {
        const QByteArray name = "v" + QByteArray::number(k);
        QVERIFY2(loaded.meas.contains(name), loaded.output.constData());
        Near(loaded.meas[name], windings[k][u"load_V"_s].toDouble(), 0.01,
             "secondary " + QByteArray::number(k) + "'s load voltage");
    }
    if (!fromCurve) return;
    const ngspice::TResult idle = ngspice::Run(Bench(model, up, open));
    QVERIFY2(idle.ran && idle.meas.contains("ip"), idle.output.constData());
    Near(idle.meas["ip"], check[u"core"_s][u"no_load_A"_s].toDouble(), 0.01, "no-load current");
}

// A ±15 V supply with both rails loaded, a bridge on another secondary and an AC one, all on the
// model at once: each load's DC, ripple, winding RMS and diode peak current, the AC secondary's
// voltage and the primary's current (with the magnetising and core loss currents) as the check
// gives them.
void TestSpiceExport::allLoadsTogether() {
    QTemporaryDir dir;
    const QString file = dir.filePath(u"model.lib"_s);
    const trafocalc::TRun run = trafocalc::Run(
        {u"--json"_s, u"--check"_s, u"--spice"_s, file, u"Us1=36"_s, u"Is1=1.5"_s, u"Us2=9"_s,
         u"Is2=1.5"_s, u"Us3=6.3"_s, u"Is3=1"_s, u"A=2.8"_s, u"B=3.2"_s, u"--load"_s,
         u"S1=dual-rail:15:1/0.7:4700"_s, u"--load"_s, u"S2=bridge:9:0.8:4700"_s});
    QCOMPARE(run.status, 0);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray model = f.readAll();
    QVERIFY(model.contains(".subckt transformer P1 P2 S1A S1M S1B S2A S2B S3A S3B\n"));
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    const QJsonObject inputs = json[u"inputs"_s].toObject();
    const QJsonObject check = json[u"check"_s].toObject();
    const QJsonArray windings = check[u"windings"_s].toArray(), loads = check[u"loads"_s].toArray();
    QCOMPARE(loads.size(), 2);

    const ngspice::TResult spice = ngspice::Run(
        Loaded(model, inputs[u"Up"_s].toString().toDouble(), windings, loads, inputs, 40));
    QVERIFY2(spice.ran, spice.output.constData());
    for (const QJsonValue& l : loads) {
        const QByteArray k = QByteArray::number(l[u"secondary"_s].toInt());
        const QJsonObject p = l[u"nominal"_s].toObject();
        for (const QByteArray& name : {"dc" + k, "irms" + k, "imax" + k})
            QVERIFY2(spice.meas.contains(name), spice.output.constData());
        Near(p[u"dc_V"_s].toDouble(), spice.meas["dc" + k], 0.01, "S" + k + " DC");
        Near(p[u"ripple_V"_s].toDouble(), spice.meas["max" + k] - spice.meas["min" + k], 0.03,
             "S" + k + " ripple");
        Near(p[u"rms_A"_s].toDouble(), spice.meas["irms" + k], 0.03, "S" + k + " RMS current");
        Near(p[u"peak_A"_s].toDouble(), std::max(spice.meas["imax" + k], -spice.meas["imin" + k]),
             0.05, "S" + k + " peak current");
        if (l[u"kind"_s].toString() != u"dual-rail"_s) continue;
        Near(p[u"negative_dc_V"_s].toDouble(), -spice.meas["ndc" + k], 0.01,
             "S" + k + " negative rail's DC");
        Near(p[u"negative_ripple_V"_s].toDouble(), spice.meas["nmax" + k] - spice.meas["nmin" + k],
             0.03, "S" + k + " negative rail's ripple");
    }
    // The AC secondary's voltage under load: its resistor's.
    QVERIFY2(spice.meas.contains("irms3") && spice.meas.contains("ip"), spice.output.constData());
    Near(windings[3][u"load_V"_s].toDouble(),
         inputs[u"Us3"_s].toString().toDouble() / inputs[u"Is3"_s].toString().toDouble() *
             spice.meas["irms3"],
         0.01, "S3 voltage under load");
    Near(windings[0][u"current_A"_s].toDouble(), spice.meas["ip"], 0.01, "primary current");
}

void TestSpiceExport::shortCircuits_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("four secondaries, S4's short below the primary fuse") << kFourSecondaries;
    QTest::newRow("a grade without a curve")
        << kFourSecondaries + QStringList{u"--steel"_s, u"M530-50A"_s};
    QTest::newRow("2.8 VA on EI-30, resistance above leakage") << QStringList{
        u"Bmax=1.3"_s, u"Up=230"_s, u"Us1=9"_s, u"Is1=0.31"_s, u"A=1.00"_s, u"B=2.30"_s};
}

// Each secondary shorted in turn, the others open: ngspice's primary current on the model is the
// check's, and so is the current in the short.
void TestSpiceExport::shortCircuits() {
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"model.lib"_s);
    const trafocalc::TRun run =
        trafocalc::Run(QStringList{u"--json"_s, u"--check"_s, u"--spice"_s, file} + args);
    QCOMPARE(run.status, 0);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray model = f.readAll();
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    const double up = json[u"inputs"_s][u"Up"_s].toString().toDouble();
    const QJsonArray shorts = json[u"check"_s][u"safety"_s][u"short_circuits"_s].toArray();
    QVERIFY(!shorts.isEmpty());
    for (qsizetype k = 0; k < shorts.size(); ++k) {
        QList<double> loads(shorts.size(), 0.0);
        loads[k] = 1e-9;
        const ngspice::TResult shorted = ngspice::Run(Bench(model, up, loads));
        const QByteArray v = "v" + QByteArray::number(k + 1);
        QVERIFY2(shorted.ran && shorted.meas.contains("ip") && shorted.meas.contains(v),
                 shorted.output.constData());
        const QJsonObject sc = shorts[k].toObject();
        const QByteArray name = sc[u"winding"_s].toString().toUtf8() + " shorted: ";
        Near(shorted.meas["ip"], sc[u"primary_A"_s].toDouble(), 1e-4,
             name + "the primary's current");
        Near(shorted.meas[v] / 1e-9, sc[u"secondary_A"_s].toDouble(), 1e-4,
             name + "the current in the short");
    }
}

// No model of a design the check cannot take: exit status 1, a line that says why, no file.
void TestSpiceExport::notPossible() {
    QTemporaryDir dir;
    const QString file = dir.filePath(u"model.lib"_s);
    const trafocalc::TRun run = trafocalc::Run({u"--spice"_s, file, u"Us1=24"_s, u"Is1=1"_s});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.startsWith("trafo-calc: --spice: no model of a design the check cannot take: "
                                "Jezgro nije zadato"),
             run.err.constData());
    QVERIFY(!QFile::exists(file));
}

void TestSpiceExport::deckRuns_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<TTolerances>("within");
    // The check solves every load together on the turns wound, as the deck has them.
    const TTolerances within{0.01, 0.03, 0.03, 0.05};
    const QStringList s1{u"Us1=15"_s, u"Is1=1"_s, u"A=2.8"_s, u"B=2.8"_s, u"--load"_s};
    QTest::newRow("bridge") << s1 + QStringList{u"S1=bridge:15:1:4700"_s} << within;
    QTest::newRow("centre tap, the subcircuit's centre pin to ground")
        << s1 + QStringList{u"S1=centre-tap:15:1:4700"_s} << within;
    QTest::newRow("half-wave, 2200 uF")
        << s1 + QStringList{u"S1=half-wave:15:0.3:2200"_s} << within;
    QTest::newRow("bridge, 470 uF: 12 V of ripple")
        << s1 + QStringList{u"S1=bridge:24:1:470"_s} << within;
    QTest::newRow("dual rail, the negative rail at half the current")
        << QStringList{u"Us1=30"_s, u"Is1=1"_s, u"Us2=6.3"_s, u"Is2=1"_s,
                       u"A=2.8"_s,  u"B=3.2"_s, u"--load"_s,  u"S1=dual-rail:15:1/0.5:4700"_s}
        << within;
    QTest::newRow("two bridges and a resistive load")
        << QStringList{u"Us1=15"_s,  u"Is1=1"_s,
                       u"Us2=15"_s,  u"Is2=1"_s,
                       u"Us3=6.3"_s, u"Is3=1"_s,
                       u"A=2.8"_s,   u"B=3.2"_s,
                       u"--load"_s,  u"S1=bridge:15:1:4700"_s,
                       u"--load"_s,  u"S2=bridge:15:1:4700"_s}
        << within;
    // The primary beside the secondaries, and the two secondaries over each other in their
    // chamber: both leakage rules in one network.
    QTest::newRow("two bridges and a resistive load on a split bobbin")
        << QStringList{u"Us1=15"_s,   u"Is1=1"_s,
                       u"Us2=15"_s,   u"Is2=1"_s,
                       u"Us3=6.3"_s,  u"Is3=1"_s,
                       u"A=2.8"_s,    u"B=3.2"_s,
                       u"--bobbin"_s, u"split"_s,
                       u"--load"_s,   u"S1=bridge:15:1:4700"_s,
                       u"--load"_s,   u"S2=bridge:15:1:4700"_s}
        << within;
}

// The deck as written runs in ngspice, has settled (the last cycle's DC within 0.1 % of the
// cycle's before) and gives each load's DC, ripple, winding RMS and diode peak current (a dual
// rail's negative rail's DC and ripple too), and a resistive load's voltage and current, near the
// check's at nominal mains.
void TestSpiceExport::deckRuns() {
    QFETCH(QStringList, args);
    QFETCH(TTolerances, within);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"deck.cir"_s);
    const trafocalc::TRun run =
        trafocalc::Run(QStringList{u"--json"_s, u"--spice-deck"_s, file} + args);
    QCOMPARE(run.status, 0);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const ngspice::TResult spice = ngspice::Run(f.readAll());
    QVERIFY2(spice.ran, spice.output.constData());
    const QJsonObject check = QJsonDocument::fromJson(run.out).object()[u"check"_s].toObject();
    const QJsonArray loads = check[u"loads"_s].toArray();
    QVERIFY(!loads.isEmpty());
    for (const QJsonValue& load : loads) {
        const QByteArray k = 's' + QByteArray::number(load[u"secondary"_s].toInt()) + '_';
        const QJsonObject nominal = load[u"nominal"_s].toObject();
        for (const QByteArray name : {"dc", "dc_before", "ripple", "rms", "peak"})
            QVERIFY2(spice.meas.contains(k + name), spice.output.constData());
        Near(spice.meas[k + "dc"], spice.meas[k + "dc_before"], 1e-3, k + "dc settled");
        Near(spice.meas[k + "dc"], nominal[u"dc_V"_s].toDouble(), within.dc, k + "dc");
        Near(spice.meas[k + "ripple"], nominal[u"ripple_V"_s].toDouble(), within.ripple,
             k + "ripple");
        Near(spice.meas[k + "rms"], nominal[u"rms_A"_s].toDouble(), within.rms, k + "rms");
        Near(spice.meas[k + "peak"], nominal[u"peak_A"_s].toDouble(), within.peak, k + "peak");
        if (load[u"kind"_s].toString() != u"dual-rail"_s) continue;
        Near(-spice.meas[k + "neg_dc"], nominal[u"negative_dc_V"_s].toDouble(), within.dc,
             k + "neg_dc");
        Near(spice.meas[k + "neg_ripple"], nominal[u"negative_ripple_V"_s].toDouble(),
             within.ripple, k + "neg_ripple");
    }
    const QJsonArray windings = check[u"windings"_s].toArray();
    for (qsizetype i = 1; i < windings.size(); ++i) {
        const QByteArray k = 's' + QByteArray::number(i) + '_';
        if (spice.meas.contains(k + "dc")) continue;
        QVERIFY2(spice.meas.contains(k + "vrms"), spice.output.constData());
        Near(spice.meas[k + "vrms"], windings[i][u"load_V"_s].toDouble(), within.dc, k + "vrms");
        Near(spice.meas[k + "irms"], windings[i][u"current_A"_s].toDouble(), within.dc, k + "irms");
    }
}

void TestSpiceExport::deckBesideTheModel_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("deck");
    QTest::newRow("its extension replaced") << u"/tmp/t.lib"_s << u"/tmp/t.deck.cir"_s;
    QTest::newRow("a deck's name kept whole") << u"t.cir"_s << u"t.deck.cir"_s;
    QTest::newRow("a dot in a folder's name") << u"/tmp/a.b/t"_s << u"/tmp/a.b/t.deck.cir"_s;
    QTest::newRow("a name that starts with its dot") << u"/tmp/.t"_s << u"/tmp/.t.deck.cir"_s;
}

void TestSpiceExport::deckBesideTheModel() {
    QFETCH(QString, model);
    QFETCH(QString, deck);
    QCOMPARE(QString::fromStdString(check::DeckPathBeside(model.toStdString())), deck);
}

QTEST_GUILESS_MAIN(TestSpiceExport)
#include "tst_spice_export.moc"
