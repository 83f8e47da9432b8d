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
    const auto rated = [&d, &a](double ambientC) {
        TAssumptions at = a;
        at.ambientC = ambientC;
        return std::async(std::launch::async, [&d, at] { return RateCore(d, at); });
    };
    std::vector<std::future<std::optional<TRating>>> ratings;
    int own = -1;  // the point at the assumptions' ambient, if it is one
    for (int k = 0; k <= steps; ++k) {
        const double ambientC = kDeratingFromC + k * kDeratingStepK;
        if (ambientC == a.ambientC) own = k;
        ratings.push_back(rated(ambientC));
    }
    std::future<std::optional<TRating>> ownRating;
    if (own < 0) ownRating = rated(a.ambientC);
    TDeratingCurve curve;
    for (int k = 0; k <= steps; ++k) {
        std::optional<TRating> r = ratings[k].get();
        curve.points.push_back(
            {kDeratingFromC + k * kDeratingStepK, r ? std::optional(r->outputVA) : std::nullopt});
        if (k == own) curve.rating = std::move(r);
    }
    if (own < 0) curve.rating = ownRating.get();
    for (const TDeratingPoint& p : curve.points) {
        if (p.ambientC != kMakersRatedAmbientC || !p.outputVA) continue;
        for (const TMakersPoint& m : MakersDerating())
            curve.makers.push_back({m.ambientC, *p.outputVA * m.share});
    }
    return curve;
}

}  // namespace check
