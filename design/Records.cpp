#include "design/Records.h"

#include <array>

namespace design {

namespace {

// The members in the order of Quantity.
#define TRAFO_INPUT_MEMBER(name, ...) &TDesignInputs::name,
#define TRAFO_RESULT_MEMBER(name, ...) &TDesignResults::name,
constexpr std::array<std::string TDesignInputs::*, kInputCount> kInputTexts = {
    TRAFO_DESIGN_INPUTS(TRAFO_INPUT_MEMBER)};
constexpr std::array<std::string TDesignResults::*, kResultCount> kResultTexts = {
    TRAFO_DESIGN_RESULTS(TRAFO_RESULT_MEMBER)};
#undef TRAFO_INPUT_MEMBER
#undef TRAFO_RESULT_MEMBER

// Wraps around for an entered quantity, so that at() refuses it.
std::size_t ResultIndex(Quantity q) {
    return static_cast<std::size_t>(q) - kInputCount;
}

std::string StartText(Quantity q, const TNumberFormat& format) {
    return TextOfValue(Info(q).startValue, Info(q).decimals, format);
}

}  // namespace

std::string& TDesignInputs::operator[](Quantity q) {
    return this->*kInputTexts.at(static_cast<std::size_t>(q));
}

const std::string& TDesignInputs::operator[](Quantity q) const {
    return this->*kInputTexts.at(static_cast<std::size_t>(q));
}

std::string& TDesignResults::operator[](Quantity q) {
    return this->*kResultTexts.at(ResultIndex(q));
}

const std::string& TDesignResults::operator[](Quantity q) const {
    return this->*kResultTexts.at(ResultIndex(q));
}

TDesignInputs StartInputs(const TNumberFormat& format) {
    TDesignInputs inputs;
    for (std::size_t i = 0; i < kInputCount; ++i)
        inputs[kQuantities[i].quantity] = StartText(kQuantities[i].quantity, format);
    return inputs;
}

TDesignResults StartResults(const TNumberFormat& format) {
    TDesignResults results;
    for (std::size_t i = kInputCount; i < kQuantityCount; ++i)
        results[kQuantities[i].quantity] = StartText(kQuantities[i].quantity, format);
    return results;
}

const std::string& TextIn(const TDesignInputs& inputs, const TDesignResults& results, Quantity q) {
    return IsInput(q) ? inputs[q] : results[q];
}

std::string& TextIn(TDesignInputs& inputs, TDesignResults& results, Quantity q) {
    return IsInput(q) ? inputs[q] : results[q];
}

}  // namespace design
