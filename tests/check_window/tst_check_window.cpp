// The check window beside the main window: opened by F2 and "Provera", following the design as it
// is typed, the drawing to scale (pixels of the grabbed image, at this run's device pixel ratio),
// the assumptions, "Primeni predlog" against typing, the system's decimal separator, and the main
// window's controls and focus left as they were; Esc and "Zatvori" closing it with the focus given
// back, its place beside the main window, and a small window scrolling what does not fit (also run
// on a wide screen and on a bare X server).

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QXYSeries>

#include <cmath>
#include <memory>
#include <set>

#include "check/Sound.h"
#include "check/WindowFit.h"
#include "check/curves/Curves.h"
#include "check_window/CheckTexts.h"
#include "check_window/CheckWindow.h"
#include "check_window/CurveCharts.h"
#include "check_window/Placement.h"
#include "check_window/RatingBlock.h"
#include "check_window/SafetyBlock.h"
#include "check_window/TextGrid.h"
#include "check_window/WindingDrawing.h"
#include "check_window/WindingView.h"
#include "main_window/Main_unit.h"
#include "preview/frmPrv_unit.h"
#include "tests/check_window/HandMadeChecks.h"
#include "tests/support/RecordingFeedback.h"
#include "widgets/ActivationReturn.h"
#include "widgets/Fonts.h"
#include "widgets/TEncartaButton.h"
#include "widgets/TPBNumEdit.h"

using namespace Qt::StringLiterals;
using Q = design::Quantity;

namespace {

const design::TNumberFormat kPoint{".", ","};
const design::TNumberFormat kComma{",", "."};

struct TEntry {
    Q field;
    QString keys;
};
using TEntries = QList<TEntry>;

const TEntries kOneSecondary = {
    {Q::Us1, u"12"_s}, {Q::Is1, u"2"_s}, {Q::A, u"2.5"_s}, {Q::B, u"2.5"_s}};
const TEntries kDoesNotFit = {
    {Q::Us1, u"24"_s}, {Q::Is1, u"2"_s}, {Q::A, u"2.8"_s}, {Q::B, u"2.8"_s}};

// A main window, shown and active, with its check window.
struct TWindows {
    explicit TWindows(const design::TNumberFormat& format = kPoint)
        : form(feedback, format),
          check(
              form, feedback, [this] { return std::make_unique<TfrmPrv>(feedback); },
              [] { return QDateTime(QDate(2026, 12, 22), QTime(9, 0)); }) {
        form.show();
        Activate();
    }
    void Activate() {
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    // Typed over the field's selected text, then the field left with Tab.
    void Type(Q field, const QString& keys, bool leave = true) {
        TPBNumEdit& edit = form.Field(field);
        edit.setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), &edit);
        QTest::keyClicks(&edit, keys);
        if (leave) QTest::keyClick(&edit, Qt::Key_Tab);
        // With a load chosen the check follows after the keystroke's frame.
        QTRY_VERIFY(!check.CheckPending());
    }
    void Enter(const TEntries& entries) {
        for (const TEntry& e : entries) Type(e.field, e.keys);
    }
    QStringList Texts() const {
        QStringList texts;
        for (const design::QuantityInfo& info : design::kQuantities)
            texts << form.FieldText(info.quantity);
        texts << (form.CoreTooSmall() ? u"core too small"_s : u"core large enough"_s);
        return texts;
    }
    TTextGrid& Table() { return *check.findChild<TTextGrid*>(u"Windings"_s); }
    // The texts shown in one of the window's blocks, one a line.
    QString Shown(const QString& block) {
        QStringList texts;
        if (auto* grid = check.findChild<TTextGrid*>(block)) {
            for (int r = 0; r < grid->RowCount(); ++r) texts << grid->Text(r, 0) + grid->Text(r, 1);
        } else {
            for (QLabel* label : check.findChild<QWidget*>(block)->findChildren<QLabel*>())
                texts << label->text();
        }
        return texts.join(u'\n');
    }
    QString Verdicts() {
        return check.findChild<TVerdictList*>(u"Verdicts"_s)->Texts().join(u'\n');
    }
    TRecordingFeedback feedback;
    TForm1 form;
    TCheckWindow check;
};

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// The extent of `color` along row `y`: first and last pixel, or (-1, -1).
std::pair<int, int> Extent(const QImage& image, int y, QRgb color) {
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != color) continue;
        if (first < 0) first = x;
        last = x;
    }
    return {first, last};
}

}  // namespace

class TestCheckWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        fonts::RegisterFonts();
        // A printer server that does not exist: no printer, whatever the machine has.
        qputenv("CUPS_SERVER", QDir::temp().filePath(u"no-such-cupsd.sock"_s).toLocal8Bit());
    }

    void f2AndTheButtonOpenOneWindow();
    void closingHides();
    void escAndCloseButtonHideAndGiveTheFocusBack_data();
    void escAndCloseButtonHideAndGiveTheFocusBack();
    void placedBeside_data();
    void placedBeside();
    void placedOverTheFewestFields();
    void opensBesideTheMainWindow();
    void smallWindowScrollsAndClipsNothing_data();
    void smallWindowScrollsAndClipsNothing();
    void longVerdictWrapsInsteadOfWidening();
    void wheelTurnsAComboOnlyWithTheFocus();
    void safetyChoicesDriveTheCheck();
    void focusStaysWhereTheUserLeftIt();
    void sheetPreviewSaysWhenThereIsNoPrinter();
    void fitsTheScreenWithoutSidewaysScroll();
    void theButtonSitsBelowPrintAndTakesNoFocus();
    void calculationDoneOnceAfterTheNestedRuns();
    void typingIntoUs1UpdatesTableAndVerdict();
    void hiddenWindowCatchesUpWhenShown();
    void assumptionsRecomputeAtOnce();
    void noLoadRatioLimitTyped();
    void unknownSteelEveryWayItIsChosen();
    void turnsToWindAndNoLoadShown();
    void neverWritesTheFields();
    void unreadableTextIsSaid();
    void applySuggestionLeavesTheTextsOfTyping();
    void ratingFollowsTheFrameAndAppliesAsTyping();
    void ratingAppliedIsSound();
    void noApplicableRatingOffersNoButton();
    void curvesFollowTheRating();
    void staleTurnsAreSaid();
    void noSuggestionIsSaid();
    void systemDecimalSeparator();
    void gridRepaintsWhatChanged_data();
    void gridRepaintsWhatChanged();
    void drawingBandsAtTheBuildsProportions_data();
    void drawingBandsAtTheBuildsProportions();
    void drawingFromTheModelFollowsTheTable();
    void drawingShowsMarginsBarrierAndChambers();
};

void TestCheckWindow::f2AndTheButtonOpenOneWindow() {
    TWindows w;
    QVERIFY(!w.check.isVisible());
    QTest::keyClick(&w.form.Field(Q::Us1), Qt::Key_F2);
    QVERIFY(w.check.isVisible());
    QCOMPARE(w.check.windowTitle(), u"Provera konstrukcije"_s);
    QVERIFY(!w.check.isModal());

    w.check.hide();
    auto* button = w.form.findChild<TEncartaButton*>(u"CheckButton"_s);
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, {40, 11});
    QVERIFY(w.check.isVisible());
    // Asked again while shown: the same window, raised.
    QTest::mouseClick(button, Qt::LeftButton, {}, {40, 11});
    int windows = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        windows += qobject_cast<TCheckWindow*>(top) != nullptr;
    QCOMPARE(windows, 1);
    QVERIFY(w.feedback.errors.isEmpty());
}

void TestCheckWindow::closingHides() {
    TWindows w;
    w.check.ShowCheck();
    QVERIFY(w.check.close());
    QVERIFY(!w.check.isVisible());
    QVERIFY(!w.check.testAttribute(Qt::WA_DeleteOnClose));
    w.Activate();
    QTest::keyClick(&w.form.Field(Q::Bmax), Qt::Key_F2);
    QVERIFY(w.check.isVisible());
}

void TestCheckWindow::escAndCloseButtonHideAndGiveTheFocusBack_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Esc") << true;
    QTest::newRow("Zatvori") << false;
}

// As without a window manager: the program itself hands the activation back (TActivationReturn,
// as the program's entry makes it), to the field that had the focus, and typing goes on there.
void TestCheckWindow::escAndCloseButtonHideAndGiveTheFocusBack() {
    QFETCH(bool, escape);
    TActivationReturn activationReturn;
    TWindows w;
    w.Enter(kOneSecondary);
    TPBNumEdit& field = w.form.Field(Q::Us2);
    field.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&field, Qt::Key_F2);
    QVERIFY(QTest::qWaitForWindowActive(&w.check));
    if (escape) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
        auto* close = w.check.findChild<QPushButton*>(u"Close"_s);
        QCOMPARE(close->text(), u"Zatvori"_s);
        QTest::mouseClick(close, Qt::LeftButton);
    }
    QVERIFY(!w.check.isVisible());
    QTRY_VERIFY(w.form.isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), &field);
    QTest::keyClicks(QApplication::focusWidget(), u"6"_s);
    QCOMPARE(field.text(), u"6"_s);
    // Shown again, it is the same window.
    QTest::keyClick(&field, Qt::Key_F2);
    QVERIFY(w.check.isVisible());
}

