// ParseNumber: reads a field text as a number, to the bit as documented in
// calc.h, and rejects everything else with EConvertError.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "calc/calc.h"
#include "calc/general_reading.h"
#include "calc/raise_address.h"
#include "calc/reading_scale.h"
#include "calc/short_quotient.h"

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
// On x86-64 all double arithmetic runs on SSE, governed by MXCSR alone; saving
// and loading just that register is much cheaper than fegetenv/fesetenv, which
// also store and reload the unused x87 state.
class FloatingPointScope {
public:
    FloatingPointScope() : saved_(_mm_getcsr()) {
        if ((saved_ & ~kFlagBits) != kWorkingControl) _mm_setcsr(kWorkingControl);
    }
    // Unconditional: the scaled path nearly always raises inexact, and writing
    // MXCSR is cheaper than reading it again to compare.
    ~FloatingPointScope() { _mm_setcsr(saved_); }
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
    ~FloatingPointScope() {
        std::fesetenv(&saved_);
    }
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
inline unsigned DigitValue(char16_t c) {
    return static_cast<unsigned>(c) - 48U;
}

inline const char16_t* SkipBlanks(const char16_t* s, const char16_t* end) {
    while (s != end && *s == u' ') ++s;
    return s;
}

// What the scan of a text found: where its digits are, the exponent p, and
// the digits as one whole number when there are few enough of them.
struct ScannedNumber {
    const char16_t* integralBegin = nullptr;
    const char16_t* integralEnd = nullptr;
    const char16_t* fractionBegin = nullptr;
    const char16_t* fractionEnd = nullptr;
    std::int64_t p = 0;
    std::uint64_t whole = 0;  // the digits without the separator, if `exact`
    bool exact = false;
    bool negative = false;
};

// With at most 15 digits every step of the double recurrence
// m := (m * 10.0 + c) - 48.0 stays below 2^53 and is exact, so the integer
// gathered from the same digits is the same value. Longer strings (leading
// zeros included) take the recurrence itself.
constexpr std::ptrdiff_t kExactDigits = 15;

// Larger exponents all count as this one; it also keeps e from overflowing.
constexpr std::int64_t kExponentCap = 1024;

// Takes the digits at s into whole (wrapping harmlessly when there are too
// many to be used); returns the first non-digit.
inline const char16_t* ScanDigits(const char16_t* s, const char16_t* end, std::uint64_t& whole) {
    for (; s != end; ++s) {
        const unsigned digit = DigitValue(*s);
        if (digit > 9) break;
        whole = whole * 10 + digit;
    }
    return s;
}

// The exponent after "E" or "e": an optional sign and digits, none needed.
// Returns the first position after it; adds it to p.
inline const char16_t* ScanExponent(const char16_t* s, const char16_t* end, std::int64_t& p) {
    bool negative = false;
    if (s != end && (*s == u'+' || *s == u'-')) {
        negative = *s == u'-';
        ++s;
    }
    std::int64_t e = 0;
    for (; s != end; ++s) {
        const unsigned digit = DigitValue(*s);
        if (digit > 9) break;
        e = 10 * e + digit;
        if (e > kExponentCap) e = kExponentCap;
    }
    p += negative ? -e : e;
    return s;
}

// The form of the text: blanks, sign, digits, separator, digits, exponent,
// blanks. Integer work only. False for a text that is not a number.
bool ScanNumber(std::u16string_view text, char16_t separator, ScannedNumber& scan) {
    const char16_t* const end = text.data() + text.size();
    const char16_t* s = SkipBlanks(text.data(), end);
    if (s == end) return false;
    scan.negative = *s == u'-';
    if (scan.negative || *s == u'+') ++s;
    if (s == end) return false;

    scan.integralBegin = s;
    s = ScanDigits(s, end, scan.whole);
    scan.integralEnd = s;
    scan.fractionBegin = scan.fractionEnd = s;
    if (s != end && *s == separator) {
        scan.fractionBegin = ++s;
        s = ScanDigits(s, end, scan.whole);
        scan.fractionEnd = s;
        scan.p = -(scan.fractionEnd - scan.fractionBegin);
    }
    scan.exact =
        (scan.integralEnd - scan.integralBegin) + (scan.fractionEnd - scan.fractionBegin) <=
        kExactDigits;

    if (s != end && (*s == u'E' || *s == u'e')) s = ScanExponent(s + 1, end, scan.p);

    if (scan.integralBegin == scan.integralEnd && scan.fractionBegin == scan.fractionEnd) {
        return false;
    }
    return SkipBlanks(s, end) == end;
}

// m := (m * 10.0 + c) - 48.0 for each digit, c the character code, each step a
// double operation rounded to nearest. False when m overflows; only the
// multiplication can, as adding at most 57 below the largest double cannot
// round up to infinity.
inline bool GatherDigits(const char16_t* s, const char16_t* end, double& m) {
    for (; s != end; ++s) {
        m = m * 10.0;
        if (std::isinf(m)) return false;
        m = (m + static_cast<double>(*s)) - 48.0;
    }
    return true;
}

// The arithmetic of the reading, for a scanned text: the mantissa, its
// scaling and the sign. False when an operation overflows.
bool Evaluate(const ScannedNumber& scan, double& result) {
    double m = 0.0;
    if (scan.exact) {
        m = static_cast<double>(static_cast<std::int64_t>(scan.whole));
    } else if (!GatherDigits(scan.integralBegin, scan.integralEnd, m) ||
               !GatherDigits(scan.fractionBegin, scan.fractionEnd, m)) {
        return false;
    }
    const std::optional<double> scaled = calc_detail::ScaleByPowerOfTen(m, scan.p);
    if (!scaled) return false;
    double value = *scaled;
    if (scan.negative) value = value * -1.0;
    if (!std::isfinite(value)) return false;
    result = value;
    return true;
}

// Evaluate in the reading's own environment; nothing when an operation
// overflows.
std::optional<double> EvaluateInWorkingEnvironment(const ScannedNumber& scan) {
    double value = 0.0;
    bool finite = false;
    {
        const FloatingPointScope scope;
        finite = Evaluate(scan, value);
        CompleteBeforeRestore(value);
    }
    // The callers raise the error outside the scope, so it is built in the
    // caller's environment, which is already restored.
    if (!finite) return std::nullopt;
    return value;
}

// m / 10^d for the few short quotients the integer path leaves open, by the
// general reading's own scaling (which cannot overflow here). Out of line, and
// with the quotient instead of the text, so that the short path keeps nothing
// of its text past its loop: its registers then suffice for the integer path.
DRAVOMAT_NOINLINE double ScaledShortQuotient(std::uint32_t m, int d) {
    ScannedNumber scan;
    scan.whole = m;
    scan.exact = true;
    scan.p = -d;
    return *EvaluateInWorkingEnvironment(scan);
}

// The texts a click reads ("350", "28,5", "1,799"): at most nine characters,
// only digits and at most one separator. One tight loop reads them, with the
// same integer arithmetic as the exact branch of the general reading below,
// without its scan. False leaves the text to the general reading, which
// accepts or rejects it in full.
constexpr std::size_t kPlainTextLimit = 9;  // nine digits stay below 2^32

inline bool ReadPlainDecimal(std::u16string_view text, char16_t separator, double& value) {
    const std::size_t size = text.size();
    if (size == 0 || size > kPlainTextLimit) return false;
    // Leading blanks and the sign are taken before the separator is looked
    // for, so with a separator that is one of them (" 9", "-0") the text is
    // left to the general reading. Other texts with a blank or a sign are not
    // read here anyway: neither is a digit.
    if (separator == u' ' || separator == u'+' || separator == u'-') return false;
    std::uint32_t whole = 0;
    std::size_t separatorAt = size;  // none
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned digit = DigitValue(text[i]);
        if (digit <= 9) {
            whole = whole * 10 + digit;
        } else if (text[i] == separator && separatorAt == size) {
            separatorAt = i;
        } else {
            return false;
        }
    }
    if (size == 1 && separatorAt == 0) return false;  // a separator without digits
    const std::size_t decimals = separatorAt == size ? 0 : size - 1 - separatorAt;
    if (decimals == 0 || whole == 0) {
        value = static_cast<double>(whole);  // exact
        return true;
    }
    // With a separator there are at most eight digits, below kShortMantissaLimit.
    if (decimals > static_cast<std::size_t>(calc_detail::kShortDecimalsLimit)) return false;
    if (!calc_detail::NearestQuotient(whole, static_cast<int>(decimals), value)) {
        value = ScaledShortQuotient(whole, static_cast<int>(decimals));
    }
    return true;
}

