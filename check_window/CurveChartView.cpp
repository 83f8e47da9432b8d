#include "check_window/CurveChartView.h"

#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QScatterSeries>
#include <QValueAxis>

#include "check_window/CheckTexts.h"

using namespace Qt::StringLiterals;

namespace {

// Small enough that three fit side by side in the window's least width.
constexpr int kLeastWidth = 200, kHeight = 210;

QValueAxis* Axis(const check_window::TAxis& a, QObject* parent) {
    auto* axis = new QValueAxis(parent);
    axis->setRange(a.from, a.to);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(a.from);
    axis->setTickInterval(a.step);
    axis->setLabelFormat(u"%."_s + QString::number(a.decimals) + u'f');
    axis->setTitleText(a.title);
    QFont font = axis->labelsFont();
    font.setPointSizeF(7);
    axis->setLabelsFont(font);
    axis->setTitleFont(font);
    return axis;
}

}  // namespace

TCurveChartView::TCurveChartView(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(kLeastWidth, kHeight);
    setMaximumHeight(kHeight);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->setMargins(QMargins(2, 2, 2, 2));
    QFont font = chart()->legend()->font();
    font.setPointSizeF(7);
    chart()->legend()->setFont(font);
}

void TCurveChartView::Show(const check_window::TChart& c, const design::TNumberFormat& f) {
    Clear();
    QChart* view = chart();
    QFont title = view->titleFont();
    title.setPointSizeF(8);
    title.setBold(true);
    view->setTitleFont(title);
    view->setTitle(c.title);
    // The ticks as the window writes numbers: with the design's decimal separator, no grouping.
    QLocale locale = f.decimal == "."
                         ? QLocale::c()
                         : QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    view->setLocale(locale);
    view->setLocalizeNumbers(true);
    QValueAxis* x = Axis(c.x, view);
    QValueAxis* y = Axis(c.y, view);
    view->addAxis(x, Qt::AlignBottom);
    view->addAxis(y, Qt::AlignLeft);
    for (const check_window::TChartSeries& s : c.series) {
        QXYSeries* series = nullptr;
        if (s.style == check_window::TSeriesStyle::Marks) {
            auto* marks = new QScatterSeries(view);
            marks->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
            marks->setMarkerSize(8);
            marks->setBorderColor(s.color);
            series = marks;
        } else {
            auto* line = new QLineSeries(view);
            QPen pen(s.color, s.style == check_window::TSeriesStyle::Limit ? 1.5 : 2);
            if (s.style == check_window::TSeriesStyle::Limit) pen.setStyle(Qt::DashLine);
            line->setPen(pen);
            series = line;
        }
        series->setName(s.name);
        series->setColor(s.color);
        for (const QPointF& p : s.points) series->append(p);
        view->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
}

void TCurveChartView::Clear() {
    QChart* view = chart();
    view->removeAllSeries();
    for (QAbstractAxis* axis : view->axes()) {
        view->removeAxis(axis);
        delete axis;
    }
    view->setTitle(QString());
}
