#pragma once
// A chart of check_window/CurveCharts.h shown with Qt Charts: its series as line and scatter
// series on two value axes with the chart's ranges and ticks.

#include <QChartView>

#include "check_window/CurveCharts.h"

class TCurveChartView : public QChartView {
    Q_OBJECT
public:
    explicit TCurveChartView(QWidget* parent = nullptr);

    // Shows `chart` in place of what was shown; `format`'s decimal separator on the ticks.
    void Show(const check_window::TChart& chart, const design::TNumberFormat& format);
    // Nothing to show.
    void Clear();
};
