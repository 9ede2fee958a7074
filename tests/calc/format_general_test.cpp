// FormatGeneral and the exact scaling its digits come from.
//
// Besides fixed tables, every text is compared with a slow reference that
// follows the display rules with exact decimal arithmetic of its own: the
// decimal expansion of the double, a decimal point shift for the product with
// 10^(18-q), and integer rounding to a double.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "calc/bit_cast.h"
#include "calc/calc.h"
#include "calc/display_scale.h"
#include "calc/fixed_big_uint.h"
#include "test_support.h"

namespace {

using calc_detail::NearestScaledByPowerOfTen;
using calc_detail::RoundToNearestDouble;

// --- Fixed tables ---

struct TextCase {
    double value;
    const char* text;  // with ',' as the separator
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.value) << " -> " << c.text;
}

std::string Shown(double value, const TFormatSettings& settings = kComma) {
    return Narrow(FormatGeneral(value, settings));
}

class FormatGeneralTableTest : public testing::TestWithParam<TextCase> {};

TEST_P(FormatGeneralTableTest, ShowsTheText) {
    EXPECT_EQ(Shown(GetParam().value), GetParam().text) << testing::PrintToString(GetParam().value);
}

const TextCase kDisplayRules[] = {
    // Fixed form, at most 15 digits, trailing zeros dropped.
    {8.14, "8,14"},
    {10, "10"},
    {100, "100"},
    {0.5700000000000001, "0,57"},
    {71.96000000000001, "71,96"},
    {1234567.8900000001, "1234567,89"},
    {-11.8, "-11,8"},
    {123456789012345.69, "123456789012346"},
    {1e14, "100000000000000"},
    // Small magnitudes: fixed down to 1E-4, scientific below.
    {0.0001, "0,0001"},
    {0.000123, "0,000123"},
    {-0.00012345, "-0,00012345"},
    {0.00001, "1E-5"},
    {0.0000123, "1,23E-5"},
    {0.00009999999999999, "9,999999999999E-5"},
    {0x1.a36e2eb1c432cp-14, "0,0001"},  // the double below 1E-4 rounds up to it
    // Scientific form: no "+", no leading zeros in the exponent.
    {1234567890123456, "1,23456789012346E15"},
    {1.2345678901234568e18, "1,23456789012346E18"},
    {1e302, "1E302"},
    {-1e100, "-1E100"},
    {1.5e-10, "1,5E-10"},
};
INSTANTIATE_TEST_SUITE_P(DisplayRules, FormatGeneralTableTest, testing::ValuesIn(kDisplayRules));

// Around 10^15 the form is judged after the rounding to 15 digits, and the
// 15 digits by d16 of the double N alone.
const TextCase kSixteenthDigit[] = {
    {999999999999999, "999999999999999"},
    {999999999999999.5, "999999999999999"},  // N = 999999999999999488, d16 = 4
    {999999999999999.9, "1E15"},
    {0x1.c6bf52633ffffp+49, "1E15"},  // the double just below 10^15
    {1e15, "1E15"},
    {1e15 + 2, "1E15"},
    {14593457960744.85, "14593457960744,9"},  // just below the decimal, d16 = 5
    // Where d16 rounding differs from the correctly rounded 15 digits.
    {4240143128855375.0, "4,24014312885537E15"},
    {858594.7344827955, "858594,734482796"},
    {7204109887.995535, "7204109887,99554"},
};
INSTANTIATE_TEST_SUITE_P(SixteenthDigit, FormatGeneralTableTest,
                         testing::ValuesIn(kSixteenthDigit));

// Texts worked out beforehand with exact rational arithmetic; at these
// magnitudes the product with 10^(18-q) is no single double operation.
const TextCase kFarMagnitudes[] = {
    {0x1p60, "1,15292150460685E18"},
    {0x1.fffffffffffffp59, "1,15292150460685E18"},  // just below 2^60
    {1e40, "1E40"},
    {1e41, "1E41"},
    {6.496305452506175e+35, "6,49630545250617E35"},
    {9.530810636403245e+191, "9,53081063640324E191"},
    {3.889030891598025e+257, "3,88903089159802E257"},
    {1e300, "1E300"},
    {std::numeric_limits<double>::max(), "1,79769313486232E308"},
    {0x1p-17, "7,62939453125E-6"},
    {9.048769614437815e-54, "9,04876961443782E-54"},
    {7.896227623364955e-19, "7,89622762336495E-19"},
    {1e-200, "1E-200"},
    {3.983757459783685e-212, "3,98375745978369E-212"},
    {1e-250, "1E-250"},
    {2.977880434760265e-256, "2,97788043476026E-256"},
    {3.733760862836365e-305, "3,73376086283636E-305"},
    {std::numeric_limits<double>::min(), "2,2250738585072E-308"},
    {5e-324, "4,94065645841247E-324"},
    {-5e-324, "-4,94065645841247E-324"},
};
INSTANTIATE_TEST_SUITE_P(FarMagnitudes, FormatGeneralTableTest, testing::ValuesIn(kFarMagnitudes));

