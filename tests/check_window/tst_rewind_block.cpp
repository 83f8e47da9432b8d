// The check window's "Premotavanje": the core as measured, the test winding and the kept primary
// reaching the check, "Unesi u A i B" against typing, an unknown steel among the grades, and
// inputs that cannot be used: their message shown, nothing else changed.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "check_window/CheckTexts.h"
#include "check_window/CheckWindow.h"
#include "check_window/RewindBlock.h"
#include "check_window/WindingDrawing.h"
#include "main_window/Main_unit.h"
#include "preview/frmPrv_unit.h"
#include "tests/support/RecordingFeedback.h"
#include "widgets/TPBNumEdit.h"

using namespace Qt::StringLiterals;
using Q = design::Quantity;

namespace {

// The worked rewind's design, with A and B of another core than the one measured.
const QList<std::pair<Q, QString>> kDesign = {
    {Q::Up, u"230"_s},  {Q::Us1, u"12"_s}, {Q::Is1, u"0.5"_s}, {Q::Us2, u"6.3"_s},
    {Q::Is2, u"0.8"_s}, {Q::A, u"2.5"_s},  {Q::B, u"2.5"_s}};

struct TWindows {
    TWindows()
        : form(feedback, {".", ","}),
          check(
              form, feedback, [this] { return std::make_unique<TfrmPrv>(feedback); },
              [] { return QDateTime(QDate(2026, 12, 25), QTime(9, 0)); }) {
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form)) qFatal("the main window is not active");
        for (const auto& [field, keys] : kDesign) {
            TPBNumEdit& edit = form.Field(field);
            edit.setFocus(Qt::TabFocusReason);
            QTest::keyClicks(&edit, keys);
            QTest::keyClick(&edit, Qt::Key_Tab);
        }
        check.ShowCheck();
        check.Rewind().setChecked(true);
    }
    TRewindBlock& Block() { return check.Rewind(); }
    template <typename T>
    T* Child(const char* name) {
        T* child = Block().findChild<T*>(QString::fromLatin1(name));
        if (!child) qFatal("no %s", name);
        return child;
    }
    // Typed into the block's field and Enter pressed, as the user enters a figure.
    void Type(const char* field, const QString& keys) {
        QLineEdit* edit = Child<QLineEdit>(field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, keys);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void Measured() {
        Child<QComboBox>("CoreKind")->setCurrentIndex(1);
        Type("Tongue", u"20"_s);
        Type("WindowWidth", u"14"_s);
        Type("WindowHeight", u"30"_s);
        Type("Stack", u"22"_s);
        Type("OuterLeg", u"10"_s);
        Type("Yoke", u"10"_s);
    }

    TRecordingFeedback feedback;
    TForm1 form;
    TCheckWindow check;
};

// The caption to the left of a field in the block's grid.
QString CaptionOf(QWidget* field) {
    auto* grid = qobject_cast<QGridLayout*>(field->parentWidget()->layout());
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(field), &row, &column, &rows, &columns);
    return qobject_cast<QLabel*>(grid->itemAtPosition(row, column - 1)->widget())->text();
}

}  // namespace

class TestRewindBlock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void measuredCoreReachesTheCheck();
    void testWindingAndKeptPrimary();
    void unknownSteel();
    void badInputs_data();
    void badInputs();
};

void TestRewindBlock::measuredCoreReachesTheCheck() {
    TWindows w;
    QCOMPARE(w.check.Check().core.tongue, 25.0);
    QVERIFY(!w.check.Check().rewind.measuredCore);
    w.Measured();
    // Measured in mm, beside A and B in cm: every core field says its unit.
    for (const char* field : {"Tongue", "WindowWidth", "WindowHeight", "Stack", "OuterLeg", "Yoke"})
        QVERIFY2(CaptionOf(w.Child<QLineEdit>(field)).endsWith(u" mm"_s), field);
    const check::TCheck& c = w.check.Check();
    QVERIFY(c.rewind.measuredCore);
    QCOMPARE(c.core.tongue, 20.0);
    QCOMPARE(c.core.windowWidth, 14.0);
    QCOMPARE(c.core.outerLeg, 10.0);
    QCOMPARE(c.core.lamination, "EI-68");
    // The drawing and the core block of the measured core: its outer leg and yokes.
    const check_window::TWindingDrawing drawing =
        check_window::DrawingOf(c, w.check.Assumptions(), w.form.Format());
    QCOMPARE(drawing.rects.front().part, check_window::TPart::Steel);
    QCOMPARE(drawing.rects.front().mm, QRectF(-10, -10, 10 + 14 + 10, 30 + 2 * 10));
    QVERIFY(check_window::CoreLines(c, u"0.80"_s, w.form.Format())
                .front()
                .value.endsWith(u"(nije standardni), izmereno"_s));
    QVERIFY(w.Child<QPushButton>("EnterMeasured")->isVisibleTo(&w.check));
    // Typed into A and B as the user would type them; the calculation follows, the offer goes.
    QTest::mouseClick(w.Child<QPushButton>("EnterMeasured"), Qt::LeftButton);
    QCOMPARE(w.form.FieldText(Q::A), u"2.00"_s);
    QCOMPARE(w.form.FieldText(Q::B), u"2.20"_s);
    QCOMPARE(w.check.Check().core.tongue, 20.0);
    QVERIFY(!w.check.Check().rewind.enterMeasured);
    QVERIFY(!w.Child<QPushButton>("EnterMeasured")->isVisibleTo(&w.check));
    QCOMPARE(w.feedback.errors.size(), 0);
    // Unchecked, the check is of the scrapless core of A and B again.
    w.Block().setChecked(false);
    QVERIFY(!w.check.Check().rewind.measuredCore);
    QCOMPARE(w.check.Check().core.windowWidth, 10.0);
}