void TestCheckWindow::placedBeside_data() {
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("expected");
    const QRect wide(0, 0, 1920, 1080);
    const QSize window(980, 760);
    QTest::newRow("right") << QRect(0, 0, 862, 630) << window << wide << QRect(862, 0, 980, 760);
    // The 1920 x 1080 desktop with the main window at its place: the 868 px to its right taken.
    QTest::newRow("right, shrunk to the room")
        << QRect(190, 105, 862, 630) << window << wide << QRect(1052, 105, 868, 760);
    QTest::newRow("right, raised onto the screen")
        << QRect(0, 500, 862, 630) << window << wide << QRect(862, 320, 980, 760);
    QTest::newRow("below, no room to the right")
        << QRect(0, 0, 862, 630) << window << QRect(0, 0, 1200, 1600) << QRect(0, 630, 980, 760);
    QTest::newRow("left, at the screen's right edge")
        << QRect(1058, 0, 862, 630) << window << wide << QRect(78, 0, 980, 760);
    QTest::newRow("above, at the screen's bottom")
        << QRect(0, 840, 862, 630) << window << QRect(0, 0, 1200, 1600) << QRect(0, 80, 980, 760);
    QTest::newRow("second screen") << QRect(1920, 0, 862, 630) << window
                                   << QRect(1920, 0, 1920, 1080) << QRect(2782, 0, 980, 760);
}

void TestCheckWindow::placedBeside() {
    QFETCH(QRect, main);
    QFETCH(QSize, size);
    QFETCH(QRect, screen);
    QFETCH(QRect, expected);
    QCOMPARE(check_window::PlaceBeside(main, size, QSize(640, 480), screen, {}), expected);
}

// No side free (1024 x 768): of all places and sizes, one that covers the fewest input fields.
void TestCheckWindow::placedOverTheFewestFields() {
    const QRect screen(0, 0, 1024, 768), main(162, 105, 862, 601);
    // Two columns of fields at the main window's left, one at its right edge.
    std::vector<QRect> fields;
    for (int row = 0; row < 4; ++row) {
        fields.emplace_back(200, 150 + 40 * row, 65, 24);
        fields.emplace_back(330, 150 + 40 * row, 65, 24);
    }
    fields.emplace_back(950, 150, 65, 24);
    const QRect place = check_window::PlaceBeside(main, {980, 760}, {500, 480}, screen, fields);
    const auto covered = [&](const QRect& r) {
        return std::count_if(fields.begin(), fields.end(),
                             [&](const QRect& f) { return f.intersects(r); });
    };
    // Between the second column and the field at the right: none covered, the whole gap taken.
    QVERIFY(screen.contains(place));
    QCOMPARE(covered(place), 0);
    QCOMPARE(place.left(), 395);
    QCOMPARE(place.width(), 555);
    QCOMPARE(place.height(), 760);
    // Where even that cannot be, still one that covers the least.
    const QRect crowded = check_window::PlaceBeside(main, {980, 760}, {700, 480}, screen, fields);
    for (int x = 0; x + 700 <= 1024; x += 4)
        QVERIFY(covered(crowded) <= covered(QRect(x, 0, 700, 768)));
}

// Shown, the window lies on the main window's screen where the rule puts it, and beside the main
// window, not over it, where the screen has room for that.
void TestCheckWindow::opensBesideTheMainWindow() {
    TWindows w;
    const QRect screen = w.form.screen()->availableGeometry();
    // The main window where it opens: whole on the screen, as far as the screen is wide.
    QTRY_VERIFY(w.form.frameGeometry().left() >= screen.left() &&
                (w.form.frameGeometry().right() <= screen.right() ||
                 w.form.frameGeometry().left() == screen.left()));
    for (const QPoint& at : {screen.topLeft(), w.form.pos(), screen.topLeft() + QPoint(0, 40)}) {
        w.check.hide();
        w.form.move(at);
        w.check.ShowCheck();
        QVERIFY(QTest::qWaitForWindowExposed(&w.check));
        const QRect main = w.form.frameGeometry();
        const QSize least = w.check.minimumSize().expandedTo(w.check.minimumSizeHint());
        const bool room = screen.width() - main.width() >= least.width() ||
                          screen.height() - main.height() >= least.height();
        if (least.width() <= screen.width() && least.height() <= screen.height())
            QTRY_VERIFY(screen.contains(w.check.frameGeometry()));
        QCOMPARE(w.check.frameGeometry().intersects(main), !room);
    }
}

void TestCheckWindow::smallWindowScrollsAndClipsNothing_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1000 x 700") << QSize(1000, 700);
    QTest::newRow("smallest") << QSize();
}

// Every widget of the window lies whole inside its parent at no less than its smallest size;
// the scrolled part is the one larger than its view, and scrolling brings the table into view.
void TestCheckWindow::smallWindowScrollsAndClipsNothing() {
    QFETCH(QSize, size);
    TWindows w;
    w.Enter({{Q::Up, u"230"_s},
             {Q::Us1, u"12"_s},
             {Q::Is1, u"1.5"_s},
             {Q::Us2, u"24"_s},
             {Q::Is2, u"0.5"_s},
             {Q::Us3, u"6.3"_s},
             {Q::Is3, u"3"_s},
             {Q::Us4, u"5"_s},
             {Q::Is4, u"0.2"_s},
             {Q::A, u"2.8"_s},
             {Q::B, u"3.2"_s}});
    w.check.ShowCheck();
    QVERIFY(QTest::qWaitForWindowExposed(&w.check));
    const QSize smallest = w.check.minimumSize().expandedTo(w.check.minimumSizeHint());
    QVERIFY2(smallest.width() <= 1000 && smallest.height() <= 700,
             qPrintable(u"%1 x %2"_s.arg(smallest.width()).arg(smallest.height())));
    w.check.resize(size.isValid() ? size : smallest);
    QTRY_COMPARE(w.check.size(), size.isValid() ? size : smallest);
    // The rating follows the check after its frame and may grow its block: the window settles
    // once it is shown.
    QTRY_VERIFY(!w.check.Rating().Pending());
    QApplication::processEvents();

    auto* scroll = w.check.findChild<QScrollArea*>(u"Scrolled"_s);
    QWidget* scrolled = scroll->widget();
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0 ||
            scroll->horizontalScrollBar()->maximum() > 0);
    QVERIFY(scrolled->width() >= scrolled->minimumSizeHint().width());
    QVERIFY(scrolled->height() >= scrolled->minimumSizeHint().height());
    for (QWidget* widget : w.check.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget == scrolled || widget->parentWidget() == scroll)
            continue;
        const QString name =
            widget->objectName() + u' ' + QLatin1StringView(widget->metaObject()->className());
        QVERIFY2(QRect(QPoint(), widget->parentWidget()->size()).contains(widget->geometry()),
                 qPrintable(name));
        const QSize least = widget->minimumSizeHint();
        if (widget->hasHeightForWidth()) {
            QVERIFY2(widget->height() >= widget->heightForWidth(widget->width()), qPrintable(name));
        } else if (least.isValid()) {
            QVERIFY2(widget->width() >= least.width() && widget->height() >= least.height(),
                     qPrintable(name));
        }
    }
    TTextGrid& table = w.Table();
    QCOMPARE(table.RowCount(), 5);
    scroll->ensureWidgetVisible(&table, 0, 0);
    const QRect shown(table.mapTo(scroll->viewport(), QPoint()), table.size());
    QVERIFY(QRect(QPoint(), scroll->viewport()->size()).contains(shown) ||
            shown.width() > scroll->viewport()->width());
    QVERIFY(shown.intersects(QRect(QPoint(), scroll->viewport()->size())));
}

