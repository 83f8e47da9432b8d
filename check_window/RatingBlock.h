#pragma once
// "Šta ovo jezgro može": the two ratings of the core entered (check::RateCore), the free one and
// the applicable one, and "Primeni", which hands the applicable one's Bmax, Gp, Gs and currents,
// as its fields keep them, to whoever types them in; under them the load and derating curves
// (check/curves/) as charts. The ratings take milliseconds, so they are worked out after the
// keystroke's frame: Schedule keeps the latest design and a short single-shot timer, restarted by
// every newer one, rates it. The curves, some ten ratings more, follow the rating on a timer of
// their own, started once the rating is shown, so that its text is painted before they are made.
// The charts keep their place while they are empty, so that the curves' coming moves nothing.

#include <QGroupBox>
#include <QString>
#include <QTimer>

#include <optional>

#include "check/DesignCheck.h"
#include "check/Rating.h"
#include "check/curves/Curves.h"
#include "check_window/CurveChartView.h"

class QLabel;
class QPushButton;

class TRatingBlock : public QGroupBox {
    Q_OBJECT
public:
    explicit TRatingBlock(QWidget* parent = nullptr);

    // Rates `design` once the window has had its frame, `check` its check with the loads the
    // load curve is of; a newer call replaces an older one.
    void Schedule(check::TDesignTexts design, check::TAssumptions assumptions, check::TCheck check);
    // Rates the scheduled design now (also what the timer does), the curves to follow.
    void RateNow();
    // Makes and shows the curves of the rated design now (also what their timer does).
    void DrawCurvesNow();
    // The design could not be read: no rating, no curves, and none pending.
    void Clear();
    bool Pending() const { return timer_.isActive(); }
    bool CurvesPending() const { return curvesTimer_.isActive(); }

    const std::optional<check::TRating>& Rating() const { return rating_; }
    const std::optional<check::TRating>& Applicable() const { return applicable_; }
    const std::optional<check::TCurves>& Curves() const { return curves_; }
    // The charts: the voltages and the windings' temperature against the load, the rating
    // against the ambient.
    const TCurveChartView& VoltageChart() const { return *voltage_; }
    const TCurveChartView& TemperatureChart() const { return *temperature_; }
    const TCurveChartView& DeratingChart() const { return *derating_; }
    QString Text() const;

Q_SIGNALS:
    // The applicable rating's texts to type: Bmax, Gp, Gs, then Is1 to Is4 (empty for a
    // secondary the rating leaves alone).
    void Apply(const check::TRatedTexts& texts);

private:
    void Show();
    void ClearCurves();

    QTimer timer_, curvesTimer_;
    std::optional<check::TDesignTexts> design_;
    check::TAssumptions assumptions_;
    check::TCheck check_;
    std::optional<check::TRating> rating_, applicable_;
    std::optional<check::TCurves> curves_;
    QLabel* text_ = nullptr;
    TCurveChartView *voltage_ = nullptr, *temperature_ = nullptr, *derating_ = nullptr;
    QPushButton* apply_ = nullptr;
};
