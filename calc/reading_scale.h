// Reading: scaling a gathered mantissa by a power of ten, for ParseNumber.
//
// A factor 10^k is held as a pair (hi, lo) of doubles: hi is the double nearest
// to 10^k with the low 26 bits of its fraction field then cleared, lo the
// double nearest to 10^k - hi (zero for 0 <= k <= 11). hi has at most 27
// significant bits, so with x split the same way every partial product below
// is exact or nearly so. The pair of 10^-256 holds 10^-256 * 2^850 and every
// product with it is followed by a multiplication by 2^-850, so that the
// product itself is formed in the normal range.
//
// The pairs are in power_of_ten_table.inc, generated with exact integer
// arithmetic by tools/make_power_of_ten_table.cpp.

#ifndef DRAVOMAT_CALC_READING_SCALE_H_
#define DRAVOMAT_CALC_READING_SCALE_H_

#include <cstdint>
#include <optional>

#include "calc/bit_cast.h"

namespace calc_detail {

struct PowerOfTenPair {
    double hi;
    double lo;
};

// The factors of one sign: 10^(±j) for j = 0..31, 10^(±32i) for i = 0..7 and
// 10^(±256). Entries with exponent 0 are {1, 0} and never multiplied by.
struct PowerOfTenTable {
    PowerOfTenPair units[32];
    PowerOfTenPair thirtyTwos[8];
    PowerOfTenPair twoFiftySix;
};

#include "calc/power_of_ten_table.inc"

// 2^-850 undoes the scaling of the 10^-256 pair; 2^-850 is a normal double.
inline constexpr double kUnscale256 = 0x1p-850;

// At or beyond these exponents the result is an overflow or zero, whatever the
// mantissa.
inline constexpr std::int64_t kOverflowExponent = 632;
inline constexpr std::int64_t kZeroExponent = -632;

// x with the low 26 bits of its fraction field set to zero.
inline double ClearLow26Bits(double x) {
    constexpr std::uint64_t kLow26 = (std::uint64_t{1} << 26) - 1;
    return BitCast<double>(BitCast<std::uint64_t>(x) & ~kLow26);
}

// x * (hi + lo), each step one double operation rounded to nearest, in this
// order: xh := x with the low 26 bits cleared, xl := x - xh;
//   lo == 0: (xh * hi) + (xl * hi)
//   else:    (((xl * lo) + (xh * lo)) + (xl * hi)) + (xh * hi)
inline double MultiplyByPair(double x, PowerOfTenPair factor) {
    const double xh = ClearLow26Bits(x);
    const double xl = x - xh;
    if (factor.lo == 0.0) return (xh * factor.hi) + (xl * factor.hi);
    return (((xl * factor.lo) + (xh * factor.lo)) + (xl * factor.hi)) + (xh * factor.hi);
}

// m * 10^p for a finite m >= 0:
//   p = 0: m.   p >= 632: overflow (also for m = 0).   p <= -632: zero.
//   otherwise, with q = |p| and the factors of p's sign: m times 10^(q mod 32),
//   then times 10^(32 * ((q div 32) mod 8)), then (q div 256) times 10^256;
//   for negative p each product with the 10^-256 pair is followed by
//   * 2^-850. Factors with exponent 0 are skipped.
// Returns nullopt on overflow, detected after the product in which it occurs.
// Needs round-to-nearest; raises no error itself.
std::optional<double> ScaleByPowerOfTen(double m, std::int64_t p);

}  // namespace calc_detail

#endif  // DRAVOMAT_CALC_READING_SCALE_H_
