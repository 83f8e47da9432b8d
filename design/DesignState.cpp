#include "design/DesignState.h"

namespace design {

TDesignState::TDesignState(TNumberFormat format)
    : format_(std::move(format)), inputs_(StartInputs(format_)), results_(StartResults(format_)) {}

TDesignState::TDesignState(TDesignInputs inputs, TDesignResults results, TNumberFormat format)
    : format_(std::move(format)), inputs_(std::move(inputs)), results_(std::move(results)) {}

void TDesignState::Enter(Quantity input, std::string_view text) {
    const long double value = ValueOfText(text, format_);
    Stored(input) = TextOfValue(value, Info(input).decimals, format_);
    RunReporting(TRun::SnagaSek);
}

void TDesignState::Recalculate() {
    RunReporting(TRun::SnagaSek);
}

void TDesignState::Type(Quantity input, std::string_view text) {
    if (TextIn(inputs_, results_, input) == text) return;
    Stored(input) = text;
    RunReporting(AnnouncementRun(input));
}

std::string TDesignState::Text(Quantity q) const {
    return TextIn(inputs_, results_, q);
}

void TDesignState::ReplaceText(Quantity q, const std::string& text) {
    Stored(q) = text;
    RunReporting(AnnouncementRun(q));
}

long double TDesignState::Value(Quantity q) const {
    const auto i = static_cast<std::size_t>(q);
    if (!valueKnown_[i]) {
        values_[i] = ValueOfText(TextIn(inputs_, results_, q), format_);
        valueKnown_.set(i);
    }
    return values_[i];
}

std::string& TDesignState::Stored(Quantity q) {
    valueKnown_.reset(static_cast<std::size_t>(q));
    return TextIn(inputs_, results_, q);
}

void TDesignState::RunReporting(TRun run) {
    try {
        Start(run, *this);
    } catch (const TCalcFault& fault) {
        faults_.push_back(ErrorBoxText(fault.Message()));
    }
}

}  // namespace design
