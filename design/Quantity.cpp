#include "design/Quantity.h"

namespace design {

const std::array<QuantityInfo, kQuantityCount> kQuantities = {{
    {Quantity::Bmax, "Bmax", -1, 1.0L, 0.5L, 2.0L},
    {Quantity::Gp, "Gp", 1, 2.5L, 2.0L, 3.5L},
    {Quantity::Gs, "Gs", 1, 2.5L, 2.0L, 3.5L},
    {Quantity::Koef, "Koef", 2, 0.8L, 0, 1.0L},
    {Quantity::Freq, "Freq", -1, 50.0L},
    {Quantity::Up, "Up", -1, 220.0L},
    {Quantity::Us1, "Us1", -1, 0},
    {Quantity::Us2, "Us2", -1, 0},
    {Quantity::Us3, "Us3", -1, 0},
    {Quantity::Us4, "Us4", -1, 0},
    {Quantity::Is1, "Is1", 1, 0},
    {Quantity::Is2, "Is2", 1, 0},
    {Quantity::Is3, "Is3", 1, 0},
    {Quantity::Is4, "Is4", 1, 0},
    {Quantity::A, "A", 2, 0},
    {Quantity::B, "B", 2, 0},
    {Quantity::Ps, "Ps", 2, 0},
    {Quantity::Pp, "Pp", 2, 0},
    {Quantity::Smin, "Smin", 2, 0},
    {Quantity::Susv, "Susv", 2, 0},
    {Quantity::NpoV, "NpoV", 2, 0},
    {Quantity::BrNS1, "BrNS1", 1, 0},
    {Quantity::BrNS2, "BrNS2", 1, 0},
    {Quantity::BrNS3, "BrNS3", 1, 0},
    {Quantity::BrNS4, "BrNS4", 1, 0},
    {Quantity::BrNP, "BrNP", 1, 0},
    {Quantity::dp, "dp", 2, 0},
    {Quantity::ds1, "ds1", 1, 0},
    {Quantity::ds2, "ds2", 1, 0},
    {Quantity::ds3, "ds3", 1, 0},
    {Quantity::ds4, "ds4", 1, 0},
    {Quantity::Lp, "Lp", 2, 0},
    {Quantity::Ls1, "Ls1", 2, 0},
    {Quantity::Ls2, "Ls2", 2, 0},
    {Quantity::Ls3, "Ls3", 2, 0},
    {Quantity::Ls4, "Ls4", 2, 0},
}};

std::optional<Quantity> QuantityNamed(std::string_view name) {
    for (const QuantityInfo& info : kQuantities)
        if (info.name == name) return info.quantity;
    return std::nullopt;
}

}  // namespace design
