#include "preview/PreviewIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace preview {
namespace {

constexpr int kSize = 16;

// The colours of one form of a picture; the disabled form maps every colour to a grey.
struct TInk {
    bool greyed = false;
    QColor operator()(QColor colour) const {
        if (!greyed) return colour;
        const int g = 128 + qGray(colour.rgb()) / 2;
        return QColor(g, g, g);
    }
};

void Triangle(QPainter& p, const TInk& ink, double tipX, double baseX) {
    const QPolygonF shape{QPointF(tipX, 8), QPointF(baseX, 3), QPointF(baseX, 13)};
    p.setPen(QPen(ink(QColor(0, 0, 96)), 1));
    p.setBrush(ink(QColor(40, 80, 200)));
    p.drawPolygon(shape);
}

void Magnifier(QPainter& p, const TInk& ink, bool plus) {
    p.setPen(QPen(ink(QColor(60, 60, 60)), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(14.5, 14.5));
    p.setPen(QPen(ink(QColor(0, 0, 0)), 1.2));
    p.setBrush(ink(QColor(200, 230, 255)));
    p.drawEllipse(QPointF(6.5, 6.5), 5, 5);
    p.setPen(QPen(ink(QColor(0, 0, 0)), 1.5));
    p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
    if (plus) p.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
}

void Printer(QPainter& p, const TInk& ink, const QRectF& body) {
    const double x = body.left();
    const double y = body.top();
    const double w = body.width();
    p.setPen(QPen(ink(QColor(0, 0, 0)), 1));
    // Paper coming in at the back, the body, the tray with paper coming out.
    p.setBrush(ink(QColor(255, 255, 255)));
    p.drawRect(QRectF(x + 2.5, y - 4.5, w - 5, 5));
    p.setBrush(ink(QColor(192, 192, 192)));
    p.drawRect(QRectF(x + 0.5, y + 0.5, w - 1, body.height() - 1));
    p.setBrush(ink(QColor(255, 255, 255)));
    p.drawRect(QRectF(x + 2.5, y + body.height() - 2.5, w - 5, 3));
    p.setPen(QPen(ink(QColor(0, 160, 0)), 1));
    p.drawPoint(QPointF(x + w - 3, y + 2.5));
}

void Sheet(QPainter& p, const TInk& ink, const QRectF& r) {
    p.setPen(QPen(ink(QColor(0, 0, 0)), 1));
    p.setBrush(ink(QColor(255, 255, 255)));
    p.drawRect(r);
    p.setPen(QPen(ink(QColor(100, 100, 160)), 1));
    for (double y = r.top() + 2.5; y < r.bottom() - 1; y += 2)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

void Wrench(QPainter& p, const TInk& ink) {
    p.setPen(QPen(ink(QColor(90, 60, 20)), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8.5, 14.5), QPointF(13.5, 9.5));
    p.setPen(QPen(ink(QColor(90, 60, 20)), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(11.5, 5.5, 4, 4), 200 * 16, 270 * 16);
}

void Door(QPainter& p, const TInk& ink) {
    p.setPen(QPen(ink(QColor(0, 0, 0)), 1));
    p.setBrush(ink(QColor(150, 90, 40)));
    p.drawRect(QRectF(1.5, 1.5, 8, 13));
    p.setBrush(ink(QColor(255, 220, 0)));
    p.drawEllipse(QPointF(7.5, 8.5), 0.8, 0.8);
    // The arrow leaving through the door.
    p.setPen(QPen(ink(QColor(200, 0, 0)), 2));
    p.drawLine(QPointF(8, 8.5), QPointF(14, 8.5));
    p.setPen(QPen(ink(QColor(200, 0, 0)), 1));
    p.setBrush(ink(QColor(200, 0, 0)));
    p.drawPolygon(QPolygonF{QPointF(15.5, 8.5), QPointF(12, 5), QPointF(12, 12)});
}

void Diskette(QPainter& p, const TInk& ink) {
    p.setPen(QPen(ink(QColor(0, 0, 0)), 1));
    p.setBrush(ink(QColor(30, 60, 160)));
    QPainterPath body;
    body.moveTo(1.5, 1.5);
    body.lineTo(13.5, 1.5);
    body.lineTo(14.5, 2.5);
    body.lineTo(14.5, 14.5);
    body.lineTo(1.5, 14.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(ink(QColor(255, 255, 255)));
    p.drawRect(QRectF(3.5, 1.5, 9, 5));  // label
    p.setBrush(ink(QColor(192, 192, 192)));
    p.drawRect(QRectF(4.5, 9.5, 7, 5));  // shutter
    p.setBrush(ink(QColor(30, 60, 160)));
    p.drawRect(QRectF(9.5, 10.5, 1, 3));
}

void Folder(QPainter& p, const TInk& ink) {
    p.setPen(QPen(ink(QColor(0, 0, 0)), 1));
    p.setBrush(ink(QColor(200, 160, 40)));
    QPainterPath back;
    back.moveTo(0.5, 13.5);
    back.lineTo(0.5, 3.5);
    back.lineTo(5.5, 3.5);
    back.lineTo(6.5, 4.5);
    back.lineTo(12.5, 4.5);
    back.lineTo(12.5, 13.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(ink(QColor(255, 220, 90)));
    p.drawPolygon(
        QPolygonF{QPointF(0.5, 13.5), QPointF(3.5, 7.5), QPointF(15.5, 7.5), QPointF(12.5, 13.5)});
}

void Paint(QPainter& p, TButtonPicture picture, const TInk& ink) {
    switch (picture) {
        case TButtonPicture::First:
            Triangle(p, ink, 1.5, 7.5);
            Triangle(p, ink, 7.5, 13.5);
            break;
        case TButtonPicture::Previous:
            Triangle(p, ink, 4.5, 11.5);
            break;
        case TButtonPicture::Next:
            Triangle(p, ink, 11.5, 4.5);
            break;
        case TButtonPicture::Last:
            Triangle(p, ink, 8.5, 2.5);
            Triangle(p, ink, 14.5, 8.5);
            break;
        case TButtonPicture::ZoomIn:
            Magnifier(p, ink, true);
            break;
        case TButtonPicture::ZoomOut:
            Magnifier(p, ink, false);
            break;
        case TButtonPicture::PrinterSetup:
            Printer(p, ink, QRectF(0, 6, 12, 7));
            Wrench(p, ink);
            break;
        case TButtonPicture::PrintPage:
            Sheet(p, ink, QRectF(0.5, 1.5, 6, 9));
            Printer(p, ink, QRectF(5, 8, 11, 6));
            break;
        case TButtonPicture::Print:
            Printer(p, ink, QRectF(1, 6, 14, 7));
            break;
        case TButtonPicture::Exit:
            Door(p, ink);
            break;
        case TButtonPicture::Save:
            Diskette(p, ink);
            break;
        case TButtonPicture::Open:
            Folder(p, ink);
            break;
    }
}

QPixmap Picture(TButtonPicture picture, bool greyed) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    Paint(p, picture, TInk{greyed});
    return pixmap;
}

}  // namespace

QIcon ButtonIcon(TButtonPicture picture) {
    QIcon icon;
    icon.addPixmap(Picture(picture, false), QIcon::Normal);
    icon.addPixmap(Picture(picture, true), QIcon::Disabled);
    return icon;
}

}  // namespace preview
