#pragma once
// What the benchmarks that time windows by hand share: milliseconds of a steady-clock span, the
// median of a series, and a watch that sees a widget's paint.

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace bench {

using TClock = std::chrono::steady_clock;

inline double Ms(TClock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Sees the paints of a widget, or only those made while `counts` holds; a paint is over once the
// event loop is back.
class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(QWidget* widget, std::function<bool()> counts = {})
        : counts_(std::move(counts)) {
        widget->installEventFilter(this);
    }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && (!counts_ || counts_())) painted = true;
        return false;
    }

private:
    std::function<bool()> counts_;
};

}  // namespace bench
