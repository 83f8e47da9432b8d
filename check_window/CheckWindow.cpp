#include "check_window/CheckWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

#include "check/Core.h"
#include "check_window/CheckTexts.h"
#include "check_window/LoadsBlock.h"
#include "check_window/Placement.h"
#include "check_window/RatingBlock.h"
#include "check_window/RewindBlock.h"
#include "check_window/SafetyBlock.h"
#include "check_window/TextGrid.h"
#include "check_window/WindingDrawing.h"
#include "check_window/WindingView.h"
#include "design/Faults.h"
#include "main_window/Main_unit.h"
#include "widgets/Feedback.h"
#include "widgets/Fonts.h"
#include "widgets/OnScreen.h"
#include "widgets/TPBNumEdit.h"
#include "widgets/WheelWithFocus.h"

using namespace Qt::StringLiterals;
using check_window::Number;

namespace {

constexpr int kWindowFontPixels = 13;  // the main window's
// A design with rectifier loads is checked this long after the keystroke, as the rating is: the
// loads' network takes some ms, the keystroke's frame is painted first.
constexpr int kLoadsDelayMs = 20;
constexpr QSize kStartSize{980, 760};
// Room for a few verdicts, some of the scrolled part and the buttons; fits a 1024 x 768 desktop.
constexpr QSize kSmallestSize{640, 480};

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QLabel* PlainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Typing `text` over the whole of the field's text and leaving the field, through the field's own
// handlers of those events: its entry rules, its change event for every keystroke (the runs it
// starts) and its leaving rules (format, range, exit event). The field need not hold the focus.
void TypeAndLeave(TPBNumEdit& field, const QString& text) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&field, &in);
    field.selectAll();
    for (const QChar c : text) {
        const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&field, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&field, &release);
    }
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&field, &out);
}

// The scrolled part's view: never narrower than what the content needs at its narrowest, so that
// the window takes that width and nothing is reached by scrolling sideways.
class TFittingScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize minimumSizeHint() const override {
        const QSize least = QScrollArea::minimumSizeHint();
        if (!widget()) return least;
        return {
            std::max(least.width(), widget()->minimumSizeHint().width() +
                                        verticalScrollBar()->sizeHint().width() + 2 * frameWidth()),
            least.height()};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The content's needs changed (more rows, a longer text): the window's least width too.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

// The drawing beside the blocks where the width has room for the drawing's own width and the
// widest block, else the blocks under the drawing at the full width.
class TReflow : public QObject {
public:
    TReflow(QWidget* scrolled, QBoxLayout* middle, QWidget* drawing, QLayout* blocks)
        : QObject(scrolled), middle_(middle), drawing_(drawing), blocks_(blocks) {
        scrolled->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) {
            const int width = static_cast<QWidget*>(watched)->width();
            const int beside =
                drawing_->sizeHint().width() + middle_->spacing() + blocks_->minimumSize().width();
            const auto direction =
                width >= beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
            if (middle_->direction() == direction) return false;
            middle_->setDirection(direction);
            // Beside the blocks the drawing takes three fifths of the width; above them it
            // keeps its own height, and a tall window's extra height goes below the blocks.
            middle_->setStretchFactor(drawing_, direction == QBoxLayout::LeftToRight ? 3 : 0);
        }
        return false;
    }

private:
    QBoxLayout* middle_;
    QWidget* drawing_;
    QLayout* blocks_;
};

}  // namespace

