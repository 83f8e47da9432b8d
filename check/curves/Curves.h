#pragma once
// Both curves of a design, as the companion, the check window and the winding sheet show them.

#include <optional>

#include "check/curves/DeratingCurve.h"
#include "check/curves/LoadCurve.h"

namespace check {

struct TCurves {
    std::optional<TLoadCurve> load;  // none when the check is not possible
    TDeratingCurve derating;
};

// The curves of `design` with `assumptions`, `check` its check (with the loads it was made with).
TCurves CurvesOf(const TDesignTexts& design, const TCheck& check, const TAssumptions& assumptions);

}  // namespace check