// On the screen it runs on, placed as it opens and maximised: every part of the scrolled content
// within the view's width (no sideways scroll) and every text at its full size (none cut), with
// all four secondaries loaded, the rewind's fields shown and the rating given; beside the main
// window where the screen has room.
void TestCheckWindow::fitsTheScreenWithoutSidewaysScroll() {
    if (QGuiApplication::primaryScreen()->availableGeometry().width() < 1024)
        QSKIP("for the screens of 1024 px and wider that this test is run on");
    TWindows w;
    w.Enter({{Q::Up, u"230"_s},
             {Q::Us1, u"15"_s},
             {Q::Is1, u"1"_s},
             {Q::Us2, u"15"_s},
             {Q::Is2, u"1"_s},
             {Q::Us3, u"6.3"_s},
             {Q::Is3, u"3"_s},
             {Q::Us4, u"5"_s},
             {Q::Is4, u"0.2"_s},
             {Q::A, u"2.8"_s},
             {Q::B, u"3.2"_s}});
    w.check.ShowCheck();
    QVERIFY(QTest::qWaitForWindowExposed(&w.check));
    for (int k = 1; k <= 3; ++k)
        w.check.findChild<QComboBox*>(u"LoadKind"_s + QString::number(k))->setCurrentIndex(k);
    auto* rewind = w.check.findChild<QGroupBox*>(u"RewindBlock"_s);
    rewind->setChecked(true);
    w.check.findChild<QComboBox*>(u"CoreKind"_s)->setCurrentIndex(1);
    w.check.findChild<QCheckBox*>(u"KeepPrimary"_s)->setChecked(true);
    QTRY_VERIFY(!w.check.Rating().Pending());
    const QRect screen = w.check.screen()->availableGeometry();
    const QRect main = w.form.frameGeometry();
    if (screen.width() - main.width() >= w.check.minimumWidth()) {
        QVERIFY(!w.check.frameGeometry().intersects(main));
    } else {
        // Over the main window: no place of its size on the screen covers fewer input fields.
        const auto covered = [&](const QRect& r) {
            int n = 0;
            for (const design::QuantityInfo& info : design::kQuantities) {
                const TPBNumEdit& f = w.form.Field(info.quantity);
                n += design::IsInput(info.quantity) &&
                     QRect(f.mapToGlobal(QPoint()), f.size()).intersects(r);
            }
            return n;
        };
        QTRY_VERIFY(screen.contains(w.check.frameGeometry()));
        const QRect placed = w.check.frameGeometry();
        for (int x = screen.left(); x + placed.width() <= screen.right() + 1; x += 4)
            for (int y = screen.top(); y + placed.height() <= screen.bottom() + 1; y += 4)
                QVERIFY(covered(QRect(QPoint(x, y), placed.size())) >= covered(placed));
        qInfo("covers %d of the 16 input fields at %d,%d %dx%d", covered(placed), placed.x(),
              placed.y(), placed.width(), placed.height());
    }
    auto* scroll = w.check.findChild<QScrollArea*>(u"Scrolled"_s);
    const auto measure = [&](const char* state) {
        QApplication::processEvents();
        const QString where = QLatin1StringView(state) + u", window "_s +
                              QString::number(w.check.width()) + u", view "_s +
                              QString::number(scroll->viewport()->width()) + u", content "_s +
                              QString::number(scroll->widget()->minimumSizeHint().width());
        QVERIFY2(scroll->horizontalScrollBar()->maximum() == 0, qPrintable(where));
        for (QWidget* widget : scroll->widget()->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(&w.check)) continue;
            const QString name = where + u": "_s + widget->objectName() + u' ' +
                                 QLatin1StringView(widget->metaObject()->className());
            const QRect inView(widget->mapTo(scroll->viewport(), QPoint()), widget->size());
            QVERIFY2(inView.left() >= 0 && inView.right() < scroll->viewport()->width(),
                     qPrintable(name));
            const auto* label = qobject_cast<QLabel*>(widget);
            if ((label && label->wordWrap()) || qobject_cast<TTextGrid*>(widget)) {
                QVERIFY2(widget->height() >= widget->heightForWidth(widget->width()),
                         qPrintable(name));
            } else if (label || qobject_cast<QAbstractButton*>(widget) ||
                       qobject_cast<QComboBox*>(widget)) {
                QVERIFY2(widget->width() >= widget->sizeHint().width() &&
                             widget->height() >= widget->sizeHint().height(),
                         qPrintable(name + u" "_s + QString::number(widget->width()) + u" < "_s +
                                    QString::number(widget->sizeHint().width())));
            }
        }
    };
    measure("placed");
    // As maximised; also where no window manager maximises.
    const QMargins frame(w.check.x() - w.check.frameGeometry().x(),
                         w.check.y() - w.check.frameGeometry().y(),
                         w.check.frameGeometry().right() - w.check.geometry().right(),
                         w.check.frameGeometry().bottom() - w.check.geometry().bottom());
    w.check.move(screen.topLeft());
    w.check.resize(screen.size().shrunkBy(frame));
    QTRY_COMPARE(w.check.size(), screen.size().shrunkBy(frame));
    measure("maximised");
    // The smallest the window lets itself be made.
    w.check.resize(1, 1);
    QTRY_COMPARE(w.check.size(), w.check.minimumSize());
    measure("smallest");
}

// A wheel notch over a combo box: without the focus the box keeps its choice and the window
// scrolls; with the focus it turns the choice as before.
void TestCheckWindow::wheelTurnsAComboOnlyWithTheFocus() {
    TWindows w;
    w.Enter(kOneSecondary);
    w.check.ShowCheck();
    QVERIFY(QTest::qWaitForWindowExposed(&w.check));
    w.check.resize(w.check.minimumSize());
    auto* scroll = w.check.findChild<QScrollArea*>(u"Scrolled"_s);
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    const auto notch = [](QWidget* widget) {
        const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
        QWheelEvent event(at, widget->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    };
    for (const QString& name : {u"SteelGrade"_s, u"LoadKind1"_s}) {
        auto* box = w.check.findChild<QComboBox*>(name);
        scroll->ensureWidgetVisible(box);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->value() / 2);
        QApplication::processEvents();
        QVERIFY(!box->hasFocus());
        const int index = box->currentIndex(), scrolled = scroll->verticalScrollBar()->value();
        notch(box);
        QCOMPARE(box->currentIndex(), index);
        QVERIFY2(scroll->verticalScrollBar()->value() > scrolled, qPrintable(name));
        QVERIFY(!box->hasFocus());
        w.check.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.check));
        box->setFocus(Qt::TabFocusReason);
        notch(box);
        QCOMPARE(box->currentIndex(), index + 1);
    }
}

// The safety block as a user meets it: a number typed and the field left re-runs the check with it;
// a value out of its range or no number turns its field red, says why and changes nothing (the
// assumptions and the check stay as they were) until a usable one is typed; a wheel notch over
// a choice scrolls the window unless the choice has the focus; the partition and the primary's
// share are open only on a split bobbin.
void TestCheckWindow::safetyChoicesDriveTheCheck() {
    TWindows w;
    w.Enter(kOneSecondary);
    w.check.ShowCheck();
    QVERIFY(QTest::qWaitForWindowExposed(&w.check));
    w.check.resize(w.check.minimumSize());
    auto& block = w.check.Safety();
    auto* scroll = w.check.findChild<QScrollArea*>(u"Scrolled"_s);
    const auto field = [&w](const char* member) {
        return w.check.findChild<QLineEdit*>(u"Safety_"_s + QLatin1StringView(member));
    };
    const auto type = [&](QLineEdit* edit, const QString& keys) {
        scroll->ensureWidgetVisible(edit);
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, keys);
        QTest::keyClick(edit, Qt::Key_Tab);
    };
    const auto red = [](QLineEdit* edit) { return edit->styleSheet().contains(u"color"_s); };

    type(field("ambientC"), u"25"_s);
    QCOMPARE(w.check.Assumptions().ambientC, 25.0);
    QCOMPARE(w.check.Check().safety.ambientC, 25.0);
    QVERIFY2(block.Figures().contains(u"okolina 25 °C"_s), qPrintable(block.Figures()));
    type(field("creepageMm"), u"6"_s);
    QCOMPARE(w.check.Assumptions().creepageMm, 6.0);
    // The check laid the windings with the new margins, and the drawing follows.
    QCOMPARE(w.check.Check().safety.marginMm, 3.0);
    QCOMPARE(w.check.Check().windings[0].axialStart, 3.0);
    QVERIFY(!red(field("creepageMm")) && block.Fault().isEmpty());
    const QString figures = block.Figures();
    const QString verdicts = w.Verdicts();
    const double build = w.check.Check().build;

    struct TBad {
        const char* member;
        QString keys, said;
    };
    for (const TBad& bad : {TBad{"creepageMm", u"25"_s, u"od 0.0 do 20.0 mm"_s},
                            TBad{"barrierLayers", u"11"_s, u"od 0 do 10"_s},
                            TBad{"barrierLayers", u"1.5"_s, u"ceo broj od 0 do 10"_s},
                            TBad{"ambientC", u"abc"_s, u"„abc“ nije broj."_s},
                            TBad{"tapeMm", u"0"_s, u"od 0.01 do 0.50 mm"_s}}) {
        type(field(bad.member), bad.keys);
        QVERIFY2(red(field(bad.member)), bad.member);
        QVERIFY2(block.Fault().contains(bad.said), qPrintable(block.Fault()));
        QCOMPARE(w.check.Assumptions().creepageMm, 6.0);
        QCOMPARE(w.check.Assumptions().ambientC, 25.0);
        QCOMPARE(w.check.Assumptions().barrierLayers, 3.0);
        QCOMPARE(w.check.Assumptions().tapeMm, 0.05);
        QCOMPARE(w.check.Check().build, build);
        QCOMPARE(block.Figures(), figures);
        QCOMPARE(w.Verdicts(), verdicts);
        type(field(bad.member),
             QString::fromStdString(check::ValueText(*check::AssumptionNamed(bad.member),
                                                     w.check.Assumptions(), kPoint)));
        QVERIFY2(!red(field(bad.member)), bad.member);
    }
    QVERIFY(block.Fault().isEmpty());

    // The wheel over "Klasa izolacije": without the focus the window scrolls, with it the class
    // turns from B to F.
    auto* insulation = w.check.findChild<QComboBox*>(u"Safety_insulationClass"_s);
    const auto notch = [](QWidget* widget) {
        const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
        QWheelEvent event(at, widget->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    };
    w.check.setFocus();
    scroll->ensureWidgetVisible(insulation);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->value() / 2);
    QApplication::processEvents();
    const int scrolled = scroll->verticalScrollBar()->value();
    notch(insulation);
    QCOMPARE(w.check.Assumptions().insulationClass, check::TInsulationClass::B);
    QVERIFY(scroll->verticalScrollBar()->value() > scrolled);
    insulation->setFocus(Qt::TabFocusReason);
    notch(insulation);
    QCOMPARE(insulation->currentText(), u"F"_s);
    QCOMPARE(w.check.Assumptions().insulationClass, check::TInsulationClass::F);

    // Class II, the core not earthed: the check runs again with it and the block shows its test.
    auto* protection = w.check.findChild<QComboBox*>(u"Safety_protectionClass"_s);
    const double classI = w.check.Check().safety.testVoltagePrimaryCoreV;
    protection->setCurrentIndex(protection->findData(u"II"_s));
    QCOMPARE(w.check.Check().safety.protectionClass, std::string("II"));
    QVERIFY(w.check.Check().safety.testVoltagePrimaryCoreV > classI);
    QVERIFY2(block.Figures().contains(
                 u"Primar–jezgro: %1 V AC"_s.arg(w.check.Check().safety.testVoltagePrimaryCoreV)),
             qPrintable(block.Figures()));

    auto* bobbin = w.check.findChild<QComboBox*>(u"Safety_bobbin"_s);
    QCOMPARE(bobbin->currentText(), u"jedna komora"_s);
    QVERIFY(!field("partitionMm")->isEnabled() && !field("primaryShare")->isEnabled());
    bobbin->setCurrentIndex(bobbin->findText(u"dve komore"_s));
    QCOMPARE(w.check.Assumptions().bobbin, check::TBobbin::Split);
    QCOMPARE(w.check.Check().safety.bobbin, std::string("split"));
    const auto& view = *w.check.findChild<TWindingView*>(u"Drawing"_s);
    QVERIFY(std::any_of(view.Drawing().rects.begin(), view.Drawing().rects.end(),
                        [](const check_window::TDrawnRect& r) {
                            return r.part == check_window::TPart::Partition;
                        }));
    QVERIFY(field("partitionMm")->isEnabled() && field("primaryShare")->isEnabled());
    type(field("primaryShare"), u"0.6"_s);
    QCOMPARE(w.check.Assumptions().primaryShare, 0.6);
}