TEST(FormatGeneralTest, ZeroOfEitherSignIsAPlainZero) {
    EXPECT_EQ(Shown(0.0), "0");
    EXPECT_EQ(Shown(-0.0), "0");
    EXPECT_EQ(Shown(-0.0, kPoint), "0");
    EXPECT_EQ(Shown(RoundToHundredths(-0.004)), "0");
}

TEST(FormatGeneralTest, UsesTheSeparatorOfTheSettings) {
    EXPECT_EQ(Shown(8.14, kPoint), "8.14");
    EXPECT_EQ(Shown(-0.00012345, kPoint), "-0.00012345");
    EXPECT_EQ(Shown(1.23e-5, kPoint), "1.23E-5");
    EXPECT_EQ(Shown(1234567890123456, kPoint), "1.23456789012346E15");
    EXPECT_EQ(Shown(1e302, kPoint), "1E302");
    EXPECT_EQ(FormatGeneral(41.32, TFormatSettings{u'\u066B'}), u"41\u066B32");
}

// Every result below 10^13 is n * 0.01 for its integer n (RoundToHundredths),
// and shows exactly the decimal n / 100.
std::string Hundredths(std::int64_t n) {
    const std::int64_t magnitude = n < 0 ? -n : n;
    std::string text = std::to_string(magnitude / 100);
    const auto cents = magnitude % 100;
    if (cents != 0) {
        text += ',';
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
    }
    return (n < 0 ? "-" : "") + text;
}

TEST(FormatGeneralTest, EveryRoundedResultShowsItsTwoDecimals) {
    std::vector<std::int64_t> integers;
    for (std::int64_t n = -20000; n <= 200000; ++n) integers.push_back(n);
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::int64_t> anyBelow1e15(0, 999'999'999'999'999);
    for (int i = 0; i < 100000; ++i) integers.push_back(anyBelow1e15(random));
    for (std::int64_t n : integers) {
        const double result = static_cast<double>(n) * 0.01;
        ASSERT_EQ(Shown(result), n == 0 ? "0" : Hundredths(n)) << n;
    }
}

// --- The exact reference ---

// An unsigned number in base 10^9, least significant limb first: slow and
// simple, enough for the exact decimal value of any double.
class DecimalNumber {
public:
    explicit DecimalNumber(std::uint64_t value) {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
            value /= kBase;
        } while (value != 0);
    }
    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }
    std::string Digits() const {
        std::string text = std::to_string(limbs_.back());
        for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it) {
            const std::string limb = std::to_string(*it);
            text += std::string(9 - limb.size(), '0') + limb;
        }
        return text;
    }

private:
    static constexpr std::uint32_t kBase = 1'000'000'000;
    std::vector<std::uint32_t> limbs_;
};

// A positive double as digits * 10^pointShift, exactly.
struct ExactDecimal {
    std::string digits;
    int pointShift;
};

ExactDecimal ExactDecimalOf(double magnitude) {
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);  // [0.5, 1)
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int twos = exponent - 53;  // magnitude = significand * 2^twos
    DecimalNumber number(significand);
    if (twos >= 0) {
        for (; twos > 0; twos -= 16) number.MultiplyBy(1u << std::min(twos, 16));
        return {number.Digits(), 0};
    }
    // significand / 2^n = significand * 5^n / 10^n
    for (int fives = -twos; fives > 0; fives -= 8) {
        std::uint32_t factor = 1;
        for (int i = 0; i < std::min(fives, 8); ++i) factor *= 5;
        number.MultiplyBy(factor);
    }
    return {number.Digits(), twos};
}

// The exact product magnitude * 10^exponent, rounded to the nearest double
// with ties to even; the product must lie in [2^53, 2^64).
double ReferenceScaled(double magnitude, int exponent) {
    const ExactDecimal exact = ExactDecimalOf(magnitude);
    const int shift = exact.pointShift + exponent;
    std::string whole = exact.digits;
    bool inexact = false;
    if (shift >= 0) {
        whole += std::string(static_cast<std::size_t>(shift), '0');
    } else {
        const auto cut = static_cast<std::size_t>(-shift);
        const std::size_t keep = whole.size() > cut ? whole.size() - cut : 0;
        inexact = whole.find_first_not_of('0', keep) != std::string::npos;
        whole.resize(keep);
    }
    EXPECT_LE(whole.size(), 20u) << "product out of range";
    const std::uint64_t floor = whole.empty() ? 0 : std::stoull(whole);
    EXPECT_GE(floor, std::uint64_t{1} << 53) << "product out of range";

    // The two doubles around floor + fraction are multiples of ulp; the
    // fraction only decides when floor sits exactly on the midpoint.
    int bits = 0;
    for (std::uint64_t f = floor; f != 0; f >>= 1) ++bits;
    const std::uint64_t ulp = std::uint64_t{1} << (bits - 53);
    const std::uint64_t below = floor / ulp * ulp;
    const std::uint64_t offset = floor - below;  // 2 * offset is compared with ulp
    bool up = 2 * offset > ulp;
    if (2 * offset == ulp) up = inexact || (below / ulp) % 2 == 1;
    return static_cast<double>(up ? below + ulp : below);
}

