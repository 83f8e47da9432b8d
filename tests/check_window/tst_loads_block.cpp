// The check window's rectifier loads: a load chosen is solved and its figures shown, "Primeni"
// enters the winding's RMS voltage and current as typing them would, in one click the figures the
// check then gives (and says when Is rounds), a load that cannot be checked says why and leaves
// the check as it was, a load far beyond the winding is a red verdict, only the secondaries
// entered have a row, "SPICE model" saves the checked design's subcircuit, "Štampa" prints the
// sheet with the loads.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include <sys/stat.h>

#include "check/Loads.h"
#include "check/SpiceDeck.h"
#include "check/SpiceModel.h"
#include "check_window/CheckTexts.h"
#include "check_window/CheckWindow.h"
#include "check_window/LoadsBlock.h"
#include "check_window/WindingSheet.h"
#include "main_window/Main_unit.h"
#include "preview/frmPrv_unit.h"
#include "tests/support/RecordingFeedback.h"
#include "widgets/Fonts.h"
#include "widgets/TPBNumEdit.h"

using namespace Qt::StringLiterals;
using Q = design::Quantity;

namespace {

const design::TNumberFormat kPoint{".", ","};

// A main window with a design of 24 V 1 A on EI-84, and its check window shown.
struct TWindows {
    TWindows()
        : form(feedback, kPoint),
          check(
              form, feedback, [this] { return std::make_unique<TfrmPrv>(feedback); },
              [] { return QDateTime(QDate(2026, 12, 22), QTime(9, 0)); }) {
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form)) qFatal("the main window is not active");
        for (const auto& [field, keys] :
             {std::pair{Q::Us1, u"24"_s}, {Q::Is1, u"1"_s}, {Q::A, u"2.8"_s}, {Q::B, u"2.8"_s}})
            Type(field, keys);
        check.ShowCheck();
    }
    void Type(Q field, const QString& keys) {
        TPBNumEdit& edit = form.Field(field);
        edit.setFocus(Qt::TabFocusReason);
        QTest::keyClicks(&edit, keys);
        QTest::keyClick(&edit, Qt::Key_Tab);
        // With a load chosen the check follows after the keystroke's frame.
        QTRY_VERIFY(!check.CheckPending());
    }
    template <typename T>
    T& Child(const QString& name) {
        T* child = check.findChild<T*>(name);
        if (!child) qFatal("no %s", qPrintable(name));
        return *child;
    }
    // A number box of the block given a new text, as leaving it after typing does.
    void Edit(const QString& name, const QString& text) {
        auto& edit = Child<QLineEdit>(name);
        edit.setText(text);
        Q_EMIT edit.editingFinished();
    }
    QStringList Codes() const {
        QStringList codes;
        for (const check::TVerdict& v : check.Check().verdicts)
            codes << QString::fromStdString(v.code);
        return codes;
    }
    TRecordingFeedback feedback;
    TForm1 form;
    TCheckWindow check;
};

}  // namespace

class TestLoadsBlock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { fonts::RegisterFonts(); }
    void choosingALoadSolvesIt();
    void applyEntersTheWindingsRmsValues();
    void aLoadThatCannotBeCheckedSaysWhy();
    void aDualRailTakesEachRailsCurrent();
    void spiceModelSavesTheCheckedDesign();
    void spiceModelThatCannotBeWritten_data();
    void spiceModelThatCannotBeWritten();
    void printedSheetCarriesTheLoads();
};

