#pragma once
// The load and derating curves (check/curves/) as charts, made in one place from the same points
// for the check window's rating block, which draws them with Qt Charts, and for the winding sheet,
// which draws them as vector lines: their titles, axes and series in the chart's own units.
// No widgets here.

#include <QColor>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

#include "check/curves/Curves.h"

namespace check_window {

// An axis from `from` to `to` with a tick every `step`, all three round figures.
struct TAxis {
    QString title;
    double from = 0, to = 1, step = 1;
    int decimals = 0;  // of its ticks' labels
};

enum class TSeriesStyle {
    Curve,  // a solid line through the points
    Limit,  // a dashed line
    Marks,  // a mark at each point, joined by a thin dashed line
};

struct TChartSeries {
    QString name;
    std::vector<QPointF> points;  // in the axes' units
    QColor color;
    TSeriesStyle style = TSeriesStyle::Curve;
};

struct TChart {
    QString title;
    TAxis x, y;
    std::vector<TChartSeries> series;  // in drawing order
};

// From `low` to `high` with about `ticks` ticks at 1, 2 or 5 times a power of ten.
TAxis RoundAxis(QString title, double low, double high, int ticks = 5);

// Each secondary's voltage against the load, in % of its own voltage at the rated load, with the
// rated point and the no-load limit (an AC secondary's no-load point at most on it); a secondary
// that gives no voltage at the rated load is left out.
TChart LoadVoltageChart(const check::TLoadCurve& curve);
// The windings' temperature against the load, with the rated point and the class limit when the
// check has it.
TChart LoadTemperatureChart(const check::TLoadCurve& curve);
// The rating against the ambient, with the makers' table beside it.
TChart DeratingChart(const check::TDeratingCurve& curve);

}  // namespace check_window
