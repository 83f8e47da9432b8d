#pragma once
// The calculation's turns for a core that its rule of thumb Smin = √Pp calls too small. The check
// evaluates every core that has an area; for one below the rule it takes the turns that the
// calculation's own steps give when the core-area test passes, so no formula is written twice.

#include <optional>

#include "check/DesignCheck.h"

namespace check {

// The texts after one SnagaSek on a copy of `design` on which Smin reads 0 for the core-area
// test (Smin's own text stays what the calculation writes); nullopt when that run faults, as the
// calculation would have on a core that passed.
std::optional<TDesignTexts> AsIfCoreAreaPassed(const TDesignTexts& design);

}  // namespace check
