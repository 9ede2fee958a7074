// The (hi, lo) pairs of the powers of ten, checked against the correctly
// rounded powers of ten that the compiler's literals give (and std::from_chars
// where the library has it), and ScaleByPowerOfTen, which multiplies by them.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "calc/reading_scale.h"
#include "test_support.h"

namespace {

using calc_detail::ClearLow26Bits;
using calc_detail::kNegativePowersOfTen;
using calc_detail::kPositivePowersOfTen;
using calc_detail::MultiplyByPair;
using calc_detail::PowerOfTenPair;
using calc_detail::ScaleByPowerOfTen;

constexpr std::uint64_t kLow26Bits = (std::uint64_t{1} << 26) - 1;
constexpr double kTwoTo850 = 0x1p850;

// The doubles nearest to 10^k for every k the table holds, as the compiler
// reads the literals (correctly rounded, whatever the standard library: the
// library's floating-point from_chars is missing in some, such as
// emscripten's libc++ 13).
struct NearestPower {
    int k;
    double value;
};
constexpr NearestPower kNearestPowers[] = {
    {1, 1e1},     {-1, 1e-1},     {2, 1e2},     {-2, 1e-2},     {3, 1e3},     {-3, 1e-3},
    {4, 1e4},     {-4, 1e-4},     {5, 1e5},     {-5, 1e-5},     {6, 1e6},     {-6, 1e-6},
    {7, 1e7},     {-7, 1e-7},     {8, 1e8},     {-8, 1e-8},     {9, 1e9},     {-9, 1e-9},
    {10, 1e10},   {-10, 1e-10},   {11, 1e11},   {-11, 1e-11},   {12, 1e12},   {-12, 1e-12},
    {13, 1e13},   {-13, 1e-13},   {14, 1e14},   {-14, 1e-14},   {15, 1e15},   {-15, 1e-15},
    {16, 1e16},   {-16, 1e-16},   {17, 1e17},   {-17, 1e-17},   {18, 1e18},   {-18, 1e-18},
    {19, 1e19},   {-19, 1e-19},   {20, 1e20},   {-20, 1e-20},   {21, 1e21},   {-21, 1e-21},
    {22, 1e22},   {-22, 1e-22},   {23, 1e23},   {-23, 1e-23},   {24, 1e24},   {-24, 1e-24},
    {25, 1e25},   {-25, 1e-25},   {26, 1e26},   {-26, 1e-26},   {27, 1e27},   {-27, 1e-27},
    {28, 1e28},   {-28, 1e-28},   {29, 1e29},   {-29, 1e-29},   {30, 1e30},   {-30, 1e-30},
    {31, 1e31},   {-31, 1e-31},   {32, 1e32},   {-32, 1e-32},   {64, 1e64},   {-64, 1e-64},
    {96, 1e96},   {-96, 1e-96},   {128, 1e128}, {-128, 1e-128}, {160, 1e160}, {-160, 1e-160},
    {192, 1e192}, {-192, 1e-192}, {224, 1e224}, {-224, 1e-224}, {256, 1e256}, {-256, 1e-256},
};

// The double nearest to 10^k.
double NearestPowerOfTen(int k) {
    for (const NearestPower& power : kNearestPowers) {
        if (power.k == k) return power.value;
    }
    ADD_FAILURE() << "no literal for 10^" << k;
    return 0.0;
}

#ifdef __cpp_lib_to_chars
// Where the library reads doubles, it agrees with the compiler's literals.
TEST(NearestPowersOfTen, AreWhatFromCharsReads) {
    for (const NearestPower& power : kNearestPowers) {
        const std::string text = "1e" + std::to_string(power.k);
        double value = 0.0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        ASSERT_EQ(result.ec, std::errc()) << text;
        EXPECT_EQ(Bits(value), Bits(power.value)) << text;
    }
}
#endif

struct TableEntry {
    int k;
    PowerOfTenPair pair;
    bool scaledBy2To850;  // the pair holds 10^k * 2^850
};

void PrintTo(const TableEntry& entry, std::ostream* os) {
    *os << "10^" << entry.k;
}

// Every pair the scaling can use.
std::vector<TableEntry> AllEntries() {
    std::vector<TableEntry> entries;
    for (int j = 1; j < 32; ++j) {
        entries.push_back({j, kPositivePowersOfTen.units[j], false});
        entries.push_back({-j, kNegativePowersOfTen.units[j], false});
    }
    for (int i = 1; i < 8; ++i) {
        entries.push_back({32 * i, kPositivePowersOfTen.thirtyTwos[i], false});
        entries.push_back({-32 * i, kNegativePowersOfTen.thirtyTwos[i], false});
    }
    entries.push_back({256, kPositivePowersOfTen.twoFiftySix, false});
    entries.push_back({-256, kNegativePowersOfTen.twoFiftySix, true});
    return entries;
}

class PowerOfTenPairs : public ::testing::TestWithParam<TableEntry> {
protected:
    // The double nearest to the value the pair stands for.
    static double Target(const TableEntry& entry) {
        const double nearest = NearestPowerOfTen(entry.k);
        // Exact: both are normal, and a power of two commutes with rounding.
        return entry.scaledBy2To850 ? nearest * kTwoTo850 : nearest;
    }
};

TEST_P(PowerOfTenPairs, HiIsTheNearestDoubleWithTheLow26BitsCleared) {
    const TableEntry& entry = GetParam();
    const double target = Target(entry);
    EXPECT_EQ(Bits(entry.pair.hi) & kLow26Bits, 0U);
    EXPECT_EQ(Bits(entry.pair.hi), Bits(target) & ~kLow26Bits);
}

TEST_P(PowerOfTenPairs, HiPlusLoRoundsToTheNearestDouble) {
    const TableEntry& entry = GetParam();
    EXPECT_EQ(Bits(entry.pair.hi + entry.pair.lo), Bits(Target(entry)));
}

TEST_P(PowerOfTenPairs, LoIsZeroExactlyUpTo10To11) {
    const TableEntry& entry = GetParam();
    if (entry.k >= 0 && entry.k <= 11) {
        EXPECT_EQ(Bits(entry.pair.lo), Bits(0.0));
    } else {
        EXPECT_NE(entry.pair.lo, 0.0);
        // Well below the unit in the last place of hi's 27 bits.
        EXPECT_LT(std::fabs(entry.pair.lo), entry.pair.hi * 0x1p-25);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PowerOfTenPairs, ::testing::ValuesIn(AllEntries()));

// Up to 10^22 the power of ten is itself a double, so 10^k - hi is exactly
// the cleared bits and lo must be just that.
TEST(PowerOfTenTable, LoIsTheExactRemainderWhereThePowerIsADouble) {
    double power = 1.0;
    for (int k = 0; k <= 22; ++k) {
        const PowerOfTenPair& pair = kPositivePowersOfTen.units[k];
        EXPECT_EQ(Bits(pair.lo), Bits(power - pair.hi)) << "10^" << k;
        power *= 10.0;  // exact up to 10^22
    }
}

TEST(PowerOfTenTable, ExponentZeroEntriesAreOne) {
    for (const auto* table : {&kPositivePowersOfTen, &kNegativePowersOfTen}) {
        EXPECT_EQ(Bits(table->units[0].hi), Bits(1.0));
        EXPECT_EQ(Bits(table->units[0].lo), Bits(0.0));
        EXPECT_EQ(Bits(table->thirtyTwos[0].hi), Bits(1.0));
        EXPECT_EQ(Bits(table->thirtyTwos[0].lo), Bits(0.0));
    }
}

// 10^-2 is where clearing and rounding to 27 bits part: the cleared bits are
// more than half of hi's last unit, so rounding would have gone up. Only the
// cleared hi gives the one-unit-high 9244734.010000002 for 924473401 * 10^-2
// (a rounded hi gives the nearest double, 9244734.01).
TEST(PowerOfTenTable, HiIsTruncatedNotRounded) {
    const PowerOfTenPair& hundredth = kNegativePowersOfTen.units[2];
    const std::uint64_t nearest = Bits(NearestPowerOfTen(-2));
    EXPECT_GE(nearest & kLow26Bits, std::uint64_t{1} << 25);
    EXPECT_EQ(Bits(hundredth.hi), nearest & ~kLow26Bits);
    EXPECT_EQ(Bits(MultiplyByPair(924473401.0, hundredth)), Bits(9244734.010000002));
    EXPECT_EQ(Bits(ScaleByPowerOfTen(924473401.0, -2).value()), Bits(9244734.010000002));
}

TEST(ClearLow26Bits, ClearsOnlyTheLowFractionBits) {
    EXPECT_EQ(Bits(ClearLow26Bits(0.1)), Bits(0.1) & ~kLow26Bits);
    EXPECT_EQ(Bits(ClearLow26Bits(-0.1)), Bits(-0.1) & ~kLow26Bits);
    EXPECT_EQ(Bits(ClearLow26Bits(285.0)), Bits(285.0));  // few significant bits
    const double subnormal = std::numeric_limits<double>::denorm_min() * 12345678901.0;
    EXPECT_EQ(Bits(ClearLow26Bits(subnormal)), Bits(subnormal) & ~kLow26Bits);
}

// ---------------------------------------------------------------------------
// ScaleByPowerOfTen
// ---------------------------------------------------------------------------

struct ScaleCase {
    double m;
    std::int64_t p;
    std::optional<double> expected;  // nullopt: overflow
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.m) << " * 10^" << c.p;
}

class ScaleByPowerOfTenCases : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleByPowerOfTenCases, GivesThisResult) {
    const ScaleCase& c = GetParam();
    const std::optional<double> result = ScaleByPowerOfTen(c.m, c.p);
    ASSERT_EQ(result.has_value(), c.expected.has_value())
        << (result ? ::testing::PrintToString(*result) : "overflow");
    if (result) {
        EXPECT_EQ(Bits(*result), Bits(*c.expected))
            << ::testing::PrintToString(*result) << " instead of "
            << ::testing::PrintToString(*c.expected);
    }
}

constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kSmallestSubnormal = std::numeric_limits<double>::denorm_min();
constexpr std::int64_t kMaxP = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinP = std::numeric_limits<std::int64_t>::min();

INSTANTIATE_TEST_SUITE_P(ExponentZeroKeepsM, ScaleByPowerOfTenCases,
                         ::testing::Values(ScaleCase{0.0, 0, 0.0}, ScaleCase{285.0, 0, 285.0},
                                           ScaleCase{kLargest, 0, kLargest},
                                           ScaleCase{kSmallestSubnormal, 0, kSmallestSubnormal}));

INSTANTIATE_TEST_SUITE_P(Limits, ScaleByPowerOfTenCases,
                         ::testing::Values(
                             // From 632 on an overflow whatever m, zero included.
                             ScaleCase{0.0, 632, std::nullopt}, ScaleCase{1.0, 632, std::nullopt},
                             ScaleCase{0.0, kMaxP, std::nullopt},
                             // Just below, zero is still zero.
                             ScaleCase{0.0, 631, 0.0},
                             // From -632 down zero, without any arithmetic.
                             ScaleCase{1.0, -632, 0.0}, ScaleCase{kLargest, -632, 0.0},
                             ScaleCase{1.0, kMinP, 0.0}));

INSTANTIATE_TEST_SUITE_P(
    Overflow, ScaleByPowerOfTenCases,
    ::testing::Values(ScaleCase{1.0, 308, 1e308}, ScaleCase{1.0, 309, std::nullopt},
                      ScaleCase{kLargest, 1, std::nullopt}, ScaleCase{1e300, 31, std::nullopt},
                      ScaleCase{1.0, 631, std::nullopt},
                      // The largest double's digits land one unit below it.
                      ScaleCase{17976931348623157.0, 292, std::nextafter(kLargest, 0.0)},
                      ScaleCase{17976931348623159.0, 292, std::nullopt}));