TCheckWindow::TCheckWindow(TForm1& form1, TFeedback& feedback,
                           engine::TPreviewWindowMaker makePreviewWindow,
                           std::function<QDateTime()> clock, QWidget* parent)
    : QWidget(parent, Qt::Window),
      form1_(form1),
      feedback_(feedback),
      sheet_(std::move(makePreviewWindow), std::move(clock), this) {
    setObjectName(u"CheckWindow"_s);
    // The calculation report's preview says nothing then, as its window was designed; the sheet's
    // is this window's own and says why nothing happens.
    sheet_.Report.OnNoPrinter = [this] {
        feedback_.ShowMessage(
            u"Nijedan štampač nije instaliran (ili se sistem štampe ne javlja): list ne može "
            u"da se štampa ni da se podesi štampač. List može da se snimi („Save file“)."_s);
    };
    setWindowTitle(u"Provera konstrukcije"_s);
    setFont(fonts::Font(fonts::Face::Tahoma, kWindowFontPixels));
    // The smallest size is what the verdicts and the buttons need: the drawing, the blocks and the
    // table scroll below the verdicts, and the drawing grows with the window.
    resize(kStartSize);
    setMinimumSize(kSmallestSize);

    auto* layout = new QVBoxLayout(this);
    verdicts_ = new TVerdictList(this);
    verdicts_->setObjectName(u"Verdicts"_s);
    layout->addWidget(verdicts_);

    auto* scroll = new TFittingScroll(this);
    scroll->setObjectName(u"Scrolled"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll, 1);
    auto* scrolled = new QWidget(scroll);
    scroll->setWidget(scrolled);
    auto* scrolledRows = new QVBoxLayout(scrolled);
    scrolledRows->setContentsMargins(0, 0, 0, 0);
    auto* middle = new QHBoxLayout;
    scrolledRows->addLayout(middle, 1);
    drawing_ = new TWindingView(scrolled);
    drawing_->setObjectName(u"Drawing"_s);
    middle->addWidget(drawing_, 3);
    blocks_ = new QVBoxLayout;
    blocks_->addStretch();
    middle->addLayout(blocks_, 2);
    new TReflow(scrolled, middle, drawing_, blocks_);
    auto* coreBox = new QGroupBox(u"Jezgro"_s, scrolled);
    core_ = new TTextGrid({}, 2, coreBox);
    core_->setObjectName(u"CoreBlock"_s);
    core_->ReserveRows(int(check_window::CoreLines(check::TCheck{}, {}, form1_.Format()).size()));
    (new QVBoxLayout(coreBox))->addWidget(core_);
    AddBlock(coreBox);
    auto* assumptionsBox = new QGroupBox(u"Pretpostavke"_s, scrolled);
    BuildAssumptions(assumptionsBox);
    AddBlock(assumptionsBox);
    rewind_ = new TRewindBlock(
        [this] { return check_window::DesignTextsOf(form1_, form1_.CoreTooSmall()); },
        assumptions_.bobbinWall, scrolled);
    AddBlock(rewind_);

    auto* windingsBox = new QGroupBox(u"Namotaji"_s, scrolled);
    windings_ = new TTextGrid(check_window::WindingHeadings(check_window::TWindingTable::Window), 1,
                              windingsBox);
    windings_->setObjectName(u"Windings"_s);
    // Room for the primary and four secondaries; the drawing takes the rest.
    windings_->ReserveRows(5);
    (new QVBoxLayout(windingsBox))->addWidget(windings_);
    scrolledRows->addWidget(windingsBox);
    rating_ = new TRatingBlock(scrolled);
    scrolledRows->addWidget(rating_);
    safety_ = new TSafetyBlock(form1_.Format(), scrolled);
    safety_->CopyTo(assumptions_);
    scrolledRows->addWidget(safety_);
    connect(safety_, &TSafetyBlock::SafetyChosen, this, [this] {
        safety_->CopyTo(assumptions_);
        Recompute();
    });
    loads_ = new TLoadsBlock(
        form1_.Format(), feedback_,
        [this](design::Quantity q, const QString& text) { TypeAndLeave(form1_.Field(q), text); },
        scrolled);
    scrolledRows->addWidget(loads_);
    connect(loads_, &TLoadsBlock::LoadsChanged, this, &TCheckWindow::Recompute);

    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    suggestion_ = new QLabel(this);
    suggestion_->setObjectName(u"Suggestion"_s);
    suggestion_->setWordWrap(true);
    bottom->addWidget(suggestion_, 1);
    apply_ = new QPushButton(u"Primeni predlog"_s, this);
    apply_->setObjectName(u"ApplySuggestion"_s);
    bottom->addWidget(apply_);
    print_ = new QPushButton(u"Štampa"_s, this);
    print_->setObjectName(u"PrintSheet"_s);
    bottom->addWidget(print_);
    auto* closeButton = new QPushButton(u"Zatvori"_s, this);
    closeButton->setObjectName(u"Close"_s);
    bottom->addWidget(closeButton);

    connect(apply_, &QPushButton::clicked, this, &TCheckWindow::ApplySuggestion);
    connect(rating_, &TRatingBlock::Apply, this, [this](const check::TRatedTexts& texts) {
        // A copy: each field typed replaces the check and the rating the texts came from.
        const check::TRatedTexts t = texts;
        using Q = design::Quantity;
        TypeAndLeave(form1_.Field(Q::Bmax), FromUtf8(t.bmax));
        TypeAndLeave(form1_.Field(Q::Gp), FromUtf8(t.gp));
        TypeAndLeave(form1_.Field(Q::Gs), FromUtf8(t.gs));
        for (int i = 0; i < 4; ++i)
            if (!t.currents[i].empty())
                TypeAndLeave(form1_.Field(static_cast<Q>(static_cast<int>(Q::Is1) + i)),
                             FromUtf8(t.currents[i]));
    });
    connect(rewind_, &TRewindBlock::RewindChosen, this, [this](const check::TRewind& rewind) {
        assumptions_.rewind = rewind;
        Recompute();
    });
    connect(rewind_, &TRewindBlock::EnterMeasured, this, [this](check::TCoreTexts texts) {
        // A copy: typing A replaces the check the texts came from.
        TypeAndLeave(form1_.Field(design::Quantity::A), FromUtf8(texts.A));
        TypeAndLeave(form1_.Field(design::Quantity::B), FromUtf8(texts.B));
    });
    connect(print_, &QPushButton::clicked, this, &TCheckWindow::PrintSheet);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Also where no window manager offers a close button.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    connect(&form1_, &TForm1::OnCheckRequested, this, &TCheckWindow::ShowCheck);
    connect(&form1_, &TForm1::OnCalculationDone, this, [this] {
        if (isVisible()) RecomputeAfterTheFrame();
    });
    // The rating's delay: after the keystroke's frame, restarted by each newer design.
    loadsTimer_.setSingleShot(true);
    loadsTimer_.setInterval(kLoadsDelayMs);
    connect(&loadsTimer_, &QTimer::timeout, this, &TCheckWindow::Recompute);
    // Scrolling the window over "Lim" or a load's kind scrolls; it changes no choice.
    WheelOnlyWithFocus(*this);
    // A control that a new check or rating hides or disables while it has the focus would hand
    // the focus on to the next one in the chain (a "Primeni", where Enter would apply it): the
    // window itself takes it instead, and Tab goes on from there.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old && now && isAncestorOf(old) && isAncestorOf(now) && Gone(*old))
            setFocus(Qt::OtherFocusReason);
    });
}

