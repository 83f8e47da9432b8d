#pragma once
// The primary kept on the bobbin of a transformer being rewound: its turns from the test winding,
// its build as measured, the wire it is taken to be wound of, and its resistance.

#include <optional>

#include "check/DesignCheck.h"

namespace check {

// The kept primary's turns on a primary voltage `up`: Up·N/V of the test winding, to the nearest
// whole turn; nullopt when the primary is not kept.
std::optional<double> KeptPrimaryTurns(const TAssumptions& assumptions, double up);

// LayWinding where the bobbin puts the winding (SetAlongTongue), for every winding but a kept
// primary. That one's wire is the thickest of the table
// whose turns, laid as the check lays every winding, fit in the measured build (the thinnest
// when none does); its build is the measured one. False when the bobbin cannot hold it.
bool LayOnBobbin(TWindingCheck& winding, const TCoreCheck& core, const TAssumptions& assumptions);

// Whether the kept primary's turns fit in its measured build in the thinnest wire of the table.
bool KeptTurnsFitBuild(const TWindingCheck& primary, const TKeptPrimary& kept,
                       const TCoreCheck& core, const TAssumptions& assumptions);

// Whether `winding` is the primary kept on the bobbin (not wound anew).
bool IsKeptPrimary(const TWindingCheck& winding, const TAssumptions& assumptions);

// The kept primary's resistance as measured across it cold, at 20 °C; nullopt for any other
// winding and when it was not measured.
std::optional<double> MeasuredResistance20(const TWindingCheck& winding,
                                           const TAssumptions& assumptions);

// SetResistance; for a kept primary whose resistance was measured, cold at 20 °C, that brought
// to the winding temperature instead, and the loss with it.
void SetWindingResistance(TWindingCheck& winding, const TAssumptions& assumptions);

}  // namespace check
