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

// Removes the trailing zeros of 10^14 <= kept < 10^15 and returns how many
// digits remain; halving steps, so at most four divisions.
int StripTrailingZeros(std::uint64_t& kept) {
    int count = kShownDigits;
    for (const auto& [power, zeros] :
         {std::pair<std::uint64_t, int>{100'000'000, 8}, {10'000, 4}, {100, 2}, {10, 1}}) {
        if (kept % power == 0) {
            kept /= power;
            count -= zeros;
        }
    }
    return count;
}

constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes the `count` digits of value, two at a time from the right.
void WriteDigits(std::uint64_t value, int count, ShownDigits& shown) {
    auto end = static_cast<std::size_t>(count);
    for (; end >= 2; end -= 2) {
        const auto pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        shown.digit[end - 1] = static_cast<char16_t>(kDigitPairs[pair + 1]);
        shown.digit[end - 2] = static_cast<char16_t>(kDigitPairs[pair]);
    }
    if (end == 1) shown.digit[0] = static_cast<char16_t>(u'0' + value);
    shown.count = count;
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
    const auto digits18 = static_cast<std::uint64_t>(n);
    std::uint64_t kept = digits18 / 1000;
    if ((digits18 / 100) % 10 >= 5) {
        ++kept;
        if (kept == kTenToThe15) {  // 999...9 carried over into a new digit
            kept = kTenToThe14;
            ++exponent;
        }
    }

    ShownDigits shown;
    shown.exponent = exponent;
    const int count = StripTrailingZeros(kept);
    WriteDigits(kept, count, shown);
    return shown;
}

// Room for the longest text, 22 characters: "-", 15 digits, the separator
// and "E-324".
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
    std::array<char16_t, 32> text_{};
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