// The focus stays where the user left it while the checks change the window; where that control
// is gone, the window itself holds it: not the next control of the chain ("Lim", a "Primeni",
// where Enter would apply it), and the view stays where it was.
void TestCheckWindow::focusStaysWhereTheUserLeftIt() {
    TWindows w;
    w.Enter(kOneSecondary);
    w.Enter({{Q::Us2, u"24"_s}, {Q::Is2, u"0.5"_s}});
    w.check.ShowCheck();
    w.check.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.check));
    auto* scroll = w.check.findChild<QScrollArea*>(u"Scrolled"_s);
    // A load field left for the next one: the focus is in the next one.
    auto* voltage = w.check.findChild<QLineEdit*>(u"LoadDcV2"_s);
    w.check.findChild<QComboBox*>(u"LoadKind2"_s)->setCurrentIndex(1);
    voltage->setFocus(Qt::TabFocusReason);
    QTest::keyClick(voltage, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(voltage, u"12"_s);
    QTest::keyClick(voltage, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.check.findChild<QLineEdit*>(u"LoadDcA2"_s));
    // Its row gone while the user types in the main window (Us2 = 0): back in the check window
    // the focus is on the window, and the view has not moved.
    voltage->setFocus(Qt::TabFocusReason);
    const int at = scroll->verticalScrollBar()->value();
    w.Activate();
    w.Type(Q::Us2, u"0"_s);
    QVERIFY(!voltage->isVisible());
    w.check.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.check));
    QCOMPARE(QApplication::focusWidget(), &w.check);
    QCOMPARE(scroll->verticalScrollBar()->value(), at);

    // "Unesi u A i B" goes once its figures are in A and B: the focus does not go on to a button.
    auto* rewind = w.check.findChild<QGroupBox*>(u"RewindBlock"_s);
    rewind->setChecked(true);
    w.check.findChild<QComboBox*>(u"CoreKind"_s)->setCurrentIndex(1);
    for (const auto& [name, text] : {std::pair{u"Tongue"_s, u"20"_s},
                                     {u"WindowWidth"_s, u"14"_s},
                                     {u"WindowHeight"_s, u"30"_s},
                                     {u"Stack"_s, u"22"_s}}) {
        auto* field = w.check.findChild<QLineEdit*>(name);
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    QTRY_VERIFY(!w.check.Rating().Pending());
    auto* enter = w.check.findChild<QPushButton*>(u"EnterMeasured"_s);
    QVERIFY(enter->isVisible());
    enter->setFocus(Qt::TabFocusReason);
    QTest::keyClick(enter, Qt::Key_Space);
    QVERIFY(!enter->isVisible());
    QTRY_VERIFY(!w.check.Rating().Pending());
    QCOMPARE(QApplication::focusWidget(), &w.check);
    // Enter there applies nothing.
    const QStringList texts = w.Texts();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(w.Texts(), texts);
}

// Without a printer the sheet's preview says so on Print and on Config, through the message box.
void TestCheckWindow::sheetPreviewSaysWhenThereIsNoPrinter() {
    TWindows w;
    w.Enter(kOneSecondary);
    w.check.ShowCheck();
    w.check.PrintSheet();
    auto* preview = qobject_cast<TfrmPrv*>(w.check.Sheet().LastPreview());
    QVERIFY(preview);
    for (const QString& button : {u"bPrint"_s, u"bCfgPrn"_s}) {
        const qsizetype before = w.feedback.messages.size();
        preview->findChild<QAbstractButton*>(button)->click();
        QCOMPARE(w.feedback.messages.size(), before + 1);
        QVERIFY2(w.feedback.messages.last().startsWith(u"Nijedan štampač nije instaliran"_s),
                 qPrintable(w.feedback.messages.last()));
    }
    QVERIFY(w.feedback.errors.isEmpty());
}

// A sentence far longer than the window is wide takes more lines, not more width, and gives them
// back when it goes.
void TestCheckWindow::longVerdictWrapsInsteadOfWidening() {
    TWindows w;
    w.Enter(kDoesNotFit);
    w.check.ShowCheck();
    QVERIFY(QTest::qWaitForWindowExposed(&w.check));
    w.check.resize(1000, 700);
    QTRY_COMPARE(w.check.width(), 1000);
    auto* verdicts = w.check.findChild<TVerdictList*>(u"Verdicts"_s);
    const int widthBefore = w.check.minimumSizeHint().width();
    const int heightBefore = verdicts->height();
    std::vector<TVerdictList::TLine> lines = verdicts->Lines();
    lines.push_back({Qt::red, QStringList(60, u"Namotaji ne staju u prozor."_s).join(u' ')});
    verdicts->SetLines(lines);
    QApplication::processEvents();
    QCOMPARE(w.check.minimumSizeHint().width(), widthBefore);
    QCOMPARE(w.check.width(), 1000);
    QVERIFY(verdicts->geometry().right() < w.check.width());
    QTRY_VERIFY(verdicts->height() > heightBefore + 4 * verdicts->fontMetrics().height());
    QVERIFY(verdicts->height() >= verdicts->heightForWidth(verdicts->width()));
    // The sentence gone, its room is given back once the typing pauses, not at the keystroke.
    const int tall = verdicts->height();
    lines.pop_back();
    verdicts->SetLines(lines);
    QApplication::processEvents();
    QCOMPARE(verdicts->height(), tall);
    QTRY_COMPARE(verdicts->height(), heightBefore);
}

void TestCheckWindow::theButtonSitsBelowPrintAndTakesNoFocus() {
    TWindows w;
    auto* print = w.form.findChild<TEncartaButton*>(u"EncartaButton1"_s);
    auto* check = w.form.findChild<TEncartaButton*>(u"CheckButton"_s);
    QCOMPARE(check->text(), u"Provera"_s);
    QCOMPARE(check->size(), print->size());
    QCOMPARE(check->x(), print->x());
    QVERIFY(check->y() > print->geometry().bottom());
    QCOMPARE(check->focusPolicy(), Qt::NoFocus);
    QCOMPARE(check->font(), print->font());
    // In free space: it covers none of the panel's other controls.
    for (QWidget* other :
         check->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == check || !other->isVisible()) continue;
        QVERIFY2(!other->geometry().intersects(check->geometry()), qPrintable(other->objectName()));
    }
    // Clicking it leaves the focus where it was.
    w.form.Field(Q::Us2).setFocus(Qt::TabFocusReason);
    QTest::mouseClick(check, Qt::LeftButton, {}, {40, 11});
    QCOMPARE(w.form.focusWidget(), &w.form.Field(Q::Us2));
}

// One keystroke starts SnagaSek, whose writes start nested runs: the signal comes once, when the
// texts are final.
void TestCheckWindow::calculationDoneOnceAfterTheNestedRuns() {
    TWindows w;
    w.Enter({{Q::Is1, u"2"_s}, {Q::A, u"2.5"_s}, {Q::B, u"2.5"_s}});
    w.Type(Q::Us1, {}, false);  // leaving Bmax on the way runs the calculation too
    QStringList seen;
    int done = 0;
    connect(&w.form, &TForm1::OnCalculationDone, this, [&] {
        ++done;
        seen = w.Texts();
    });
    QTest::keyClick(&w.form.Field(Q::Us1), Qt::Key_1);
    QCOMPARE(done, 1);
    QCOMPARE(seen, w.Texts());
    QCOMPARE(w.form.FieldText(Q::Ps), u"2.00"_s);
}

