#pragma once
// Ends the application once the watched window has been painted for the first time. The window's
// children are watched too: where opaque children cover a window, only they get paint events.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

class TQuitAfterPaint : public QObject {
public:
    explicit TQuitAfterPaint(QWidget* window) {
        window->installEventFilter(this);
        for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // All of the window is painted in one pass; the quit comes after it.
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool quitting_ = false;
};
