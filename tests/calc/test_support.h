// Small helpers shared by the core's tests.

#ifndef DRAVOMAT_TESTS_CALC_TEST_SUPPORT_H_
#define DRAVOMAT_TESTS_CALC_TEST_SUPPORT_H_

#include <cstdint>
#include <ostream>
#include <string>

#include "calc/bit_cast.h"
#include "calc/calc.h"

// Decimal separators handed to FormatGeneral: kComma gives "8,14", kPoint gives "8.14" for the
// same value.
inline constexpr TFormatSettings kComma{u','};
inline constexpr TFormatSettings kPoint{u'.'};

// ASCII/Latin-1 test texts to UTF-16 and back, so tables stay readable.
inline std::u16string U16(std::string_view utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        // A lead byte of 0xC0 or more is joined with the next byte as a two-byte sequence. For
        // example, ü (C3 BC) gives (0x03 << 6) | 0x3C = 0xFC. A lead byte at the very end is
        // copied unchanged.
        if (c >= 0xC0 && i + 1 < utf8.size()) {
            out += static_cast<char16_t>(((c & 0x1F) << 6) |
                                         (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

inline std::string Narrow(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += "\\u" + std::to_string(static_cast<unsigned>(c));
        }
    }
    return out;
}

// Comparing raw bits tells -0.0 from 0.0 and catches a last-bit difference, such as 0.57 against
// 0.5700000000000001, which a printed value could hide.
inline std::uint64_t Bits(double value) {
    return calc_detail::BitCast<std::uint64_t>(value);
}

#endif  // DRAVOMAT_TESTS_CALC_TEST_SUPPORT_H_
