#include "check_window/SafetyBlock.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "check/WindowFit.h"
#include "check_window/CheckTexts.h"
#include "check_window/SafetyTexts.h"
#include "design/Faults.h"

using namespace Qt::StringLiterals;
using check_window::Number;

namespace {

constexpr int kFieldWidth = 70;  // the loads' fields'
constexpr int kPairsPerRow = 2;

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A word as the window offers it: the bobbin's and the protection class's in words, the
// material groups and insulation classes by their names.
QString WordText(const check::TAssumptionRow& row, const std::string& word) {
    if (row.member == "bobbin")
        return word == check::BobbinCode(check::TBobbin::Split) ? u"dve komore"_s
                                                                : u"jedna komora"_s;
    if (row.member == "protectionClass")
        return word == check::ProtectionClassCode(check::TProtectionClass::I)
                   ? u"I (jezgro uzemljeno)"_s
                   : u"II (jezgro nije uzemljeno)"_s;
    return QString::fromStdString(word);
}

QString CaptionOf(const check::TAssumptionRow& row) {
    return FromUtf8(row.serbian) +
           (row.unit.empty() ? QString() : u" ["_s + FromUtf8(row.unit) + u']') + u':';
}

}  // namespace

TSafetyBlock::TSafetyBlock(const design::TNumberFormat& format, QWidget* parent)
    : QGroupBox(u"Bezbednost"_s, parent), format_(format) {
    setObjectName(u"SafetyBlock"_s);
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    for (const check::TAssumptionRow& row : check::kAssumptions) {
        if (!check_window::InSafetyBlock(row.member)) continue;
        TChoice choice{&row};
        QWidget* control = nullptr;
        const QString name = u"Safety_"_s + FromUtf8(row.member);
        if (row.kind == check::TAssumptionKind::Word) {
            choice.words = new QComboBox(this);
            for (const std::string& word : row.words->words())
                choice.words->addItem(WordText(row, word), QString::fromStdString(word));
            choice.words->setCurrentIndex(
                choice.words->findData(QString::fromStdString(row.words->text(chosen_))));
            control = choice.words;
        } else {
            choice.number = new QLineEdit(FromUtf8(check::ValueText(row, chosen_, format_)), this);
            choice.number->setMaximumWidth(kFieldWidth);
            control = choice.number;
        }
        control->setObjectName(name);
        const int at = int(choices_.size());
        auto* caption = new QLabel(CaptionOf(row), this);
        caption->setBuddy(control);
        grid->addWidget(caption, at / kPairsPerRow, 2 * (at % kPairsPerRow));
        grid->addWidget(control, at / kPairsPerRow, 2 * (at % kPairsPerRow) + 1, Qt::AlignLeft);
        choices_.push_back(choice);
    }
    grid->setColumnStretch(2 * kPairsPerRow - 1, 1);
    faults_.resize(choices_.size());
    for (std::size_t at = 0; at < choices_.size(); ++at) {
        if (QComboBox* words = choices_[at].words)
            connect(words, &QComboBox::currentIndexChanged, this, [this, at] { Read(at); });
        else
            connect(choices_[at].number, &QLineEdit::editingFinished, this,
                    [this, at] { Read(at); });
    }
    fault_ = new QLabel(this);
    fault_->setObjectName(u"SafetyFault"_s);
    fault_->setTextFormat(Qt::PlainText);
    fault_->setWordWrap(true);
    fault_->setStyleSheet(
        u"color: %1"_s.arg(check_window::SeverityColor(check::TSeverity::Bad).name()));
    fault_->hide();
    column->addWidget(fault_);
    figures_ = new QLabel(this);
    figures_->setObjectName(u"SafetyFigures"_s);
    figures_->setTextFormat(Qt::PlainText);
    figures_->setWordWrap(true);
    column->addWidget(figures_);
    EnableForTheBobbin();
}

