// Reading: the double nearest to a short decimal m / 10^d, by integer
// arithmetic alone.
//
// For 0 <= m < 10^8 and 1 <= d <= 7 (every text with at most 8 significant
// digits and at most 7 decimals) ScaleByPowerOfTen(m, -d) is exactly the double
// nearest to m / 10^d; the tests check every such pair. NearestQuotient gives
// that double without a floating-point operation, so ParseNumber needs no
// switch of the floating-point environment for it: on current processors that
// switch alone costs more than reading the whole text.

#ifndef DRAVOMAT_CALC_SHORT_QUOTIENT_H_
#define DRAVOMAT_CALC_SHORT_QUOTIENT_H_

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "calc/double_parts.h"
#include "calc/powers_of_ten.h"

namespace calc_detail {

// std::bit_width as an int (older libraries return the unsigned type).
constexpr int BitWidth(std::uint64_t x) {
    return static_cast<int>(std::bit_width(x));
}

inline constexpr std::uint32_t kShortMantissaLimit = 100000000;  // 10^8, eight digits
inline constexpr int kShortDecimalsLimit = 7;

// ceil(2^k / 10^d) with k chosen so that it has exactly 64 bits.
struct ReciprocalOfPowerOfTen {
    std::uint64_t value;
    int k;
};

inline constexpr auto kReciprocalsOfPowersOfTen = [] {
    std::array<ReciprocalOfPowerOfTen, kShortDecimalsLimit + 1> table{};
    for (int d = 1; d <= kShortDecimalsLimit; ++d) {
        const std::uint64_t divisor = kIntegerPowersOfTen[static_cast<std::size_t>(d)];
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
        const std::uint32_t power = kPowersOfFive[static_cast<std::size_t>(d)];
        if (m % power != 0) return false;
        const std::uint64_t quotient = m / power;  // m / 10^d = quotient * 2^-d, exactly
        const int width = BitWidth(quotient);
        significand = quotient << (53 - width);
        exponent = width - 1 - d;
    }
    result = NormalDouble(significand, exponent);
    return true;
}

}  // namespace calc_detail

#endif  // DRAVOMAT_CALC_SHORT_QUOTIENT_H_
