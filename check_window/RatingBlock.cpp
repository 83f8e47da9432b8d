#include "check_window/RatingBlock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "check/Evaluation.h"
#include "check/Regulation.h"
#include "check/Verdicts.h"
#include "check/WindowFit.h"
#include "check/thermal/HeatBalance.h"
#include "check_window/CheckTexts.h"

using namespace Qt::StringLiterals;
using check_window::Number;

namespace {

// After the keystroke's paint (one 60 Hz frame), and after a burst of typing rather than within.
constexpr int kDelayMs = 20;

// A rating's figures: its output, what limits it, its choice and its design's windings.
QString RatingText(const check::TRating& r, const check::TAssumptions& a,
                   const design::TNumberFormat& f) {
    const check::TCheck& c = r.check;
    QString text =
        u"%1 VA; ograničava: %2. Bmax = %3 T, Gp = %4 A/mm², Gs = %5 A/mm²: "
        u"indukcija %6 T, popunjenost %7 %, zagrevanje %8 K, stepen iskorišćenja %9"_s.arg(
            Number(r.outputVA, 1, f), check_window::RatingLimitText(r, f),
            Number(r.choice.bmax, 2, f), Number(r.choice.primaryDensity, 1, f),
            Number(r.choice.secondaryDensity, 1, f), Number(c.core.fluxT, 2, f),
            Number(c.fill * 100, 0, f), Number(c.temperatureRiseK, 0, f),
            Number(c.efficiency.value_or(0), 2, f));
    text += u" Pri 1,06 × Up zagrevanje %1 K."_s.arg(Number(c.safety.heatingTestRiseK, 0, f));
    text += u", napon praznog hoda do %1 puta napona pod opterećenjem (najviše %2)."_s.arg(
        Number(check::LargestNoLoadVoltageRatio(c).value_or(0), 2, f),
        Number(check::NoLoadRatioLimit(check::RatedOutputVA(c), a), 2, f));
    for (const check::TWindingCheck& w : c.windings) {
        text += u"\n%1: %2 zavojaka, žica %3 mm, %4 A"_s.arg(
            QString::fromStdString(w.label), QString::number(w.turnsToWind), Number(w.wire, 2, f),
            Number(w.current, 3, f));
        if (w.secondary != 0)
            text += u", u praznom hodu %1 V, regulacija %2 %"_s.arg(
                Number(*w.noLoadV, 2, f), Number(*w.regulation * 100, 1, f));
    }
    return text;
}

// The no-load voltage ratio limit as the block's limits name it.
QString NoLoadLimitText(const check::TAssumptions& a, const design::TNumberFormat& f) {
    if (a.maxNoLoadVoltageRatio)
        return Number(*a.maxNoLoadVoltageRatio, 2, f) + u" puta napona pod opterećenjem"_s;
    return u"koliko proizvođači drže za snagu (%1 pri 1 VA do %2 od 1000 VA)"_s.arg(
        Number(check::NoLoadRatioPoints().front().ratio, 2, f),
        Number(check::NoLoadRatioPoints().back().ratio, 2, f));
}

// What "Primeni" types, as NAME = TEXT.
QString EnteredText(const check::TRatedTexts& t) {
    QStringList entered = {u"Bmax = "_s + QString::fromStdString(t.bmax),
                           u"Gp = "_s + QString::fromStdString(t.gp),
                           u"Gs = "_s + QString::fromStdString(t.gs)};
    for (int i = 0; i < 4; ++i)
        if (!t.currents[i].empty())
            entered << u"Is%1 = %2"_s.arg(i + 1).arg(QString::fromStdString(t.currents[i]));
    return entered.join(u", "_s);
}

// A core and a secondary voltage: what a rating needs before any limit is weighed.
bool Rateable(const check::TDesignTexts& d) {
    using Q = design::Quantity;
    bool voltage = false;
    for (int i = 0; i < 4; ++i)
        voltage = voltage || check::DesignValue(d, check::Nth(Q::Us1, i)) > 0;
    return voltage && check::DesignValue(d, Q::A) > 0 && check::DesignValue(d, Q::B) > 0;
}

}  // namespace

