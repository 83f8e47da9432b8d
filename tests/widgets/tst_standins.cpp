// The captioned panel, the flat print button, the hyperlink label, the Enter-key translator and
// the font mapping.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>

#include "widgets/Fonts.h"
#include "widgets/Maker.h"
#include "widgets/TEncartaButton.h"
#include "widgets/TJvEnterAsTab.h"
#include "widgets/TJvgGroupBox.h"
#include "widgets/TLinkLabel.h"

using namespace Qt::StringLiterals;

namespace {

QRgb PixelOf(QWidget& widget, QPoint at) {
    return widget.grab().toImage().pixel(at);
}

// The box around the caption's dark pixels, inside the button's border and edge.
QRect CaptionPixels(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    QRect box;
    for (int y = 2; y < image.height() - 2; ++y) {
        for (int x = 2; x < image.width() - 2; ++x) {
            if (image.pixelColor(x, y).value() < 60) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The caption's pixels: those far from the background.
int InkPixels(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    const QColor background = widget.palette().color(widget.backgroundRole());
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - background.red()) + std::abs(c.blue() - background.blue()) >
                200) {
                ++ink;
            }
        }
    }
    return ink;
}

void SendEnter(QWidget& widget) {
    QEnterEvent enter(QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)),
                      widget.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&widget, &enter);
}

const QString kAddress = QString::fromUtf8(maker::kWebAddress.data(), maker::kWebAddress.size());

}  // namespace

class TestStandIns : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(fonts::RegisterFonts().isEmpty()); }

    void fontSubstitutes_data();
    void fontSubstitutes();
    void groupBoxLook();
    void groupBoxHandCursorWhileHeld();
    void printButtonFaces();
    void printButtonClicksOnReleaseOverIt();
    void linkLabelBoxAndHint();
    void linkLabelStates();
    void linkLabelMenu();
    void linkLabelAfterItsMenu_data();
    void linkLabelAfterItsMenu();
    void enterActsAsTab_data();
    void enterActsAsTab();
};

void TestStandIns::fontSubstitutes_data() {
    QTest::addColumn<fonts::Face>("face");
    QTest::addColumn<QString>("family");
    QTest::newRow("Tahoma from Wine") << fonts::Face::Tahoma << u"Tahoma"_s;
    QTest::newRow("Arial as Liberation Sans") << fonts::Face::Arial << u"Liberation Sans"_s;
    QTest::newRow("MS Sans Serif from Wine") << fonts::Face::MsSansSerif << u"MS Sans Serif"_s;
    QTest::newRow("Verdana as DejaVu Sans") << fonts::Face::Verdana << u"DejaVu Sans"_s;
}

void TestStandIns::fontSubstitutes() {
    QFETCH(fonts::Face, face);
    QFETCH(QString, family);
    const QFont font = fonts::Font(face, 13);
    QCOMPARE(QFontInfo(font).family(), family);
    QCOMPARE(QFontInfo(font).pixelSize(), 13);
    const QFontMetrics metrics(font);
    for (char32_t letter : {U'č', U'š', U'ž', U'Š', U'Ž', U'Č', U'ć', U'đ'}) {
        QVERIFY2(metrics.inFontUcs4(letter), qPrintable(QString::number(uint(letter), 16)));
    }
}

void TestStandIns::groupBoxLook() {
    const QColor captionColor(0, 64, 128);
    TJvgGroupBox panel(u"Parametri proračuna"_s, captionColor);
    panel.setFont(fonts::Font(fonts::Face::Tahoma, 13));
    panel.resize(862, 137);
    QCOMPARE(panel.focusPolicy(), Qt::NoFocus);
    QCOMPARE(panel.CaptionBarHeight(), 19);

    const QImage image = panel.grab().toImage();
    const QColor shadow = panel.palette().color(QPalette::Dark);
    const QColor face = panel.palette().color(QPalette::Button);
    QCOMPARE(image.pixel(0, 0), shadow.rgb());  // the bar's frame
    QCOMPARE(image.pixel(861, 18), shadow.rgb());
    QCOMPARE(image.pixel(400, 10), captionColor.rgb());  // filled behind the text's end
    QCOMPARE(image.pixel(400, 19), face.rgb());          // the panel below the bar
    QCOMPARE(image.pixel(0, 100), shadow.rgb());         // left and right frame lines
    QCOMPARE(image.pixel(861, 100), shadow.rgb());
    QCOMPARE(image.pixel(400, 136), face.rgb());  // open at the bottom

    // The caption in the highlight-text colour, from 3 px in.
    const QColor text = panel.palette().color(QPalette::HighlightedText);
    int firstTextColumn = -1;
    for (int x = 0; x < 200 && firstTextColumn < 0; ++x) {
        for (int y = 1; y < 18; ++y) {
            if (image.pixel(x, y) == text.rgb()) {
                firstTextColumn = x;
                break;
            }
        }
    }
    QVERIFY(firstTextColumn >= 3 && firstTextColumn <= 5);
}

