#pragma once
// Each secondary shorted at its terminals on the rated primary voltage, the other secondaries
// open: the short-circuit voltage u_k and the currents, from the windings' resistances and the
// leakage (check/Loads.h: PairLeakageH, the one the loads' network and the SPICE model use),
// referred to the primary; and whether the sheet's primary fuse opens on that current within an
// IEC 60127-2 time, else the secondary's own fuse or a thermal cut-out. The standard's table of
// the temperatures a winding may reach in a short circuit was not found, so how hot the windings
// get until the fuse opens is not judged. The evaluation calls both functions, in this order.

#include "check/DesignCheck.h"

namespace check {

// Fills check.safety's primary fuse and short circuits, and the u_k and primary current of the
// secondary whose short draws the most, for a possible `check` on `primaryV` at `frequencyHz`.
void SetShortCircuits(TCheck& check, double primaryV, double frequencyHz);

// Appends, for each secondary on whose short the primary fuse need not open,
// `primary_fuse_slow_k` (amber) naming the secondary's own fuse or a thermal cut-out.
void AddShortCircuitVerdicts(TCheck& check, const design::TNumberFormat& format);

}  // namespace check