void TestLoadsBlock::choosingALoadSolvesIt() {
    TWindows w;
    QVERIFY(w.check.Check().loads.empty());
    QVERIFY(!w.Child<QPushButton>(u"LoadApply1"_s).isEnabled());
    w.Child<QComboBox>(u"LoadKind1"_s).setCurrentIndex(2);  // srednji izvod
    const check::TCheck& c = w.check.Check();
    QCOMPARE(c.loads.size(), std::size_t(1));
    QCOMPARE(c.loads[0].setting.kind, rectifier::TKind::CentreTap);
    QCOMPARE(c.loads[0].setting.dcV, 24.0);
    QCOMPARE(c.loads[0].setting.capacitorUF, 4700.0);
    // Of the turns wound, the solved ones rounded up to an even number: at most two turns more.
    const double turns = double(check::SecondaryOf(c, 1)->turnsToWind);
    QVERIFY(c.loads[0].solution.nominal.dcV >= 24 - 1e-3 &&
            c.loads[0].solution.nominal.dcV < 24 + 24.8 * 2 / (turns - 2));
    QVERIFY(w.Codes().contains(u"rectifier_1"_s));
    const QLabel& figures = w.Child<QLabel>(u"LoadFigures1"_s);
    QVERIFY(figures.isVisibleTo(&w.check));
    QVERIFY2(figures.text().startsWith(
                 u"U0 "_s + check_window::Number(c.loads[0].solution.noLoadV, 2, kPoint) +
                 u" V, "_s + QString::number(c.windings[1].turnsToWind) + u" zav."_s),
             qPrintable(figures.text()));
    // The DC with no load at high mains, which the capacitor's rating is chosen by.
    QVERIFY2(figures.text().endsWith(
                 u"; bez opterećenja pri visokoj mreži "_s +
                 check_window::Number(check::NoLoadHighDcV(c, c.loads[0]), 2, kPoint) + u" V"_s),
             qPrintable(figures.text()));
    QVERIFY(w.Child<QPushButton>(u"LoadApply1"_s).isEnabled());

    // The tolerance reaches the check.
    w.Edit(u"MainsTolerance"_s, u"20"_s);
    QCOMPARE(w.check.Check().loads[0].mainsTolerance, 0.2);
    // Back to AC: no load.
    w.Child<QComboBox>(u"LoadKind1"_s).setCurrentIndex(0);
    QVERIFY(w.check.Check().loads.empty());
    QVERIFY(!w.Codes().contains(u"rectifier_1"_s));
    QVERIFY(w.feedback.errors.isEmpty());
}

void TestLoadsBlock::applyEntersTheWindingsRmsValues() {
    TWindows applied;
    applied.Child<QComboBox>(u"LoadKind1"_s).setCurrentIndex(1);  // Graetz
    const rectifier::TLoadSolution before = applied.check.Check().loads.at(0).solution;
    QTest::mouseClick(&applied.Child<QPushButton>(u"LoadApply1"_s), Qt::LeftButton);
    QTRY_VERIFY(!applied.check.CheckPending());
    // One click: the check made on what it typed gives back the figures it typed.
    const check::TLoadCheck* load = check::LoadOn(applied.check.Check(), 1);
    QVERIFY(load);
    const QString volts = check_window::Number(load->solution.windingRmsV, 2, kPoint);
    const QString amperes = check_window::Number(load->solution.windingRmsA, 1, kPoint);
    QCOMPARE(applied.form.FieldText(Q::Us1), volts);
    QCOMPARE(applied.form.FieldText(Q::Is1), amperes);
    // The thicker secondary wire raised the current (the primary's wire already follows the
    // network's current, so here within the same one-decimal figure).
    QVERIFY2(load->solution.windingRmsA > before.windingRmsA, qPrintable(amperes));
    // 1.85 A is no one-decimal figure: the block says what it entered.
    QCOMPARE(applied.feedback.messages.size(), 1);
    QVERIFY2(applied.feedback.messages[0].contains(
                 u"upisano je "_s + amperes + u" A, a namotaj nosi "_s +
                 check_window::Number(load->solution.windingRmsA, 3, kPoint)),
             qPrintable(applied.feedback.messages[0]));
    // A second click finds them settled and types the same.
    QTest::mouseClick(&applied.Child<QPushButton>(u"LoadApply1"_s), Qt::LeftButton);
    QTRY_VERIFY(!applied.check.CheckPending());
    QCOMPARE(applied.form.FieldText(Q::Us1), volts);
    QCOMPARE(applied.form.FieldText(Q::Is1), amperes);

    // Every field and result as typing the same texts gives them.
    TWindows typed;
    typed.Type(Q::Us1, volts);
    typed.Type(Q::Is1, amperes);
    for (const design::QuantityInfo& info : design::kQuantities)
        QCOMPARE(applied.form.FieldText(info.quantity), typed.form.FieldText(info.quantity));
    // The load stays chosen, now on the winding of the real VA.
    QCOMPARE(applied.check.Check().loads.size(), std::size_t(1));
    QVERIFY(applied.feedback.errors.isEmpty());
}

