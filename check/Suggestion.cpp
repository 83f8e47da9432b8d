#include "check/Suggestion.h"

#include <array>
#include <cmath>

#include "check/Core.h"
#include "check/Evaluation.h"
#include "check/Verdicts.h"
#include "design/DesignState.h"

namespace check {

namespace {

// The stacks a suggestion tries, as multiples of the tongue.
constexpr std::array<double, 5> kStackRatios = {1, 1.25, 1.5, 1.75, 2};

}  // namespace

bool Passes(const TCheck& check) {
    return check.possible && check.fits == TFit::Yes && check.temperatureRiseK <= kWarmK;
}

bool WantsSuggestion(const TDesignTexts& d, const TCheck& check) {
    using Q = design::Quantity;
    if (Passes(check) || !(DesignValue(d, Q::Pp) > 0)) return false;
    for (int i = 0; i < 4; ++i)
        if (DesignValue(d, Nth(Q::Us1, i)) * DesignValue(d, Nth(Q::Is1, i)) > 0) return true;
    return false;
}

std::optional<TSuggestion> FindSuggestion(const TDesignTexts& d, const TAssumptions& a) {
    for (const int lamination : StandardLaminations()) {
        const double tongue = lamination / 3.0;
        for (const double ratio : kStackRatios) {
            const double stack = std::floor(tongue * ratio + 0.5);
            design::TDesignInputs inputs = d.inputs;
            inputs.A = design::TextOfValue(tongue / 10, 2, d.format);
            inputs.B = design::TextOfValue(stack / 10, 2, d.format);
            design::TDesignState state(inputs, d.results, d.format);
            state.Recalculate();
            if (!state.Faults().empty() || state.Results().CoreTooSmall) continue;
            const TDesignTexts candidate{state.Inputs(), state.Results(), d.format};
            if (Passes(Evaluate(candidate, a)))
                return TSuggestion{LaminationName(lamination), inputs.A, inputs.B};
        }
    }
    return std::nullopt;
}

}  // namespace check
