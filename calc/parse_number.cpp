// ParseNumber: reads a field text as a number, to the bit as documented in
// calc.h, and rejects everything else with EConvertError.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "calc/calc.h"
#include "calc/power_of_ten.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <xmmintrin.h>
#define DRAVOMAT_PARSE_USES_MXCSR 1
#else
#include <cfenv>
#define DRAVOMAT_PARSE_USES_MXCSR 0
#endif

namespace {

// The reading does its arithmetic in a known environment (round to nearest,
// every trap off, subnormals kept) and hands the caller's environment back
// unchanged on every outcome: flags it raised itself (inexact, underflow, an
// overflow on the way to a rejection) are gone, flags set before are still set.
#if DRAVOMAT_PARSE_USES_MXCSR
// On x86-64 all double arithmetic runs on SSE, governed by MXCSR alone; reading
// and writing it costs a few cycles, a full fegetenv/fesetenv with the unused
// x87 state costs more than the whole reading of a short text.
class FloatingPointScope {
public:
    FloatingPointScope() : saved_(_mm_getcsr()) {
        if ((saved_ & ~kFlagBits) != kWorkingControl) _mm_setcsr(kWorkingControl);
    }
    ~FloatingPointScope() {
        if (_mm_getcsr() != saved_) _mm_setcsr(saved_);
    }
    FloatingPointScope(const FloatingPointScope&) = delete;
    FloatingPointScope& operator=(const FloatingPointScope&) = delete;

private:
    static constexpr unsigned kFlagBits = 0x003F;        // IE DE ZE OE UE PE
    static constexpr unsigned kWorkingControl = 0x1F80;  // all masked, nearest, no FTZ/DAZ
    unsigned saved_;
};
#else
class FloatingPointScope {
public:
    FloatingPointScope() {
        std::feholdexcept(&saved_);  // saves, clears the flags, turns the traps off
#ifdef FE_TONEAREST
        std::fesetround(FE_TONEAREST);
#endif
    }
    ~FloatingPointScope() { std::fesetenv(&saved_); }
    FloatingPointScope(const FloatingPointScope&) = delete;
    FloatingPointScope& operator=(const FloatingPointScope&) = delete;

private:
    std::fenv_t saved_;
};
#endif

// The compiler does not know that arithmetic depends on the environment; this
// pins the computation of `value` before the restoring code that follows.
inline void CompleteBeforeRestore(double& value) {
#if DRAVOMAT_PARSE_USES_MXCSR && (defined(__GNUC__) || defined(__clang__))
    asm volatile("" : "+x"(value));
#elif defined(__GNUC__) || defined(__clang__)
    asm volatile("" : "+m"(value));
#else
    static_cast<void>(value);
#endif
}

// '0'..'9' give 0..9; every other character (other scripts' digits included)
// gives a value above 9.
inline unsigned DigitValue(char16_t c) { return static_cast<unsigned>(c) - 48U; }

inline const char16_t* SkipBlanks(const char16_t* s, const char16_t* end) {
    while (s != end && *s == u' ') ++s;
    return s;
}

// The digits gathered in one double, m := (m * 10.0 + c) - 48.0 per digit with
// c the character code, each step rounded to nearest. While 10m + 57 < 2^53
// every one of these steps is exact, so integer arithmetic gives the same value
// faster; past that the double recurrence takes over.
class Mantissa {
public:
    // Takes the digits starting at s; returns the first position that is not a
    // digit (or where the mantissa overflowed).
    const char16_t* Read(const char16_t* s, const char16_t* end) {
        if (!wide_) {
            for (; s != end; ++s) {
                const unsigned digit = DigitValue(*s);
                if (digit > 9) return s;
                if (exact_ > kExactLimit) {
                    wide_ = true;
                    value_ = static_cast<double>(exact_);
                    break;
                }
                exact_ = exact_ * 10 + digit;
            }
            if (!wide_) return s;
        }
        for (; s != end; ++s) {
            const char16_t c = *s;
            if (DigitValue(c) > 9) break;
            value_ = value_ * 10.0;
            // Only the multiplication can overflow: below the largest double,
            // adding at most 57 cannot round up to infinity.
            if (std::isinf(value_)) {
                overflowed_ = true;
                break;
            }
            value_ = (value_ + static_cast<double>(c)) - 48.0;
        }
        return s;
    }

    bool Overflowed() const { return overflowed_; }
    double Value() const { return wide_ ? value_ : static_cast<double>(exact_); }

private:
    // exact_ <= kExactLimit guarantees 10 * exact_ + 57 <= 2^53.
    static constexpr std::int64_t kExactLimit = ((std::int64_t{1} << 53) - 57) / 10;

    std::int64_t exact_ = 0;
    double value_ = 0.0;
    bool wide_ = false;
    bool overflowed_ = false;
};

// Larger exponents all count as this one; it keeps e from overflowing.
constexpr std::int64_t kExponentCap = 1024;

// The reading itself; false for a text that is not a number or whose value
// overflows.
bool ReadNumber(std::u16string_view text, char16_t separator, double& result) {
    const char16_t* s = SkipBlanks(text.data(), text.data() + text.size());
    const char16_t* const end = text.data() + text.size();
    if (s == end) return false;
    const bool negative = *s == u'-';
    if (negative || *s == u'+') ++s;
    if (s == end) return false;

    Mantissa mantissa;
    const char16_t* const integralStart = s;
    s = mantissa.Read(s, end);
    if (mantissa.Overflowed()) return false;
    bool hasDigits = s != integralStart;

    std::int64_t p = 0;
    if (s != end && *s == separator) {
        ++s;
        const char16_t* const fractionStart = s;
        s = mantissa.Read(s, end);
        if (mantissa.Overflowed()) return false;
        hasDigits = hasDigits || s != fractionStart;
        p = -(s - fractionStart);
    }

    if (s != end && (*s == u'E' || *s == u'e')) {
        ++s;
        bool negativeExponent = false;
        if (s != end && (*s == u'+' || *s == u'-')) {
            negativeExponent = *s == u'-';
            ++s;
        }
        std::int64_t e = 0;
        for (; s != end; ++s) {
            const unsigned digit = DigitValue(*s);
            if (digit > 9) break;
            e = 10 * e + digit;
            if (e > kExponentCap) e = kExponentCap;
        }
        p += negativeExponent ? -e : e;
    }

    if (!hasDigits) return false;
    if (SkipBlanks(s, end) != end) return false;

    double value = mantissa.Value();
    if (p != 0) {
        const std::optional<double> scaled = calc_detail::ScaleByPowerOfTen(value, p);
        if (!scaled) return false;
        value = *scaled;
    }
    if (negative) value = value * -1.0;
    if (!std::isfinite(value)) return false;
    result = value;
    return true;
}

}  // namespace

double ParseNumber(std::u16string_view text, const TFormatSettings& settings) {
    double value = 0.0;
    bool accepted = false;
    {
        const FloatingPointScope scope;
        accepted = ReadNumber(text, settings.DecimalSeparator, value);
        CompleteBeforeRestore(value);
    }
    // Raised outside the scope: building the error runs in the caller's
    // environment, which is already restored.
    if (!accepted) throw EConvertError(text);
    return value;
}
