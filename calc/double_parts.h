// A finite double as an integer significand times a power of two: the one
// place that knows the IEEE 754 binary64 layout.

#ifndef DRAVOMAT_CALC_DOUBLE_PARTS_H_
#define DRAVOMAT_CALC_DOUBLE_PARTS_H_

#include <cstdint>

#include "calc/bit_cast.h"

namespace calc_detail {

// |x| = significand * 2^exponent exactly; significand < 2^53, and below 2^52
// for subnormals, whose exponent is -1074.
struct DoubleParts {
    std::uint64_t significand;
    int exponent;
};

// The parts of |x| for a finite x (the sign is ignored).
constexpr DoubleParts Decompose(double x) {
    constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;
    const auto bits = BitCast<std::uint64_t>(x);
    const auto biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & kFractionMask;
    if (biasedExponent == 0) return {fraction, -1074};
    return {fraction | (std::uint64_t{1} << 52), biasedExponent - 1075};
}

// The normal double with a 53-bit significand (leading bit set) whose leading
// bit stands for 2^exponent, -1022 <= exponent <= 1023.
inline double NormalDouble(std::uint64_t significand, int exponent) {
    constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;
    return BitCast<double>((static_cast<std::uint64_t>(exponent + 1023) << 52) |
                           (significand & kFractionMask));
}

}  // namespace calc_detail

#endif  // DRAVOMAT_CALC_DOUBLE_PARTS_H_