void TestLoadsBlock::aLoadThatCannotBeCheckedSaysWhy() {
    TWindows w;
    const check::TCheck before = w.check.Check();
    w.Edit(u"LoadCapacitor1"_s, u"0"_s);
    w.Child<QComboBox>(u"LoadKind1"_s).setCurrentIndex(1);
    QVERIFY(w.check.Check().loads.empty());
    QCOMPARE(w.Child<QLabel>(u"LoadFigures1"_s).text(), u"Kondenzator mora biti veći od 0 µF."_s);
    QCOMPARE(w.check.Check().temperatureRiseK, before.temperatureRiseK);

    w.Edit(u"MainsTolerance"_s, u"35"_s);
    QCOMPARE(w.Child<QLabel>(u"MainsToleranceFault"_s).text(),
             u"Tolerancija mreže mora biti od 0 do 30 %."_s);
    w.Edit(u"MainsTolerance"_s, u"10"_s);
    QVERIFY(w.Child<QLabel>(u"MainsToleranceFault"_s).text().isEmpty());
    w.Edit(u"LoadCapacitor1"_s, u"many"_s);
    QCOMPARE(w.Child<QLabel>(u"LoadFigures1"_s).text(), u"„many“ nije broj."_s);
    // A decimal comma where the locale's is a point is refused, not read as 155 V.
    w.Edit(u"LoadCapacitor1"_s, u"4700"_s);
    w.Edit(u"LoadDcV1"_s, u"15,5"_s);
    QCOMPARE(w.Child<QLabel>(u"LoadFigures1"_s).text(), u"„15,5“ nije broj."_s);
    w.Edit(u"LoadDcV1"_s, u"24"_s);

    // S2 has no Us2 and Is2: its row is not shown, and a load chosen there does not count.
    QVERIFY(!w.Child<QComboBox>(u"LoadKind2"_s).isVisibleTo(&w.check));
    w.Edit(u"LoadCapacitor1"_s, u"4700"_s);
    w.Child<QComboBox>(u"LoadKind2"_s).setCurrentIndex(3);
    QCOMPARE(w.check.Check().loads.size(), std::size_t(1));
    w.Type(Q::Us2, u"12"_s);
    w.Type(Q::Is2, u"0.5"_s);
    QVERIFY(w.Child<QComboBox>(u"LoadKind2"_s).isVisibleTo(&w.check));
    QCOMPARE(w.check.Check().loads.size(), std::size_t(2));
    QVERIFY(w.Child<QPushButton>(u"LoadApply2"_s).isEnabled());

    // 5000 A, far beyond any winding on this core: the red verdict under the row, no "Primeni".
    w.Edit(u"LoadDcA1"_s, u"5000"_s);
    QVERIFY(w.Codes().contains(u"rectifier_unreachable_1"_s));
    QVERIFY(w.Child<QLabel>(u"LoadFigures1"_s).text().startsWith(u"Sekundar 1 ni sa koliko"_s));
    QVERIFY(!w.Child<QPushButton>(u"LoadApply1"_s).isEnabled());
}

// "dvostrani (±)" takes the negative rail's current after a slash and shows both rails; a slash
// on another kind, or a negative rail of 0 A, says why instead.
void TestLoadsBlock::aDualRailTakesEachRailsCurrent() {
    TWindows w;
    w.Edit(u"LoadDcV1"_s, u"12"_s);
    w.Edit(u"LoadDcA1"_s, u"0.4/0.2"_s);
    w.Child<QComboBox>(u"LoadKind1"_s).setCurrentIndex(1);  // Graetz
    QVERIFY(w.check.Check().loads.empty());
    QCOMPARE(w.Child<QLabel>(u"LoadFigures1"_s).text(),
             u"Dve struje (0.4/0.2) ima samo dvostrani ispravljač: pozitivna/negativna grana."_s);
    w.Child<QComboBox>(u"LoadKind1"_s).setCurrentIndex(4);  // dvostrani (±)
    const check::TCheck& c = w.check.Check();
    QCOMPARE(c.loads.size(), std::size_t(1));
    QCOMPARE(c.loads[0].setting.kind, rectifier::TKind::DualRail);
    QCOMPARE(c.loads[0].setting.negativeDcA, 0.2);
    const rectifier::TLoadSolution& r = c.loads[0].solution;
    // The lower rail, the more loaded positive one, gives the DC wanted; the other more.
    QVERIFY(r.nominal.dcV >= 12 - 1e-3 && r.nominal.negativeDcV > r.nominal.dcV);
    QVERIFY(w.Child<QLabel>(u"LoadFigures1"_s)
                .text()
                .contains(u"; negativna grana (0.20 A): DC "_s +
                          check_window::Number(r.low.negativeDcV, 2, kPoint)));
    w.Edit(u"LoadDcA1"_s, u"0.4/0"_s);
    QVERIFY(w.check.Check().loads.empty());
    QCOMPARE(w.Child<QLabel>(u"LoadFigures1"_s).text(),
             u"Struja negativne grane mora biti veća od 0 A."_s);
}

