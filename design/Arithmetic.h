#pragma once
// The operations of the calculation on extended values, each raising the fault it meets where it
// meets it. Operands come from texts and are therefore finite, so the checks below are complete and
// do not depend on the floating-point environment.

#include <cmath>

#include "design/Faults.h"

namespace design::arithmetic {

inline long double Checked(long double result) {
    if (std::isinf(result)) throw TCalcFault(TFaultKind::Overflow);
    return result;
}
inline long double Add(long double a, long double b) {
    return Checked(a + b);
}
inline long double Sub(long double a, long double b) {
    return Checked(a - b);
}
inline long double Mul(long double a, long double b) {
    return Checked(a * b);
}
inline long double Div(long double a, long double b) {
    if (b == 0)
        throw TCalcFault(a == 0 ? TFaultKind::InvalidOperation : TFaultKind::DivisionByZero);
    return Checked(a / b);
}
inline long double Sqrt(long double a) {
    if (a < 0) throw TCalcFault(TFaultKind::InvalidOperation);
    return std::sqrt(a);
}

}  // namespace design::arithmetic
