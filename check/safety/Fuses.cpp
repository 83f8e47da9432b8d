#include "check/safety/Fuses.h"

#include <cmath>

#include "check/Tables.h"
#include "check/Words.h"

namespace check {

namespace {

// Relative slack for a product that is whole in decimal (1.5 × 0.2 A = 0.3 A) but not quite in
// binary.
constexpr double kSlack = 1e-9;

}  // namespace

std::optional<double> FuseRatingAtLeast(double leastA) {
    for (const double rated : FuseRatings())
        if (rated >= leastA * (1 - kSlack)) return rated;
    return std::nullopt;
}

std::optional<double> FuseOpensWithinS(double ratedA, double currentA) {
    std::optional<double> within;
    for (const TFuseGate& gate : FuseGates())
        if (currentA >= gate.multiple * ratedA * (1 - kSlack)) within = gate.mostS;
    return within;
}

std::string FuseRatingText(double amperes, const design::TNumberFormat& format) {
    if (amperes < 1) return std::to_string(std::lround(amperes * 1000)) + " mA";
    int decimals = 0;
    while (decimals < 3 && std::fabs(amperes * std::pow(10, decimals) -
                                     std::round(amperes * std::pow(10, decimals))) > 1e-6)
        ++decimals;
    return FixedText(amperes, decimals, format) + " A";
}

}  // namespace check
