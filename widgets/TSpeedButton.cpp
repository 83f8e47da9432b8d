#include "widgets/TSpeedButton.h"

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(16, 16));
}

void TSpeedButton::SetCaption(const QString& caption) {
    // QAbstractButton::setText also registers the mnemonic of "&x" as the button's shortcut.
    setText(caption);
    setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}