void TestRewindBlock::testWindingAndKeptPrimary() {
    TWindows w;
    w.Measured();
    w.Type("TestTurns", u"20"_s);
    w.Type("TestVolts", u"1.8"_s);
    QCOMPARE(w.Block().Findings(),
             u"Probni namotaj: 11.111 zav./V, indukcija 0.97 T, primar 2556 zav."_s);
    w.Child<QCheckBox>("KeepPrimary")->setChecked(true);
    // The build not yet entered: the message, and the check as it was.
    QVERIFY(!w.check.Check().rewind.primaryKept);
    QVERIFY(w.Block().Fault().contains(u"debljina primara"_s));
    w.Type("PrimaryBuild", u"6"_s);
    QVERIFY(w.Block().Fault().isEmpty());
    const check::TCheck& c = w.check.Check();
    QVERIFY(c.rewind.primaryKept);
    QCOMPARE(c.windings.front().turnsToWind, 2556L);
    QCOMPARE(c.windings.front().build, 6.0);
    w.Type("PrimaryResistance", u"150"_s);
    // Measured at 20 °C, carried to the winding temperature the check found.
    const check::TCheck& warm = w.check.Check();
    QCOMPARE(warm.windings.front().resistanceOhm,
             150 * (1 + 0.00393 * (warm.windingTemperatureC - 20)));
}

void TestRewindBlock::unknownSteel() {
    TWindows w;
    QComboBox* steel = w.check.findChild<QComboBox*>(u"SteelGrade"_s);
    const int unknown = steel->findData(u"unknown"_s);
    QVERIFY(unknown >= 0);
    QVERIFY(steel->itemText(unknown).startsWith(u"nepoznat"_s));
    steel->setCurrentIndex(unknown);
    bool said = false;
    for (const check::TVerdict& v : w.check.Check().verdicts)
        said = said || v.code == "steel_unknown";
    QVERIFY(said);
}

void TestRewindBlock::badInputs_data() {
    // FIELD=TEXT, "measured", "keep"; the last one makes the inputs unusable.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("message");
    QTest::newRow("window narrower than the kept primary")
        << QStringList{u"TestTurns=20"_s, u"TestVolts=1.8"_s, u"keep"_s, u"PrimaryBuild=12"_s}
        << u"za sekundare ne ostaje mesta"_s;
    QTest::newRow("test winding of 0 turns")
        << QStringList{u"TestVolts=1.8"_s, u"TestTurns=0"_s} << u"broj zavojaka mora biti"_s;
    QTest::newRow("test winding of 0 V")
        << QStringList{u"TestTurns=20"_s, u"TestVolts=0"_s} << u"napon mora biti veći od 0"_s;
    QTest::newRow("window height below the bobbin's walls")
        << QStringList{u"measured"_s, u"Tongue=20"_s, u"WindowWidth=14"_s, u"Stack=22"_s,
                       u"WindowHeight=1.5"_s}
        << u"za namotaj ne ostaje ništa"_s;
    // Said as the loads block says it, in the window's language.
    QTest::newRow("not a number") << QStringList{u"TestTurns=2x"_s, u"TestVolts=1.8"_s}
                                  << u"„2x“ nije broj."_s;
    QTest::newRow("letters in the measured core")
        << QStringList{u"measured"_s, u"Tongue=abc"_s} << u"„abc“ nije broj."_s;
    // Not 19 V: a thousands separator is no part of a measured figure.
    QTest::newRow("a decimal comma where the locale's is a point")
        << QStringList{u"TestTurns=20"_s, u"TestVolts=1,9"_s} << u"„1,9“ nije broj."_s;
}

void TestRewindBlock::badInputs() {
    QFETCH(QStringList, entries);
    QFETCH(QString, message);
    TWindows w;
    const auto enter = [&w](const QString& e) {
        if (e == u"measured"_s) {
            w.Child<QComboBox>("CoreKind")->setCurrentIndex(1);
        } else if (e == u"keep"_s) {
            w.Child<QCheckBox>("KeepPrimary")->setChecked(true);
        } else {
            const qsizetype eq = e.indexOf(u'=');
            w.Type(e.left(eq).toLatin1().constData(), e.mid(eq + 1));
        }
    };
    for (const QString& e : entries.mid(0, entries.size() - 1)) enter(e);
    const check::TRewind rewind = w.check.Assumptions().rewind;
    const check::TCheck before = w.check.Check();
    const QString mainTexts = w.form.FieldText(Q::A) + w.form.FieldText(Q::B);
    enter(entries.last());
    QVERIFY2(w.Block().Fault().contains(message), qPrintable(w.Block().Fault()));
    QVERIFY(w.Child<QLabel>("RewindFault")->isVisibleTo(&w.check));
    // Nothing else changes: the rewind in use, the check, the main window.
    QVERIFY(w.check.Assumptions().rewind == rewind);
    QCOMPARE(w.check.Check().fill, before.fill);
    QCOMPARE(w.check.Check().core.tongue, before.core.tongue);
    QCOMPARE(w.check.Check().windings.front().turnsToWind, before.windings.front().turnsToWind);
    QCOMPARE(w.form.FieldText(Q::A) + w.form.FieldText(Q::B), mainTexts);
    QCOMPARE(w.feedback.errors.size(), 0);
}

QTEST_MAIN(TestRewindBlock)
#include "tst_rewind_block.moc"
