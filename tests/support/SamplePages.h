#pragma once
// Documents for the saved-report tests, with every item kind and the values a careless writer or
// reader would get wrong (negative zero, the smallest subnormal, text outside Latin-1).

#include <vector>

#include "engine/DisplayList.h"

namespace saved_test {

// Page 1: every item kind; page 2: landscape; page 3: no items.
std::vector<engine::TPage> SeveralPages();
engine::TPage PageWithEveryItemKind();

}  // namespace saved_test
