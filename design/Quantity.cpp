#include "design/Quantity.h"

namespace design {

std::optional<Quantity> QuantityNamed(std::string_view name) {
    for (const QuantityInfo& info : kQuantities)
        if (info.name == name) return info.quantity;
    return std::nullopt;
}

}  // namespace design
