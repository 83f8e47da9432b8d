#pragma once
// Laying the windings on the bobbin: each winding's wire from the table, its layers and radial
// build, and where it lies, one after another from the bobbin out.

#include <optional>
#include <string>

#include "check/DesignCheck.h"

namespace check {

// Beyond any bobbin, and within what the turns' and layers' integers hold.
inline constexpr double kMostTurns = 1e15;

// The least conductor diameter, mm, that carries `current` A at `density` A/mm².
double LeastWire(double current, double density);

// The thinnest wire of the table at least wireMin thick, with its overall diameter for the grade;
// false when the table has none that thick.
bool ChooseWire(TWindingCheck& winding, const TAssumptions& assumptions);

// The style of a winding of `wireMm` nominal under the assumption.
TWindingStyle StyleOf(double wireMm, TStyleChoice choice);

// Where the winding lies along the tongue (axialStart, windingLength) on the bobbin: on a
// concentric one every winding the core's winding length less the creepage, a margin of half of
// it at each end; on a split one the primary in the first chamber, primaryShare of the winding
// length less the partition, and the secondaries in the second, the rest beyond the partition.
void SetAlongTongue(TWindingCheck& winding, const TCoreCheck& core,
                    const TAssumptions& assumptions);

// The margin at each end of a winding, mm: half the creepage on a concentric bobbin, none on a
// split one.
double MarginMm(const TAssumptions& assumptions);

// The barrier between the primary and the secondaries of a concentric bobbin, mm: its layers of
// tape.
double BarrierMm(const TAssumptions& assumptions);

// What is wound over the winding before the next one: on a concentric bobbin the barrier after the
// primary, else the winding insulation.
double InsulationAfter(const TWindingCheck& winding, const TAssumptions& assumptions);

// Why the bobbin cannot be laid on a core of `windingLength` mm, for the companion's usage error
// and, in Serbian, the check window: a split bobbin's partition not shorter than it. None without
// a winding length: the check then says why it is not possible.
struct TBobbinFault {
    std::string english;
    std::string serbian;
};
std::optional<TBobbinFault> BobbinFault(double windingLength, const TAssumptions& assumptions,
                                        const design::TNumberFormat& format);

// The turns per layer, layers and build of the winding's turns to wind in its style on its
// length along the tongue (SetAlongTongue); false when not one turn fits along it.
bool LayWinding(TWindingCheck& winding, const TAssumptions& assumptions);

// The winding's depth to its middle and its mean turn when it is laid `depthBefore` out from the
// bobbin (the windings inside it in its chamber with the insulation after each); returns the depth
// after it and what is wound over it (InsulationAfter).
double PlaceWinding(TWindingCheck& winding, double depthBefore, const TCoreCheck& core,
                    const TAssumptions& assumptions);

// Where the secondaries start, out from the bobbin, when the primary ends `primaryDepth` out: over
// it on a concentric bobbin, at the bobbin in their own chamber on a split one.
double SecondariesFrom(double primaryDepth, const TAssumptions& assumptions);

// The share of the window's width the windings may take and still fit ("yes").
inline constexpr double kFillYes = 0.90;

// How the build (the larger chamber's on a split bobbin) fills the window's width.
TFit FitOf(double fill);

}  // namespace check
