#pragma once
// The insulation between the primary and the secondaries as the bobbin lays it, judged against
// public figures: the creepage of IEC 60664-1 for reinforced insulation, and the distance through
// solid insulation or the three thin layers of IEC 60950-1 / 62368-1 practice; then each secondary
// against the safety extra-low voltage. docs/check-model.md, "The bobbin and the insulation", names
// the sources. The evaluation calls JudgeSafety last.

#include <optional>
#include <span>

#include "check/DesignCheck.h"

namespace check {

inline constexpr double kSelvMostV = 50;                // AC RMS, no load at rated input
inline constexpr int kThinLayersLeast = 3;              // thin sheets, any two of which pass
inline constexpr double kSolidInsulationLeastMm = 0.4;  // through solid insulation, reinforced

// A row of creepage.csv: the basic creepage for material groups I, II and III at a working
// voltage, pollution degree 2.
struct TCreepageRow {
    double workingV;
    double basicMm[3];
};
std::span<const TCreepageRow> CreepageRows();

// The reinforced creepage between the mains and a safety extra-low voltage, mm: twice the basic
// creepage of the first row at or above `workingV` for the group; none above the last row.
std::optional<double> ReinforcedCreepageMm(double workingV, TMaterialGroup group);

// Fills the insulation's and the secondaries' figures of check.safety for a possible check on a
// primary of `primaryV`, and appends their verdicts: isolation_unsound (red), isolation_unknown or
// isolation_not_judged (amber) when it cannot be judged, not_selv_k (amber, informational) for a
// secondary above the limit.
void JudgeSafety(TCheck& check, double primaryV, const TAssumptions& assumptions,
                 const design::TNumberFormat& format);

}  // namespace check
