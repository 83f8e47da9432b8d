#include "check/DesignCheck.h"

#include "check/Evaluation.h"
#include "check/Suggestion.h"

namespace check {

TCheck CheckDesign(const TDesignTexts& design, const TAssumptions& assumptions,
                   const TLoads& loads) {
    TCheck check = Evaluate(design, assumptions, loads);
    if (WantsSuggestion(design, check)) check.suggestion = FindSuggestion(design, assumptions);
    return check;
}

}  // namespace check
