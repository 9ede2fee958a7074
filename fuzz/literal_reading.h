// The number reading written as plainly as its definition in calc/calc.h, step
// by step, with no fast path: the digits gathered one double operation at a
// time (m := (m * 10.0 + c) - 48.0), then scaled by the power-of-ten table.
// The fuzzers hold ParseNumber's answers against it.

#ifndef DRAVOMAT_FUZZ_LITERAL_READING_H_
#define DRAVOMAT_FUZZ_LITERAL_READING_H_

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "calc/calc.h"
#include "calc/reading_scale.h"

// The number, or nothing for a text that is to be rejected. Needs the
// default environment: round to nearest, no traps.
inline std::optional<double> ReadLiterally(std::u16string_view text, char16_t separator) {
    std::size_t i = 0;
    const auto at = [&](std::size_t k) -> char16_t { return k < text.size() ? text[k] : 0; };
    const auto atEnd = [&] { return i >= text.size(); };
    const auto isDigit = [&] { return !atEnd() && text[i] >= u'0' && text[i] <= u'9'; };
    const auto skipBlanks = [&] {
        while (!atEnd() && text[i] == u' ') ++i;
    };

    skipBlanks();
    if (atEnd()) return std::nullopt;
    bool negative = false;
    if (at(i) == u'+') {
        ++i;
    } else if (at(i) == u'-') {
        negative = true;
        ++i;
    }
    if (atEnd()) return std::nullopt;

    bool overflow = false;
    double m = 0.0;
    const auto gather = [&] {
        std::int64_t count = 0;
        for (; isDigit(); ++i, ++count) {
            m = m * 10.0;
            m = (m + static_cast<double>(text[i])) - 48.0;
            if (std::isinf(m)) overflow = true;
        }
        return count;
    };
    const std::int64_t ni = gather();
    std::int64_t nf = 0;
    std::int64_t p = 0;
    if (!atEnd() && text[i] == separator) {
        ++i;
        nf = gather();
        p = -nf;
    }
    if (!atEnd() && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (at(i) == u'+') {
            ++i;
        } else if (at(i) == u'-') {
            negativeExponent = true;
            ++i;
        }
        std::int64_t e = 0;
        for (; isDigit(); ++i) {
            e = 10 * e + (text[i] - u'0');
            if (e > 1024) e = 1024;
        }
        p = negativeExponent ? p - e : p + e;
    }
    if (ni + nf == 0) return std::nullopt;
    skipBlanks();
    if (!atEnd()) return std::nullopt;
    if (overflow) return std::nullopt;

    const std::optional<double> scaled = calc_detail::ScaleByPowerOfTen(m, p);
    if (!scaled) return std::nullopt;
    double v = *scaled;
    if (negative) v = v * -1.0;
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

#endif  // DRAVOMAT_FUZZ_LITERAL_READING_H_
