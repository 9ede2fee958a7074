// RoundToHundredths, alone and together with FormatGeneral as the calculation
// uses them.

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "test_support.h"

namespace {

// Sets a rounding mode for one test and puts the previous one back.
// WebAssembly rounds to nearest only, and there fesetround accepts every mode
// but changes nothing: Set() tells whether the mode is in force.
class ScopedRoundingMode {
public:
    explicit ScopedRoundingMode(int mode) : saved_(std::fegetround()) {
        std::fesetround(mode);
        set_ = std::fegetround() == mode;
    }
    ~ScopedRoundingMode() { std::fesetround(saved_); }
    ScopedRoundingMode(const ScopedRoundingMode&) = delete;
    ScopedRoundingMode& operator=(const ScopedRoundingMode&) = delete;

    bool Set() const { return set_; }

private:
    int saved_;
    bool set_ = false;
};

struct NamedMode {
    int mode;
    const char* name;
};

const NamedMode kModes[] = {
    {FE_TONEAREST, "ToNearest"},
    {FE_UPWARD, "Upward"},
    {FE_DOWNWARD, "Downward"},
    {FE_TOWARDZERO, "TowardZero"},
};

std::string ModeName(const testing::TestParamInfo<NamedMode>& info) {
    return info.param.name;
}
void PrintTo(const NamedMode& mode, std::ostream* out) {
    *out << mode.name;
}

// --- The results of the calculation, value -> rounded double -> field text ---

struct WorkedExample {
    const char* computation;
    double value;
    double rounded;  // compared bit for bit
    const char* text;
};

const WorkedExample kWorkedExamples[] = {
    {"litres 28.5 / km 350 * 100", 8.142857142857144, 8.14, "8,14"},
    {"shown 8.14 * price 1.45", 11.803, 11.8, "11,8"},
    {"litres 28.5 * price 1.45", 41.324999999999996, 41.32, "41,32"},
    {"litres 45 / km 600 * 100", 7.5, 7.5, "7,5"},
    {"7.5 * 1.599", 11.9925, 11.99, "11,99"},
    {"45 * 1.599", 71.955, 71.96000000000001, "71,96"},
    {"litres 50 / km 500 * 100", 10.0, 10.0, "10"},
    {"8.14 * -1.45", -11.803, -11.8, "-11,8"},
    {"5 * 0.001", 0.005, 0.0, "0"},
    {"a small negative product", -0.004, -0.0, "0"},
    {"0.57", 0.57, 0.5700000000000001, "0,57"},
    {"0.125", 0.125, 0.12, "0,12"},
    {"0.375", 0.375, 0.38, "0,38"},
    {"2.675", 2.675, 2.68, "2,68"},
    {"1.005", 1.005, 1.0, "1"},
    {"0.015", 0.015, 0.02, "0,02"},
    {"0.025", 0.025, 0.02, "0,02"},
    {"0.035", 0.035, 0.04, "0,04"},
    {"1234567.891", 1234567.891, 1234567.8900000001, "1234567,89"},
    {"10^15 - 1", 999999999999999.0, 999999999999999.0, "999999999999999"},
    {"999999999999999.9", 999999999999999.9, 999999999999999.9, "1E15"},
    {"10^15", 1e15, 1e15, "1E15"},
    {"123456789012345.67", 123456789012345.67, 123456789012345.69, "123456789012346"},
    {"14593457960744.85", 14593457960744.85, 14593457960744.85, "14593457960744,9"},
    {"1.2345678901234568e18", 1.2345678901234568e18, 1.2345678901234568e18, "1,23456789012346E18"},
    {"10^302", 1e302, 1e302, "1E302"},
};

void PrintTo(const WorkedExample& example, std::ostream* out) {
    *out << example.computation;
}

class WorkedExampleTest : public testing::TestWithParam<WorkedExample> {};

TEST_P(WorkedExampleTest, RoundsAndShowsAsTheFieldDoes) {
    const WorkedExample& example = GetParam();
    const double rounded = RoundToHundredths(example.value);
    EXPECT_EQ(Bits(rounded), Bits(example.rounded))
        << example.computation << ": got " << testing::PrintToString(rounded);
    EXPECT_EQ(Narrow(FormatGeneral(rounded, kComma)), example.text) << example.computation;
}

INSTANTIATE_TEST_SUITE_P(Results, WorkedExampleTest, testing::ValuesIn(kWorkedExamples));

TEST(RoundToHundredthsTest, WorkedExampleOperandsGiveTheListedValues) {
    // The rows above use the products as the calculation forms them.
    EXPECT_EQ(Bits(28.5 / 350 * 100), Bits(8.142857142857144));
    EXPECT_EQ(Bits(8.14 * 1.45), Bits(11.803));
    EXPECT_EQ(Bits(28.5 * 1.45), Bits(41.324999999999996));
    EXPECT_EQ(Bits(45 * 1.599), Bits(71.955));
    EXPECT_EQ(Bits(41.324999999999996 * 100), Bits(4132.5));  // an exact half
}

TEST(RoundToHundredthsTest, PriceWithPointSeparatorShowsPoint) {
    EXPECT_EQ(Narrow(FormatGeneral(RoundToHundredths(8.142857142857144), kPoint)), "8.14");
}

// --- Ties to even in every rounding mode ---

// Values whose product with 100 is exact and whose rounded integer is a power
// of two, so that every step is exact and the result cannot depend on the
// mode; only the rounding to an integer can.
struct ModeCase {
    double value;
    double hundredfold;  // the integer the value must round to
};

const ModeCase kModeCases[] = {
    {5.125, 512},           // 512.5: a tie, to the even 512 (down)
    {-5.125, -512},         // -512.5: to -512
    {5242.875, 524288},     // 524287.5: a tie, to the even 524288 (up)
    {-5242.875, -524288},   // -524287.5
    {0.16015625, 16},       // 16.015625: just above 16, not 17
    {0.31640625, 32},       // 31.640625: up to 32, not 31
    {-0.31640625, -32},     // -31.640625: to -32, not -31
    {0.0078125, 1},         // 0.78125
    {-0.0048828125, -0.0},  // -0.48828125: negative zero
    {0.005859375, 1},       // 0.5859375: above the half
};

class RoundingModeTest : public testing::TestWithParam<NamedMode> {};

TEST_P(RoundingModeTest, RoundsToNearestTiesToEvenAndKeepsTheMode) {
    const ScopedRoundingMode mode(GetParam().mode);
    if (!mode.Set()) GTEST_SKIP() << "this machine has no mode " << GetParam().name;
    for (const ModeCase& c : kModeCases) {
        const double rounded = RoundToHundredths(c.value);
        EXPECT_EQ(std::fegetround(), GetParam().mode);
        EXPECT_EQ(Bits(rounded), Bits(c.hundredfold * 0.01))
            << testing::PrintToString(c.value) << " gave " << testing::PrintToString(rounded);
    }
}

TEST_P(RoundingModeTest, OverflowRaisesAndKeepsTheMode) {
    const ScopedRoundingMode mode(GetParam().mode);
    if (!mode.Set()) GTEST_SKIP() << "this machine has no mode " << GetParam().name;
    for (double value : {1.8e306, -1.8e306, std::numeric_limits<double>::max()}) {
        EXPECT_THROW(RoundToHundredths(value), EOverflow) << testing::PrintToString(value);
        EXPECT_EQ(std::fegetround(), GetParam().mode);
    }
}

INSTANTIATE_TEST_SUITE_P(AllModes, RoundingModeTest, testing::ValuesIn(kModes), ModeName);

// --- Overflow ---

TEST(RoundToHundredthsTest, OverflowCarriesItsMessage) {
    try {
        RoundToHundredths(1.8e306);
        FAIL() << "no overflow";
    } catch (const EOverflow& error) {
        EXPECT_EQ(error.Message(), U16("Gleitkommaüberlauf"));
    }
}

// The largest operand whose product with 100 is finite, found here by
// stepping the doubles rather than taken from the implementation.
double LargestFiniteHundredfold() {
    double r = std::numeric_limits<double>::max() / 100;
    while (std::isinf(r * 100)) r = std::nextafter(r, 0.0);
    while (!std::isinf(std::nextafter(r, INFINITY) * 100)) r = std::nextafter(r, INFINITY);
    return r;
}

TEST(RoundToHundredthsTest, OverflowStartsRightAboveTheLargestFiniteProduct) {
    const double largest = LargestFiniteHundredfold();
    for (double sign : {1.0, -1.0}) {
        const double r = sign * largest;
        EXPECT_EQ(Bits(RoundToHundredths(r)), Bits((r * 100) * 0.01));
        EXPECT_THROW(RoundToHundredths(std::nextafter(r, sign * INFINITY)), EOverflow);
    }
}

TEST(RoundToHundredthsTest, DirectedModeCannotHideAnOverflow) {
    // Rounded toward zero the product would be the largest double, not an
    // infinity; it is an overflow all the same.
    const double justTooLarge = std::nextafter(LargestFiniteHundredfold(), INFINITY);
    const ScopedRoundingMode mode(FE_TOWARDZERO);
    if (!mode.Set()) GTEST_SKIP() << "this machine has no mode TowardZero";
    ASSERT_FALSE(std::isinf(justTooLarge * 100));
    EXPECT_THROW(RoundToHundredths(justTooLarge), EOverflow);
    EXPECT_THROW(RoundToHundredths(-justTooLarge), EOverflow);
}

// --- Against std::nearbyint over many values ---

// Step 2 checked against the C library's round-to-nearest-even. Values lie
// around halves in the third decimal, across magnitudes, and at 2^52.
std::vector<double> SampleResults() {
    std::vector<double> values;
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<std::int64_t> cents(-100'000'000, 100'000'000);
    for (int i = 0; i < 20000; ++i) {
        const auto n = static_cast<double>(cents(random));
        values.push_back((n + 0.5) * 0.01);  // near a half: ties and near-ties
        values.push_back(n * 0.01 + 0.004);  // clearly below a half
    }
    std::uniform_real_distribution<double> exponent(-12.0, 20.0);
    for (int i = 0; i < 20000; ++i) values.push_back(std::pow(10.0, exponent(random)));
    const double wholeOnly = 0x1p52 / 100;  // around where step 2 stops
    double up = wholeOnly;
    double down = wholeOnly;
    for (int i = 0; i < 2000; ++i) {
        values.push_back(up = std::nextafter(up, INFINITY));
        values.push_back(down = std::nextafter(down, 0.0));
    }
    return values;
}

TEST(RoundToHundredthsTest, AgreesWithNearbyintEverywhere) {
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    for (double value : SampleResults()) {
        const double expected = std::nearbyint(value * 100) * 0.01;
        ASSERT_EQ(Bits(RoundToHundredths(value)), Bits(expected)) << testing::PrintToString(value);
        ASSERT_EQ(Bits(RoundToHundredths(-value)), Bits(-expected))
            << testing::PrintToString(value);
    }
}

TEST(RoundToHundredthsTest, TiesJustBelowTwoTo52GoToEven) {
    // The last halves step 2 sees: 2^52 - 0.5 goes up to 2^52, 2^52 - 1.5 down
    // to 2^52 - 2; from 2^52 on the product is whole and stays.
    ASSERT_EQ(45035996273704.95 * 100, 0x1p52 - 0.5);
    ASSERT_EQ(45035996273704.945 * 100, 0x1p52 - 1.5);
    EXPECT_EQ(Bits(RoundToHundredths(45035996273704.95)), Bits(0x1p52 * 0.01));
    EXPECT_EQ(Bits(RoundToHundredths(45035996273704.945)), Bits((0x1p52 - 2) * 0.01));
    EXPECT_EQ(Bits(RoundToHundredths(1e300)), Bits(1e300 * 100 * 0.01));
}

}  // namespace
