// Fuzzes RoundToHundredths and the display of its results.
//
// Input layout: bytes 0..7 are the bit pattern of a double, byte 8 picks the
// rounding mode the call runs under. Properties held, for every finite value:
//   - EOverflow is raised exactly when the value times 100, rounded to
//     nearest, exceeds the largest double, in every mode, and nothing else
//     escapes;
//   - otherwise the result is that of the documented steps: x := r * 100,
//     below 2^52 the nearest integer with ties to even, then x * 0.01, the two
//     products in the call's mode;
//   - the rounding mode is the same after the call as before it;
//   - to nearest, below 10^13 in magnitude, the result shows as exactly the
//     digits of n / 100, n the integer of the second step.

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

#include "calc/bit_cast.h"
#include "calc/calc.h"
#include "fuzz_support.h"

namespace {

constexpr int kModes[] = {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO};

// Operands and product go through memory, so that the compiler neither moves
// a product across a change of the mode nor reuses one made in another mode.
double Multiply(double a, double b) {
    volatile double left = a;
    volatile double right = b;
    volatile double product = left * right;
    return product;
}

// The documented steps, in the mode that is set.
double ReplayRounding(double r) {
    double x = Multiply(r, 100.0);
    if (std::fabs(x) < 0x1p52) {
        const int mode = std::fegetround();
        std::fesetround(FE_TONEAREST);
        x = std::nearbyint(x);  // ties to even in this mode
        std::fesetround(mode);
    }
    return Multiply(x, 0.01);
}

// n / 100 written as the display writes a value with at most two decimals:
// no trailing zeros, no separator for a whole number, "0" for zero.
std::u16string Hundredths(std::int64_t n) {
    const bool negative = n < 0;
    const auto bits = static_cast<std::uint64_t>(n);
    const std::uint64_t magnitude = negative ? 0 - bits : bits;
    if (magnitude == 0) return u"0";
    std::u16string whole;
    for (std::uint64_t w = magnitude / 100; w != 0 || whole.empty(); w /= 10) {
        whole.insert(whole.begin(), static_cast<char16_t>(u'0' + w % 10));
    }
    const unsigned cents = static_cast<unsigned>(magnitude % 100);
    std::u16string text = (negative ? u"-" : u"") + whole;
    if (cents != 0) {
        text += u',';
        text += static_cast<char16_t>(u'0' + cents / 10);
        if (cents % 10 != 0) text += static_cast<char16_t>(u'0' + cents % 10);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const double r = calc_detail::BitCast<double>(input.Bits<std::uint64_t>());
    const int mode = kModes[input.Byte() % std::size(kModes)];
    if (!std::isfinite(r)) return 0;

    std::fesetround(FE_TONEAREST);
    const bool overflows = std::isinf(Multiply(r, 100.0));
    std::fesetround(mode);
    double result = 0.0;
    bool raised = false;
    try {
        result = RoundToHundredths(r);
    } catch (const EOverflow&) {
        raised = true;
    }
    // Any other exception escapes and is a finding.
    if (std::fegetround() != mode) Fail("the rounding mode changed");
    const double expected = overflows ? 0.0 : ReplayRounding(r);
    std::fesetround(FE_TONEAREST);

    if (raised != overflows) Fail("overflow error where r * 100 is finite, or none where not");
    if (raised) return 0;
    if (calc_detail::BitCast<std::uint64_t>(result) !=
        calc_detail::BitCast<std::uint64_t>(expected)) {
        Fail("result differs from the documented steps");
    }
    if (mode == FE_TONEAREST && std::fabs(result) < 1e13) {
        const auto n = static_cast<std::int64_t>(std::nearbyint(Multiply(r, 100.0)));
        if (FormatGeneral(result, TFormatSettings{u','}) != Hundredths(n)) {
            Fail("a rounded result does not show as its hundredths");
        }
    }
    return 0;
}
