#pragma once
// The no-load rise: each secondary's no-load voltage over its voltage at rated load, held to the
// figure makers keep for a transformer of the design's output
// (check/data/no-load-voltage-ratio.csv, or the one set). A sound design keeps it (check::Sound);
// the check shows each secondary's ratio and says when one is above the limit.

#include <optional>

#include "check/DesignCheck.h"

namespace check {

// The limit at `outputVA`: the one set, else the makers' points, linear in the logarithm of the
// output between two of them and the end points' beyond them.
double NoLoadRatioLimit(double outputVA, const TAssumptions& assumptions);

// The output the limit is read at: every secondary's VA, an AC one's Us·Is and a rectified one's
// winding RMS voltage times its RMS current.
double RatedOutputVA(const TCheck& check);

// Each secondary's noLoadVoltageRatio, once its voltage under load is known (the loads solved,
// the primary's current the network's): an AC secondary's no-load voltage over its voltage under
// load; a rectified one's no-load voltage over the voltage it would give a resistive load drawing
// its RMS current, (its turns)·(Up − Ip·Rp)/Np − I_rms·R. Unset where that voltage is not above 0.
void SetNoLoadVoltageRatios(TCheck& check, double primaryV);

// The largest of the secondaries' ratios; none when a secondary has none or there is none.
std::optional<double> LargestNoLoadVoltageRatio(const TCheck& check);

// Every secondary's ratio at most the limit for the design's output.
bool NoLoadRatiosWithin(const TCheck& check, const TAssumptions& assumptions);

// Appends, for each secondary above the limit, a warning with what a maker would do: a bigger core
// or lower current densities (on a core at hand only what can still change).
void AddNoLoadRatioVerdicts(TCheck& check, const TAssumptions& assumptions,
                            const design::TNumberFormat& format);

}  // namespace check