void TestCheckWindow::typingIntoUs1UpdatesTableAndVerdict() {
    TWindows w;
    w.Enter({{Q::Us1, u"12"_s}, {Q::Is1, u"2"_s}, {Q::A, u"2.8"_s}, {Q::B, u"2.8"_s}});
    w.check.ShowCheck();
    QVERIFY(w.check.Check().possible);
    QCOMPARE(w.Table().RowCount(), 2);
    const QString verdictsBefore = w.Verdicts();
    const QString turnsBefore = w.Table().Text(1, 1);
    QCOMPARE(turnsBefore, QString::number(long(std::ceil(w.form.FieldText(Q::BrNS1).toDouble()))));

    // Each keystroke runs the calculation; the window follows without the field being left.
    w.Activate();
    w.Type(Q::Us1, u"24"_s, false);
    QVERIFY(w.check.Check().possible);
    QCOMPARE(w.Table().RowCount(), 2);
    const QString turnsAfter = w.Table().Text(1, 1);
    QCOMPARE(turnsAfter, QString::number(long(std::ceil(w.form.FieldText(Q::BrNS1).toDouble()))));
    QVERIFY(turnsAfter != turnsBefore);
    // The verdicts are those of the design the fields now show.
    const check::TCheck fresh = check::CheckDesign(
        check_window::DesignTextsOf(w.form, w.form.CoreTooSmall()), w.check.Assumptions());
    QVERIFY(!fresh.verdicts.empty());
    for (const check::TVerdict& v : fresh.verdicts)
        QVERIFY2(w.Verdicts().split(u'\n').contains(FromUtf8(v.text)), v.text.c_str());
    QVERIFY(w.Verdicts() != verdictsBefore);
}

void TestCheckWindow::hiddenWindowCatchesUpWhenShown() {
    TWindows w;
    w.check.ShowCheck();
    w.check.hide();
    w.Activate();
    w.Enter(kOneSecondary);
    QCOMPARE(w.Table().RowCount(), 0);  // not followed while hidden
    w.check.ShowCheck();
    QCOMPARE(w.Table().RowCount(), 2);
}

void TestCheckWindow::assumptionsRecomputeAtOnce() {
    TWindows w;
    w.Enter(kOneSecondary);
    w.check.ShowCheck();
    const double coreLoss = w.check.Check().coreLossW;
    const QString coreBlock = w.Shown(u"CoreBlock"_s);
    auto* steel = w.check.findChild<QComboBox*>(u"SteelGrade"_s);
    QCOMPARE(steel->currentData().toString(), u"M400-50A"_s);
    steel->setCurrentIndex(steel->findData(u"M800-50A"_s));
    QCOMPARE(w.check.Assumptions().steel, std::string("M800-50A"));
    QCOMPARE(w.check.Check().coreLossW, coreLoss * 8.00 / 4.00);
    QVERIFY(w.Shown(u"CoreBlock"_s) != coreBlock);

    auto* grade = w.check.findChild<QComboBox*>(u"WireGrade"_s);
    const QString overall = w.Table().Text(0, 3);
    grade->setCurrentIndex(grade->findData(2));
    QCOMPARE(w.check.Assumptions().wireGrade, 2);
    QVERIFY(w.Table().Text(0, 3) != overall);  // the thicker enamel of grade 2

    // The primary's 0.40 mm wire is wound in layers unless random winding is chosen.
    auto* style = w.check.findChild<QComboBox*>(u"WindingStyle"_s);
    QCOMPARE(w.check.Assumptions().windingStyle, check::TStyleChoice::Auto);
    QCOMPARE(w.Table().Text(0, 4), QString::number(w.check.Check().windings[0].turnsPerLayer));
    const QString build = w.Table().Text(0, 6);
    style->setCurrentIndex(style->findData(int(check::TStyleChoice::Random)));
    QCOMPARE(w.check.Assumptions().windingStyle, check::TStyleChoice::Random);
    QCOMPARE(w.Table().Text(0, 4), u"divlje"_s);
    QCOMPARE(w.Table().Text(0, 5), u"–"_s);
    QVERIFY(w.Table().Text(0, 6) != build);
}

// The windings table shows each secondary's no-load voltage over its voltage under load. The
// limit typed: a number out of 1 to 3, or no number, is said in red and changes nothing; 1.05,
// below the secondary's ratio, gives the warning and joins the rating's limits; "auto" again the
// makers' figure.
void TestCheckWindow::noLoadRatioLimitTyped() {
    TWindows w;
    w.Enter(kOneSecondary);
    w.check.ShowCheck();
    const int column =
        int(check_window::WindingHeadings(check_window::TWindingTable::Window).size()) - 1;
    const check::TWindingCheck& s1 = w.check.Check().windings[1];
    QCOMPARE(w.Table().Text(1, column), check_window::Number(*s1.noLoadVoltageRatio, 2, kPoint));
    QCOMPARE(w.Table().Text(0, column), u"–"_s);
    QVERIFY(*s1.noLoadVoltageRatio > 1.05);

    auto* field = w.check.findChild<QLineEdit*>(u"MaxNoLoadVoltageRatio"_s);
    auto* fault = w.check.findChild<QLabel*>(u"MaxNoLoadVoltageRatioFault"_s);
    QCOMPARE(field->text(), u"auto"_s);
    // Typed over the whole text, then Enter.
    const auto type = [&](const QString& text) {
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    };
    const QString verdicts = w.Verdicts();
    for (const QString& bad : {u"0.9"_s, u"3.5"_s, u"x"_s}) {
        type(bad);
        QVERIFY2(fault->isVisibleTo(&w.check) && !fault->text().isEmpty(), qPrintable(bad));
        QVERIFY(!w.check.Assumptions().maxNoLoadVoltageRatio);
        QCOMPARE(w.Verdicts(), verdicts);
    }
    type(u"1.05"_s);
    QVERIFY(!fault->isVisibleTo(&w.check));
    QCOMPARE(w.check.Assumptions().maxNoLoadVoltageRatio, std::optional<double>(1.05));
    QVERIFY2(w.Verdicts().contains(u"Sekundar 1 u praznom hodu daje"_s), qPrintable(w.Verdicts()));
    TRatingBlock& block = w.check.Rating();
    QTRY_VERIFY(!block.Pending());
    QVERIFY(block.Rating());
    QVERIFY2(block.Text().contains(u"(najviše 1.05)"_s), qPrintable(block.Text()));
    type(u"auto"_s);
    QVERIFY(!w.check.Assumptions().maxNoLoadVoltageRatio);
    QCOMPARE(w.Verdicts(), verdicts);
}

