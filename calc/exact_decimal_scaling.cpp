// m * 10^e with a single rounding. Doubles hold 10^0..10^22 exactly, so near
// the middle of the range one double operation is that single rounding; far
// out the product is built exactly as m's significand times powers of five
// and two, whose integer part always fits in 64 bits here.

#include "calc/exact_decimal_scaling.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "calc/fixed_big_uint.h"

namespace calc_detail {
namespace {

// Powers of five are applied in steps of 5^13, the largest that fits in 32 bits.
constexpr int kFivesPerStep = 13;

constexpr std::uint32_t PowerOfFive(int exponent) {
    std::uint32_t power = 1;
    for (int i = 0; i < exponent; ++i) power *= 5;
    return power;
}

constexpr std::array<std::uint32_t, kFivesPerStep + 1> kPowersOfFive = [] {
    std::array<std::uint32_t, kFivesPerStep + 1> powers{};
    for (int i = 0; i <= kFivesPerStep; ++i) powers[static_cast<std::size_t>(i)] = PowerOfFive(i);
    return powers;
}();

// magnitude = significand * 2^exponent, subnormals included.
struct BinaryParts {
    std::uint64_t significand;
    int exponent;
};

BinaryParts Decompose(double magnitude) {
    constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biasedExponent = static_cast<int>(bits >> 52);  // the sign bit is clear
    const std::uint64_t fraction = bits & kFractionMask;
    if (biasedExponent == 0) return {fraction, -1074};
    return {fraction | (std::uint64_t{1} << 52), biasedExponent - 1075};
}

}  // namespace

// m * 10^e = significand * 5^e * 2^(binaryExponent + e): multiply first and
// divide last, so that the only rounding down is the final one.
double ScaleExactly(double magnitude, int exponent) {
    const BinaryParts parts = Decompose(magnitude);
    FixedBigUint value(parts.significand);
    for (int fives = exponent; fives > 0; fives -= kFivesPerStep) {
        value.MultiplyBy(kPowersOfFive[static_cast<std::size_t>(std::min(fives, kFivesPerStep))]);
    }
    const int twos = parts.exponent + exponent;
    if (twos > 0) value.ShiftLeft(static_cast<unsigned>(twos));

    bool inexact = false;
    for (int fives = -exponent; fives > 0; fives -= kFivesPerStep) {
        const auto divisor =
            kPowersOfFive[static_cast<std::size_t>(std::min(fives, kFivesPerStep))];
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
