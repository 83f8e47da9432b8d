#pragma once
// What the check of a rewind adds to an evaluated check: the measured core against A and B, the
// test winding's figures, the kept primary, and the verdicts on an unknown steel.

#include "check/DesignCheck.h"

namespace check {

void AddRewindFindings(TCheck& check, const TDesignTexts& design, const TAssumptions& assumptions);

// Whether the check is of a core one has (measured, or run with a test winding on it), for which
// no other core is suggested.
bool OfCoreAtHand(const TRewind& rewind);

}  // namespace check
