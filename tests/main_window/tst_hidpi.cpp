// The main window on scaled screens (run with QT_SCALE_FACTOR=2, 1.5 or 1.25): the window and
// every text in it drawn in proportion. Each label and the link label is drawn at ratio 1 and at
// the screens' ratio; the box of its ink there must be the one at 1 scaled, so a font drawn at
// its 96-dpi size (a bitmap font that does not scale) shows as too small.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <cmath>

#include "design/Conversions.h"
#include "design/Quantity.h"
#include "main_window/Main_unit.h"
#include "tests/support/RecordingFeedback.h"
#include "widgets/Fonts.h"
#include "widgets/TLinkLabel.h"
#include "widgets/TPBNumEdit.h"

using namespace Qt::StringLiterals;

namespace {

// The box of the dark pixels of the widget drawn at `ratio` on white, in device pixels.
QRect InkBox(QWidget& widget, qreal ratio) {
    QImage image(widget.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    widget.render(&image, {}, {}, QWidget::RenderFlags());
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 160) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Within 2 device pixels and 4 % of the extent (hinting places glyphs a little differently).
bool Near(int scaled, int doubled, int extent) {
    return std::abs(scaled - doubled) <= 2 + extent / 25;
}

}  // namespace

class TestHiDpi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void windowInProportion();
    void textsInProportion();
    void fieldEdgesWherever();

private:
    TRecordingFeedback feedback_;
};

void TestHiDpi::initTestCase() {
    QVERIFY2(qGuiApp->devicePixelRatio() > 1, "run with QT_SCALE_FACTOR=2, 1.5 or 1.25");
    QVERIFY(fonts::RegisterFonts().isEmpty());
}

void TestHiDpi::windowInProportion() {
    TForm1 form(feedback_, design::TNumberFormat{".", ","});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const qreal ratio = qGuiApp->devicePixelRatio();
    const QPixmap shot = form.grab();
    QCOMPARE(shot.devicePixelRatio(), ratio);
    QCOMPARE(shot.size(), QSize(862, 601) * ratio);
}

void TestHiDpi::textsInProportion() {
    TForm1 form(feedback_, design::TNumberFormat{".", ","});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const qreal ratio = qGuiApp->devicePixelRatio();
    QList<QWidget*> texts;
    for (QLabel* label : form.findChildren<QLabel*>()) texts.append(label);
    texts.append(form.findChild<TLinkLabel*>());
    QVERIFY(texts.size() > 50);
    for (QWidget* text : texts) {
        const QRect one = InkBox(*text, 1);
        const QRect two = InkBox(*text, ratio);
        const QString name = text->objectName().isEmpty() && qobject_cast<QLabel*>(text)
                                 ? qobject_cast<QLabel*>(text)->text()
                                 : text->objectName();
        const QString where = u"%1: ink %2,%3 %4x%5 at 1, %6,%7 %8x%9 scaled"_s.arg(name)
                                  .arg(one.x())
                                  .arg(one.y())
                                  .arg(one.width())
                                  .arg(one.height())
                                  .arg(two.x())
                                  .arg(two.y())
                                  .arg(two.width())
                                  .arg(two.height());
        QVERIFY2(!one.isEmpty(), qPrintable(where));
        const int width = two.width(), height = two.height();
        QVERIFY2(Near(two.left(), qRound(ratio * one.left()), width) &&
                     Near(two.right() + 1, qRound(ratio * (one.right() + 1)), width) &&
                     Near(two.top(), qRound(ratio * one.top()), height) &&
                     Near(two.bottom() + 1, qRound(ratio * (one.bottom() + 1)), height),
                 qPrintable(where));
    }
}

// Every field shows the outer line of its edge on all four sides, also where it stands half a
// device pixel off the grid (at 1.5 every field at an odd place).
void TestHiDpi::fieldEdgesWherever() {
    TForm1 form(feedback_, design::TNumberFormat{".", ","});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const qreal ratio = qGuiApp->devicePixelRatio();
    const QImage shot = form.grab().toImage();
    // Whether a pixel of `colour` lies in the device pixels of the logical span [from, from + 1)
    // across, at the logical place `along` the other way.
    auto lineAt = [&](qreal from, qreal along, bool vertical, const QColor& colour) {
        for (int d = int(std::floor(from * ratio)); d < int(std::ceil((from + 1) * ratio)); ++d) {
            const QPoint at =
                vertical ? QPoint(d, int(along * ratio)) : QPoint(int(along * ratio), d);
            if (shot.pixel(at) == colour.rgb()) return true;
        }
        return false;
    };
    for (const design::QuantityInfo& info : design::kQuantities) {
        const TPBNumEdit& field = form.Field(info.quantity);
        const QRect box(field.mapTo(&form, QPoint(0, 0)), field.size());
        const QPalette& colours = field.palette();
        const QColor topLeft = field.isEnabled()
                                   ? colours.color(QPalette::Dark)
                                   : colours.color(QPalette::Active, QPalette::WindowText);
        const QColor bottomRight = field.isEnabled()
                                       ? colours.color(QPalette::Light)
                                       : colours.color(QPalette::Active, QPalette::WindowText);
        const qreal midX = box.x() + box.width() / 2.0, midY = box.y() + box.height() / 2.0;
        QVERIFY2(lineAt(box.x(), midY, true, topLeft), info.name.data());
        QVERIFY2(lineAt(box.x() + box.width() - 1, midY, true, bottomRight), info.name.data());
        QVERIFY2(lineAt(box.y(), midX, false, topLeft), info.name.data());
        QVERIFY2(lineAt(box.y() + box.height() - 1, midX, false, bottomRight), info.name.data());
    }
}

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
