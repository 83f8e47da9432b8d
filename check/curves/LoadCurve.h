#pragma once
// The load curve of a design as it stands: its windings as the check lays them (turns, wires,
// resistances), every secondary's load scaled together from none to 150 % of its
// rated one, at the rated input. At each load each secondary's voltage and the windings'
// temperature, for the table, the companion and the drawings.

#include <optional>
#include <string>
#include <vector>

#include "check/DesignCheck.h"

namespace check {

// From no load to 150 % in tenths of the rated load: a tenth shows the bend of a rectifier's
// voltage and puts a point on the rated load.
inline constexpr int kLoadTenths = 15;

struct TLoadPoint {
    double loadFraction = 0;           // of every secondary's rated load
    double windingC = 0;               // the ambient plus the temperature rise
    std::vector<double> secondariesV;  // in winding order: an AC one's RMS, a rectified one's DC
};

struct TLoadCurve {
    std::vector<std::string> labels;  // "S1" ... in winding order
    std::vector<bool> rectified;      // whether each one's voltage is a rectifier's DC
    std::vector<TLoadPoint> points;   // load fraction ascending, the rated load among them
    std::optional<TLoadPoint> rated;  // at the rated load, unless left out
    // The windings' limit: the insulation class's when the check has it (TSafetyCheck::limitC).
    std::optional<double> classLimitC;
    // The no-load over rated voltage a sound design keeps at the check's output
    // (check/Regulation.h): an AC secondary's curve starts at most this far above its rated point.
    double noLoadRatioLimit = 0;
};

// The curve of `check` (a possible check of `design` with `assumptions`); a point whose loads'
// network settles at no steady state is left out. Nullopt for a check that is not possible.
std::optional<TLoadCurve> LoadCurve(const TDesignTexts& design, const TCheck& check,
                                    const TAssumptions& assumptions);

}  // namespace check