// "nepoznat" chosen from the list, by three notches of the wheel from M400-50A, and with the
// primary kept then let go, on a design no standard core makes sound with it: the suggestion's
// search meets the unknown grade's heat advice on every candidate, and the window says why there
// is no suggestion every time.
void TestCheckWindow::unknownSteelEveryWayItIsChosen() {
    TWindows w;
    w.Enter({{Q::Bmax, u"1.4"_s}, {Q::Us1, u"12"_s}, {Q::Is1, u"2"_s}});
    w.check.ShowCheck();
    auto* steel = w.check.findChild<QComboBox*>(u"SteelGrade"_s);
    const int unknown = steel->findData(FromUtf8(std::string(check::kUnknownSteel)));
    const int m400 = steel->findData(u"M400-50A"_s);
    // The window's own words: why no core is suggested.
    const auto suggestionSaid = [&] { return w.check.findChild<QLabel*>(u"Suggestion"_s)->text(); };
    steel->setCurrentIndex(unknown);
    QCOMPARE(w.check.Assumptions().steel, std::string(check::kUnknownSteel));
    QVERIFY2(suggestionSaid().startsWith(u"Nijedno standardno jezgro"_s),
             qPrintable(suggestionSaid()));

    steel->setCurrentIndex(m400);
    for (int notch = 0; notch < 3; ++notch) {
        QWheelEvent wheel({10, 10}, steel->mapToGlobal(QPoint(10, 10)), {}, {0, -120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(steel, &wheel);
    }
    // Over a combo the wheel may scroll the window instead; either way the window stands.
    QVERIFY(w.check.isVisible());
    if (steel->currentIndex() == unknown)
        QVERIFY(suggestionSaid().startsWith(u"Nijedno standardno jezgro"_s));

    // Ticked, the kept primary wants a test winding; let go, the suggestion is sought again.
    w.check.findChild<QGroupBox*>(u"RewindBlock"_s)->setChecked(true);
    auto* keep = w.check.findChild<QCheckBox*>(u"KeepPrimary"_s);
    keep->setChecked(true);
    steel->setCurrentIndex(m400);
    steel->setCurrentIndex(unknown);
    keep->setChecked(false);
    QCOMPARE(w.check.Assumptions().steel, std::string(check::kUnknownSteel));
    QVERIFY2(suggestionSaid().startsWith(u"Nijedno standardno jezgro"_s),
             qPrintable(suggestionSaid()));
    QVERIFY(w.feedback.errors.isEmpty());
}

// Beside the calculation's turns the turns to wind; the core block gives the net area and the
// no-load current, or says why there is none.
void TestCheckWindow::turnsToWindAndNoLoadShown() {
    TWindows w;
    w.Enter(kDoesNotFit);
    w.check.ShowCheck();
    const check::TCheck& c = w.check.Check();
    QCOMPARE(w.Table().Text(1, 1), u"152"_s);
    QCOMPARE(w.Table().Text(1, 2), u"151"_s);
    QCOMPARE(long(c.windings[1].turnsToWind), 151L);
    QVERIFY2(w.Shown(u"CoreBlock"_s).contains(u"Neto presek:7.45 cm² (A × B × faktor slaganja)"_s),
             qPrintable(w.Shown(u"CoreBlock"_s)));
    QVERIFY2(w.Shown(u"CoreBlock"_s)
                 .contains(u"Struja praznog hoda:magnećenja 40.1 mA, gubici 10.3 mA, ukupno 41.4 "
                           u"mA (15 % pune "
                           u"struje primara)"_s),
             qPrintable(w.Shown(u"CoreBlock"_s)));
    auto* steel = w.check.findChild<QComboBox*>(u"SteelGrade"_s);
    steel->setCurrentIndex(steel->findData(u"M800-50A"_s));
    QVERIFY(
        w.Shown(u"CoreBlock"_s)
            .contains(
                u"magnećenja –, gubici 20.5 mA (za ovaj lim nema objavljene krive magnećenja)"_s));
}

void TestCheckWindow::neverWritesTheFields() {
    TWindows w;
    w.Enter(kDoesNotFit);
    const QStringList texts = w.Texts();
    w.check.ShowCheck();
    w.check.findChild<QComboBox*>(u"SteelGrade"_s)->setCurrentIndex(0);
    w.check.Recompute();
    QCOMPARE(w.Texts(), texts);
}

// A text beyond the extended range cannot be checked: the window says why, and "Štampa" shows it
// in the error box instead of a sheet.
void TestCheckWindow::unreadableTextIsSaid() {
    TWindows w;
    w.Enter(kOneSecondary);
    w.check.ShowCheck();
    w.form.Field(Q::A).SetText(u"1e99999"_s);
    QVERIFY(!w.check.Check().possible);
    const QString said = w.Verdicts();
    QVERIFY(
        !w.feedback.errors.isEmpty());  // the calculation's own fault, as the main window says it
    // The check window says it in its own language, in the verdicts and in its error box.
    QVERIFY2(said.contains(u"„1e99999“ nije broj."_s), qPrintable(said));
    const qsizetype errors = w.feedback.errors.size();
    w.check.findChild<QPushButton*>(u"PrintSheet"_s)->click();
    QCOMPARE(w.feedback.errors.size(), errors + 1);
    QCOMPARE(w.feedback.errors.last(), u"„1e99999“ nije broj."_s);
    QCOMPARE(w.check.Sheet().LastPreview(), nullptr);
}

void TestCheckWindow::applySuggestionLeavesTheTextsOfTyping() {
    TWindows applied;
    applied.Enter(kDoesNotFit);
    applied.check.ShowCheck();
    QVERIFY(applied.check.Check().suggestion.has_value());
    const check::TSuggestion suggestion = *applied.check.Check().suggestion;
    auto* apply = applied.check.findChild<QPushButton*>(u"ApplySuggestion"_s);
    QVERIFY(apply->isVisible());
    QTest::mouseClick(apply, Qt::LeftButton);

    TWindows typed;
    typed.Enter(kDoesNotFit);
    typed.Type(Q::A, FromUtf8(suggestion.A));
    typed.Type(Q::B, FromUtf8(suggestion.B));

    QCOMPARE(applied.form.FieldText(Q::A), FromUtf8(suggestion.A));
    QCOMPARE(applied.form.FieldText(Q::B), FromUtf8(suggestion.B));
    QCOMPARE(applied.Texts(), typed.Texts());
    QCOMPARE(applied.feedback.errors, typed.feedback.errors);
    // The check followed: the suggested core passes, so nothing more is suggested.
    QVERIFY(applied.check.Check().possible);
    QCOMPARE(applied.check.Check().fits, check::TFit::Yes);
    QVERIFY(!applied.check.Check().suggestion);
    QVERIFY(!apply->isVisible());
}

// The rating is worked out after the keystroke that changed the design, not within it; "Primeni"
// types the applicable rating's Bmax, Gp, Gs and currents as the user would.
void TestCheckWindow::ratingFollowsTheFrameAndAppliesAsTyping() {
    TWindows applied;
    applied.Enter(kDoesNotFit);
    applied.check.ShowCheck();
    applied.Activate();
    TRatingBlock& block = applied.check.Rating();
    QTRY_VERIFY(!block.Pending());
    applied.Type(Q::Us1, u"2"_s, false);  // over the selected "24"
    QVERIFY(block.Pending());
    QTest::keyClicks(&applied.form.Field(Q::Us1), u"4"_s);
    QTest::keyClick(&applied.form.Field(Q::Us1), Qt::Key_Tab);
    QTRY_VERIFY(!block.Pending());
    QVERIFY(block.Rating() && block.Applicable());
    const check::TDesignTexts design =
        check_window::DesignTextsOf(applied.form, applied.form.CoreTooSmall());
    const std::optional<check::TRating> expected = check::RateCore(design, {});
    QVERIFY(expected);
    QCOMPARE(block.Rating()->outputVA, expected->outputVA);
    const check::TRatedTexts t = block.Applicable()->texts;
    QCOMPARE(t.gp, check::RateCore(design, {}, check::TRatingKind::Applicable)->texts.gp);
    QVERIFY2(block.Text().startsWith(u"Sa žicama po izboru provere najviše "_s),
             qPrintable(block.Text()));
    QVERIFY(block.Text().contains(u"„Primeni“ upisuje"_s));
    QVERIFY(block.Text().contains(u"Upisuje: Bmax = "_s + FromUtf8(t.bmax) + u", Gp = "_s +
                                  FromUtf8(t.gp) + u", Gs = "_s + FromUtf8(t.gs) + u", Is1 = "_s +
                                  FromUtf8(t.currents[0]) + u'.'));

    auto* apply = block.findChild<QPushButton*>(u"ApplyRating"_s);
    QVERIFY(apply->isVisible());
    QTest::mouseClick(apply, Qt::LeftButton);
    TWindows typed;
    typed.Enter(kDoesNotFit);
    typed.Enter({{Q::Bmax, FromUtf8(t.bmax)},
                 {Q::Gp, FromUtf8(t.gp)},
                 {Q::Gs, FromUtf8(t.gs)},
                 {Q::Is1, FromUtf8(t.currents[0])}});
    QCOMPARE(applied.form.FieldText(Q::Is1), FromUtf8(t.currents[0]));
    QCOMPARE(applied.Texts(), typed.Texts());
    QCOMPARE(applied.feedback.errors, typed.feedback.errors);

    // A design that cannot be read has no rating, not the last one.
    applied.form.Field(Q::A).SetText(u"1e99999"_s);
    QVERIFY(!block.Rating() && !block.Pending());
    QVERIFY(!apply->isVisible());
}

// After "Primeni" the main window's design is sound at the applicable rating's output, so nothing
// is suggested: 12 V 2 A on EI-75 2.50 x 3.13, where typing the free rating's current alone made
// a design that needs more than twice the window.
void TestCheckWindow::ratingAppliedIsSound() {
    const TEntries designs[] = {
        {{Q::Up, u"230"_s},
         {Q::Us1, u"12"_s},
         {Q::Is1, u"2"_s},
         {Q::A, u"2.5"_s},
         {Q::B, u"3.13"_s}},
        // Four secondaries on EI-84 28 x 32: each current rounded down on its own.
        {{Q::Up, u"230"_s},
         {Q::Us1, u"12"_s},
         {Q::Is1, u"1.5"_s},
         {Q::Us2, u"24"_s},
         {Q::Is2, u"0.5"_s},
         {Q::Us3, u"6.3"_s},
         {Q::Is3, u"3"_s},
         {Q::Us4, u"5"_s},
         {Q::Is4, u"0.2"_s},
         {Q::A, u"2.8"_s},
         {Q::B, u"3.2"_s}},
        // 12 V 2 A and 18 V 1 A on EI-75 2.50 x 3.13: the core's area, not the window, bounds
        // what the fields can hold; above it the main window would keep the earlier turns.
        {{Q::Up, u"230"_s},
         {Q::Us1, u"12"_s},
         {Q::Is1, u"2"_s},
         {Q::Us2, u"18"_s},
         {Q::Is2, u"1"_s},
         {Q::A, u"2.50"_s},
         {Q::B, u"3.13"_s}}};
    for (const TEntries& entries : designs) {
        TWindows w;
        w.Enter(entries);
        w.check.ShowCheck();
        w.Activate();
        TRatingBlock& block = w.check.Rating();
        QTRY_VERIFY(!block.Pending());
        QVERIFY(block.Applicable());
        const check::TRating applicable = *block.Applicable();
        QTest::mouseClick(block.findChild<QPushButton*>(u"ApplyRating"_s), Qt::LeftButton);
        QVERIFY(w.feedback.errors.isEmpty());
        QCOMPARE(w.form.FieldText(Q::Bmax), FromUtf8(applicable.texts.bmax));
        const check::TCheck& c = w.check.Check();
        QVERIFY(check::Sound(c, {}));
        QVERIFY2(!c.suggestion && c.noSuggestion.empty(), c.noSuggestion.c_str());
        QVERIFY(std::fabs(*c.outputW - applicable.outputVA) < 1e-9 * applicable.outputVA);
        QCOMPARE(c.fill, applicable.check.fill);
        // The main window shows the turns the check judged, and the window says nothing stale.
        QVERIFY(!w.form.CoreTooSmall());
        QVERIFY2(!w.Verdicts().contains(u"prethodnog jezgra"_s), qPrintable(w.Verdicts()));
        QCOMPARE(static_cast<long>(std::ceil(w.form.FieldText(Q::BrNP).toDouble())),
                 c.windings.front().turnsToWind);
        QCOMPARE(static_cast<long>(std::ceil(w.form.FieldText(Q::BrNP).toDouble())),
                 applicable.check.windings.front().turnsToWind);
    }
}

// EI-30 10 x 20 at 12 V: the free rating finds 1.22 VA at Gp 3.4 and Gs 8.3; within the fields'
// 2.0 to 3.5 A/mm² not even 0.1 A is sound, so the block says there is nothing to enter and offers
// no button.
void TestCheckWindow::noApplicableRatingOffersNoButton() {
    TWindows w;
    w.Enter({{Q::Up, u"230"_s}, {Q::Us1, u"12"_s}, {Q::A, u"1"_s}, {Q::B, u"2"_s}});
    w.check.ShowCheck();
    TRatingBlock& block = w.check.Rating();
    QTRY_VERIFY(!block.Pending());
    QVERIFY(block.Rating() && !block.Applicable());
    QVERIFY2(block.Text().contains(u"„Primeni“ nema šta da upiše."_s), qPrintable(block.Text()));
    QVERIFY(!block.findChild<QPushButton*>(u"ApplyRating"_s)->isVisible());
}

// The curves are made after the rating has been shown, on their own timer, not within the
// keystroke or the rating; the charts show the very points of the curves of the design as the
// window checked it; a design that cannot be read empties them.
void TestCheckWindow::curvesFollowTheRating() {
    TWindows w;
    w.Enter(kDoesNotFit);
    w.check.ShowCheck();
    w.Activate();
    TRatingBlock& block = w.check.Rating();
    QTRY_VERIFY(!block.Pending() && !block.CurvesPending());
    const auto shown = [&block](const TCurveChartView& view, const check_window::TChart& chart) {
        const QList<QAbstractSeries*> series = view.chart()->series();
        if (series.size() != qsizetype(chart.series.size())) return false;
        for (qsizetype k = 0; k < series.size(); ++k) {
            const auto* xy = qobject_cast<const QXYSeries*>(series[k]);
            const std::vector<QPointF>& points = chart.series[std::size_t(k)].points;
            if (!xy || xy->points() != QList<QPointF>(points.begin(), points.end())) return false;
        }
        return true;
    };
    const auto follows = [&] {
        const check::TDesignTexts design =
            check_window::DesignTextsOf(w.form, w.form.CoreTooSmall());
        const check::TCurves curves = check::CurvesOf(design, w.check.Check(), {});
        return curves.load &&
               shown(block.VoltageChart(), check_window::LoadVoltageChart(*curves.load)) &&
               shown(block.TemperatureChart(), check_window::LoadTemperatureChart(*curves.load)) &&
               shown(block.DeratingChart(), check_window::DeratingChart(curves.derating));
    };
    QVERIFY(follows());

    w.Type(Q::Is1, u"1"_s, false);
    QVERIFY(block.Pending() && !block.CurvesPending());
    block.RateNow();
    // The rating shown, its curves still to come: the voltages' chart is the 2 A design's.
    QVERIFY(block.CurvesPending());
    QVERIFY(!follows());
    QTRY_VERIFY(!block.CurvesPending());
    QVERIFY(follows());

    w.form.Field(Q::A).SetText(u"1e99999"_s);
    QVERIFY(!block.Curves() && !block.CurvesPending());
    for (const TCurveChartView* view :
         {&block.VoltageChart(), &block.TemperatureChart(), &block.DeratingChart()})
        QVERIFY(view->isVisible() && view->chart()->series().isEmpty());
}

// Below Smin the main window keeps the previous core's turns; the check window says so at its
// top while that holds, and no longer once the core is large enough again.
void TestCheckWindow::staleTurnsAreSaid() {
    const QString said =
        u"Glavni prozor prikazuje zavojke prethodnog jezgra; za ovo jezgro važe zavojci provere."_s;
    TWindows w;
    w.Enter(kOneSecondary);
    w.check.ShowCheck();
    QVERIFY(!w.form.CoreTooSmall());
    QVERIFY(!w.Verdicts().contains(said));
    w.Type(Q::Is1, u"10"_s);  // Smin = √Pp is then above the core's 6.25 cm²
    QVERIFY(w.form.CoreTooSmall());
    QVERIFY2(w.Verdicts().startsWith(said + u'\n'), qPrintable(w.Verdicts()));
    w.Type(Q::Is1, u"2"_s);
    QVERIFY(!w.form.CoreTooSmall());
    QVERIFY(!w.Verdicts().contains(said));
}

// At Bmax = 2 every core runs above 1.6 T at mains +10 %: no core is offered, and the window says
// why where the suggestion would be.
void TestCheckWindow::noSuggestionIsSaid() {
    TWindows w;
    w.Enter(
        {{Q::Bmax, u"2"_s}, {Q::Us1, u"12"_s}, {Q::Is1, u"1"_s}, {Q::A, u"2.8"_s}, {Q::B, u"6"_s}});
    w.check.ShowCheck();
    QVERIFY(!w.check.Check().suggestion);
    auto* label = w.check.findChild<QLabel*>(u"Suggestion"_s);
    QVERIFY2(label->text().contains(u"Smanjite Bmax"_s), qPrintable(label->text()));
    QVERIFY(!w.check.findChild<QPushButton*>(u"ApplySuggestion"_s)->isVisible());
}

void TestCheckWindow::systemDecimalSeparator() {
    TWindows w(kComma);
    w.Enter({{Q::Us1, u"12"_s}, {Q::Is1, u"2"_s}, {Q::A, u"2,5"_s}, {Q::B, u"2,5"_s}});
    w.check.ShowCheck();
    QVERIFY(w.check.Check().possible);
    bool anyComma = false;
    for (int r = 0; r < w.Table().RowCount(); ++r) {
        for (int c = 0; c < int(check_window::WindingHeadings().size()); ++c) {
            const QString text = w.Table().Text(r, c);
            QVERIFY2(!text.contains(u'.'), qPrintable(text));
            anyComma = anyComma || text.contains(u',');
        }
    }
    QVERIFY(anyComma);
    QVERIFY(w.Shown(u"FixedAssumptions"_s).contains(u"7,65 kg/dm³"_s));
    QVERIFY(w.Shown(u"CoreBlock"_s).contains(u"Koef 0,80"_s));
}

// The grid repaints only the cells whose text changed: what it then shows is what a grid given the
// new rows at once shows.
void TestCheckWindow::gridRepaintsWhatChanged_data() {
    QTest::addColumn<bool>("narrow");
    QTest::newRow("one band") << false;
    // Its least width: each column after the first in a band of its own, under the one before.
    QTest::newRow("bands") << true;
}

void TestCheckWindow::gridRepaintsWhatChanged() {
    QFETCH(bool, narrow);
    const QStringList heading{u"Namotaj"_s, u"Zavojaka"_s, u"Debljina mm"_s};
    const std::vector<QStringList> before{{u"P"_s, u"1587"_s, u"5.65"_s},
                                          {u"S1"_s, u"96"_s, u"4.77"_s}};
    const std::vector<QStringList> after{{u"P"_s, u"1587"_s, u"5.60"_s},
                                         {u"S1"_s, u"190"_s, u"9.1"_s}};
    TTextGrid changed(heading, 1), fresh(heading, 1);
    changed.SetRows(before);
    fresh.SetRows(before);  // the same column widths
    fresh.SetRows({});
    fresh.SetRows(after);
    for (TTextGrid* grid : {&changed, &fresh}) {
        const int width = narrow ? grid->minimumSizeHint().width() : grid->sizeHint().width();
        QCOMPARE(grid->BandCount(width), narrow ? 2 : 1);
        grid->resize(width, grid->heightForWidth(width));
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid));
    }
    QCoreApplication::processEvents();
    // What is on the screen, not a fresh rendering (as grab() would make).
    // The offscreen platform's window grab covers only part of a window above ratio 1; the cells
    // are updated in logical coordinates, the same at every ratio.
    if (qApp->devicePixelRatio() != 1) QSKIP("the window grab is partial above pixel ratio 1");
    const auto onScreen = [](QWidget& w) { return w.screen()->grabWindow(w.winId()).toImage(); };
    const QImage stale = onScreen(changed);
    changed.SetRows(after);
    QCoreApplication::processEvents();
    QVERIFY(onScreen(changed) != stale);
    QCOMPARE(onScreen(changed), onScreen(fresh));
}

