#pragma once
// Time-lag miniature fuse-links, IEC 60127-2 standard sheet 3 (check/data/fuse-ratings.csv and
// fuse-time-lag.csv): the rating that carries a current and how late a fuse opens at a current.

#include <optional>
#include <string>

#include "design/Conversions.h"

namespace check {

// The smallest rated current at or above `leastA`; none above the series' largest, 6.3 A.
std::optional<double> FuseRatingAtLeast(double leastA);

// The latest a fuse of `ratedA` opens at `currentA`, in seconds: the most time of the highest gate
// the current reaches. None below the lowest gate, 2.1 times the rating, where the sheet sets no
// most time and the fuse need not open at all.
std::optional<double> FuseOpensWithinS(double ratedA, double currentA);

// A rating as a fuse is marked: "250 mA", "1,25 A" (the decimal separator of `format`).
std::string FuseRatingText(double amperes, const design::TNumberFormat& format);

}  // namespace check
