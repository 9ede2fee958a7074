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

// m / 5^d for the exact quotients: m is a multiple of 5^d exactly when
// m * inverse (mod 2^32) is at most limit = (2^32 - 1) / 5^d, inverse being
// 5^d's inverse modulo 2^32, and that product is then the quotient itself. One
// multiplication instead of a division.
struct InverseOfPowerOfFive {
    std::uint32_t inverse;
    std::uint32_t limit;
};

inline constexpr auto kInversesOfPowersOfFive = [] {
    std::array<InverseOfPowerOfFive, kShortDecimalsLimit + 1> table{};
    for (int d = 1; d <= kShortDecimalsLimit; ++d) {
        const std::uint32_t power = kPowersOfFive[static_cast<std::size_t>(d)];
        std::uint32_t inverse = power;  // right in the low 3 bits, as power * power = 1 mod 8
        for (int i = 0; i < 4; ++i) inverse *= 2U - power * inverse;  // each doubles them
        table[static_cast<std::size_t>(d)] = {inverse, 0xFFFFFFFFU / power};
    }
    return table;
}();

// The double nearest to m / 10^d for 0 < m < 2^32 and 1 <= d <= 7, by integer
// arithmetic only. With M = m * 2^z, z chosen so that M has exactly 64 bits,
// P = M * ceil(2^k / 10^d) exceeds the exact M * 2^k / 10^d by less than M, so
// when the bits of P below its rounding bit are at least M the exact value has
// the same leading bits and rounding bit. It is never exactly halfway (it is a
// binary fraction only when 5^d divides m, and then it has at most 32
// significant bits), so a set rounding bit rounds up. Otherwise the quotient
// is either exact, or the function returns false and leaves the result to
// ScaleByPowerOfTen (about one case in a thousand).
//
// As M has 64 bits, P lies in [2^126, 2^128): its 54 leading bits are its
// upper word without the lowest 9 or 10 bits, and P's top bit alone says which.
inline bool NearestQuotient(std::uint32_t m, int d, double& result) {
    const ReciprocalOfPowerOfTen& reciprocal =
        kReciprocalsOfPowersOfTen[static_cast<std::size_t>(d)];
    const int z = std::countl_zero(std::uint64_t{m});  // 32 <= z <= 63
    const std::uint64_t normalized = std::uint64_t{m} << z;
    // P = high * 2^64 + low: one widening multiplication where the compiler
    // has one, else M's upper half (its lower half is zero) times the two
    // halves of the reciprocal.
#if defined(__SIZEOF_INT128__)
    const unsigned __int128 product = static_cast<unsigned __int128>(normalized) * reciprocal.value;
    const auto low = static_cast<std::uint64_t>(product);
    const auto high = static_cast<std::uint64_t>(product >> 64);
#else
    const std::uint64_t m32 = normalized >> 32;
    const std::uint64_t upper = m32 * (reciprocal.value >> 32);
    const std::uint64_t lower = m32 * (reciprocal.value & 0xFFFFFFFFU);
    const std::uint64_t low = lower << 32;
    const std::uint64_t high = upper + (lower >> 32);
#endif

    const int top = static_cast<int>(high >> 63);  // 1 when P >= 2^127
    const int shift = 9 + top;                     // bits of high below the leading 54
    const std::uint64_t top54 = high >> shift;
    const std::uint64_t belowInHigh = high & ((std::uint64_t{1} << shift) - 1);

    std::uint64_t significand;
    int exponent;  // of the leading bit
    if (belowInHigh != 0 || low >= normalized) {
        significand = (top54 >> 1) + (top54 & 1);
        exponent = 126 + top - z - reciprocal.k;
        if (significand == std::uint64_t{1} << 53) {
            significand >>= 1;
            ++exponent;
        }
    } else {
        const InverseOfPowerOfFive& five = kInversesOfPowersOfFive[static_cast<std::size_t>(d)];
        const std::uint32_t quotient = m * five.inverse;  // m / 5^d, if 5^d divides m
        if (quotient > five.limit) return false;
        // m / 10^d = quotient * 2^-d, exactly
        const int width = BitWidth(quotient);
        significand = std::uint64_t{quotient} << (53 - width);
        exponent = width - 1 - d;
    }
    result = NormalDouble(significand, exponent);
    return true;
}

}  // namespace calc_detail

#endif  // DRAVOMAT_CALC_SHORT_QUOTIENT_H_