INSTANTIATE_TEST_SUITE_P(
    EveryFactorKind, ScaleByPowerOfTenCases,
    ::testing::Values(ScaleCase{285.0, -1, 28.5}, ScaleCase{145.0, -2, 1.45},
                      ScaleCase{3.0, 5, 300000.0}, ScaleCase{1.0, 24, 1e24},
                      ScaleCase{1.0, 100, 1e100}, ScaleCase{1.0, 256, 1e256},
                      ScaleCase{1.0, -100, 1e-100},
                      // 10^-256 through the pair scaled by 2^850, once and twice.
                      ScaleCase{1.0, -300, 1e-300}, ScaleCase{1e300, -600, 1e-300},
                      ScaleCase{1.0, -310, 1e-310}, ScaleCase{1.0, -323, 1e-323},
                      ScaleCase{123456789.0, -330, 1.24e-322},
                      ScaleCase{5.0, -324, kSmallestSubnormal}, ScaleCase{1.0, -324, 0.0},
                      ScaleCase{1.0, -512, 0.0}));

// The factors are applied smallest first, each product rounded on its own:
// these results hold only in that order.
INSTANTIATE_TEST_SUITE_P(FactorsInOrder, ScaleByPowerOfTenCases,
                         ::testing::Values(
                             // 10^-330 = 10^-10 * 10^-64 * 10^-256, the last unscaled by 2^-850.
                             ScaleCase{987654321.0, -330, 9.9e-322},
                             // 10^599 = 10^23 * 10^64 * 10^256 * 10^256: four roundings put the
                             // result one unit above the nearest double 1.5e299.
                             ScaleCase{1.5e-300, 599, std::nextafter(1.5e299, kLargest)},
                             ScaleCase{1.5, 599, std::nullopt}));

}  // namespace
