#pragma once
// The magnetising current: the current the primary draws at no load to drive the flux round the
// iron path and across the E-I joints, from the grade's magnetisation curve.

#include <optional>
#include <string_view>

namespace check {

// Whether the grade has a magnetisation curve in the table.
bool HasMagnetisationCurve(std::string_view grade);

struct TMagneticPath {
    double ironMm;    // the mean magnetic path in the iron
    double gapMm;     // the equivalent air gap of all the joints the flux crosses
    double gapShare;  // the gap's flux density over the iron's: the stacking factor
    double turns;     // of the primary
};

// The RMS magnetising current for a sinusoidal flux of peak `peakT` in the iron; nullopt when the
// grade has no curve or the peak lies beyond its last point.
std::optional<double> MagnetisingCurrent(std::string_view grade, double peakT,
                                         const TMagneticPath& path);

}  // namespace check
