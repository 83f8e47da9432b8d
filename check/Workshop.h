#pragma once
// Figures for the winding bench, from a check: what a meter reads on each cold winding, the copper
// to buy, the laminations to stack, the insulation tape to wrap and the primary fuse of the first
// power-up. The winding sheet prints them and the companion can show them; standard library only.

#include <optional>
#include <string>
#include <string_view>

#include "check/DesignCheck.h"

namespace check {

// The winding's resistance at 20 °C, as a meter reads it on the cold winding: for a kept primary
// whose resistance was measured, that measurement.
double ResistanceAt20Ohm(const TWindingCheck& winding, const TAssumptions& assumptions);

// The copper of the wound length (no allowance for leads or waste), in grams.
double CopperMassG(const TWindingCheck& winding);

// The wraps of the tape (the assumption's; polyester film) wound over the winding before the next:
// on a concentric bobbin the barrier's layers after the primary, else as many as make up the
// winding insulation, rounded up.
long InsulationWraps(const TWindingCheck& winding, const TAssumptions& assumptions);

// A lamination's thickness from its grade's name (EN 10106: "M400-50A" is 0.50 mm thick).
std::optional<double> LaminationThicknessMm(std::string_view steel);

// The E laminations (as many I laminations) for the stack, interleaved singly: the stack times
// the stacking factor over the lamination's thickness, to the nearest whole lamination.
std::optional<long> LaminationsPerKind(const TCoreCheck& core, const TAssumptions& assumptions);

// The primary's slow fuse: the smallest IEC 60127 rated current at or above 1.5 times the full-load
// primary current, in amperes; none above the series' 6.3 A.
std::optional<double> PrimaryFuseA(double fullLoadPrimaryA);

// The winding's start and finish leads: "P1" and "P2" for the primary, "S1A" and "S1B" ... for the
// secondaries, and a secondary's centre tap's, "S1M" ..., when its rectifier has one.
struct TLeads {
    std::string start, finish;
    std::string centre = {};  // none for the primary
};
TLeads LeadsOf(const TWindingCheck& winding);

}  // namespace check