bool TCheckWindow::Gone(const QWidget& control) const {
    return !control.isVisibleTo(this) || !control.isEnabled();
}

TCheckWindow::~TCheckWindow() = default;

void TCheckWindow::AddBlock(QWidget* block) {
    // Above the stretch that keeps the blocks at the top.
    blocks_->insertWidget(blocks_->count() - 1, block);
}

void TCheckWindow::BuildAssumptions(QWidget* box) {
    auto* form = new QFormLayout(box);
    steel_ = new QComboBox(box);
    steel_->setObjectName(u"SteelGrade"_s);
    for (const check::TSteelGrade& grade : check::SteelGrades()) {
        const QString name = FromUtf8(grade.name);
        steel_->addItem(name + u" (%1 W/kg)"_s.arg(Number(grade.lossWPerKg, 2, form1_.Format())),
                        name);
    }
    check::TAssumptions unknown;
    unknown.steel = check::kUnknownSteel;
    steel_->addItem(u"nepoznat (gubici kao %1)"_s.arg(FromUtf8(check::LossGrade(unknown).name)),
                    FromUtf8(check::kUnknownSteel));
    steel_->setCurrentIndex(steel_->findData(QString::fromStdString(assumptions_.steel)));
    form->addRow(check_window::AssumptionCaption("steel") + u':', steel_);
    wireGrade_ = new QComboBox(box);
    wireGrade_->setObjectName(u"WireGrade"_s);
    for (const int grade : {1, 2}) wireGrade_->addItem(check_window::WireGradeText(grade), grade);
    wireGrade_->setCurrentIndex(wireGrade_->findData(assumptions_.wireGrade));
    form->addRow(check_window::AssumptionCaption("wireGrade") + u':', wireGrade_);
    windingStyle_ = new QComboBox(box);
    windingStyle_->setObjectName(u"WindingStyle"_s);
    for (const auto style :
         {check::TStyleChoice::Auto, check::TStyleChoice::Layered, check::TStyleChoice::Random})
        windingStyle_->addItem(check_window::StyleChoiceText(style, form1_.Format()), int(style));
    windingStyle_->setCurrentIndex(windingStyle_->findData(int(assumptions_.windingStyle)));
    form->addRow(check_window::AssumptionCaption("windingStyle") + u':', windingStyle_);
    // The no-load voltage ratio limit: "auto" or a number, typed; a bad one is said in red and
    // changes nothing.
    noLoadRatio_ = new QLineEdit(
        QString::fromStdString(
            check::AssumptionNamed("maxNoLoadVoltageRatio")->words->text(assumptions_)),
        box);
    noLoadRatio_->setObjectName(u"MaxNoLoadVoltageRatio"_s);
    noLoadRatio_->setPlaceholderText(u"auto"_s);
    noLoadRatio_->setToolTip(
        u"„auto“: koliko proizvođači drže za snagu dizajna; ili broj od 1 do 3"_s);
    form->addRow(check_window::AssumptionCaption("maxNoLoadVoltageRatio") + u':', noLoadRatio_);
    noLoadRatioFault_ = PlainLabel(QString(), box);
    noLoadRatioFault_->setObjectName(u"MaxNoLoadVoltageRatioFault"_s);
    noLoadRatioFault_->setWordWrap(true);
    noLoadRatioFault_->setStyleSheet(
        u"color: %1"_s.arg(check_window::SeverityColor(check::TSeverity::Bad).name()));
    noLoadRatioFault_->hide();
    form->addRow(noLoadRatioFault_);
    auto* fixed = new QWidget(box);
    fixed->setObjectName(u"FixedAssumptions"_s);
    auto* fixedRows = new QFormLayout(fixed);
    fixedRows->setContentsMargins(0, 0, 0, 0);
    for (const check_window::TLine& line :
         check_window::FixedAssumptionLines(assumptions_, form1_.Format())) {
        fixedRows->addRow(PlainLabel(line.caption + u':', fixed), PlainLabel(line.value, fixed));
    }
    form->addRow(fixed);

    connect(steel_, &QComboBox::currentIndexChanged, this, &TCheckWindow::AssumptionsChosen);
    connect(wireGrade_, &QComboBox::currentIndexChanged, this, &TCheckWindow::AssumptionsChosen);
    connect(windingStyle_, &QComboBox::currentIndexChanged, this, &TCheckWindow::AssumptionsChosen);
    connect(noLoadRatio_, &QLineEdit::editingFinished, this, &TCheckWindow::NoLoadRatioTyped);
}

