// The general reading behind ParseNumber, without its short-text path: the
// same results for every text and separator, by the full scan. ParseNumber
// hands it every text the short path does not take; the tests and the fuzzer
// call it directly to compare both paths on the same input.
//
// Both readings also come without the exception: TryParseNumber and
// TryParseNumberGeneral give the same double, or nothing where ParseNumber and
// ParseNumberGeneral raise EConvertError, which is all those two add. The
// fuzzer reads with them, because under its sanitizers an exception costs many
// times the reading itself and most fuzzed texts are rejected.

#ifndef DRAVOMAT_CALC_GENERAL_READING_H_
#define DRAVOMAT_CALC_GENERAL_READING_H_

#include <optional>
#include <string_view>

#include "calc/calc.h"

namespace calc_detail {

double ParseNumberGeneral(std::u16string_view text, const TFormatSettings& settings);

std::optional<double> TryParseNumber(std::u16string_view text, const TFormatSettings& settings);
std::optional<double> TryParseNumberGeneral(std::u16string_view text,
                                            const TFormatSettings& settings);

}  // namespace calc_detail

#endif  // DRAVOMAT_CALC_GENERAL_READING_H_
