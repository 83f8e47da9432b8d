#include "check/DesignCheck.h"

#include "check/Evaluation.h"
#include "check/Suggestion.h"
#include "check/rewind/RewindFindings.h"
#include "design/DesignState.h"

namespace check {

TDesignTexts TextsOf(const design::TDesignState& state) {
    return {state.Inputs(), state.Results(), state.Format()};
}

TCheck CheckDesign(const TDesignTexts& design, const TAssumptions& assumptions,
                   const TLoads& loads) {
    TCheck check = Evaluate(design, assumptions, loads);
    if (!check.possible) AddImplausibleMeasurements(check, assumptions, design.format);
    if (!OfCoreAtHand(assumptions.rewind) && WantsSuggestion(design, check, assumptions))
        Suggest(design, assumptions, loads, check);
    return check;
}

}  // namespace check
