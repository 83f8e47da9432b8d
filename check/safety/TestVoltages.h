#pragma once
// The electric-strength tests of the finished transformer, primary to secondaries and primary to
// core, by the protection class: the rows of check/data/test-voltages.csv, public figures with
// their sources (IEC 61558-1's own were not found).

#include "check/DesignCheck.h"

namespace check {

// Fills safety's protection class, its two test voltages and how long each is held.
void SetTestVoltages(TSafetyCheck& safety, TProtectionClass protectionClass);

}  // namespace check
