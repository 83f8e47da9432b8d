#include "widgets/ActivationReturn.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

TActivationReturn::TActivationReturn(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool TActivationReturn::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::WindowActivate && type != QEvent::WindowDeactivate &&
         type != QEvent::Hide) ||
        !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow()) return false;
    activated_.removeIf([](const QPointer<QWidget>& w) { return w.isNull(); });
    switch (type) {
        case QEvent::WindowActivate:
            activated_.removeAll(window);
            activated_.append(window);
            active_ = window;
            break;
        case QEvent::WindowDeactivate:
            // A platform may take the activation away already while the window is being hidden;
            // that window still counts as the active one when its hide event comes.
            if (window == active_ && !window->isHidden()) active_ = nullptr;
            break;
        default:
            activated_.removeAll(window);
            // Hidden by the program (not minimised) while active.
            if (event->spontaneous() || active_ != window) break;
            active_ = nullptr;
            // Once the events of the moment are handled: a box opened right after this one (the
            // same fault shown twice) takes the activation itself and gives it back in its turn.
            QTimer::singleShot(0, this, &TActivationReturn::GiveBack);
            break;
    }
    return false;
}

void TActivationReturn::GiveBack() {
    if (QApplication::activeWindow() != nullptr || QApplication::activeModalWidget() != nullptr)
        return;
    for (auto it = activated_.crbegin(); it != activated_.crend(); ++it) {
        if (*it && (*it)->isVisible()) {
            (*it)->activateWindow();
            return;
        }
    }
}