void TestStandIns::groupBoxHandCursorWhileHeld() {
    TJvgGroupBox panel(u"Primar"_s, QColor(0, 0, 160));
    panel.resize(862, 113);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QTest::mousePress(&panel, Qt::LeftButton, {}, {100, 60});
    QCOMPARE(panel.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, {100, 60});
    QCOMPARE(panel.cursor().shape(), Qt::ArrowCursor);
    // A click on the caption bar does nothing: the panel keeps its size and colours.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, {100, 8});
    QCOMPARE(panel.size(), QSize(862, 113));
    QCOMPARE(PixelOf(panel, {400, 10}), QColor(0, 0, 160).rgb());
}

void TestStandIns::printButtonFaces() {
    TEncartaButton button(u"Štampa"_s);
    button.resize(86, 22);
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
    QCOMPARE(QFontInfo(button.font()).family(), u"Liberation Sans"_s);
    QCOMPARE(QFontInfo(button.font()).pixelSize(), 11);

    const QColor face = button.palette().color(QPalette::Button);
    QCOMPARE(PixelOf(button, {0, 0}), QColor(153, 143, 130).rgb());
    QCOMPARE(PixelOf(button, {85, 21}), QColor(153, 143, 130).rgb());
    QCOMPARE(PixelOf(button, {4, 4}), face.rgb());
    QCOMPARE(PixelOf(button, {1, 1}), face.rgb());
    const QRect normalCaption = CaptionPixels(button);
    QVERIFY(!normalCaption.isEmpty());

    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    SendEnter(button);
    QVERIFY(button.IsHovered());
    QCOMPARE(PixelOf(button, {4, 4}), QColor(128, 128, 255).rgb());
    QCOMPARE(PixelOf(button, {1, 1}), QColor(248, 244, 237).rgb());  // raised
    QCOMPARE(PixelOf(button, {84, 20}), QColor(79, 79, 79).rgb());
    const QRect hoverCaption = CaptionPixels(button);
    QCOMPARE(hoverCaption, normalCaption);

    QTest::mousePress(&button, Qt::LeftButton, {}, {40, 11});
    QCOMPARE(PixelOf(button, {4, 4}), QColor(128, 128, 255).rgb());
    QCOMPARE(PixelOf(button, {1, 1}), QColor(79, 79, 79).rgb());  // sunken
    QCOMPARE(PixelOf(button, {84, 20}), QColor(248, 244, 237).rgb());
    QCOMPARE(CaptionPixels(button), hoverCaption.translated(1, 1));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, {40, 11});

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    QCOMPARE(PixelOf(button, {4, 4}), face.rgb());
}

void TestStandIns::printButtonClicksOnReleaseOverIt() {
    TEncartaButton button(u"Štampa"_s);
    button.resize(86, 22);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicked(&button, &TEncartaButton::clicked);
    QTest::mousePress(&button, Qt::LeftButton, {}, {40, 11});
    QCOMPARE(clicked.count(), 0);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, {40, 11});
    QCOMPARE(clicked.count(), 1);

    QTest::mousePress(&button, Qt::LeftButton, {}, {40, 11});
    QTest::mouseMove(&button, {200, 11});
    QTest::mouseRelease(&button, Qt::LeftButton, {}, {200, 11});
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!button.hasFocus());
}

void TestStandIns::linkLabelBoxAndHint() {
    TLinkLabel link(QString::fromUtf8(maker::kName.data(), maker::kName.size()), QUrl(kAddress),
                    {});
    QCOMPARE(link.Caption(), u"Zelvon elektronik d.o.o."_s);
    QCOMPARE(link.focusPolicy(), Qt::NoFocus);
    QCOMPARE(link.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(link.toolTip(), u"Address:  "_s + kAddress);
    QCOMPARE(QFontInfo(link.font()).family(), u"MS Sans Serif"_s);
    QVERIFY(link.font().underline());
    const QFontMetrics regular(link.font());
    QCOMPARE(link.size(), QSize(regular.horizontalAdvance(link.Caption()), regular.height() + 16));
    QCOMPARE(link.height(), 29);
}

void TestStandIns::linkLabelStates() {
    QList<QUrl> opened;
    TLinkLabel link(u"Zelvon elektronik d.o.o."_s, QUrl(kAddress),
                    [&opened](const QUrl& url) { opened.append(url); });
    link.show();
    QVERIFY(QTest::qWaitForWindowExposed(&link));
    QCOMPARE(link.CaptionColor(), QColor(0, 0, 255));
    QVERIFY(!link.IsBold());

    const int regularInk = InkPixels(link);
    QTest::mouseMove(&link, {10, 5});
    QVERIFY(link.IsBold());
    QVERIFY(InkPixels(link) > regularInk + regularInk / 5);
    QTest::mousePress(&link, Qt::LeftButton, {}, {10, 5});
    QCOMPARE(link.CaptionColor(), QColor(0, 0, 128));
    QVERIFY(opened.isEmpty());
    QTest::mouseRelease(&link, Qt::LeftButton, {}, {10, 5});
    QCOMPARE(opened, QList<QUrl>{QUrl(kAddress)});
    QCOMPARE(link.CaptionColor(), QColor(128, 0, 128));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&link, &leave);
    QVERIFY(!link.IsBold());
    QCOMPARE(link.CaptionColor(), QColor(128, 0, 128));  // stays purple

    // Released away from the label: no page opens.
    QTest::mousePress(&link, Qt::LeftButton, {}, {10, 5});
    QTest::mouseRelease(&link, Qt::LeftButton, {}, {10, 200});
    QCOMPARE(opened.size(), 1);
    QVERIFY(!link.hasFocus());
}

