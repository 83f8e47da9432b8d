#include "widgets/TEncartaButton.h"

#include <QPainter>

#include "widgets/Fonts.h"

TEncartaButton::TEncartaButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setText(caption);
    setFocusPolicy(Qt::NoFocus);
    setFont(fonts::Font(fonts::Face::Arial, 11));
    setAttribute(Qt::WA_Hover);
}

void TEncartaButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TEncartaButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TEncartaButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect outer = rect();
    const bool down = isDown();
    const bool lit = down || hovered_;

    p.fillRect(outer, lit ? (down ? kColorDown : kColorOver) : palette().color(QPalette::Button));
    p.setPen(kColorBorder);
    p.drawRect(outer.adjusted(0, 0, -1, -1));

    if (lit) {
        // A 1-px edge just inside the border: raised under the pointer, sunken while pressed.
        const QRect edge = outer.adjusted(1, 1, -1, -1);
        const QColor topLeft = down ? kEdgeDark : kEdgeLight;
        const QColor bottomRight = down ? kEdgeLight : kEdgeDark;
        p.setPen(topLeft);
        p.drawLine(edge.topLeft(), edge.topRight());
        p.drawLine(edge.topLeft(), edge.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(edge.bottomLeft(), edge.bottomRight());
        p.drawLine(edge.topRight(), edge.bottomRight());
    }

    p.setPen(Qt::black);
    p.setFont(font());
    p.drawText(down ? outer.translated(1, 1) : outer, Qt::AlignCenter, text());
}
