#include "main_window/CorePicture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>

#include <initializer_list>

namespace {

constexpr QColor kFront{192, 0, 0};
constexpr QColor kSide{128, 0, 0};
constexpr QColor kCentreTop{255, 128, 64};
constexpr qreal kEdgeWidth = 3.5;

// The depth runs 75 px to the right and 76 px up.
constexpr int kDx = 75;
constexpr int kDy = -76;

// Front face: outer legs x 0-153 and 750-902, centre leg 301-601, windows open from the top
// (y 76) down to the yoke at y 527, bottom at y 677.
constexpr int kTop = 76;
constexpr int kYoke = 527;
constexpr int kBottom = 677;
constexpr int kLeftLegRight = 153;
constexpr int kCentreLeft = 301;
constexpr int kCentreRight = 601;
constexpr int kRightLegLeft = 750;
constexpr int kRight = 902;

QPolygon Quad(QPoint front1, QPoint front2) {
    // The face swept by the edge front1-front2 along the depth.
    const QPoint d(kDx, kDy);
    return QPolygon({front1, front2, front2 + d, front1 + d});
}

void Face(QPainter& p, const QPolygon& polygon, const QColor& colour) {
    p.setBrush(colour);
    p.drawPolygon(polygon);
}

}  // namespace

QImage DrawCoreLaminations(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPen edge(Qt::black, kEdgeWidth);
    edge.setJoinStyle(Qt::MiterJoin);
    p.setPen(edge);
    // Drawn straight at the size asked for: as sharp as a stretched full-size drawing, and
    // quicker at start-up.
    p.scale(qreal(size.width()) / kCoreDrawingSize.width(),
            qreal(size.height()) / kCoreDrawingSize.height());
    // The outer edges lie on the picture's border: shrink the drawing by the pen's width so that
    // they keep their full width.
    const qreal half = kEdgeWidth / 2;
    p.translate(half, half);
    p.scale((kCoreDrawingSize.width() - 1 - kEdgeWidth) / (kCoreDrawingSize.width() - 1),
            (kCoreDrawingSize.height() - 1 - kEdgeWidth) / (kCoreDrawingSize.height() - 1));

    // Back to front, so that every later face hides what lies behind it.
    // Window floors (top of the yoke) and window walls (right sides of the left and centre leg).
    Face(p, Quad({kLeftLegRight, kYoke}, {kCentreLeft - 1, kYoke}), kSide);
    Face(p, Quad({kCentreRight, kYoke}, {kRightLegLeft - 1, kYoke}), kSide);
    Face(p, Quad({kLeftLegRight, kYoke}, {kLeftLegRight, kTop}), kSide);
    Face(p, Quad({kCentreRight, kYoke}, {kCentreRight, kTop}), kSide);
    // Tops of the legs.
    Face(p, Quad({0, kTop}, {kLeftLegRight, kTop}), kSide);
    Face(p, Quad({kRightLegLeft, kTop}, {kRight, kTop}), kSide);
    Face(p, Quad({kCentreLeft, kTop}, {kCentreRight, kTop}), kCentreTop);
    // Right side of the stack.
    Face(p, Quad({kRight, kTop}, {kRight, kBottom}), kSide);
    // Front face.
    const QPolygon front({{0, kTop},
                          {kLeftLegRight, kTop},
                          {kLeftLegRight, kYoke},
                          {kCentreLeft, kYoke},
                          {kCentreLeft, kTop},
                          {kCentreRight, kTop},
                          {kCentreRight, kYoke},
                          {kRightLegLeft, kYoke},
                          {kRightLegLeft, kTop},
                          {kRight, kTop},
                          {kRight, kBottom},
                          {0, kBottom}});
    Face(p, front, kFront);
    return image;
}

TCorePicture::TCorePicture(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCorePicture::paintEvent(QPaintEvent* event) {
    const QSize deviceSize = size() * devicePixelRatioF();
    if (stretched_.size() != deviceSize) {
        stretched_ = DrawCoreLaminations(deviceSize);
        stretched_.setDevicePixelRatio(devicePixelRatioF());
    }
    QPainter p(this);
    // Rectangle by rectangle: the region to paint leaves out the opaque dimension marks that lie
    // over the picture, and an image drawn into such a region goes through Qt's general path,
    // which starts its thread pool; into a rectangle it is a plain copy.
    for (const QRect& rect : event->region()) {
        p.setClipRect(rect);
        p.drawImage(QPoint(0, 0), stretched_);
    }
}
