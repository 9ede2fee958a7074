// Fuzzes reading and showing numbers.
//
// Input layout: byte 0 picks the decimal separator for FormatGeneral and is
// itself one more separator for the reading, bytes 1..8 are the bit pattern
// of a double for FormatGeneral, the rest is a UTF-16 text (little endian).
// Properties held, for the text read with every separator of kSeparators and
// with byte 0:
//   - ParseNumber gives the same answer as its general reading without the
//     short-text path, and as the reading written out step by step
//     (literal_reading.h): the same double to the bit, or a rejection;
//   - only EConvertError escapes, quoting the whole text, and results are
//     finite;
// and for FormatGeneral, with the usual separators:
//   - it makes only '-', digits, the separator and 'E';
//   - ParseNumber reads back every text it makes from a normal double of
//     magnitude up to 1e306, as a finite number of the same sign that shows
//     the same. (Below the normal range the reading's own steps lose bits: a
//     subnormal's fifteen digits may read back one unit in the last place
//     away, as the step-by-step reading does too, and show differently.)

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include "calc/bit_cast.h"
#include "calc/calc.h"
#include "calc/general_reading.h"
#include "fuzz_support.h"
#include "literal_reading.h"

namespace {

// The usual ones, those the reading also takes before the separator, a digit,
// the exponent letter and a separator beyond Latin-1.
constexpr char16_t kSeparators[] = {u',', u'.', u' ', u'+', u'-', u'E', u'e', u'0', u'\u066B'};

// The answer of one reading: the bits of its double, or nothing for a rejection.
template <class Reader>
std::optional<std::uint64_t> Answer(Reader read, const std::u16string& text,
                                    const TFormatSettings& settings) {
    try {
        const double value = read(text, settings);
        if (!std::isfinite(value)) Fail("ParseNumber returned a non-finite value");
        return calc_detail::BitCast<std::uint64_t>(value);
    } catch (const EConvertError& error) {
        const std::u16string expected = u"'" + text + u"' ist kein g\u00FCltiger Gleitkommawert";
        if (error.Message() != expected) Fail("conversion error does not quote the whole text");
        return std::nullopt;
    }
    // Every other exception escapes and is a finding.
}

void CompareReadings(const std::u16string& text, char16_t separator) {
    const TFormatSettings settings{separator};
    const auto fast = Answer(ParseNumber, text, settings);
    const auto general = Answer(calc_detail::ParseNumberGeneral, text, settings);
    if (fast != general) Fail("short-text path and general reading disagree");
    const std::optional<double> literal = ReadLiterally(text, separator);
    const auto literalBits =
        literal ? std::optional<std::uint64_t>(calc_detail::BitCast<std::uint64_t>(*literal))
                : std::nullopt;
    if (fast != literalBits) Fail("ParseNumber and the step-by-step reading disagree");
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
    if (value != 0.0 && std::fabs(value) < std::numeric_limits<double>::min()) return;
    double back = 0.0;
    try {
        back = ParseNumber(text, settings);
    } catch (const EConvertError&) {
        Fail("formatted text not read back");
    }
    if (!std::isfinite(back)) Fail("read-back not finite");
    if (value != 0.0 && std::signbit(back) != std::signbit(value)) Fail("read-back sign differs");
    if (FormatGeneral(back, settings) != text) Fail("read-back shows differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    FuzzInput input(data, size);
    const std::uint8_t pick = input.Byte();
    const TFormatSettings shown{pick % 2 == 0 ? u',' : u'.'};
    if (size >= 9) CheckFormatted(input.Bits<double>(), shown);

    const std::u16string text = input.RestAsText();
    for (char16_t separator : kSeparators) CompareReadings(text, separator);
    CompareReadings(text, static_cast<char16_t>(pick));
    try {
        CheckFormatted(ParseNumber(text, shown), shown);
    } catch (const EConvertError&) {
    }
    return 0;
}
