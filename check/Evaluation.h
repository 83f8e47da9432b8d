#pragma once
// The check of one design without the suggestion, and what its parts share. CheckDesign is this
// evaluation followed by the search for a better core; the suggestion and the rating evaluate
// their candidate designs through it.

#include "check/DesignCheck.h"
#include "design/Quantity.h"

namespace check {

// The evaluation of the design as entered: the reasons a check is not possible, the windings on
// the bobbin, the losses, the temperature rise, the voltages and the verdicts. The assumptions
// must be usable, and so must the rectifier loads (LoadsFault). A text that is not a number throws
// design::TCalcFault (NotANumber).
// Judged: only what check::Sound reads (the heating test among it), without the verdicts, the
// short circuits and the test voltages, for the searches that judge many candidates.
enum class TDepth { Full, Judged };
TCheck Evaluate(const TDesignTexts& design, const TAssumptions& assumptions,
                const TLoads& loads = {}, TDepth depth = TDepth::Full);

// The value of q's text in the design.
double DesignValue(const TDesignTexts& design, design::Quantity q);

// The primary's current, A: the calculation's Pp at Up.
double PrimaryCurrent(const TDesignTexts& design);

// The i-th (0-based) of a run of quantities: Nth(Us1, 2) is Us3.
design::Quantity Nth(design::Quantity first, int i);

}  // namespace check
