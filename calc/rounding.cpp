// Rounding a result to two decimals on its binary value.

#include <cmath>
#include <cstdint>

#include "calc/calc.h"
#include "calc/checked_arithmetic.h"

namespace {

// The largest r whose r * 100, rounded to nearest, is still finite. The bound
// is checked on the operand because a directed rounding mode turns an
// overflowing product into the largest double instead of an infinity, and the
// error must not depend on the mode.
constexpr double kLargestHundredfoldOperand = 0x1.47ae147ae147ap+1017;  // 1.7976931348623156e306

// From 2^52 on every double is a whole number.
constexpr double kFirstWholeOnly = 0x1p52;

// The integer nearest to x, a tie going to the even one. The conversion to
// an integer truncates in every rounding mode, and the subtraction and the +-1
// are exact, so no mode can change the outcome. |x| < 2^52.
double NearestIntegerTiesToEven(double x) {
    const auto truncated = static_cast<std::int64_t>(x);
    const double whole = std::copysign(static_cast<double>(truncated), x);  // keeps -0.0
    const double fraction = std::fabs(x - whole);
    const bool wholeIsOdd = (truncated & 1) != 0;
    if (fraction > 0.5 || (fraction == 0.5 && wholeIsOdd)) return whole + std::copysign(1.0, x);
    return whole;
}

}  // namespace

double RoundToHundredths(double value) {
    if (std::fabs(value) > kLargestHundredfoldOperand) calc_detail::RaiseOverflow();
    double hundredfold = value * 100.0;
    if (std::fabs(hundredfold) < kFirstWholeOnly) {
        hundredfold = NearestIntegerTiesToEven(hundredfold);
    }
    // A product with the double nearest 0.01, not a division by 100: 57 gives
    // 0.5700000000000001, which the display shows as 0,57 all the same.
    return hundredfold * 0.01;
}