// Every text, as the steps of calc.h read it; nothing for a text it rejects.
std::optional<double> ReadGeneral(std::u16string_view text, const TFormatSettings& settings) {
    ScannedNumber scan;
    if (!ScanNumber(text, settings.DecimalSeparator, scan)) return std::nullopt;

    // The usual field texts need no floating-point operation that rounds, so
    // no flag can arise, the mode cannot matter and the environment stays as
    // it is; switching it would cost more than the reading.
    if (scan.exact) {
        double value = 0.0;
        bool done = false;
        if (scan.p == 0 || scan.whole == 0) {
            // A whole number below 2^53, converted exactly; zero stays zero
            // under every scaling short of an overflow.
            done = scan.p < calc_detail::kOverflowExponent;
            value = static_cast<double>(static_cast<std::int64_t>(scan.whole));
        } else if (scan.p < 0 && scan.p >= -calc_detail::kShortDecimalsLimit &&
                   scan.whole < calc_detail::kShortMantissaLimit) {
            done = calc_detail::NearestQuotient(static_cast<std::uint32_t>(scan.whole),
                                                static_cast<int>(-scan.p), value);
        }
        if (done) return scan.negative ? value * -1.0 : value;
    }

    return EvaluateInWorkingEnvironment(scan);
}

// ReadGeneral with the error raised for a rejection. Out of line, so that
// ParseNumber ends in a jump to it and keeps nothing across a call: with the
// check and the throw in ParseNumber itself, every short text paid for saving
// and restoring five registers.
DRAVOMAT_NOINLINE double ReadGeneralOrRaise(std::u16string_view text,
                                            const TFormatSettings& settings) {
    if (const std::optional<double> value = ReadGeneral(text, settings)) return *value;
    throw EConvertError(text);
}

// The short path, then `rest` for every text it does not take: the one
// dispatch of both readings, the one with the error and the one without.
template <auto rest>
inline auto ReadShortOr(std::u16string_view text, const TFormatSettings& settings)
    -> decltype(rest(text, settings)) {
    double plain = 0.0;
    if (ReadPlainDecimal(text, settings.DecimalSeparator, plain)) return plain;
    return rest(text, settings);
}

}  // namespace

double ParseNumber(std::u16string_view text, const TFormatSettings& settings) {
    return ReadShortOr<ReadGeneralOrRaise>(text, settings);
}

double calc_detail::ParseNumberGeneral(std::u16string_view text, const TFormatSettings& settings) {
    return ReadGeneralOrRaise(text, settings);
}

std::optional<double> calc_detail::TryParseNumber(std::u16string_view text,
                                                  const TFormatSettings& settings) {
    return ReadShortOr<ReadGeneral>(text, settings);
}

std::optional<double> calc_detail::TryParseNumberGeneral(std::u16string_view text,
                                                         const TFormatSettings& settings) {
    return ReadGeneral(text, settings);
}