void TestCheckWindow::drawingBandsAtTheBuildsProportions_data() {
    QTest::addColumn<double>("primary");
    QTest::addColumn<double>("secondary");
    QTest::newRow("fits with room to spare") << 5.0 << 3.0;
    QTest::newRow("thin secondary") << 8.0 << 0.9;
    QTest::newRow("overflows the window") << 7.0 << 6.0;
}

// Along a row through the middle of the winding length: each band's width in device pixels is its
// build times the drawing's scale, the free part is green up to the window's edge, an overflow is
// red past it, and every pixel is one of the drawing's own colours (no smoothed edges).
void TestCheckWindow::drawingBandsAtTheBuildsProportions() {
    QFETCH(double, primary);
    QFETCH(double, secondary);
    const check::TCheck check = handmade::TwoWindings(primary, secondary);
    const check::TAssumptions assumptions;
    TWindingView view;
    view.resize(420, 520);
    view.SetDrawing(check_window::DrawingOf(check, assumptions, kPoint));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage image = view.grab().toImage();
    const double ratio = image.devicePixelRatio();
    QCOMPARE(ratio, qApp->devicePixelRatio());
    const double scale = view.MmToWidget().m11() * ratio;  // device pixels per mm
    QVERIFY(scale > 4);
    const QPointF middle = view.MmToWidget().map(QPointF(6, 37.5 / 2)) * ratio;
    const int y = int(middle.y());
    const double x0 = view.MmToWidget().dx() * ratio;

    const auto [pFirst, pLast] = Extent(image, y, check_window::WindingColor(0).rgb());
    const auto [sFirst, sLast] = Extent(image, y, check_window::WindingColor(1).rgb());
    QVERIFY(pFirst >= 0 && sFirst >= 0);
    const double window = check.core.windowWidth;
    const double sInside = std::min(
        secondary, window - (1 + primary + check::InsulationAfter(check.windings[0], assumptions)));
    QVERIFY(std::abs((pLast - pFirst + 1) - primary * scale) <= 2);
    // A band that reaches the window's edge loses its last pixels under the window's outline.
    QVERIFY2(std::abs((sLast - sFirst + 1) - sInside * scale) <= 3,
             qPrintable(u"%1 %2 %3"_s.arg(sFirst).arg(sLast).arg(sInside * scale)));
    QVERIFY(std::abs(pFirst - (x0 + assumptions.bobbinWall * scale)) <= 2);

    const auto [freeFirst, freeLast] = Extent(image, y, QColor(215, 240, 215).rgb());
    const auto [redFirst, redLast] = Extent(image, y, check_window::kOverflowColor.rgb());
    if (check.build < window) {
        QVERIFY(freeFirst >= 0 && redFirst < 0);
        QVERIFY(std::abs((freeLast - freeFirst + 1) - (window - check.build) * scale) <= 2);
    } else {
        QVERIFY(freeFirst < 0 && redFirst >= 0);
        // The overflow, under its outline, starts at the window's edge.
        const int outlined = Extent(image, y, check_window::kOverflowColor.darker(130).rgb()).first;
        QVERIFY(outlined >= 0);
        QVERIFY(std::abs(std::min(redFirst, outlined) - (x0 + window * scale)) <= 2);
        QVERIFY(std::abs((redLast - redFirst + 1) - (secondary - sInside) * scale) <= 3);
    }

    std::set<QRgb> own{QColor(Qt::black).rgb(), QColor(Qt::white).rgb()};
    for (const check_window::TDrawnRect& r : view.Drawing().rects) own.insert(r.color.rgb());
    for (const check_window::TLayerLine& l : view.Drawing().layerLines) own.insert(l.color.rgb());
    own.insert(check_window::kOverflowColor.darker(130).rgb());
    own.insert(view.palette().color(QPalette::Base).rgb());
    for (int x = 0; x < image.width(); ++x)
        QVERIFY2(own.count(image.pixel(x, y)) == 1,
                 qPrintable(QString::number(x) + u' ' + QColor(image.pixel(x, y)).name()));
}

