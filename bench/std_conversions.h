// The comparison baseline: the same field texts read with std::from_chars and
// results written with std::to_chars(general, 15), with the separator swapped
// in and out around them.

#ifndef DRAVOMAT_BENCH_STD_CONVERSIONS_H_
#define DRAVOMAT_BENCH_STD_CONVERSIONS_H_

#include <charconv>
#include <string>
#include <string_view>

#include "calc/calc.h"

namespace bench {

inline double StdParse(std::u16string_view text, char16_t separator) {
    char buffer[64];
    if (text.size() > sizeof buffer) throw EConvertError(text);
    std::size_t n = 0;
    for (char16_t c : text) {
        buffer[n++] = c == separator ? '.' : static_cast<char>(c);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(buffer, buffer + n, value);
    if (error != std::errc() || end != buffer + n) throw EConvertError(text);
    return value;
}

inline std::u16string StdFormat(double value, char16_t separator) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::u16string text(buffer, result.ptr);
    for (char16_t& c : text) {
        if (c == u'.') c = separator;
    }
    return text;
}

}  // namespace bench

#endif  // DRAVOMAT_BENCH_STD_CONVERSIONS_H_
