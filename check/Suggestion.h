#pragma once
// The suggestion: the lightest standard core other than the one entered, by steel and copper
// together, on which the design is sound (check::Sound). Candidates are the standard laminations
// with stacks of 1 to 2 tongues in steps of a quarter tongue; each is the calculation run afresh on
// a copy of the design with the candidate's A and B, judged by the check's evaluation with the
// design's rectifier loads.

#include "check/DesignCheck.h"

namespace check {

// Steel and copper, kg.
double MassKg(const TCheck& check);

// Whether `check` of `design` calls for a suggestion: it is not sound and asks for some output.
bool WantsSuggestion(const TDesignTexts& design, const TCheck& check,
                     const TAssumptions& assumptions);

// Fills check.suggestion with the lightest candidate other than the core entered that is sound
// with the rectifier `loads` (usable, as LoadsFault has them) on it, or, when none is sound,
// check.noSuggestion with why.
void Suggest(const TDesignTexts& design, const TAssumptions& assumptions, const TLoads& loads,
             TCheck& check);

}  // namespace check
