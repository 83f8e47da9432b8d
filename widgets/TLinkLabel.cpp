#include "widgets/TLinkLabel.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/Fonts.h"

using namespace Qt::StringLiterals;

namespace {
// The designed box height: the old dialog font's 13-px line and 16 px below it, whatever font
// draws the caption.
constexpr int kHeight = 29;
}  // namespace

TLinkLabel::TLinkLabel(const QString& caption, const QUrl& address, TOpener opener, QWidget* parent)
    : QWidget(parent),
      caption_(caption),
      address_(address),
      opener_(std::move(opener)),
      menu_(new QMenu(this)) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    QFont regular = fonts::Font(fonts::Face::MsSansSerif, 11);
    regular.setUnderline(true);
    setFont(regular);
    setToolTip(u"Address:  "_s + address_.toString());
    const QFontMetrics metrics(regular);
    setFixedSize(metrics.horizontalAdvance(caption_), kHeight);

    menu_->addAction(u"Copy Address"_s, this, &TLinkLabel::CopyAddress);
    menu_->addAction(u"Launch"_s, this, &TLinkLabel::Launch);
    // While the menu is open the label sees no pointer movement and, on some platforms, no leave:
    // once it closes the caption is bold only if the pointer is over it.
    connect(menu_, &QMenu::aboutToHide, this, [this] {
        hovered_ = rect().contains(mapFromGlobal(QCursor::pos()));
        update();
    });
}

QColor TLinkLabel::CaptionColor() const {
    if (pressed_) return kColorPressed;
    return visited_ ? kColorVisited : kColorNormal;
}

void TLinkLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(CaptionColor());
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, caption_);
    // The substitute for MS Sans Serif has no bold face and is not emboldened by the font
    // machinery, so bold is drawn as the old bitmap bold was: the caption again, 1 px to the right.
    if (hovered_) p.drawText(rect().translated(1, 0), Qt::AlignLeft | Qt::AlignTop, caption_);
}

void TLinkLabel::mouseMoveEvent(QMouseEvent* event) {
    if (!hovered_) {
        hovered_ = true;
        update();
    }
    event->accept();
}

void TLinkLabel::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}

void TLinkLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        update();
    }
    event->accept();
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) {
        visited_ = true;
        Launch();
    }
    update();
    event->accept();
}

void TLinkLabel::contextMenuEvent(QContextMenuEvent* event) {
    // Not exec(): the menu must not hold up the caller's event handling.
    menu_->popup(event->globalPos());
    event->accept();
}

void TLinkLabel::Launch() {
    // Whether the page opened is not reported.
    if (opener_) opener_(address_);
}

void TLinkLabel::CopyAddress() {
    QGuiApplication::clipboard()->setText(address_.toString());
}
