// The exhaustive sweeps of the reading: every short decimal the fields
// ordinarily hold, read to the nearest double. Over 7 * 10^8 cases: about ten
// seconds in an optimised build, many times that under the sanitizers or an
// emulator, so they are built only with DRAVOMAT_EXHAUSTIVE_TESTS=ON and run
// once, in the normal build.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <system_error>

#include "calc/calc.h"
#include "calc/reading_scale.h"
#include "calc/short_quotient.h"
#include "test_support.h"

namespace {

using calc_detail::kShortDecimalsLimit;
using calc_detail::kShortMantissaLimit;
using calc_detail::NearestQuotient;
using calc_detail::ScaleByPowerOfTen;

// ---------------------------------------------------------------------------
// Short decimals: the nearest double, as std::from_chars (locale-independent,
// correctly rounded) gives it for the same text with a point.
// ---------------------------------------------------------------------------

class NearestDoubleCheck {
public:
    // Reads `text` (comma separator) both ways; records a failure on a
    // difference and returns false once too many have been reported.
    bool Check(const std::string& text) {
        std::string withPoint = text;
        for (char& c : withPoint) {
            if (c == ',') c = '.';
        }
        double nearest = 0.0;
        const auto [end, error] =
            std::from_chars(withPoint.data(), withPoint.data() + withPoint.size(), nearest);
        if (error != std::errc() || end != withPoint.data() + withPoint.size()) {
            ADD_FAILURE() << "from_chars cannot read " << withPoint;
            return ++failures_ < 10;
        }
        const double value = ParseNumber(U16(text), kComma);
        if (Bits(value) != Bits(nearest)) {
            ADD_FAILURE() << text << " gives " << ::testing::PrintToString(value)
                          << ", the nearest double is " << ::testing::PrintToString(nearest);
            return ++failures_ < 10;
        }
        ++checked_;
        return true;
    }
    int Checked() const { return checked_; }

private:
    int failures_ = 0;
    int checked_ = 0;
};

// `digits` with the separator placed before its last `decimals` digits.
std::string PlaceSeparator(const std::string& digits, std::size_t decimals) {
    if (decimals == 0) return digits;
    if (decimals >= digits.size()) {
        return "0," + std::string(decimals - digits.size(), '0') + digits;
    }
    return digits.substr(0, digits.size() - decimals) + "," +
           digits.substr(digits.size() - decimals);
}

TEST(ParseNumberNearest, EveryAmountWithTwoDecimalsUpTo9999) {
    NearestDoubleCheck check;
    for (int cents = 0; cents <= 999999; ++cents) {
        if (!check.Check(PlaceSeparator(std::to_string(cents), 2))) return;
    }
    EXPECT_EQ(check.Checked(), 1000000);
}

TEST(ParseNumberNearest, EveryPriceWithThreeDecimalsUpTo999) {
    NearestDoubleCheck check;
    for (int mills = 0; mills <= 999999; ++mills) {
        if (!check.Check(PlaceSeparator(std::to_string(mills), 3))) return;
    }
    EXPECT_EQ(check.Checked(), 1000000);
}

TEST(ParseNumberNearest, RandomTextsWithUpTo7DecimalsAnd8SignificantDigits) {
    // The engine's output is fixed by the standard, so the texts are the same
    // everywhere; its distributions are not, hence the plain modulo.
    std::mt19937_64 random(0x5EED);
    NearestDoubleCheck check;
    constexpr int kTexts = 300000;
    for (int i = 0; i < kTexts; ++i) {
        const auto significant = static_cast<int>(1 + random() % 8);
        const auto decimals = static_cast<std::size_t>(random() % 8);
        std::uint64_t low = 1;
        for (int d = 1; d < significant; ++d) low *= 10;
        const std::uint64_t number = low + random() % (9 * low);  // exactly `significant` digits
        std::string text = std::string(random() % 3, '0') + std::to_string(number);
        text = PlaceSeparator(text, decimals);
        if (random() % 4 == 0) text = "-" + text;
        if (!check.Check(text)) return;
    }
    EXPECT_EQ(check.Checked(), kTexts);
}

// ---------------------------------------------------------------------------
// NearestQuotient and the scaling for short quotients
// ---------------------------------------------------------------------------

// Every pair m < 10^8, 1 <= d <= 7: the double scaling gives the nearest
// double to m / 10^d (a division of two exact doubles, correctly rounded), and
// the integer path gives the same or leaves the case to the scaling.
class ShortQuotients : public ::testing::TestWithParam<int> {};

TEST_P(ShortQuotients, IntegerPathAndScalingBothGiveTheNearestDouble) {
    const int d = GetParam();
    double power = 1.0;
    for (int i = 0; i < d; ++i) power *= 10.0;
    std::uint32_t scalingMismatches = 0;
    std::uint32_t integerMismatches = 0;
    std::uint32_t leftToScaling = 0;
    for (std::uint32_t m = 0; m < kShortMantissaLimit; ++m) {
        const double nearest = static_cast<double>(m) / power;
        if (Bits(*ScaleByPowerOfTen(static_cast<double>(m), -d)) != Bits(nearest)) {
            if (++scalingMismatches <= 5) ADD_FAILURE() << "scaling of " << m << "E-" << d;
        }
        if (m == 0) continue;
        double quotient = 0.0;
        if (!NearestQuotient(m, d, quotient)) {
            ++leftToScaling;
        } else if (Bits(quotient) != Bits(nearest)) {
            if (++integerMismatches <= 5) ADD_FAILURE() << "integer path for " << m << "E-" << d;
        }
    }
    EXPECT_EQ(scalingMismatches, 0U);
    EXPECT_EQ(integerMismatches, 0U);
    // The integer path is the rule, not the exception.
    EXPECT_LT(leftToScaling, kShortMantissaLimit / 100);
}

INSTANTIATE_TEST_SUITE_P(EveryDecimalCount, ShortQuotients,
                         ::testing::Range(1, kShortDecimalsLimit + 1));

}  // namespace