// The real model's builds, drawn: the bands of the window's drawing have the widths the table
// gives.
void TestCheckWindow::drawingFromTheModelFollowsTheTable() {
    TWindows w;
    w.Enter(kOneSecondary);
    w.check.resize(1000, 760);
    w.check.ShowCheck();
    QVERIFY(QTest::qWaitForWindowExposed(&w.check));
    auto* view = w.check.findChild<TWindingView*>(u"Drawing"_s);
    const QImage image = view->grab().toImage();
    const double ratio = image.devicePixelRatio();
    const double scale = view->MmToWidget().m11() * ratio;
    const int y =
        int(view->MmToWidget().map(QPointF(0, w.check.Check().core.windowHeight / 2)).y() * ratio);
    for (int row = 0; row < w.Table().RowCount(); ++row) {
        const check::TWindingCheck& winding = w.check.Check().windings[std::size_t(row)];
        const auto [first, last] =
            Extent(image, y, check_window::WindingColor(winding.secondary).rgb());
        QVERIFY(first >= 0);
        const double build = w.Table().Text(row, 6).toDouble();
        QVERIFY2(std::abs((last - first + 1) - build * scale) <= 2.5, winding.label.c_str());
    }
}

// The window's drawing of bobbins laid out by hand, in device pixels along rows across it. One
// chamber: a row through a margin crosses the margin tape where each winding is, the barrier
// after the primary, and no winding. Two chambers: a row through the primary's chamber crosses the
// primary alone, one through the secondary's the secondary alone from the bobbin's wall, each as
// wide as its build, and one through the partition the bobbin's colour from wall to window edge.
void TestCheckWindow::drawingShowsMarginsBarrierAndChambers() {
    const check::TAssumptions a;
    const double wall = a.bobbinWall;
    const auto draw = [](const check::TCheck& c, const check::TAssumptions& assumptions) {
        auto view = std::make_unique<TWindingView>();
        view->resize(420, 520);
        view->SetDrawing(check_window::DrawingOf(c, assumptions, kPoint));
        return view;
    };
    const QRgb primary = check_window::WindingColor(0).rgb();
    const QRgb secondary = check_window::WindingColor(1).rgb();
    const auto colorOf = [](const TWindingView& view, check_window::TPart part) {
        for (const check_window::TDrawnRect& r : view.Drawing().rects)
            if (r.part == part) return r.color.rgb();
        return QRgb(0);
    };
    {
        const auto view = draw(handmade::Concentric(4, 2), a);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        const QImage image = view->grab().toImage();
        const double ratio = image.devicePixelRatio();
        const double scale = view->MmToWidget().m11() * ratio;
        const double x0 = view->MmToWidget().dx() * ratio;
        const int inMargin = int(view->MmToWidget().map(QPointF(0, wall + 1.25)).y() * ratio);
        QCOMPARE(Extent(image, inMargin, primary).first, -1);
        QCOMPARE(Extent(image, inMargin, secondary).first, -1);
        const auto [mFirst, mLast] =
            Extent(image, inMargin, colorOf(*view, check_window::TPart::Margin));
        QVERIFY(std::abs(mFirst - (x0 + wall * scale)) <= 2);
        QVERIFY(std::abs(mLast + 1 - (x0 + (wall + 4 + 0.15 + 2) * scale)) <= 2);
        // The barrier, thinner than two pixels at the least scale, in its colour or its layers'.
        std::set<QRgb> barrier{colorOf(*view, check_window::TPart::Barrier)};
        for (const check_window::TLayerLine& l : view->Drawing().layerLines)
            if (l.xMm > wall + 4 && l.xMm < wall + 4.15) barrier.insert(l.color.rgb());
        QCOMPARE(barrier.size(), std::size_t(2));
        int seen = 0;
        for (int x = int(x0 + (wall + 4) * scale) - 1; x <= int(x0 + (wall + 4.15) * scale) + 1;
             ++x)
            seen += int(barrier.count(image.pixel(x, inMargin)));
        QVERIFY(seen >= 1 && seen <= 0.15 * scale + 2);
        const int middle = int(view->MmToWidget().map(QPointF(0, 37.5 / 2)).y() * ratio);
        const auto [pFirst, pLast] = Extent(image, middle, primary);
        QVERIFY(std::abs((pLast - pFirst + 1) - 4 * scale) <= 2);
    }
    {
        const auto view = draw(handmade::Split(4, 6, 20), handmade::SplitBobbin());
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        const QImage image = view->grab().toImage();
        const double ratio = image.devicePixelRatio();
        const double scale = view->MmToWidget().m11() * ratio;
        const double x0 = view->MmToWidget().dx() * ratio;
        const auto row = [&](double yMm) {
            return int(view->MmToWidget().map(QPointF(0, yMm)).y() * ratio);
        };
        const int inPrimary = row(wall + 10), inSecondary = row(wall + 21 + 7.5);
        const auto [pFirst, pLast] = Extent(image, inPrimary, primary);
        QCOMPARE(Extent(image, inPrimary, secondary).first, -1);
        QVERIFY(std::abs((pLast - pFirst + 1) - 4 * scale) <= 2);
        const auto [sFirst, sLast] = Extent(image, inSecondary, secondary);
        QCOMPARE(Extent(image, inSecondary, primary).first, -1);
        QVERIFY(std::abs(sFirst - (x0 + wall * scale)) <= 2);
        QVERIFY(std::abs((sLast - sFirst + 1) - 6 * scale) <= 2);
        const auto [wFirst, wLast] = Extent(image, row(wall + 20.5), QColor(205, 170, 110).rgb());
        QVERIFY(std::abs(wFirst - x0) <=
                2);  // the bobbin's wall along the tongue, then the partition
        QVERIFY(std::abs(wLast + 1 - (x0 + 12.5 * scale)) <= 3);
    }
}

QTEST_MAIN(TestCheckWindow)
#include "tst_check_window.moc"
