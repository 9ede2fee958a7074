// Display: a double times a power of ten, rounded once, the 18-digit integer
// from which FormatGeneral takes its digits.

#ifndef DRAVOMAT_CALC_DISPLAY_SCALE_H_
#define DRAVOMAT_CALC_DISPLAY_SCALE_H_

#include <cstddef>
#include <cstdint>

#include "calc/powers_of_ten.h"

namespace calc_detail {

// The far range of NearestScaledByPowerOfTen, |exponent| > 22, in exact
// integer arithmetic.
double ScaleExactly(double magnitude, int exponent);

// magnitude * 10^exponent, the exact product rounded once to the nearest
// double, ties to even. magnitude is positive and finite.
//
// For 0 <= exponent <= 22 this is one multiplication and for -22 <= exponent
// < 0 one division by an exact power of ten, so it rounds in the current mode
// (to nearest throughout the program). Beyond that the product is formed
// exactly with integers, which needs it to lie in [2^53, 2^63); that holds for
// the scales FormatGeneral asks for, whose products lie between 10^16 and
// about 2.1 * 10^18.
//
// Inline: every result on screen takes the one-operation branch, and a call
// with the frame of the exact branch would cost more than the operation.
inline double NearestScaledByPowerOfTen(double magnitude, int exponent) {
    if (exponent >= 0 && exponent <= kLargestExactPowerOfTen) {
        return magnitude * kExactPowersOfTen[static_cast<std::size_t>(exponent)];
    }
    if (exponent < 0 && exponent >= -kLargestExactPowerOfTen) {
        return magnitude / kExactPowersOfTen[static_cast<std::size_t>(-exponent)];
    }
    return ScaleExactly(magnitude, exponent);
}

// floor + fraction rounded to the nearest double, ties to even, where
// `inexact` says whether the dropped fraction is not zero. Needs 2^53 <= floor
// < 2^63, so that at least one bit is rounded away and the half of it is a
// whole number.
double RoundToNearestDouble(std::uint64_t floor, bool inexact);

}  // namespace calc_detail

#endif  // DRAVOMAT_CALC_DISPLAY_SCALE_H_
