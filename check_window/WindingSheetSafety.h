#pragma once
// The winding sheet's safety page, "Bezbednost": the insulation from the bobbin out, the
// isolation's verdict, SELV per secondary, the insulation class and ambient with the windings'
// temperature in the heating test at 1.06 × Up, the electric-strength tests, the short-circuit
// voltage and currents with the fuse advice, and the line that the check is no certification.
// Its texts are check_window/SafetyTexts'; here they become bands.

#include "check/DesignCheck.h"
#include "check_window/WindingSheetLayout.h"
#include "engine/TQuickRep.h"

namespace check_window {

// Lays the page's bands into `report` after those laid so far: the first starts a new page, the
// bands added after them follow on from their end (a page more where they do not fit).
void AddSafetyBands(engine::TQuickRep& report, const check::TCheck& check,
                    const check::TAssumptions& assumptions, const design::TNumberFormat& format,
                    sheet::TCharWidths& text8, sheet::TCharWidths& text8Bold);

}  // namespace check_window