void TestStandIns::linkLabelMenu() {
    QList<QUrl> opened;
    TLinkLabel link(u"Zelvon elektronik d.o.o."_s, QUrl(kAddress),
                    [&opened](const QUrl& url) { opened.append(url); });
    link.show();
    QVERIFY(QTest::qWaitForWindowExposed(&link));
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, {10, 5}, link.mapToGlobal(QPoint(10, 5)));
    QApplication::sendEvent(&link, &menuEvent);
    QMenu* menu = link.PopupMenu();
    QVERIFY(menu->isVisible());
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), u"Copy Address"_s);
    QCOMPARE(actions[1]->text(), u"Launch"_s);

    QGuiApplication::clipboard()->clear();
    actions[0]->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), kAddress);
    QVERIFY(opened.isEmpty());
    actions[1]->trigger();
    QCOMPARE(opened, QList<QUrl>{QUrl(kAddress)});
    menu->hide();
}

// Columns: how the menu is closed, and whether the pointer is back over the label by then.
void TestStandIns::linkLabelAfterItsMenu_data() {
    QTest::addColumn<QString>("close");
    QTest::addColumn<bool>("pointerOver");
    QTest::newRow("Escape, pointer away") << u"escape"_s << false;
    QTest::newRow("Launch below the label") << u"launch"_s << false;
    QTest::newRow("Escape, pointer back on the label") << u"escape"_s << true;
}

void TestStandIns::linkLabelAfterItsMenu() {
    QFETCH(QString, close);
    QFETCH(bool, pointerOver);
    QList<QUrl> opened;
    QWidget window;
    window.resize(300, 200);
    TLinkLabel link(
        u"Zelvon elektronik d.o.o."_s, QUrl(kAddress),
        [&opened](const QUrl& url) { opened.append(url); }, &window);
    link.move(20, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int regularInk = InkPixels(link);
    QCursor::setPos(link.mapToGlobal(QPoint(10, 5)));
    QTest::mouseMove(&link, {10, 5});
    QVERIFY(link.IsBold());

    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, {10, 5}, link.mapToGlobal(QPoint(10, 5)));
    QApplication::sendEvent(&link, &menuEvent);
    QMenu* menu = link.PopupMenu();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // Under X the label sees no leave when its menu opens and keeps its hover; the offscreen
    // platform sends one. A move sent to the label puts it back into the state it has under X.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 5), link.mapToGlobal(QPointF(10, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&link, &move);
    QVERIFY(link.IsBold());
    const QPoint launch = menu->actionGeometry(menu->actions().at(1)).center();
    QCursor::setPos(pointerOver ? link.mapToGlobal(QPoint(12, 6)) : menu->mapToGlobal(launch));
    if (close == u"launch"_s)
        QTest::mouseClick(menu, Qt::LeftButton, {}, launch);
    else
        QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(opened.size(), close == u"launch"_s ? 1 : 0);

    QCOMPARE(link.IsBold(), pointerOver);
    QCOMPARE(InkPixels(link) > regularInk + regularInk / 5, pointerOver);
}

void TestStandIns::enterActsAsTab_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("Enter forward") << 0 << Qt::KeyboardModifiers{} << Qt::Key_Return << 1;
    QTest::newRow("keypad Enter forward")
        << 1 << Qt::KeyboardModifiers{Qt::KeypadModifier} << Qt::Key_Enter << 2;
    QTest::newRow("Enter wraps at the end") << 2 << Qt::KeyboardModifiers{} << Qt::Key_Return << 0;
    QTest::newRow("Shift+Enter back")
        << 1 << Qt::KeyboardModifiers{Qt::ShiftModifier} << Qt::Key_Return << 0;
    QTest::newRow("Shift+Enter wraps at the start")
        << 0 << Qt::KeyboardModifiers{Qt::ShiftModifier} << Qt::Key_Return << 2;
}

void TestStandIns::enterActsAsTab() {
    QFETCH(int, from);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Qt::Key, key);
    QFETCH(int, to);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QList<QLineEdit*> edits;
    for (int i = 0; i < 3; ++i) {
        edits.append(new QLineEdit(u"x"_s, &window));
        layout->addWidget(edits.back());
    }
    new TJvEnterAsTab(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edits[from]->setFocus();
    edits[from]->end(false);
    QSignalSpy returnPressed(edits[from], &QLineEdit::returnPressed);

    QTest::keyClick(edits[from], key, modifiers);
    QCOMPARE(QApplication::focusWidget(), edits[to]);
    QCOMPARE(edits[from]->text(), u"x"_s);
    QCOMPARE(returnPressed.count(), 0);  // consumed before the field sees it
}

QTEST_MAIN(TestStandIns)
#include "tst_standins.moc"
