#pragma once
// The derating curve: the free rating (RateCore) against the air around the transformer, from
// 20 °C to 70 °C in steps of 5 K, the steps of the makers' table, which is beside it: the share
// of the 40 °C output makers allow at 45 to 60 °C (check/data/makers-derating.csv).

#include <optional>
#include <vector>

#include "check/DesignCheck.h"
#include "check/Rating.h"

namespace check {

inline constexpr double kDeratingFromC = 20, kDeratingToC = 70, kDeratingStepK = 5;
// The ambient makers rate at, which their table's shares are of.
inline constexpr double kMakersRatedAmbientC = 40;

struct TDeratingPoint {
    double ambientC = 0;
    std::optional<double> outputVA;  // none where no design on the core is sound
};

struct TMakersPoint {
    double ambientC = 0;
    double share = 0;  // of the output at kMakersRatedAmbientC
};

// The makers' table, ambient ascending.
const std::vector<TMakersPoint>& MakersDerating();

struct TDeratingCurve {
    std::vector<TDeratingPoint> points;  // ambient ascending
    // The makers' table applied to our rating at kMakersRatedAmbientC: its output times each share;
    // empty when there is no rating there.
    std::vector<TDeratingPoint> makers;
    // The rating at the assumptions' own ambient, whose figures the sheet shows beside the curves.
    std::optional<TRating> rating;
};

// The rating of `design` with `assumptions` at each ambient of the curve, their ambientC set to it,
// and at their own ambient. The ratings are independent of each other and are worked out side by
// side, on threads.
TDeratingCurve DeratingCurve(const TDesignTexts& design, const TAssumptions& assumptions);

}  // namespace check
