#pragma once
// The two records of a design: the 16 entered and the 20 computed quantities, each as the text its
// field holds, and the flag CoreTooSmall.

#include <string>

#include "design/Conversions.h"
#include "design/Quantity.h"

namespace design {

struct TDesignInputs {
    std::string Bmax, Gp, Gs, Koef, Freq, Up;
    std::string Us1, Us2, Us3, Us4;
    std::string Is1, Is2, Is3, Is4;
    std::string A, B;
};

struct TDesignResults {
    std::string Ps, Pp, Smin, Susv, NpoV;
    std::string BrNS1, BrNS2, BrNS3, BrNS4;
    std::string BrNP, dp;
    std::string ds1, ds2, ds3, ds4;
    std::string Lp;
    std::string Ls1, Ls2, Ls3, Ls4;
    bool CoreTooSmall = false;
};

// The start texts, in the given format.
TDesignInputs StartInputs(const TNumberFormat& format);
TDesignResults StartResults(const TNumberFormat& format);

// The text of `q`, in whichever record holds it.
const std::string& TextIn(const TDesignInputs& inputs, const TDesignResults& results, Quantity q);
std::string& TextIn(TDesignInputs& inputs, TDesignResults& results, Quantity q);

}  // namespace design