// The digit string and q the display rules give, found with ReferenceScaled.
struct ReferenceDigits {
    std::string digits;
    int q;
};

int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

ReferenceDigits ReferenceDigitsOf(double magnitude) {
    int q = FloorDiv(std::ilogb(magnitude) * 19728, 65536) + 1;
    double n = ReferenceScaled(magnitude, 18 - q);
    while (n < 1e17) n = ReferenceScaled(magnitude, 18 - --q);
    if (n >= 1e18) {
        n = ReferenceScaled(n, -1);  // N is a whole number: exactly N / 10, rounded
        ++q;
    }
    std::string digits = std::to_string(static_cast<std::uint64_t>(n));
    EXPECT_EQ(digits.size(), 18u) << testing::PrintToString(magnitude);
    const bool roundUp = digits[15] >= '5';
    digits.resize(15);
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits = "1";
            ++q;
        } else {
            ++digits[i - 1];
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    return {digits, q};
}

std::string ReferenceText(double value) {
    if (value == 0) return "0";
    const auto [digits, q] = ReferenceDigitsOf(std::fabs(value));
    const std::string sign = value < 0 ? "-" : "";
    const auto size = static_cast<int>(digits.size());
    if (q >= 1 && q <= 15) {
        std::string whole = digits.substr(0, static_cast<std::size_t>(std::min(q, size)));
        whole += std::string(static_cast<std::size_t>(std::max(0, q - size)), '0');
        if (size <= q) return sign + whole;
        return sign + whole + "," + digits.substr(static_cast<std::size_t>(q));
    }
    if (q >= -3 && q <= 0)
        return sign + "0," + std::string(static_cast<std::size_t>(-q), '0') + digits;
    const std::string rest = size > 1 ? "," + digits.substr(1) : "";
    return sign + digits.substr(0, 1) + rest + "E" + std::to_string(q - 1);
}

template <std::size_t N>
void ExpectReferenceReproduces(const TextCase (&table)[N]) {
    for (const TextCase& c : table) {
        EXPECT_EQ(ReferenceText(c.value), c.text) << testing::PrintToString(c.value);
    }
}

TEST(ReferenceTest, AgreesWithTheFixedTables) {
    // The reference is trusted in the sweeps below because it reproduces these.
    ExpectReferenceReproduces(kDisplayRules);
    ExpectReferenceReproduces(kSixteenthDigit);
    ExpectReferenceReproduces(kFarMagnitudes);
}

// --- Sweeps against the reference ---

// Per binary exponent: the power of two, the largest significand and two
// random ones; then random bit patterns over the whole finite range.
std::vector<double> SweepValues() {
    std::vector<double> values;
    std::mt19937_64 random(1957);
    for (int k = -1074; k <= 1023; ++k) {
        const double power = std::ldexp(1.0, k);
        values.push_back(power);
        values.push_back(k == 1023 ? std::numeric_limits<double>::max()
                                   : std::nextafter(std::ldexp(1.0, k + 1), 0.0));
        if (k >= -1022) {
            for (int i = 0; i < 2; ++i) {
                const auto fraction = static_cast<double>(random() >> 12);  // 52 random bits
                values.push_back(std::ldexp(1.0 + std::ldexp(fraction, -52), k));
            }
        }
    }
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random() & ~(std::uint64_t{1} << 63);
        const double value = calc_detail::BitCast<double>(bits);
        if (std::isfinite(value) && value != 0) values.push_back(value);
    }
    return values;
}

const std::vector<double>& Sweep() {
    static const std::vector<double> values = SweepValues();
    return values;
}