TRatingBlock::TRatingBlock(QWidget* parent) : QGroupBox(u"Šta ovo jezgro može"_s, parent) {
    setObjectName(u"RatingBlock"_s);
    auto* rows = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    text_ = new QLabel(this);
    text_->setObjectName(u"RatingText"_s);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    row->addWidget(text_, 1);
    apply_ = new QPushButton(u"Primeni"_s, this);
    apply_->setObjectName(u"ApplyRating"_s);
    apply_->setVisible(false);
    row->addWidget(apply_, 0, Qt::AlignTop);
    auto* charts = new QHBoxLayout;
    rows->addLayout(charts);
    const auto addChart = [&](const QString& name) {
        auto* chart = new TCurveChartView(this);
        chart->setObjectName(name);
        charts->addWidget(chart);
        return chart;
    };
    voltage_ = addChart(u"LoadVoltageChart"_s);
    temperature_ = addChart(u"LoadTemperatureChart"_s);
    derating_ = addChart(u"DeratingChart"_s);
    timer_.setSingleShot(true);
    timer_.setInterval(kDelayMs);
    connect(&timer_, &QTimer::timeout, this, &TRatingBlock::RateNow);
    // Once the rating's text has been painted.
    curvesTimer_.setSingleShot(true);
    curvesTimer_.setInterval(0);
    connect(&curvesTimer_, &QTimer::timeout, this, &TRatingBlock::DrawCurvesNow);
    connect(apply_, &QPushButton::clicked, this, [this] {
        if (applicable_) Q_EMIT Apply(applicable_->texts);
    });
}

void TRatingBlock::Schedule(check::TDesignTexts design, check::TAssumptions assumptions,
                            check::TCheck check) {
    design_ = std::move(design);
    assumptions_ = std::move(assumptions);
    check_ = std::move(check);
    curvesTimer_.stop();
    timer_.start();
}

void TRatingBlock::RateNow() {
    timer_.stop();
    if (!design_) return;
    rating_ = check::RateCore(*design_, assumptions_);
    applicable_ = rating_ ? check::RateCore(*design_, assumptions_, check::TRatingKind::Applicable)
                          : std::nullopt;
    Show();
    // Painted now: a timer due at once would otherwise run before the paint it waits for.
    if (isVisible()) repaint();
    curvesTimer_.start();
}

void TRatingBlock::DrawCurvesNow() {
    curvesTimer_.stop();
    if (!design_) return;
    if (!rating_) {
        ClearCurves();
        return;
    }
    curves_ = check::CurvesOf(*design_, check_, assumptions_);
    const design::TNumberFormat& f = design_->format;
    if (curves_->load) {
        voltage_->Show(check_window::LoadVoltageChart(*curves_->load), f);
        temperature_->Show(check_window::LoadTemperatureChart(*curves_->load), f);
    } else {
        voltage_->Clear();
        temperature_->Clear();
    }
    derating_->Show(check_window::DeratingChart(curves_->derating), f);
}

void TRatingBlock::ClearCurves() {
    curves_.reset();
    for (TCurveChartView* chart : {voltage_, temperature_, derating_}) chart->Clear();
}

void TRatingBlock::Clear() {
    timer_.stop();
    curvesTimer_.stop();
    design_.reset();
    rating_.reset();
    applicable_.reset();
    ClearCurves();
    text_->setText(u"Bez ocene jezgra dok se dizajn ne može pročitati."_s);
    apply_->setVisible(false);
}

QString TRatingBlock::Text() const {
    return text_->text();
}

void TRatingBlock::Show() {
    const design::TNumberFormat& f = design_->format;
    if (!rating_ && !Rateable(*design_)) {
        text_->setText(
            u"Unesite jezgro (A, B) i napon bar jednog sekundara, pa će ovde pisati "
            u"koliku snagu jezgro može da da."_s);
        apply_->setVisible(false);
        return;
    }
    const QString limits =
        u"popunjenost do %1 %, zagrevanje do %2 K pri 1,06 × Up (okolina %5 °C), indukcija do "
        u"%3 T pri mreži +10 %, napon praznog hoda do %4"_s.arg(
            Number(check::kFillYes * 100, 0, f), Number(check::RiseLimitK(assumptions_), 0, f),
            Number(check::kFluxHighT, 1, f), NoLoadLimitText(assumptions_, f),
            Number(assumptions_.ambientC, 0, f));
    if (!rating_) {
        text_->setText(u"Nijedan dizajn na ovom jezgru ne ostaje u granicama (%1)."_s.arg(limits));
        apply_->setVisible(false);
        return;
    }
    QString text =
        u"Sa žicama po izboru provere najviše "_s + RatingText(*rating_, assumptions_, f);
    const design::QuantityInfo& gp = design::Info(design::Quantity::Gp);
    const QString fields =
        u"Bmax, Gp i Gs u opsezima polja glavnog prozora (Gp, Gs od %1 do %2 A/mm²), struje na "
        u"jednu decimalu"_s.arg(Number(static_cast<double>(gp.minValue), 1, f),
                                Number(static_cast<double>(gp.maxValue), 1, f));
    if (!applicable_) {
        text += u"\nNijedan dizajn sa "_s + fields +
                u" ne ostaje u granicama (%1): „Primeni“ "
                u"nema šta da upiše."_s.arg(limits);
    } else {
        text += u"\n„Primeni“ upisuje najveći dizajn sa "_s + fields + u": najviše "_s +
                RatingText(*applicable_, assumptions_, f) + u"\nUpisuje: "_s +
                EnteredText(applicable_->texts) + u'.';
    }
    text_->setText(text);
    apply_->setVisible(applicable_.has_value());
}
