#include "widgets/TJvgGroupBox.h"

#include <QMouseEvent>
#include <QPainter>

TJvgGroupBox::TJvgGroupBox(const QString& caption, const QColor& captionColor, QWidget* parent)
    : QWidget(parent), caption_(caption), captionColor_(captionColor) {
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

namespace {
// At 96 dpi: the window font's text height (Tahoma 13 px: 16) plus 3; the frame starts half a text
// height below the top. Fixed, so that a substitute font with other line metrics keeps the layout.
constexpr int kCaptionBarHeight = 19;
constexpr int kFrameTop = 8;
}  // namespace

int TJvgGroupBox::CaptionBarHeight() const {
    return kCaptionBarHeight;
}

void TJvgGroupBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const int right = width() - 1;
    const int bottom = height() - 1;

    // The frame starts half a text height below the top, behind the bar, and is open at the bottom.
    p.setPen(shadow);
    p.drawLine(0, kFrameTop, 0, bottom);
    p.drawLine(0, kFrameTop, right, kFrameTop);
    p.drawLine(right, kFrameTop, right, bottom);

    const QRect bar(0, 0, width(), CaptionBarHeight());
    p.fillRect(bar, captionColor_);
    p.drawRect(bar.adjusted(0, 0, -1, -1));

    p.setPen(palette().color(QPalette::HighlightedText));
    p.setFont(font());
    p.drawText(QRect(3, 1, width() - 4, bar.height() - 1), Qt::AlignLeft | Qt::AlignTop, caption_);
}

void TJvgGroupBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) setCursor(Qt::PointingHandCursor);
    event->accept();
}

void TJvgGroupBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) unsetCursor();
    event->accept();
}
