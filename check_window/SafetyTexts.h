#pragma once
// The safety figures of a check as the check window's "Bezbednost" block and the winding sheet's
// second page say them: the insulation from the bobbin out, the isolation's verdict, each
// secondary against the safety extra-low voltage, the heating test against the insulation class,
// the short-circuit figures with the fuse advice, the electric-strength tests, and that the check
// is no certification. Texts only, in one place so that both say the same.

#include <QString>
#include <QStringList>

#include "check/DesignCheck.h"

namespace check_window {

// The insulation as the bench builds it, from the bobbin out, one line a part: the bobbin's wall,
// the primary with its margins (or its chamber), the barrier (or the partition), the secondaries
// and the insulation after each, and the primary's leads sleeved where they cross the secondaries.
QStringList InsulationBuildUp(const check::TCheck& check, const check::TAssumptions& assumptions,
                              const design::TNumberFormat& format);

// Whether the insulation between the primary and the secondaries meets the public figures: the
// check's verdict where it does not or cannot be judged.
QString IsolationText(const check::TCheck& check, const design::TNumberFormat& format);

// The heading of the secondaries against the safety extra-low voltage, its limit in it.
QString SelvHeading(const design::TNumberFormat& format);
// Each secondary's no-load voltage and whether it is a safety extra-low voltage.
QStringList SelvLines(const check::TCheck& check, const design::TNumberFormat& format);

// The insulation class, the ambient and the windings' temperature in the heating test at 1.06 × Up
// against the class's limit.
QString HeatingTestText(const check::TCheck& check, const design::TNumberFormat& format);

// The short-circuit voltage, then each secondary shorted: the primary's current and whether the
// primary's fuse blows in time, else the secondary's fuse or a thermal cut-out.
QStringList ShortCircuitLines(const check::TCheck& check, const design::TNumberFormat& format);

// The electric-strength tests: primary to secondaries, primary to core by the protection class.
QStringList StrengthTestLines(const check::TCheck& check, const design::TNumberFormat& format);

// The check follows public figures and is no certification.
QString NotCertifiedText();

}  // namespace check_window
