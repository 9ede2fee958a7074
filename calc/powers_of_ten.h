// The powers of ten and five the core computes with, each derived here once.
// (The double-double pairs for reading are generated separately, from exact
// arithmetic: power_of_ten_table.inc.)

#ifndef DRAVOMAT_CALC_POWERS_OF_TEN_H_
#define DRAVOMAT_CALC_POWERS_OF_TEN_H_

#include <array>
#include <cstddef>
#include <cstdint>

namespace calc_detail {

// 10^0..10^19: every power of ten that fits in 64 bits.
inline constexpr std::array<std::uint64_t, 20> kIntegerPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : powers) {
        entry = power;
        power *= 10;  // wraps only after the last entry
    }
    return powers;
}();

// 10^0..10^22: the powers of ten that doubles hold exactly.
inline constexpr int kLargestExactPowerOfTen = 22;

inline constexpr std::array<double, kLargestExactPowerOfTen + 1> kExactPowersOfTen = [] {
    std::array<double, kLargestExactPowerOfTen + 1> powers{};
    double power = 1.0;
    for (double& entry : powers) {
        entry = power;
        power *= 10.0;  // exact up to 10^22
    }
    return powers;
}();

// 5^0..5^13: every power of five that fits in 32 bits.
inline constexpr int kLargestPowerOfFive32 = 13;

inline constexpr std::array<std::uint32_t, kLargestPowerOfFive32 + 1> kPowersOfFive = [] {
    std::array<std::uint32_t, kLargestPowerOfFive32 + 1> powers{};
    std::uint32_t power = 1;
    for (std::uint32_t& entry : powers) {
        entry = power;
        power *= 5;  // wraps only after the last entry
    }
    return powers;
}();

}  // namespace calc_detail

#endif  // DRAVOMAT_CALC_POWERS_OF_TEN_H_
