#pragma once
// The verdicts of an evaluated check, each a plain Serbian sentence that names the quantities as
// the main window shows them.

#include "check/DesignCheck.h"
#include "check/rewind/RewindFindings.h"

namespace check {

// The verdicts' limits.
// Warm: the windings at 1.06 × Up within this of their insulation class's limit.
inline constexpr double kWarmBelowLimitK = 10;
inline constexpr double kFluxHighT = 1.6;  // at mains +10 %
inline constexpr double kVoltageLow = 0.95;
inline constexpr double kVoltageHigh = 1.05;
inline constexpr double kEfficiencyMargin = 0.05;

// Appends to check.verdicts: the fit, the heat (the heating test's winding temperature against the
// insulation class's limit, with advice from the larger part of the loss), the
// flux, each secondary's voltage with its turns to wind and what the calculation's turns would
// give, the efficiency against the entered Koef. Their advice is what `leeway` leaves to change.
void AddVerdicts(TCheck& check, double koef, std::string_view steel, const TLeeway& leeway,
                 const design::TNumberFormat& format);

// Appends the verdict that the core's area `susv` is below the calculation's Smin = √Pp, so the
// check is of the real core and not of the rule.
void AddBelowRuleOfThumb(TCheck& check, double susv, double smin,
                         const design::TNumberFormat& format);

}  // namespace check
