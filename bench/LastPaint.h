#pragma once
// The end of the last paint pass, as a driver from outside counts it: every paint of a large
// widget (a quarter of its window's area or more) in the windows watched, until a quiet period
// passes without another. Small widgets (buttons, boxes, scroll bars) do not count, but where
// they are not opaque the large widgets beneath them are painted with them, and those count. The
// end of the last paint of any widget is kept beside it.

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QSet>
#include <QWidget>

#include <chrono>
#include <functional>

#include "bench/Timing.h"

namespace bench {

class TLastPaint : public QObject {
public:
    // Watches the windows shown after this point: those visible now are not watched.
    TLastPaint() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) before_.insert(window);
        qApp->installEventFilter(this);
    }
    // Watches `window` alone.
    explicit TLastPaint(QWidget* window) : only_(window), onlyOne_(true) {
        qApp->installEventFilter(this);
    }
    ~TLastPaint() override { qApp->removeEventFilter(this); }
    TLastPaint(const TLastPaint&) = delete;
    TLastPaint& operator=(const TLastPaint&) = delete;

    // Processes events until `ready` holds and `quiet` has passed since the end of the last paint
    // of a large widget; returns the milliseconds from `start` to that end, or -1 when none came
    // within 10 s.
    double WaitMs(TClock::time_point start, std::chrono::milliseconds quiet,
                  const std::function<bool()>& ready) {
        const auto giveUp = TClock::now() + std::chrono::seconds(10);
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            const auto now = TClock::now();
            if (largePasses_ > 0 && ready() && now - lastLarge_ >= quiet)
                return Ms(lastLarge_ - start);
            if (now > giveUp) return -1;
        }
    }
    // From `start` to the end of the last paint of any widget in the windows watched.
    double AnyMs(TClock::time_point start) const { return Ms(lastAny_ - start); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType() ||
            painting_.contains(watched))
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* window = widget->window();
        if (onlyOne_ ? window != only_ : before_.contains(window)) return false;
        // The paint is delivered from here, so that its end is seen.
        painting_.insert(watched);
        QCoreApplication::sendEvent(watched, event);
        painting_.remove(watched);
        lastAny_ = TClock::now();
        const qint64 area = qint64(widget->width()) * widget->height();
        if (4 * area >= qint64(window->width()) * window->height()) {
            lastLarge_ = lastAny_;
            ++largePasses_;
        }
        return true;
    }

private:
    QSet<QWidget*> before_;
    QWidget* only_ = nullptr;
    bool onlyOne_ = false;
    QSet<QObject*> painting_;
    TClock::time_point lastLarge_;
    TClock::time_point lastAny_;
    int largePasses_ = 0;
};

}  // namespace bench
