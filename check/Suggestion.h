#pragma once
// The suggestion: the lightest standard core, by steel and copper together, on which the check of
// the design passes. Candidates are the standard laminations with stacks of 1 to 2 tongues in
// steps of a quarter tongue; each is the calculation run afresh on a copy of the design with the
// candidate's A and B, judged by the check's evaluation.

#include "check/DesignCheck.h"

namespace check {

// Every secondary's voltage under load, with its turns to wind, within 5 % of its Us.
bool SecondariesAtTheirVoltage(const TCheck& check);

// A design the suggestion may offer: it fits "yes", stays within 50 K and 1.6 T at mains +10 %,
// and its secondaries are at their voltage. The verdicts that only inform (what the calculation's
// turns would give, the rule of thumb, an optimistic Koef) do not count.
bool Sound(const TCheck& check);

// Steel and copper, kg.
double MassKg(const TCheck& check);

// Whether `check` of `design` calls for a suggestion: it is not sound and asks for some output.
bool WantsSuggestion(const TDesignTexts& design, const TCheck& check);

// Fills check.suggestion with the lightest sound candidate, or, when none is sound,
// check.noSuggestion with why.
void Suggest(const TDesignTexts& design, const TAssumptions& assumptions, TCheck& check);

}  // namespace check