void TestLoadsBlock::spiceModelSavesTheCheckedDesign() {
    TWindows w;
    w.Child<QComboBox>(u"LoadKind1"_s).setCurrentIndex(1);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"model.lib"_s);
    QVERIFY(w.check.Loads().SaveSpiceModel(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const check::TDesignTexts design = check_window::DesignTextsOf(w.form, w.form.CoreTooSmall());
    QCOMPARE(file.readAll(), QByteArray::fromStdString(check::SpiceModel(w.check.Check(), design,
                                                                         w.check.Assumptions())));
    // Beside it the deck, named after it, and a message that says so.
    QFile deck(dir.filePath(u"model.deck.cir"_s));
    QVERIFY(deck.open(QIODevice::ReadOnly));
    QCOMPARE(deck.readAll(), QByteArray::fromStdString(
                                 check::SpiceDeck(w.check.Check(), design, w.check.Assumptions())));
    QCOMPARE(w.feedback.messages.size(), 1);
    QVERIFY2(w.feedback.messages[0].contains(deck.fileName()), qPrintable(w.feedback.messages[0]));
    // A folder in its place: the error box says why, nothing else changes.
    QVERIFY(!w.check.Loads().SaveSpiceModel(dir.path()));
    QCOMPARE(w.feedback.errors.size(), 1);
    QVERIFY(w.feedback.errors[0].startsWith(u"Datoteka „"_s));
}

// A target that cannot take the model: the error box says why, in the window's language.
void TestLoadsBlock::spiceModelThatCannotBeWritten_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << u"folder"_s << u"Na tom mestu je fascikla."_s;
    QTest::newRow("FIFO") << u"fifo"_s << u"Na tom mestu nije obična datoteka."_s;
    QTest::newRow("device node") << u"/dev/null"_s << u"Na tom mestu nije obična datoteka."_s;
    QTest::newRow("no such folder") << u"none/model.lib"_s << u"Ta fascikla ne postoji."_s;
}

void TestLoadsBlock::spiceModelThatCannotBeWritten() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    TWindows w;
    w.Child<QComboBox>(u"LoadKind1"_s).setCurrentIndex(1);
    QTemporaryDir dir;
    const QString path = name.startsWith(u'/') ? name : dir.filePath(name);
    if (name == u"folder"_s) QVERIFY(QDir(dir.path()).mkdir(name));
    if (name == u"fifo"_s) QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QVERIFY(!w.check.Loads().SaveSpiceModel(path));
    QCOMPARE(w.feedback.errors,
             QStringList{u"Datoteka „%1“ ne može da se napravi. %2"_s.arg(path, reason)});
}

// "Štampa" hands the sheet the check with its loads: the first page (the second is the safety's)
// has the loads' table and the row's figures.
void TestLoadsBlock::printedSheetCarriesTheLoads() {
    TWindows w;
    w.Child<QComboBox>(u"LoadKind1"_s).setCurrentIndex(1);  // Graetz
    QCOMPARE(w.check.Check().loads.size(), std::size_t(1));
    w.Child<QPushButton>(u"PrintSheet"_s).click();
    QVERIFY(w.check.Sheet().LastPreview());
    QStringList texts;
    const std::vector<engine::TPage> pages = w.check.Sheet().Report.ProducePages();
    QCOMPARE(pages.size(), std::size_t(3));  // the safety's page, then the rating's
    for (const engine::TPageItem& item : pages.front().items) {
        if (const auto* run = std::get_if<engine::TTextRun>(&item)) texts << run->text;
    }
    QVERIFY(texts.contains(u"Ispravljači"_s));
    const rectifier::TLoadSolution& r = w.check.Check().loads.front().solution;
    QVERIFY(texts.contains(check_window::Number(r.windingRmsV, 2, kPoint)));
    const QString nominalDc = u'/' + check_window::Number(r.nominal.dcV, 2, kPoint) + u'/';
    QVERIFY(std::any_of(texts.begin(), texts.end(),
                        [&nominalDc](const QString& t) { return t.contains(nominalDc); }));
}

QTEST_MAIN(TestLoadsBlock)
#include "tst_loads_block.moc"
