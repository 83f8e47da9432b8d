#pragma once
// The two records of a design: the 16 entered and the 20 computed quantities, each as the text its
// field holds, and the flag CoreTooSmall. The members are made from the lists in Quantity.h, so
// that `inputs.Us1` and `inputs[Quantity::Us1]` are the same text.

#include <string>

#include "design/Conversions.h"
#include "design/Quantity.h"

namespace design {

#define TRAFO_RECORD_MEMBER(name, ...) std::string name;

struct TDesignInputs {
    TRAFO_DESIGN_INPUTS(TRAFO_RECORD_MEMBER)

    // The text of an entered quantity; std::out_of_range for a computed one.
    std::string& operator[](Quantity q);
    const std::string& operator[](Quantity q) const;
};

struct TDesignResults {
    TRAFO_DESIGN_RESULTS(TRAFO_RECORD_MEMBER)
    bool CoreTooSmall = false;

    // The text of a computed quantity; std::out_of_range for an entered one.
    std::string& operator[](Quantity q);
    const std::string& operator[](Quantity q) const;
};

#undef TRAFO_RECORD_MEMBER

// The start texts, in the given format.
TDesignInputs StartInputs(const TNumberFormat& format);
TDesignResults StartResults(const TNumberFormat& format);

// The text of `q`, in whichever record holds it.
const std::string& TextIn(const TDesignInputs& inputs, const TDesignResults& results, Quantity q);
std::string& TextIn(TDesignInputs& inputs, TDesignResults& results, Quantity q);

}  // namespace design
