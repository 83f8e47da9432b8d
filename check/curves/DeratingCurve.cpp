#include "check/curves/DeratingCurve.h"

#include <cmath>
#include <future>

#include "check/Rating.h"

namespace check {

namespace {

constexpr TMakersPoint kMakersRows[] = {
#include "makers-derating.inc"
};

}  // namespace

const std::vector<TMakersPoint>& MakersDerating() {
    static const std::vector<TMakersPoint> rows(std::begin(kMakersRows), std::end(kMakersRows));
    return rows;
}

TDeratingCurve DeratingCurve(const TDesignTexts& d, const TAssumptions& a) {
    const int steps =
        static_cast<int>(std::lround((kDeratingToC - kDeratingFromC) / kDeratingStepK));
    std::vector<std::future<std::optional<TRating>>> ratings;
    for (int k = 0; k <= steps; ++k) {
        TAssumptions at = a;
        at.ambientC = kDeratingFromC + k * kDeratingStepK;
        ratings.push_back(std::async(std::launch::async, [&d, at] { return RateCore(d, at); }));
    }
    TDeratingCurve curve;
    for (int k = 0; k <= steps; ++k) {
        const std::optional<TRating> r = ratings[k].get();
        curve.points.push_back(
            {kDeratingFromC + k * kDeratingStepK, r ? std::optional(r->outputVA) : std::nullopt});
    }
    for (const TDeratingPoint& p : curve.points) {
        if (p.ambientC != kMakersRatedAmbientC || !p.outputVA) continue;
        for (const TMakersPoint& m : MakersDerating())
            curve.makers.push_back({m.ambientC, *p.outputVA * m.share});
    }
    return curve;
}

}  // namespace check
