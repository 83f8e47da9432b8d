#pragma once
// trafo-calc's options for rewinding a transformer one has: --core T:WW:WH:S[:L:Y] (the core as
// measured, mm), --test-winding N:V, --keep-primary BUILD_MM and --primary-resistance OHM. Each
// is an option of the check (it implies --check); CheckOutput takes them into its table of
// assumption options and hands their settings here.

#include <vector>

#include "check/DesignCheck.h"
#include "cli/CheckOutput.h"
#include "design/DesignState.h"

namespace cli {

const std::vector<TAssumptionOption>& RewindOptions();
bool IsRewindOption(const TAssumptionSetting& setting);

// Sets the rewind's input of `setting`; numbers are read as NAME=TEXT is. Throws TUsageError for
// a text that is not a number or not of the option's form.
void ApplyRewindOption(check::TAssumptions& assumptions, const TAssumptionSetting& setting,
                       const design::TNumberFormat& format);

// Throws TUsageError when the rewind's inputs of `options`, set in `assumptions`, cannot be used on
// the final design's core (the measured one, or the scrapless core of A and B).
void CheckRewindInputs(const TOptions& options, const check::TAssumptions& assumptions,
                       const design::TDesignState& state);

}  // namespace cli
