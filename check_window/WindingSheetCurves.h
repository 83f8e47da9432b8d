#pragma once
// The winding sheet's page of what the core can deliver: the free rating's figures (output, what
// limits it, flux, rise, the no-load voltage ratio) and beside them the load and derating curves
// (check_window/CurveCharts.h) drawn as vector lines by the report engine, so that they print as
// the rest of the sheet does and the companion, which has no widgets, draws them too.

#include "check/curves/Curves.h"
#include "engine/TQuickRep.h"

namespace check_window {

// Adds the page's band after the report's bands (the safety's), starting a page of its own; for a
// possible check.
void AddCurvesBands(engine::TQuickRep& report, const check::TCurves& curves,
                    const check::TAssumptions& assumptions, const design::TNumberFormat& format);

}  // namespace check_window
