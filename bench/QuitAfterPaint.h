#pragma once
// Ends the application once the watched window has been painted for the first time.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

class TQuitAfterPaint : public QObject {
public:
    explicit TQuitAfterPaint(QWidget* window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The paint is done when the event loop comes back to the queue.
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};