TEST(FormatGeneralTest, MatchesTheExactReferenceOverTheWholeRange) {
    int mismatches = 0;
    for (double value : Sweep()) {
        for (double signed_value : {value, -value}) {
            const std::string text = Shown(signed_value);
            const std::string expected = ReferenceText(signed_value);
            if (text != expected && ++mismatches <= 10) {
                ADD_FAILURE() << std::hexfloat << signed_value << ": " << text << ", expected "
                              << expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(FormatGeneralTest, MakesOnlySignDigitsSeparatorAndE) {
    for (const TFormatSettings& settings : {kComma, kPoint}) {
        for (double value : Sweep()) {
            for (double signed_value : {value, -value}) {
                const std::u16string text = FormatGeneral(signed_value, settings);
                ASSERT_FALSE(text.empty());
                ASSERT_NE(text, u"-0");
                for (char16_t c : text) {
                    ASSERT_TRUE(c == u'-' || c == u'E' || (c >= u'0' && c <= u'9') ||
                                c == settings.DecimalSeparator)
                        << Narrow(text);
                }
                ASSERT_EQ(text[0] == u'-', signed_value < 0) << Narrow(text);
            }
        }
    }
}

// --- The scaling itself, to the last bit of N ---

// Every exponent the display can ask for: q of the estimate, and the true
// decimal exponent d with 18 - d and 17 - d, which cross all three ways of
// forming the product (multiplication, division, integers).
TEST(NearestScaledByPowerOfTenTest, MatchesTheExactReference) {
    int mismatches = 0;
    for (double value : Sweep()) {
        const ExactDecimal exact = ExactDecimalOf(value);
        const int d = static_cast<int>(exact.digits.size()) + exact.pointShift;
        for (int exponent : {18 - d, 17 - d}) {
            const double got = NearestScaledByPowerOfTen(value, exponent);
            const double expected = ReferenceScaled(value, exponent);
            if (got != expected && ++mismatches <= 10) {
                ADD_FAILURE() << std::hexfloat << value << " * 10^" << exponent << ": "
                              << std::defaultfloat << got << ", expected " << expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NearestScaledByPowerOfTenTest, ExactTieGoesToEven) {
    // 2^-17 * 10^23 = 5^23 * 2^6: 60 bits ending in a lone 1 followed by six
    // zeros, exactly half of the seven bits rounded away.
    const double expected = ReferenceScaled(0x1p-17, 23);
    EXPECT_EQ(NearestScaledByPowerOfTen(0x1p-17, 23), expected);
    EXPECT_EQ(Bits(expected) & 1, 0u);
}

struct RoundingCase {
    std::uint64_t floor;
    bool inexact;
    std::uint64_t expected;
};

TEST(RoundToNearestDoubleTest, RoundsHalvesToEvenAndAboveHalvesUp) {
    constexpr std::uint64_t k53 = std::uint64_t{1} << 53;
    constexpr std::uint64_t k54 = std::uint64_t{1} << 54;
    const RoundingCase cases[] = {
        {k53, false, k53},
        {k53 + 1, false, k53},      // a tie, to even
        {k53 + 1, true, k53 + 2},   // just above the tie
        {k53 + 3, false, k53 + 4},  // a tie, to even upward
        {k54 + 1, true, k54},       // below the half of 4
        {k54 + 2, false, k54},      // tie
        {k54 + 2, true, k54 + 4},
        {k54 + 6, false, k54 + 8},  // tie, to even upward
        {(std::uint64_t{1} << 63) - 1, false, std::uint64_t{1} << 63},
    };
    for (const RoundingCase& c : cases) {
        EXPECT_EQ(RoundToNearestDouble(c.floor, c.inexact), static_cast<double>(c.expected))
            << c.floor << (c.inexact ? " + fraction" : "");
    }
}

TEST(FixedBigUintTest, ShiftsReportDroppedBitsAcrossLimbs) {
    calc_detail::FixedBigUint value(1);
    value.ShiftLeft(100);
    EXPECT_FALSE(value.FitsInUint64());
    EXPECT_FALSE(value.ShiftRight(64));  // 2^36, nothing dropped
    ASSERT_TRUE(value.FitsInUint64());
    EXPECT_EQ(value.ToUint64(), std::uint64_t{1} << 36);
    EXPECT_TRUE(value.ShiftRight(37));  // the one bit falls off
    EXPECT_EQ(value.ToUint64(), 0u);

    calc_detail::FixedBigUint mixed(0xFFFF'FFFF'0000'0001);
    EXPECT_TRUE(mixed.ShiftRight(32));
    EXPECT_EQ(mixed.ToUint64(), 0xFFFF'FFFFu);
}

TEST(FixedBigUintTest, DivisionUndoesMultiplication) {
    constexpr std::uint64_t kStart = 0x1F'FFFF'FFFF'FFFF;  // 53 bits
    calc_detail::FixedBigUint value(kStart);
    for (int i = 0; i < 20; ++i) value.MultiplyBy(1'220'703'125);  // 5^13, to about 660 bits
    EXPECT_FALSE(value.FitsInUint64());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(value.DivideBy(1'220'703'125), 0u) << i;
    ASSERT_TRUE(value.FitsInUint64());
    EXPECT_EQ(value.ToUint64(), kStart);
    EXPECT_EQ(value.DivideBy(1000), kStart % 1000);
    EXPECT_EQ(value.ToUint64(), kStart / 1000);
}

}  // namespace
