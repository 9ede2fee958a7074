// The general format with 15 significant digits: the display of every result.
//
// The digits come from one 18-digit integer N = |v| * 10^(18-q), rounded once
// to a double; the 15 kept digits are rounded by the 16th alone. That is not
// the correctly rounded 15-digit decimal of v that printf or std::to_chars
// give: 999999999999999.5 shows as 999999999999999 because N, a double, is
// 999999999999999488.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "calc/calc.h"
#include "calc/exact_decimal_scaling.h"

namespace {

constexpr int kShownDigits = 15;
constexpr double kTenToThe17 = 1e17;
constexpr double kTenToThe18 = 1e18;
constexpr std::uint64_t kTenToThe14 = 100'000'000'000'000;
constexpr std::uint64_t kTenToThe15 = 1'000'000'000'000'000;
constexpr std::uint32_t kTenToThe8 = 100'000'000;

// The number as shown: 0.d1 d2 ... d(count) * 10^exponent, d1 not zero and
// no trailing zeros among the `count` digits.
struct ShownDigits {
    std::array<char16_t, kShownDigits> digit;
    int count;
    int exponent;
};

// floor(log2 m) for a positive finite m, subnormals included.
int BinaryExponent(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biasedExponent = static_cast<int>(bits >> 52);  // the sign bit is clear
    if (biasedExponent != 0) return biasedExponent - 1023;
    return static_cast<int>(std::bit_width(bits)) - 1075;
}

// floor(k * 19728 / 65536) + 1, the decimal exponent of m or one less (for m
// of 10^-200 and more). 19728 / 65536 lies just below log10(2). The shift of
// a negative product rounds down, as floor does.
int DecimalExponentEstimate(double magnitude) {
    return ((BinaryExponent(magnitude) * 19728) >> 16) + 1;
}

// The trailing zeros of 0 < value < 10^8, in halving steps.
int TrailingZeros(std::uint32_t value) {
    int zeros = 0;
    if (value % 10'000 == 0) {
        value /= 10'000;
        zeros += 4;
    }
    if (value % 100 == 0) {
        value /= 100;
        zeros += 2;
    }
    if (value % 10 == 0) zeros += 1;
    return zeros;
}

constexpr std::array<char16_t, 200> kDigitPairs = [] {
    std::array<char16_t, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char16_t>(u'0' + i / 10);
        pairs[2 * i + 1] = static_cast<char16_t>(u'0' + i % 10);
    }
    return pairs;
}();

void WritePair(std::uint32_t pair, char16_t* to) {
    to[0] = kDigitPairs[2 * pair];
    to[1] = kDigitPairs[2 * pair + 1];
}

// The four digits of value < 10^4, leading zeros included.
void WriteFour(std::uint32_t value, char16_t* to) {
    WritePair(value / 100, to);
    WritePair(value % 100, to + 2);
}

// The 15 digits of 10^14 <= kept < 10^15 in two 32-bit halves of 7 and 8
// digits: short independent steps instead of one long chain of 64-bit
// divisions.
void WriteFifteenDigits(std::uint64_t kept, ShownDigits& shown) {
    const auto high = static_cast<std::uint32_t>(kept / kTenToThe8);  // 7 digits
    const auto low = static_cast<std::uint32_t>(kept % kTenToThe8);   // 8 digits
    char16_t* const to = shown.digit.data();
    to[0] = static_cast<char16_t>(u'0' + high / 1'000'000);
    WritePair(high / 10'000 % 100, to + 1);
    WriteFour(high % 10'000, to + 3);
    WriteFour(low / 10'000, to + 7);
    WriteFour(low % 10'000, to + 11);
    shown.count = low != 0 ? kShownDigits - TrailingZeros(low) : 7 - TrailingZeros(high);
}

ShownDigits DigitsOf(double magnitude) {
    int exponent = DecimalExponentEstimate(magnitude);
    double n = calc_detail::NearestScaledByPowerOfTen(magnitude, 18 - exponent);
    // Below 10^-200 the estimate can be one too high, leaving N a digit short.
    while (n < kTenToThe17) {
        --exponent;
        n = calc_detail::NearestScaledByPowerOfTen(magnitude, 18 - exponent);
    }
    if (n >= kTenToThe18) {
        n = n / 10.0;
        ++exponent;
    }

    // N is now a whole number of exactly 18 digits d1..d18. d16 alone decides;
    // d17 and d18 are never looked at.
    const std::uint64_t digits16 = static_cast<std::uint64_t>(n) / 100;
    std::uint64_t kept = digits16 / 10;
    if (digits16 % 10 >= 5) {
        ++kept;
        if (kept == kTenToThe15) {  // 999...9 carried over into a new digit
            kept = kTenToThe14;
            ++exponent;
        }
    }

    ShownDigits shown;
    shown.exponent = exponent;
    WriteFifteenDigits(kept, shown);
    return shown;
}

// Room for the longest text, 22 characters: "-", 15 digits, the separator
// and "E-324". Left uninitialised: only the written part is ever read.
class TextBuffer {
public:
    void Put(char16_t c) { text_[length_++] = c; }
    void PutZeros(int count) {
        for (int i = 0; i < count; ++i) Put(u'0');
    }
    void PutDigits(const ShownDigits& shown, int from, int to) {
        for (int i = from; i < to; ++i) Put(shown.digit[static_cast<std::size_t>(i)]);
    }
    void PutExponent(int exponent) {
        if (exponent < 0) Put(u'-');
        auto rest = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
        std::array<char16_t, 4> reversed{};
        std::size_t count = 0;
        do {
            reversed[count++] = static_cast<char16_t>(u'0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        while (count > 0) Put(reversed[--count]);
    }
    std::u16string Text() const { return std::u16string(text_.data(), length_); }

private:
    std::array<char16_t, 32> text_;
    std::size_t length_ = 0;
};

}  // namespace

std::u16string FormatGeneral(double value, const TFormatSettings& settings) {
    if (value == 0.0) return u"0";  // either sign
    const ShownDigits shown = DigitsOf(std::fabs(value));
    const int q = shown.exponent;
    const char16_t separator = settings.DecimalSeparator;

    TextBuffer out;
    if (value < 0.0) out.Put(u'-');
    if (q >= 1 && q <= kShownDigits) {
        out.PutDigits(shown, 0, std::min(q, shown.count));
        out.PutZeros(q - shown.count);
        if (shown.count > q) {
            out.Put(separator);
            out.PutDigits(shown, q, shown.count);
        }
    } else if (q >= -3 && q <= 0) {
        out.Put(u'0');
        out.Put(separator);
        out.PutZeros(-q);
        out.PutDigits(shown, 0, shown.count);
    } else {
        out.PutDigits(shown, 0, 1);
        if (shown.count > 1) {
            out.Put(separator);
            out.PutDigits(shown, 1, shown.count);
        }
        out.Put(u'E');
        out.PutExponent(q - 1);
    }
    return out.Text();
}
