#include "check_window/WindingSheetCurves.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

#include "check/Regulation.h"
#include "check/Verdicts.h"
#include "check/thermal/HeatBalance.h"
#include "check_window/CheckTexts.h"
#include "check_window/CurveCharts.h"
#include "engine/TextMetrics.h"
#include "widgets/Fonts.h"

using namespace Qt::StringLiterals;
using engine::TFontSpec;
using engine::TQRBand;

namespace check_window {

namespace {

constexpr double kBodyWidth = 210 - 10 - 5;
constexpr double kLine = 4.2;      // one 8-point line
constexpr double kCellLine = 3.4;  // one 7-point line
// Each chart's box with its labels, and the plot inside it.
constexpr double kChartWidth = 94, kChartHeight = 82, kChartGap = 7;
constexpr double kPlotLeft = 13, kPlotTop = 11, kPlotRight = 3, kPlotBottom = 12;
constexpr double kCurveWidth = 0.45, kAxisWidth = 0.25, kGridWidth = 0.15, kLimitWidth = 0.35;
constexpr double kDash = 1.6, kMarkSize = 1.6, kTick = 1.0;
const QColor kGridColor{200, 200, 200};

TFontSpec Font(double pointSize, bool bold = false) {
    return {fonts::Family(fonts::Face::Verdana), pointSize, bold};
}

void Caption(TQRBand& band, double left, double top, const QString& text, double points = 7,
             bool bold = false) {
    band.Add(engine::TQRLabel{left, top, text, Font(points, bold), true});
}

void Line(TQRBand& band, QPointF from, QPointF to, double width) {
    band.Add(engine::TQRLine{from.x(), from.y(), to.x(), to.y(), width});
}

// A dashed line: dashes of kDash with gaps as long, carried on from segment to segment.
void Dashed(TQRBand& band, const std::vector<QPointF>& points, double width) {
    double phase = 0;  // along the current dash or gap
    bool ink = true;
    for (std::size_t k = 1; k < points.size(); ++k) {
        const QPointF a = points[k - 1], b = points[k];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        double at = 0;
        while (at < length) {
            const double step = std::min(kDash - phase, length - at);
            if (ink)
                Line(band, a + (b - a) * (at / length), a + (b - a) * ((at + step) / length),
                     width);
            at += step;
            phase += step;
            if (phase >= kDash) {
                phase = 0;
                ink = !ink;
            }
        }
    }
}

void AddChart(TQRBand& band, const TChart& chart, double left, double top,
              const design::TNumberFormat& format) {
    static const engine::TTextMetrics metrics(Font(6));
    const QRectF plot(left + kPlotLeft, top + kPlotTop, kChartWidth - kPlotLeft - kPlotRight,
                      kChartHeight - kPlotTop - kPlotBottom);
    const auto at = [&](QPointF p) {
        return QPointF(
            plot.left() + (p.x() - chart.x.from) / (chart.x.to - chart.x.from) * plot.width(),
            plot.bottom() - (p.y() - chart.y.from) / (chart.y.to - chart.y.from) * plot.height());
    };
    Caption(band, left, top, chart.title, 8, true);
    // The legend under the title, one entry after another.
    double legend = left;
    for (const TChartSeries& s : chart.series) {
        const double y = top + kLine + 1.2;
        if (s.style == TSeriesStyle::Marks)
            band.Add(
                engine::TQRFilledRect{legend, y - kMarkSize / 2, kMarkSize, kMarkSize, s.color});
        else if (s.style == TSeriesStyle::Limit)
            Dashed(band, {{legend, y}, {legend + 5, y}}, kLimitWidth);
        else
            Line(band, {legend, y}, {legend + 5, y}, kCurveWidth);
        if (s.style == TSeriesStyle::Curve)
            band.Add(engine::TQRFilledRect{legend + 2, y - 0.5, 1, 1, s.color});
        Caption(band, legend + 6, y - 1.3, s.name, 6);
        legend += 6 + metrics.WidthMm(s.name) + 3;
    }
    // The grid, the axes with their ticks and labels.
    const auto ticks = [](const TAxis& axis) {
        std::vector<double> values;
        for (double v = axis.from; v <= axis.to + axis.step / 1000; v += axis.step)
            values.push_back(v);
        return values;
    };
    for (const double x : ticks(chart.x)) {
        const double px = at({x, chart.y.from}).x();
        band.Add(engine::TQRFilledRect{px - kGridWidth / 2, plot.top(), kGridWidth, plot.height(),
                                       kGridColor});
        Line(band, {px, plot.bottom()}, {px, plot.bottom() + kTick}, kAxisWidth);
        const QString text = Number(x, chart.x.decimals, format);
        Caption(band, px - metrics.WidthMm(text) / 2, plot.bottom() + kTick + 0.3, text, 6);
    }
    for (const double y : ticks(chart.y)) {
        const double py = at({chart.x.from, y}).y();
        band.Add(engine::TQRFilledRect{plot.left(), py - kGridWidth / 2, plot.width(), kGridWidth,
                                       kGridColor});
        Line(band, {plot.left() - kTick, py}, {plot.left(), py}, kAxisWidth);
        const QString text = Number(y, chart.y.decimals, format);
        Caption(band, plot.left() - kTick - 0.5 - metrics.WidthMm(text),
                py - metrics.LineHeightMm() / 2, text, 6);
    }
    band.Add(engine::TQRRectOutline{plot.left(), plot.top(), plot.width(), plot.height(), Qt::black,
                                    kAxisWidth});
    Caption(band, plot.left() + (plot.width() - metrics.WidthMm(chart.x.title)) / 2,
            plot.bottom() + kTick + 0.3 + kCellLine, chart.x.title, 6);
    Caption(band, left, top + kPlotTop - kCellLine - 0.6, chart.y.title, 6);
    // The series, each point in the plot's millimetres.
    for (const TChartSeries& s : chart.series) {
        std::vector<QPointF> points;
        for (const QPointF& p : s.points) points.push_back(at(p));
        switch (s.style) {
            case TSeriesStyle::Curve:
                for (std::size_t k = 1; k < points.size(); ++k)
                    Line(band, points[k - 1], points[k], kCurveWidth);
                for (const QPointF& p : points)
                    band.Add(engine::TQRFilledRect{p.x() - 0.5, p.y() - 0.5, 1, 1, s.color});
                break;
            case TSeriesStyle::Limit:
                Dashed(band, points, kLimitWidth);
                break;
            case TSeriesStyle::Marks:
                Dashed(band, points, kAxisWidth / 2);
                for (const QPointF& p : points)
                    band.Add(engine::TQRFilledRect{p.x() - kMarkSize / 2, p.y() - kMarkSize / 2,
                                                   kMarkSize, kMarkSize, s.color});
                break;
        }
    }
}

// The free rating at the assumptions' ambient: its output and what limits it, the flux, the rise
// and the secondaries' largest no-load voltage over their voltage at the rated load.
QStringList RatingLines(const check::TDeratingCurve& derating, const check::TAssumptions& a,
                        const design::TNumberFormat& f) {
    if (!derating.rating)
        return {u"Nijedan dizajn na ovom jezgru ne ostaje u granicama pri okolini %1 °C."_s.arg(
            Number(a.ambientC, 0, f))};
    const check::TRating& r = *derating.rating;
    const check::TCheck& c = r.check;
    return {
        u"Snaga: %1 VA pri okolini %2 °C (žice po izboru provere)"_s.arg(Number(r.outputVA, 1, f),
                                                                         Number(a.ambientC, 0, f)),
        u"Ograničava: "_s + RatingLimitText(r, f),
        u"Indukcija: %1 T (%2 T pri mreži +10 %)"_s.arg(Number(c.core.fluxT, 2, f),
                                                        Number(c.core.fluxMainsPlus10T, 2, f)),
        u"Zagrevanje: %1 K; pri 1,06 × Up %2 K (granica %3 K)"_s.arg(
            Number(c.temperatureRiseK, 0, f), Number(c.safety.heatingTestRiseK, 0, f),
            Number(check::RiseLimitK(a), 0, f)),
        u"Napon praznog hoda / pod opterećenjem: najviše %1 (granica %2)"_s.arg(
            Number(check::LargestNoLoadVoltageRatio(c).value_or(0), 2, f),
            Number(check::NoLoadRatioLimit(check::RatedOutputVA(c), a), 2, f)),
        u"Bmax = %1 T, Gp = %2 A/mm², Gs = %3 A/mm²"_s.arg(Number(r.choice.bmax, 2, f),
                                                           Number(r.choice.primaryDensity, 1, f),
                                                           Number(r.choice.secondaryDensity, 1, f)),
    };
}

// Ours against the makers' table, at each of their ambients.
QStringList DeratingLines(const check::TDeratingCurve& d, const design::TNumberFormat& f) {
    QStringList lines;
    if (d.makers.empty()) return lines;
    lines << u"Prema tabeli proizvođača (udeo snage pri 40 °C):"_s;
    for (const check::TDeratingPoint& m : d.makers) {
        const auto ours =
            std::find_if(d.points.begin(), d.points.end(),
                         [&](const check::TDeratingPoint& p) { return p.ambientC == m.ambientC; });
        lines << u"  %1 °C: proizvođači %2 VA, ova ocena %3"_s.arg(
            Number(m.ambientC, 0, f), Number(*m.outputVA, 1, f),
            ours != d.points.end() && ours->outputVA ? Number(*ours->outputVA, 1, f) + u" VA"_s
                                                     : u"–"_s);
    }
    return lines;
}

}  // namespace

void AddCurvesBands(engine::TQuickRep& report, const check::TCurves& curves,
                    const check::TAssumptions& assumptions, const design::TNumberFormat& format) {
    TQRBand& band = report.AddBand(engine::TBandType::rbDetail, 0);
    band.ForceNewPage = true;
    double top = 0;
    Caption(band, 0.5, top, u"Šta ovo jezgro može"_s, 9, true);
    top += kLine + 0.8;
    Caption(band, 0.5, top,
            u"Krive opterećenja: namotaji kako ih provera polaže, opterećenje svih sekundara "
            u"zajedno (ispravljača njihova"_s);
    Caption(band, 0.5, top + kCellLine,
            u"jednosmerna struja), pri nazivnom naponu mreže; snaga: ocena jezgra pri svakoj "
            u"temperaturi okoline."_s);
    top += 2 * kCellLine + 1.5;
    const double right = 0.5 + kChartWidth + kChartGap;
    if (curves.load) {
        AddChart(band, LoadVoltageChart(*curves.load), 0.5, top, format);
        AddChart(band, LoadTemperatureChart(*curves.load), right, top, format);
        top += kChartHeight + kChartGap;
    }
    AddChart(band, DeratingChart(curves.derating), 0.5, top, format);
    double text = top;
    for (const QString& line : RatingLines(curves.derating, assumptions, format) +
                                   QStringList{QString()} +
                                   DeratingLines(curves.derating, format)) {
        Caption(band, right, text, line);
        text += kCellLine;
    }
    band.Height = std::max(top + kChartHeight, text) + 2;
}

}  // namespace check_window
