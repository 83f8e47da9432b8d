#pragma once
// The design check's data: the enamelled winding wire and the magnetisation curves (the standard
// laminations and the steel grades are in DesignCheck.h). Rows come from the CSV files in
// check/data/.

#include <span>
#include <string_view>

namespace check {

struct TWireSize {
    double nominal;     // copper diameter, mm
    double overall[2];  // maximum overall diameter for grade 1 and grade 2, mm
};

// Nominal diameters ascending.
std::span<const TWireSize> WindingWire();

// One point of a grade's magnetisation curve at 50 Hz: polarisation J against field strength H.
struct TCurvePoint {
    std::string_view grade;
    double jT;      // T
    double hAPerM;  // A/m
};

// Every grade's points, grade by grade, J ascending within each.
std::span<const TCurvePoint> MagnetisationCurves();

}  // namespace check
