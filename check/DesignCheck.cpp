#include "check/DesignCheck.h"

#include "check/Evaluation.h"
#include "check/Suggestion.h"

namespace check {

TCheck CheckDesign(const TDesignTexts& design, const TAssumptions& assumptions) {
    TCheck check = Evaluate(design, assumptions);
    if (WantsSuggestion(design, check)) check.suggestion = FindSuggestion(design, assumptions);
    return check;
}

}  // namespace check
