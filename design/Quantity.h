#pragma once
// The 36 quantities of a design: the 16 the user enters, then the 20 the calculation writes.
// Each has a short name, its number of decimals (-1: free, up to 14) and a start value.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace design {

enum class Quantity {
    // Entered (TDesignInputs)
    Bmax,
    Gp,
    Gs,
    Koef,
    Freq,
    Up,
    Us1,
    Us2,
    Us3,
    Us4,
    Is1,
    Is2,
    Is3,
    Is4,
    A,
    B,
    // Computed (TDesignResults)
    Ps,
    Pp,
    Smin,
    Susv,
    NpoV,
    BrNS1,
    BrNS2,
    BrNS3,
    BrNS4,
    BrNP,
    dp,
    ds1,
    ds2,
    ds3,
    ds4,
    Lp,
    Ls1,
    Ls2,
    Ls3,
    Ls4,
};

inline constexpr std::size_t kInputCount = 16;
inline constexpr std::size_t kResultCount = 20;
inline constexpr std::size_t kQuantityCount = kInputCount + kResultCount;

struct QuantityInfo {
    Quantity quantity;
    std::string_view name;
    int decimals;  // -1: free
    long double startValue;
    // As the numeric field's MinValue and MaxValue: there is a range when either is not 0, and
    // it includes both ends.
    long double minValue = 0;
    long double maxValue = 0;
};

// In the order of the enum; the companion prints the quantities in this order.
extern const std::array<QuantityInfo, kQuantityCount> kQuantities;

inline const QuantityInfo& Info(Quantity q) {
    return kQuantities[static_cast<std::size_t>(q)];
}
// The quantity with this short name ("Us1"), if any.
std::optional<Quantity> QuantityNamed(std::string_view name);

inline bool HasRange(const QuantityInfo& info) {
    return info.minValue != 0 || info.maxValue != 0;
}
inline constexpr bool IsInput(Quantity q) {
    return static_cast<std::size_t>(q) < kInputCount;
}

}  // namespace design
