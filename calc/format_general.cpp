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

#include "calc/calc.h"
#include "calc/display_scale.h"
#include "calc/double_parts.h"
#include "calc/powers_of_ten.h"

namespace {

using calc_detail::kExactPowersOfTen;
using calc_detail::kIntegerPowersOfTen;

constexpr int kShownDigits = 15;
constexpr double kTenToThe17 = kExactPowersOfTen[17];
constexpr double kTenToThe18 = kExactPowersOfTen[18];
constexpr std::uint64_t kTenToThe14 = kIntegerPowersOfTen[14];
constexpr std::uint64_t kTenToThe15 = kIntegerPowersOfTen[15];

// The number as kept: 0.d1 d2 ... d(count) * 10^exponent, d1 not zero and
// no trailing zeros among the `count` digits, which are those of `digits`.
struct KeptDigits {
    std::uint64_t digits;
    int count;
    int exponent;
};

// floor(log2 m) for a positive finite m, subnormals included.
int BinaryExponent(double magnitude) {
    const calc_detail::DoubleParts parts = calc_detail::Decompose(magnitude);
    return parts.exponent + static_cast<int>(std::bit_width(parts.significand)) - 1;
}

// floor(k * 19728 / 65536) + 1, the decimal exponent of m or one less (for m
// of 10^-200 and more). 19728 / 65536 lies just below log10(2). The shift of
// a negative product rounds down, as floor does.
int DecimalExponentEstimate(double magnitude) {
    return ((BinaryExponent(magnitude) * 19728) >> 16) + 1;
}

// Removes the trailing zeros of 0 < x < 10^8 and returns how many there
// were; halving steps, so at most three divisions.
int RemoveTrailingZeros(std::uint32_t& x) {
    int removed = 0;
    if (x % 10'000 == 0) {
        x /= 10'000;
        removed += 4;
    }
    if (x % 100 == 0) {
        x /= 100;
        removed += 2;
    }
    if (x % 10 == 0) {
        x /= 10;
        removed += 1;
    }
    return removed;
}

// Removes the trailing zeros of 10^14 <= kept < 10^15 and returns how many
// digits remain. Split into d1..d7 and d8..d15, so that the divisions are
// 32-bit ones and the usual case, at most 7 significant digits, needs only
// the first part.
int StripTrailingZeros(std::uint64_t& kept) {
    const std::uint64_t high = kept / 100'000'000;
    auto low = static_cast<std::uint32_t>(kept - high * 100'000'000);
    if (low == 0) {
        auto rest = static_cast<std::uint32_t>(high);  // below 10^7
        const int count = 7 - RemoveTrailingZeros(rest);
        kept = rest;
        return count;
    }
    const int removed = RemoveTrailingZeros(low);
    kept = high * kIntegerPowersOfTen[static_cast<std::size_t>(8 - removed)] + low;
    return kShownDigits - removed;
}

constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes the last `count` digits of value at `at`, two at a time from the
// right, and returns the digits before them.
std::uint64_t WriteLastDigits(std::uint64_t value, int count, char16_t* at) {
    auto end = static_cast<std::size_t>(count);
    for (; end >= 2; end -= 2) {
        const auto pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        at[end - 1] = static_cast<char16_t>(kDigitPairs[pair + 1]);
        at[end - 2] = static_cast<char16_t>(kDigitPairs[pair]);
    }
    if (end == 1) {
        at[0] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    }
    return value;
}

KeptDigits KeptDigitsOf(double magnitude) {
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

    // N is now a whole number of exactly 18 digits d1..d18. d16 alone decides
    // (d16 d17 d18 are 500 or more exactly when d16 >= 5); d17 and d18 never
    // tip it.
    const auto digits18 = static_cast<std::uint64_t>(n);
    std::uint64_t kept = digits18 / 1000;
    if (digits18 - kept * 1000 >= 500) {
        ++kept;
        if (kept == kTenToThe15) {  // 999...9 carried over into a new digit
            kept = kTenToThe14;
            ++exponent;
        }
    }
    const int count = StripTrailingZeros(kept);
    return {kept, count, exponent};
}

// Writes the exponent of the scientific form, -324..308, with no "+" and no
// leading zeros, and returns the end.
char16_t* WriteExponent(int exponent, char16_t* at) {
    if (exponent < 0) *at++ = u'-';
    auto rest = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
    const int length = rest >= 100 ? 3 : rest >= 10 ? 2 : 1;
    for (int i = length - 1; i >= 0; --i) {
        at[i] = static_cast<char16_t>(u'0' + rest % 10);
        rest /= 10;
    }
    return at + length;
}

}  // namespace

std::u16string FormatGeneral(double value, const TFormatSettings& settings) {
    if (value == 0.0) return u"0";  // either sign
    const KeptDigits kept = KeptDigitsOf(std::fabs(value));
    const int count = kept.count;
    const int q = kept.exponent;
    const char16_t separator = settings.DecimalSeparator;

    // Room for the longest text, 22 characters: "-", 15 digits, the separator
    // and "E-324". The digits are written straight into it; left
    // uninitialised, as only what was written is returned.
    std::array<char16_t, 24> text;
    char16_t* end = text.data();
    if (value < 0.0) *end++ = u'-';
    if (q >= 1 && q <= kShownDigits) {
        if (count > q) {
            // The fraction first, from the right, then the integer part.
            const std::uint64_t integer = WriteLastDigits(kept.digits, count - q, end + q + 1);
            end[q] = separator;
            WriteLastDigits(integer, q, end);
            end += count + 1;
        } else {
            WriteLastDigits(kept.digits, count, end);
            std::fill(end + count, end + q, u'0');
            end += q;
        }
    } else if (q >= -3 && q <= 0) {
        *end++ = u'0';
        *end++ = separator;
        end = std::fill_n(end, -q, u'0');
        WriteLastDigits(kept.digits, count, end);
        end += count;
    } else {
        // d1, then the separator in front of d2 if there is one.
        WriteLastDigits(kept.digits, count, end + 1);
        end[0] = end[1];
        if (count > 1) {
            end[1] = separator;
            end += count + 1;
        } else {
            end += 1;
        }
        *end++ = u'E';
        end = WriteExponent(q - 1, end);
    }
    return std::u16string(text.data(), end);
}
