#pragma once
// The worked designs that the calculation, the main window and trafo-calc must all give, text for
// text: each test runs every one through its own entry point. Standard library only.

#include <string_view>
#include <vector>

#include "design/Quantity.h"

namespace worked {

struct TText {
    design::Quantity quantity;
    std::string_view text;
};

struct TDesign {
    std::string_view name;
    std::vector<TText> entries;  // each typed into its field, which is then left, in this order
    std::vector<TText> shown;    // texts afterwards: the entered ones as their fields show them
    bool coreTooSmall = false;
};

// Without faults, in the window's number format ("." and ",").
const std::vector<TDesign>& Designs();
// The first of them: 12 V 2 A from 220 V on a 2.5 x 2.5 core.
const TDesign& OneSecondary();
// The second: 12 V 1.5 A, 24 V 0.5 A, 6.3 V 3 A and 5 V 0.2 A from 230 V on a 2.8 x 3.2 core.
const TDesign& FourSecondaries();

}  // namespace worked
