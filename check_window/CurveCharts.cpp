#include "check_window/CurveCharts.h"

#include <algorithm>
#include <cmath>

#include "check_window/WindingDrawing.h"

using namespace Qt::StringLiterals;

namespace check_window {

namespace {

const QColor kInk{40, 40, 40};
const QColor kLimitColor{200, 40, 40};
// Above a limit, so that its line stands inside the plot rather than on its frame.
constexpr double kLimitRoom = 2;

int SecondaryOf(const QString& label) {
    return label.mid(1).toInt();
}

std::vector<QPointF> RatedMark(const check::TLoadCurve& curve, double y) {
    return curve.rated ? std::vector<QPointF>{{100, y}} : std::vector<QPointF>{};
}

}  // namespace

TAxis RoundAxis(QString title, double low, double high, int ticks) {
    if (!(high > low)) high = low + 1;
    const double rough = (high - low) / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= rough) {
            step = factor * power;
            break;
        }
    TAxis axis;
    axis.title = std::move(title);
    axis.step = step;
    axis.from = std::floor(low / step) * step;
    axis.to = std::ceil(high / step) * step;
    axis.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    return axis;
}

TChart LoadVoltageChart(const check::TLoadCurve& curve) {
    TChart chart;
    chart.title = u"Napon pri opterećenju"_s;
    double low = 100, high = 100;
    for (std::size_t k = 0; k < curve.labels.size(); ++k) {
        const double rated = curve.rated ? curve.rated->secondariesV[k] : 0;
        if (!(rated > 0)) continue;
        TChartSeries s;
        const QString label = QString::fromStdString(curve.labels[k]);
        s.name = label + (curve.rectified[k] ? u" (jednosmerni)"_s : QString());
        s.color = WindingColor(SecondaryOf(label));
        for (const check::TLoadPoint& p : curve.points) {
            const double percent = p.secondariesV[k] / rated * 100;
            s.points.push_back({p.loadFraction * 100, percent});
            low = std::min(low, percent);
            high = std::max(high, percent);
        }
        chart.series.push_back(std::move(s));
    }
    const double most = 100 * check::kLoadTenths / 10.0;
    const double limit = curve.noLoadRatioLimit * 100;
    if (!chart.series.empty()) {
        chart.series.push_back(
            {u"granica"_s, {{0, limit}, {most, limit}}, kLimitColor, TSeriesStyle::Limit});
        high = std::max(high, limit + kLimitRoom);
        chart.series.push_back({u"nazivno"_s, RatedMark(curve, 100), kInk, TSeriesStyle::Marks});
    }
    chart.x = RoundAxis(u"opterećenje, % nazivnog"_s, 0, most, 3);
    chart.y = RoundAxis(u"U, % nazivnog"_s, low, high, 4);
    return chart;
}

TChart LoadTemperatureChart(const check::TLoadCurve& curve) {
    TChart chart;
    chart.title = u"Temperatura namotaja"_s;
    TChartSeries s{u"namotaji"_s, {}, kInk, TSeriesStyle::Curve};
    double low = 1e9, high = -1e9;
    for (const check::TLoadPoint& p : curve.points) {
        s.points.push_back({p.loadFraction * 100, p.windingC});
        low = std::min(low, p.windingC);
        high = std::max(high, p.windingC);
    }
    chart.series.push_back(std::move(s));
    const double most = 100 * check::kLoadTenths / 10.0;
    if (curve.classLimitC) {
        chart.series.push_back({u"granica klase"_s,
                                {{0, *curve.classLimitC}, {most, *curve.classLimitC}},
                                kLimitColor,
                                TSeriesStyle::Limit});
        high = std::max(high, *curve.classLimitC + kLimitRoom);
    }
    if (curve.rated)
        chart.series.push_back(
            {u"nazivno"_s, RatedMark(curve, curve.rated->windingC), kInk, TSeriesStyle::Marks});
    chart.x = RoundAxis(u"opterećenje, % nazivnog"_s, 0, most, 3);
    chart.y = RoundAxis(u"temperatura, °C"_s, std::min(low, high), high, 4);
    return chart;
}

TChart DeratingChart(const check::TDeratingCurve& curve) {
    TChart chart;
    chart.title = u"Snaga prema okolini"_s;
    TChartSeries ours{u"ova ocena"_s, {}, WindingColor(0), TSeriesStyle::Curve};
    double high = 0;
    for (const check::TDeratingPoint& p : curve.points) {
        if (!p.outputVA) continue;
        ours.points.push_back({p.ambientC, *p.outputVA});
        high = std::max(high, *p.outputVA);
    }
    chart.series.push_back(std::move(ours));
    TChartSeries makers{u"proizvođači"_s, {}, kLimitColor, TSeriesStyle::Marks};
    for (const check::TDeratingPoint& m : curve.makers)
        makers.points.push_back({m.ambientC, *m.outputVA});
    if (!makers.points.empty()) chart.series.push_back(std::move(makers));
    chart.x =
        RoundAxis(u"temperatura okoline, °C"_s, check::kDeratingFromC, check::kDeratingToC, 5);
    chart.y = RoundAxis(u"snaga, VA"_s, 0, high > 0 ? high : 1, 4);
    return chart;
}

}  // namespace check_window
