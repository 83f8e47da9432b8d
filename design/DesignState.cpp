#include "design/DesignState.h"

namespace design {

TDesignState::TDesignState(TNumberFormat format)
    : format_(std::move(format)), inputs_(StartInputs(format_)), results_(StartResults(format_)) {}

void TDesignState::Enter(Quantity input, std::string_view text) {
    const long double value = ValueOfText(text, format_);
    TextIn(inputs_, results_, input) = TextOfValue(value, Info(input).decimals, format_);
    RunReporting(TRun::SnagaSek);
}

void TDesignState::Recalculate() {
    RunReporting(TRun::SnagaSek);
}

void TDesignState::Type(Quantity input, std::string_view text) {
    std::string& stored = TextIn(inputs_, results_, input);
    if (stored == text) return;
    stored = text;
    RunReporting(AnnouncementRun(input));
}

std::string TDesignState::Text(Quantity q) const {
    return TextIn(inputs_, results_, q);
}

void TDesignState::ReplaceText(Quantity q, const std::string& text) {
    TextIn(inputs_, results_, q) = text;
    RunReporting(AnnouncementRun(q));
}

void TDesignState::RunReporting(TRun run) {
    try {
        Start(run, *this);
    } catch (const TCalcFault& fault) {
        faults_.push_back(ErrorBoxText(fault.Message()));
    }
}

}  // namespace design
