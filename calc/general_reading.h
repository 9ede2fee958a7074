// The general reading behind ParseNumber, without its short-text path: the
// same results for every text and separator, by the full scan. ParseNumber
// hands it every text the short path does not take; the tests and the fuzzer
// call it directly to compare both paths on the same input.

#ifndef DRAVOMAT_CALC_GENERAL_READING_H_
#define DRAVOMAT_CALC_GENERAL_READING_H_

#include <string_view>

#include "calc/calc.h"

namespace calc_detail {

double ParseNumberGeneral(std::u16string_view text, const TFormatSettings& settings);

}  // namespace calc_detail

#endif  // DRAVOMAT_CALC_GENERAL_READING_H_
