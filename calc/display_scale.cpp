// Display: m * 10^e with a single rounding. Doubles hold 10^0..10^22 exactly, so near
// the middle of the range one double operation is that single rounding; far
// out the product is built exactly as m's significand times powers of five
// and two, whose integer part always fits in 64 bits here.

#include "calc/display_scale.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "calc/double_parts.h"
#include "calc/fixed_big_uint.h"
#include "calc/powers_of_ten.h"

namespace calc_detail {

// m * 10^e = significand * 5^e * 2^(binaryExponent + e): multiply first and
// divide last, so that the only rounding down is the final one. The powers of
// five go in steps of 5^13, the largest that fits in 32 bits.
double ScaleExactly(double magnitude, int exponent) {
    const DoubleParts parts = Decompose(magnitude);
    FixedBigUint value(parts.significand);
    for (int fives = exponent; fives > 0; fives -= kLargestPowerOfFive32) {
        value.MultiplyBy(
            kPowersOfFive[static_cast<std::size_t>(std::min(fives, kLargestPowerOfFive32))]);
    }
    const int twos = parts.exponent + exponent;
    if (twos > 0) value.ShiftLeft(static_cast<unsigned>(twos));

    bool inexact = false;
    for (int fives = -exponent; fives > 0; fives -= kLargestPowerOfFive32) {
        const auto divisor =
            kPowersOfFive[static_cast<std::size_t>(std::min(fives, kLargestPowerOfFive32))];
        inexact = value.DivideBy(divisor) != 0 || inexact;
    }
    if (twos < 0) inexact = value.ShiftRight(static_cast<unsigned>(-twos)) || inexact;
    return RoundToNearestDouble(value.ToUint64(), inexact);
}

double RoundToNearestDouble(std::uint64_t floor, bool inexact) {
    const auto dropped = static_cast<unsigned>(std::bit_width(floor)) - 53;
    const std::uint64_t unit = std::uint64_t{1} << dropped;  // the last place kept
    const std::uint64_t half = unit >> 1;
    const std::uint64_t rest = floor & (unit - 1);
    std::uint64_t kept = floor - rest;
    const bool keptIsOdd = (kept & unit) != 0;
    if (rest > half || (rest == half && (inexact || keptIsOdd))) kept += unit;
    return static_cast<double>(kept);  // at most 53 significant bits: exact
}

}  // namespace calc_detail
