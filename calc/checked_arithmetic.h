// Double operations that report an overflow where it happens. The operands
// are always finite, so an infinite result can only be an overflow.

#ifndef DRAVOMAT_CALC_CHECKED_ARITHMETIC_H_
#define DRAVOMAT_CALC_CHECKED_ARITHMETIC_H_

#include <cmath>

#include "calc/calc.h"

namespace calc_detail {

[[noreturn]] void RaiseOverflow();

inline double CheckedMultiply(double a, double b) {
    const double product = a * b;
    if (std::isinf(product)) RaiseOverflow();
    return product;
}

inline double CheckedDivide(double a, double b) {
    const double quotient = a / b;
    if (std::isinf(quotient)) RaiseOverflow();
    return quotient;
}

}  // namespace calc_detail

#endif  // DRAVOMAT_CALC_CHECKED_ARITHMETIC_H_
