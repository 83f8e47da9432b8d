#include "design/Records.h"

#include <array>

namespace design {

namespace {

using Input = std::string TDesignInputs::*;
using Result = std::string TDesignResults::*;

// In the order of Quantity.
constexpr std::array<Input, kInputCount> kInputTexts = {
    &TDesignInputs::Bmax, &TDesignInputs::Gp,  &TDesignInputs::Gs,  &TDesignInputs::Koef,
    &TDesignInputs::Freq, &TDesignInputs::Up,  &TDesignInputs::Us1, &TDesignInputs::Us2,
    &TDesignInputs::Us3,  &TDesignInputs::Us4, &TDesignInputs::Is1, &TDesignInputs::Is2,
    &TDesignInputs::Is3,  &TDesignInputs::Is4, &TDesignInputs::A,   &TDesignInputs::B,
};
constexpr std::array<Result, kResultCount> kResultTexts = {
    &TDesignResults::Ps,    &TDesignResults::Pp,    &TDesignResults::Smin,  &TDesignResults::Susv,
    &TDesignResults::NpoV,  &TDesignResults::BrNS1, &TDesignResults::BrNS2, &TDesignResults::BrNS3,
    &TDesignResults::BrNS4, &TDesignResults::BrNP,  &TDesignResults::dp,    &TDesignResults::ds1,
    &TDesignResults::ds2,   &TDesignResults::ds3,   &TDesignResults::ds4,   &TDesignResults::Lp,
    &TDesignResults::Ls1,   &TDesignResults::Ls2,   &TDesignResults::Ls3,   &TDesignResults::Ls4,
};

std::size_t Index(Quantity q) {
    return static_cast<std::size_t>(q);
}

std::string StartText(Quantity q, const TNumberFormat& format) {
    return TextOfValue(Info(q).startValue, Info(q).decimals, format);
}

}  // namespace

TDesignInputs StartInputs(const TNumberFormat& format) {
    TDesignInputs inputs;
    for (std::size_t i = 0; i < kInputCount; ++i)
        inputs.*kInputTexts[i] = StartText(kQuantities[i].quantity, format);
    return inputs;
}

TDesignResults StartResults(const TNumberFormat& format) {
    TDesignResults results;
    for (std::size_t i = 0; i < kResultCount; ++i)
        results.*kResultTexts[i] = StartText(kQuantities[kInputCount + i].quantity, format);
    return results;
}

const std::string& TextIn(const TDesignInputs& inputs, const TDesignResults& results, Quantity q) {
    return IsInput(q) ? inputs.*kInputTexts[Index(q)]
                      : results.*kResultTexts[Index(q) - kInputCount];
}

std::string& TextIn(TDesignInputs& inputs, TDesignResults& results, Quantity q) {
    return IsInput(q) ? inputs.*kInputTexts[Index(q)]
                      : results.*kResultTexts[Index(q) - kInputCount];
}

}  // namespace design
