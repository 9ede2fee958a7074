// Fuzzes reading and showing numbers.
//
// Input layout: byte 0 picks the decimal separator for FormatGeneral and is
// itself one more separator for the reading, bytes 1..8 are the bit pattern
// of a double for FormatGeneral, the rest is a UTF-16 text (little endian).
// Properties held, for the text read with every separator of kSeparators and
// with byte 0:
//   - the reading gives the same answer as the reading written out step by
//     step (literal_reading.h), and its general reading without the
//     short-text path gives it too: the same double to the bit, or a
//     rejection; results are finite;
// with byte 0 as the separator:
//   - ParseNumber gives that answer, or raises EConvertError quoting the
//     whole text, and nothing else escapes;
// and for FormatGeneral, with the usual separators:
//   - it makes only '-', digits, the separator and 'E';
//   - ParseNumber reads back every text it makes from a normal double of
//     magnitude up to 1e306, as a finite number of the same sign that shows
//     the same. (Below the normal range the reading's own steps lose bits: a
//     subnormal's fifteen digits may read back one unit in the last place
//     away, as the step-by-step reading does too, and show differently.)
//
// The separators are read with TryParseNumber and TryParseNumberGeneral,
// which ParseNumber and ParseNumberGeneral are with the error raised for a
// rejection: most texts are rejected with most separators, and under the
// sanitizers an exception with its message costs many times the reading.
// ParseNumber itself, exception and message, is held to the answer once per
// text, with the separator the input picks.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "calc/bit_cast.h"
#include "calc/calc.h"
#include "calc/general_reading.h"
#include "fuzz_support.h"
#include "literal_reading.h"

namespace {

// The usual ones, those the reading also takes before the separator, a digit,
// the exponent letter and a separator beyond Latin-1.
constexpr char16_t kSeparators[] = {u',', u'.', u' ', u'+', u'-', u'E', u'e', u'0', u'\u066B'};

// Whether `message` is the conversion error's message for `text`, compared
// piece by piece in place: no text is built for the comparison.
bool QuotesWholeText(std::u16string_view message, std::u16string_view text) {
    const std::size_t before = kConversionMessageBefore.size();
    const std::size_t after = kConversionMessageAfter.size();
    return message.size() == before + text.size() + after &&
           SameUnits(message.substr(0, before), kConversionMessageBefore) &&
           SameUnits(message.substr(before, text.size()), text) &&
           SameUnits(message.substr(before + text.size()), kConversionMessageAfter);
}

// The answer of a reading without the exception: the bits of its double, or
// nothing for a rejection.
std::optional<std::uint64_t> AnswerOf(const std::optional<double>& value) {
    if (!value) return std::nullopt;
    if (!std::isfinite(*value)) Fail("the reading returned a non-finite value");
    return calc_detail::BitCast<std::uint64_t>(*value);
}

// ParseNumber's answer: the bits of its double, or nothing for EConvertError.
std::optional<std::uint64_t> ThrownAnswer(std::u16string_view text,
                                          const TFormatSettings& settings) {
    try {
        return AnswerOf(ParseNumber(text, settings));
    } catch (const EConvertError& error) {
        if (!QuotesWholeText(error.Message(), text)) {
            Fail("conversion error does not quote the whole text");
        }
        return std::nullopt;
    }
    // Every other exception escapes and is a finding.
}

// Holds the reading of the text with the separator against its general
// reading and the step-by-step reading, and returns its answer.
std::optional<std::uint64_t> CompareReadings(std::u16string_view text, char16_t separator) {
    const TFormatSettings settings{separator};
    const auto answer = AnswerOf(calc_detail::TryParseNumber(text, settings));
    if (AnswerOf(calc_detail::TryParseNumberGeneral(text, settings)) != answer) {
        Fail("short-text path and general reading disagree");
    }
    const std::optional<double> literal = ReadLiterally(text, separator);
    const auto literalBits =
        literal ? std::optional<std::uint64_t>(calc_detail::BitCast<std::uint64_t>(*literal))
                : std::nullopt;
    if (answer != literalBits) Fail("the reading and the step-by-step reading disagree");
    return answer;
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
    // Each separator once: the byte's own reading only when it is none of the
    // nine. Its answer is ParseNumber's to give, the answer with the separator
    // shown is the value read back below.
    const auto picked = static_cast<char16_t>(pick);
    std::optional<std::uint64_t> shownAnswer;
    std::optional<std::uint64_t> pickedAnswer;
    for (char16_t separator : kSeparators) {
        const auto answer = CompareReadings(text, separator);
        if (separator == shown.DecimalSeparator) shownAnswer = answer;
        if (separator == picked) pickedAnswer = answer;
    }
    if (std::find(std::begin(kSeparators), std::end(kSeparators), picked) ==
        std::end(kSeparators)) {
        pickedAnswer = CompareReadings(text, picked);
    }
    if (ThrownAnswer(text, TFormatSettings{picked}) != pickedAnswer) {
        Fail("ParseNumber differs from its reading without the exception");
    }
    if (shownAnswer) CheckFormatted(calc_detail::BitCast<double>(*shownAnswer), shown);
    return 0;
}
