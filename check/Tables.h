#pragma once
// The design check's data: the enamelled winding wire, the standard laminations, the steel grades,
// the magnetisation curves, the time-lag fuses, the electric-strength tests and the makers' no-load
// voltage ratios. Rows come from the CSV files in check/data/.

#include <span>
#include <string_view>
#include <vector>

namespace check {

struct TWireSize {
    double nominal;     // copper diameter, mm
    double overall[2];  // maximum overall diameter for grade 1 and grade 2, mm
};

// Nominal diameters ascending.
std::span<const TWireSize> WindingWire();

struct TSteelGrade {
    std::string_view name;  // EN 10106
    double lossWPerKg;      // at 1.5 T, 50 Hz
};
const std::vector<TSteelGrade>& SteelGrades();

// The standard laminations' n (lamination width = 3 × tongue), smallest first.
const std::vector<int>& StandardLaminations();

// One point of a grade's magnetisation curve at 50 Hz: polarisation J against field strength H.
struct TCurvePoint {
    std::string_view grade;
    double jT;      // T
    double hAPerM;  // A/m
};

// Every grade's points, grade by grade, J ascending within each.
std::span<const TCurvePoint> MagnetisationCurves();

// The rated currents of time-lag fuse-links (IEC 60127-2 sheet 3), A, smallest first.
std::span<const double> FuseRatings();

// A gate of the same sheet: at `multiple` times the rated current the fuse opens within `mostS`.
struct TFuseGate {
    double multiple;
    double mostS;
};
// Lowest gate first, the times falling.
std::span<const TFuseGate> FuseGates();

// An electric-strength test: the insulation ("primary-secondaries", "primary-core"), the
// protection class it holds for ("I", "II"), its AC voltage (V rms) and how long it is held (s).
struct TTestVoltage {
    std::string_view insulation;
    std::string_view protectionClass;
    double volts;
    double seconds;
};
std::span<const TTestVoltage> TestVoltages();

// An insulation class's highest average winding temperature in normal use (resistance method).
struct TClassLimit {
    std::string_view name;  // "A", "E", "B", "F", "H"
    double limitC;
};

// In the order of the classes' words (kInsulationClassWords).
std::span<const TClassLimit> InsulationClassLimits();

// One point of the no-load voltage ratio makers keep by rated output: the no-load voltage of a
// secondary over its voltage at rated load, and the public figure it is from.
struct TNoLoadRatioPoint {
    double outputVA;
    double ratio;
    std::string_view source;
};

// The points, output ascending.
std::span<const TNoLoadRatioPoint> NoLoadRatioPoints();

}  // namespace check