void TSafetyBlock::Read(std::size_t at) {
    const TChoice& choice = choices_[at];
    const check::TAssumptionRow& row = *choice.row;
    const std::string text = choice.words ? choice.words->currentData().toString().toStdString()
                                          : choice.number->text().trimmed().toStdString();
    check::TAssumptions tried = chosen_;
    QString fault;
    try {
        const bool outside = check::SetAssumption(row, tried, text, format_).has_value();
        // Within the range but refused: a count (decimals 0) that is not a whole number.
        if (outside || check::AssumptionsFault(tried))
            fault = CaptionOf(row).chopped(1) + (outside ? u": od "_s : u": ceo broj od "_s) +
                    Number(row.min, row.decimals, format_) + u" do "_s +
                    Number(row.max, row.decimals, format_) +
                    (row.unit.empty() ? QString() : u' ' + FromUtf8(row.unit)) + u'.';
        else if (const std::optional<check::TBobbinFault> bobbin =
                     check::BobbinFault(windingLength_, tried, format_))
            fault = FromUtf8(bobbin->serbian);
    } catch (const design::TCalcFault& calcFault) {
        fault = FromUtf8(row.serbian) + u": "_s + check_window::FaultText(calcFault);
    }
    faults_[at] = fault;
    if (choice.number)
        choice.number->setStyleSheet(
            fault.isEmpty()
                ? QString()
                : u"color: %1"_s.arg(check_window::SeverityColor(check::TSeverity::Bad).name()));
    ShowFaults();
    if (!fault.isEmpty()) {
        // A choice that cannot be used goes back to the one in use; its fault stays said.
        if (choice.words) {
            const QSignalBlocker quiet(choice.words);
            choice.words->setCurrentIndex(
                choice.words->findData(QString::fromStdString(row.words->text(chosen_))));
        }
        return;
    }
    const bool changed = row.kind == check::TAssumptionKind::Number
                             ? tried.*row.number != chosen_.*row.number
                             : row.words->text(tried) != row.words->text(chosen_);
    chosen_ = tried;
    EnableForTheBobbin();
    if (changed) Q_EMIT SafetyChosen();
}

void TSafetyBlock::ShowFaults() {
    QStringList said;
    for (const QString& fault : faults_)
        if (!fault.isEmpty()) said << fault;
    fault_->setText(said.join(u'\n'));
    fault_->setVisible(!said.isEmpty());
}

void TSafetyBlock::EnableForTheBobbin() {
    // The partition and the primary's share are a split bobbin's.
    const bool split = chosen_.bobbin == check::TBobbin::Split;
    for (const TChoice& choice : choices_) {
        if (choice.row->member == "partitionMm" || choice.row->member == "primaryShare")
            choice.number->setEnabled(split);
    }
}

void TSafetyBlock::CopyTo(check::TAssumptions& assumptions) const {
    for (const TChoice& choice : choices_) {
        const check::TAssumptionRow& row = *choice.row;
        if (row.kind == check::TAssumptionKind::Number)
            assumptions.*row.number = chosen_.*row.number;
        else
            row.words->set(assumptions, row.words->text(chosen_), format_);
    }
}

QString TSafetyBlock::Fault() const {
    return fault_->text();
}

QString TSafetyBlock::Figures() const {
    return figures_->text();
}

void TSafetyBlock::ShowCheck(const check::TCheck& check) {
    windingLength_ = check.possible ? check.core.windingLength : 0;
    QString text;
    if (!check.possible) {
        text = u"Bez ocene bezbednosti dok provera nije moguća."_s;
    } else {
        QStringList lines{check_window::IsolationText(check, format_)};
        lines << check_window::SelvLines(check, format_)
              << check_window::HeatingTestText(check, format_)
              << check_window::ShortCircuitLines(check, format_)
              << u"Ispitni naponi: "_s + check_window::StrengthTestLines(check, format_).join(u' ')
              << check_window::NotCertifiedText();
        text = lines.join(u'\n');
    }
    if (figures_->text() != text) figures_->setText(text);
}
