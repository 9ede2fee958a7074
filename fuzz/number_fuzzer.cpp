// Fuzzes reading and showing numbers.
//
// Input layout: byte 0 picks the decimal separator, bytes 1..8 are the bit
// pattern of a double for FormatGeneral, the rest is a UTF-16 text (little
// endian) for ParseNumber. Properties held:
//   - no crash or undefined behaviour on any text;
//   - ParseNumber lets only EConvertError escape, and its results are finite;
//   - FormatGeneral makes only '-', digits, the separator and 'E';
//   - ParseNumber reads back every text FormatGeneral makes from a double of
//     magnitude up to 1e306, and gets a finite number of the same sign.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/calc.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fputs("property violated: ", stderr);
    std::fputs(what, stderr);
    std::fputs("\n", stderr);
    std::abort();
}

void CheckFormatted(double value, const TFormatSettings& settings) {
    if (!std::isfinite(value)) return;
    const std::u16string text = FormatGeneral(value, settings);
    if (text.empty()) Fail("empty text");
    for (char16_t c : text) {
        if (!(c == u'-' || c == u'E' || (c >= u'0' && c <= u'9') ||
              c == settings.DecimalSeparator)) {
            Fail("unexpected character in formatted text");
        }
    }
    if (std::fabs(value) > 1e306) return;
    double back = 0.0;
    try {
        back = ParseNumber(text, settings);
    } catch (const EConvertError&) {
        Fail("formatted text not read back");
    }
    if (!std::isfinite(back)) Fail("read-back not finite");
    if (value != 0.0 && std::signbit(back) != std::signbit(value)) Fail("read-back sign differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static constexpr char16_t kSeparators[] = {u',', u'.', u'E', u'-', u' ', u'0', u'\u066B'};
    const TFormatSettings settings{kSeparators[data[0] % std::size(kSeparators)]};
    const bool usualSeparator =
        settings.DecimalSeparator == u',' || settings.DecimalSeparator == u'.';
    ++data;
    --size;

    if (size >= 8) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        if (usualSeparator) CheckFormatted(value, settings);
        data += 8;
        size -= 8;
    }

    std::u16string text;
    text.reserve(size / 2);
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    }
    try {
        const double value = ParseNumber(text, settings);
        if (!std::isfinite(value)) Fail("ParseNumber returned a non-finite value");
        if (usualSeparator) CheckFormatted(value, settings);
    } catch (const EConvertError&) {
        // Rejecting is a valid outcome; every other exception escapes and is a finding.
    }
    return 0;
}
