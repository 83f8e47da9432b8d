#pragma once
// The design check's data: the enamelled winding wire (the standard laminations and the steel
// grades are in DesignCheck.h). Rows come from the CSV files in check/data/.

#include <span>

namespace check {

struct TWireSize {
    double nominal;     // copper diameter, mm
    double overall[2];  // maximum overall diameter for grade 1 and grade 2, mm
};

// Nominal diameters ascending.
std::span<const TWireSize> WindingWire();

}  // namespace check
