#include "widgets/TJvEnterAsTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

TJvEnterAsTab::TJvEnterAsTab(QWidget* window) : QObject(window), window_(window) {
    window_->installEventFilter(this);
    const QList<QWidget*> children = window_->findChildren<QWidget*>();
    for (QWidget* child : children) child->installEventFilter(this);
}

bool TJvEnterAsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (qobject_cast<QAbstractButton*>(watched) != nullptr) return false;
    if (event->type() == QEvent::KeyPress) {
        auto* target = qobject_cast<QWidget*>(watched);
        // The Shift key at this moment decides the direction; the Tab goes through the control's
        // own event handling, so leaving it behaves as with a real Tab.
        const bool backward = key->modifiers().testFlag(Qt::ShiftModifier);
        QKeyEvent tab(QEvent::KeyPress, backward ? Qt::Key_Backtab : Qt::Key_Tab,
                      backward ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(target, &tab);
    }
    return true;
}
