#pragma once
// The 36 quantities of a design: the 16 the user enters, then the 20 the calculation writes.
// Each has a short name, its number of decimals (-1: free, up to 14) and a start value.
//
// The two lists below are the quantities' one home: the enum, the table kQuantities and the
// members of the records (design/Records.h) are all made from them, in this order.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// X(name, decimals, start value, MinValue, MaxValue). As the numeric field's MinValue and
// MaxValue: there is a range when either is not 0, and it includes both ends.
#define TRAFO_DESIGN_INPUTS(X)    \
    X(Bmax, -1, 1.0L, 0.5L, 2.0L) \
    X(Gp, 1, 2.5L, 2.0L, 3.5L)    \
    X(Gs, 1, 2.5L, 2.0L, 3.5L)    \
    X(Koef, 2, 0.8L, 0, 1.0L)     \
    X(Freq, -1, 50.0L, 0, 0)      \
    X(Up, -1, 220.0L, 0, 0)       \
    X(Us1, -1, 0, 0, 0)           \
    X(Us2, -1, 0, 0, 0)           \
    X(Us3, -1, 0, 0, 0)           \
    X(Us4, -1, 0, 0, 0)           \
    X(Is1, 1, 0, 0, 0)            \
    X(Is2, 1, 0, 0, 0)            \
    X(Is3, 1, 0, 0, 0)            \
    X(Is4, 1, 0, 0, 0)            \
    X(A, 2, 0, 0, 0)              \
    X(B, 2, 0, 0, 0)

// The results, in the order of the window's tables.
#define TRAFO_DESIGN_RESULTS(X) \
    X(Ps, 2, 0, 0, 0)           \
    X(Pp, 2, 0, 0, 0)           \
    X(Smin, 2, 0, 0, 0)         \
    X(Susv, 2, 0, 0, 0)         \
    X(NpoV, 2, 0, 0, 0)         \
    X(BrNS1, 1, 0, 0, 0)        \
    X(BrNS2, 1, 0, 0, 0)        \
    X(BrNS3, 1, 0, 0, 0)        \
    X(BrNS4, 1, 0, 0, 0)        \
    X(BrNP, 1, 0, 0, 0)         \
    X(dp, 2, 0, 0, 0)           \
    X(ds1, 1, 0, 0, 0)          \
    X(ds2, 1, 0, 0, 0)          \
    X(ds3, 1, 0, 0, 0)          \
    X(ds4, 1, 0, 0, 0)          \
    X(Lp, 2, 0, 0, 0)           \
    X(Ls1, 2, 0, 0, 0)          \
    X(Ls2, 2, 0, 0, 0)          \
    X(Ls3, 2, 0, 0, 0)          \
    X(Ls4, 2, 0, 0, 0)

namespace design {

#define TRAFO_QUANTITY_ENUMERATOR(name, ...) name,
enum class Quantity {
    TRAFO_DESIGN_INPUTS(TRAFO_QUANTITY_ENUMERATOR)   // entered (TDesignInputs)
    TRAFO_DESIGN_RESULTS(TRAFO_QUANTITY_ENUMERATOR)  // computed (TDesignResults)
};
#undef TRAFO_QUANTITY_ENUMERATOR

#define TRAFO_QUANTITY_COUNT(...) +1
inline constexpr std::size_t kInputCount = 0 TRAFO_DESIGN_INPUTS(TRAFO_QUANTITY_COUNT);
inline constexpr std::size_t kResultCount = 0 TRAFO_DESIGN_RESULTS(TRAFO_QUANTITY_COUNT);
#undef TRAFO_QUANTITY_COUNT
inline constexpr std::size_t kQuantityCount = kInputCount + kResultCount;

struct QuantityInfo {
    Quantity quantity;
    std::string_view name;
    int decimals;  // -1: free
    long double startValue;
    long double minValue = 0;
    long double maxValue = 0;
};

// In the order of the enum; the companion prints the quantities in this order.
#define TRAFO_QUANTITY_INFO(name, decimals, start, min, max) \
    QuantityInfo{Quantity::name, #name, decimals, start, min, max},
inline constexpr std::array<QuantityInfo, kQuantityCount> kQuantities = {
    TRAFO_DESIGN_INPUTS(TRAFO_QUANTITY_INFO) TRAFO_DESIGN_RESULTS(TRAFO_QUANTITY_INFO)};
#undef TRAFO_QUANTITY_INFO

inline constexpr const QuantityInfo& Info(Quantity q) {
    return kQuantities[static_cast<std::size_t>(q)];
}
// The quantity with this short name ("Us1"), if any.
std::optional<Quantity> QuantityNamed(std::string_view name);

inline constexpr bool HasRange(const QuantityInfo& info) {
    return info.minValue != 0 || info.maxValue != 0;
}
inline constexpr bool IsInput(Quantity q) {
    return static_cast<std::size_t>(q) < kInputCount;
}

}  // namespace design