void TCheckWindow::NoLoadRatioTyped() {
    std::optional<double> limit;
    const QString fault =
        check_window::NoLoadRatioFault(noLoadRatio_->text(), form1_.Format(), limit);
    noLoadRatioFault_->setText(fault);
    noLoadRatioFault_->setVisible(!fault.isEmpty());
    if (!fault.isEmpty() || limit == assumptions_.maxNoLoadVoltageRatio) return;
    assumptions_.maxNoLoadVoltageRatio = limit;
    Recompute();
}

void TCheckWindow::AssumptionsChosen() {
    assumptions_.steel = steel_->currentData().toString().toStdString();
    assumptions_.wireGrade = wireGrade_->currentData().toInt();
    assumptions_.windingStyle = check::TStyleChoice(windingStyle_->currentData().toInt());
    Recompute();
}

void TCheckWindow::ShowCheck() {
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    PlaceBesideTheMainWindow();
    show();
    activateWindow();
}

void TCheckWindow::PlaceBesideTheMainWindow() {
    // A window manager's frame around each window; this window's is taken to be as wide as the
    // main window's until it has one of its own.
    const auto frameOf = [](const QWidget& window) {
        const QRect inner = window.geometry(), outer = window.frameGeometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    };
    const QMargins frame = frameOf(*this).isNull() ? frameOf(form1_) : frameOf(*this);
    const QRect screen = form1_.screen()->availableGeometry();
    std::vector<QRect> fields;
    for (const design::QuantityInfo& info : design::kQuantities) {
        if (!design::IsInput(info.quantity)) continue;
        const TPBNumEdit& field = form1_.Field(info.quantity);
        fields.emplace_back(field.mapToGlobal(QPoint()), field.size());
    }
    const QSize least = minimumSize().expandedTo(minimumSizeHint()).grownBy(frame);
    const QRect place = check_window::PlaceBeside(form1_.frameGeometry(), size().grownBy(frame),
                                                  least, screen, fields);
    resize(place.size().shrunkBy(frame));
    move(place.topLeft());
}

