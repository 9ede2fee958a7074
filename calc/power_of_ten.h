// Scaling a gathered mantissa by a power of ten, for ParseNumber.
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

#ifndef DRAVOMAT_CALC_POWER_OF_TEN_H_
#define DRAVOMAT_CALC_POWER_OF_TEN_H_

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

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
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) & ~kLow26);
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

// ---------------------------------------------------------------------------
// Short quotients in integer arithmetic
//
// For 0 <= m < 10^8 and 1 <= d <= 7 (every text with at most 8 significant
// digits and at most 7 decimals) ScaleByPowerOfTen(m, -d) is exactly the double
// nearest to m / 10^d; the tests check every such pair. NearestQuotient gives
// that double without a floating-point operation, so ParseNumber needs no
// switch of the floating-point environment for it: on current processors that
// switch alone costs more than reading the whole text.
// ---------------------------------------------------------------------------

// std::bit_width as an int (older libraries return the unsigned type).
constexpr int BitWidth(std::uint64_t x) {
    return static_cast<int>(std::bit_width(x));
}

inline constexpr std::uint32_t kShortMantissaLimit = 100000000;  // 10^8
inline constexpr int kShortDecimalsLimit = 7;

// ceil(2^k / 10^d) with k chosen so that it has exactly 64 bits.
struct ReciprocalOfPowerOfTen {
    std::uint64_t value;
    int k;
};

inline constexpr auto kReciprocalsOfPowersOfTen = [] {
    std::array<ReciprocalOfPowerOfTen, kShortDecimalsLimit + 1> table{};
    std::uint64_t divisor = 1;
    for (int d = 1; d <= kShortDecimalsLimit; ++d) {
        divisor *= 10;
        const int k = 63 + BitWidth(divisor);  // 2^63 <= 2^k / 10^d < 2^64
        std::uint64_t quotient = 0;
        std::uint64_t remainder = 1;
        for (int i = 0; i < k; ++i) {  // long division of 2^k
            remainder *= 2;
            quotient *= 2;
            if (remainder >= divisor) {
                remainder -= divisor;
                quotient += 1;
            }
        }
        table[static_cast<std::size_t>(d)] = {quotient + (remainder != 0 ? 1 : 0), k};
    }
    return table;
}();

inline constexpr std::uint32_t kPowersOfFive[kShortDecimalsLimit + 1] = {1,   5,    25,    125,
                                                                         625, 3125, 15625, 78125};

// The double nearest to m / 10^d for 0 < m < 2^32 and 1 <= d <= 7, by integer
// arithmetic only. P = m * ceil(2^k / 10^d) exceeds the exact m * 2^k / 10^d
// by less than m, so when the bits of P below its rounding bit are at least m
// the exact value has the same leading bits and rounding bit. It is never
// exactly halfway (it is a binary fraction only when 5^d divides m, and then
// it has at most 32 significant bits), so a set rounding bit rounds up.
// Otherwise the quotient is either exact, or the function returns false and
// leaves the result to ScaleByPowerOfTen (about one case in a thousand).
inline bool NearestQuotient(std::uint32_t m, int d, double& result) {
    const ReciprocalOfPowerOfTen& reciprocal =
        kReciprocalsOfPowersOfTen[static_cast<std::size_t>(d)];
    // P = high * 2^64 + low: one widening multiplication where the compiler
    // has one, else two 32 x 32-bit halves of the reciprocal.
#if defined(__SIZEOF_INT128__)
    const unsigned __int128 product = static_cast<unsigned __int128>(m) * reciprocal.value;
    const auto low = static_cast<std::uint64_t>(product);
    const auto high = static_cast<std::uint64_t>(product >> 64);
#else
    const std::uint64_t upper = std::uint64_t{m} * (reciprocal.value >> 32);
    const std::uint64_t lower = std::uint64_t{m} * (reciprocal.value & 0xFFFFFFFFU);
    const std::uint64_t low = (upper << 32) + lower;
    const std::uint64_t high = (upper >> 32) + (low < lower ? 1 : 0);
#endif

    // P has at least 64 bits; its top 54 are the significand and rounding bit.
    const int length = high != 0 ? 64 + BitWidth(high) : BitWidth(low);
    const int shift = length - 54;  // 10 <= shift <= 42
    const std::uint64_t top54 = (high << (64 - shift)) | (low >> shift);
    const std::uint64_t below = low & ((std::uint64_t{1} << shift) - 1);

    std::uint64_t significand;
    int exponent;  // of the leading bit
    if (below >= m) {
        significand = (top54 >> 1) + (top54 & 1);
        exponent = 53 + shift - reciprocal.k;
        if (significand == std::uint64_t{1} << 53) {
            significand >>= 1;
            ++exponent;
        }
    } else {
        const std::uint32_t power = kPowersOfFive[d];
        if (m % power != 0) return false;
        const std::uint64_t quotient = m / power;  // m / 10^d = quotient * 2^-d, exactly
        const int width = BitWidth(quotient);
        significand = quotient << (53 - width);
        exponent = width - 1 - d;
    }
    constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;
    result = std::bit_cast<double>((static_cast<std::uint64_t>(exponent + 1023) << 52) |
                                   (significand & kFraction));
    return true;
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

#endif  // DRAVOMAT_CALC_POWER_OF_TEN_H_