bool TCheckWindow::event(QEvent* event) {
    // Activated again, the window gives the focus back to the control that last had it; one
    // hidden meanwhile (a secondary's row, by a change in the main window) would send it to the
    // first control of the chain and scroll there: the window itself takes it then.
    if (event->type() == QEvent::WindowActivate && focusWidget() && focusWidget() != this &&
        Gone(*focusWidget()))
        setFocus(Qt::OtherFocusReason);
    const bool handled = QWidget::event(event);
    // The layout leaves a minimum set by hand alone: the content's least width is kept here, as
    // it grows with the texts (a longer line, more columns).
    if (event->type() == QEvent::LayoutRequest && layout())
        setMinimumSize(kSmallestSize.expandedTo(layout()->minimumSize()));
    return handled;
}

void TCheckWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    // Placed with the main window's frame for its own until it has one: kept whole with its own.
    KeepWholeWhenFramed(*this);
    // While hidden the window does not follow the design: it catches up here.
    Recompute();
}

void TCheckWindow::RecomputeAfterTheFrame() {
    if (loads_->AnyChosen())
        loadsTimer_.start();
    else
        Recompute();
}

void TCheckWindow::Recompute() {
    loadsTimer_.stop();
    try {
        const check::TDesignTexts design =
            check_window::DesignTextsOf(form1_, form1_.CoreTooSmall());
        const check::TLoads loads = loads_->UsableLoads(design);
        check_ = check::CheckDesign(design, assumptions_, loads);
        loads_->ShowCheck(check_, design, assumptions_, loads);
        rating_->Schedule(design, assumptions_, check_);
        fault_.reset();
    } catch (const design::TCalcFault& fault) {
        check_ = {};
        fault_ = check_window::FaultText(fault);
        rating_->Clear();
    }
    ShowVerdicts();
    drawing_->SetDrawing(check_window::DrawingOf(check_, assumptions_, form1_.Format()));
    ShowWindings();
    ShowCore();
    ShowSuggestion();
    rewind_->ShowCheck(check_);
    safety_->ShowCheck(check_);
}

void TCheckWindow::ShowVerdicts() {
    std::vector<TVerdictList::TLine> lines;
    const QColor bad = check_window::SeverityColor(check::TSeverity::Bad);
    // Below Smin the calculation leaves the previous core's turns in the main window and its
    // report; the check winds its own for this core.
    if (form1_.CoreTooSmall())
        lines.push_back({check_window::SeverityColor(check::TSeverity::Warning),
                         check_.possible
                             ? u"Glavni prozor prikazuje zavojke prethodnog jezgra; "
                               u"za ovo jezgro važe zavojci provere."_s
                             : u"Glavni prozor prikazuje zavojke prethodnog jezgra."_s});
    if (fault_) lines.push_back({bad, *fault_});
    if (!check_.possible && check_.reason)
        lines.push_back({bad, FromUtf8(check::ReasonText(check_))});
    for (const check::TVerdict& verdict : check_.verdicts) {
        lines.push_back({check_window::SeverityColor(verdict.severity), FromUtf8(verdict.text)});
    }
    verdicts_->SetLines(std::move(lines));
}

void TCheckWindow::ShowWindings() {
    windings_->SetRows(
        check_window::WindingRows(check_, form1_.Format(), check_window::TWindingTable::Window));
}

void TCheckWindow::ShowCore() {
    std::vector<QStringList> rows;
    if (check_.possible) {
        for (const check_window::TLine& line : check_window::CoreLines(
                 check_, form1_.FieldText(design::Quantity::Koef), form1_.Format())) {
            rows.push_back({line.caption + u':', line.value});
        }
    }
    core_->SetRows(std::move(rows));
}

void TCheckWindow::ShowSuggestion() {
    const bool offered = check_.suggestion.has_value();
    suggestion_->setText(offered ? u"Predlog: "_s + check_window::SuggestionText(*check_.suggestion)
                                 : FromUtf8(check_.noSuggestion));
    apply_->setVisible(offered);
}

void TCheckWindow::ApplySuggestion() {
    if (!check_.suggestion) return;
    // Typing A starts runs that replace the check, and its suggestion with it.
    const check::TSuggestion suggestion = *check_.suggestion;
    TypeAndLeave(form1_.Field(design::Quantity::A), FromUtf8(suggestion.A));
    TypeAndLeave(form1_.Field(design::Quantity::B), FromUtf8(suggestion.B));
}

void TCheckWindow::PrintSheet() {
    if (fault_) {
        feedback_.Error(*fault_);
        return;
    }
    sheet_.Preview(check_window::DesignTextsOf(form1_, form1_.CoreTooSmall()), check_,
                   assumptions_);
}
