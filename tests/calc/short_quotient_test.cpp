// NearestQuotient, the integer path for short decimals, on examples; every
// short quotient is checked in the exhaustive tests.

#include <gtest/gtest.h>

#include <cstdint>

#include "calc/short_quotient.h"
#include "test_support.h"

namespace {

using calc_detail::NearestQuotient;

// Each row is a mantissa m and a digit count d, standing for m × 10^-d. The expected double
// literal is rounded to nearest by the compiler, so equal bits show that NearestQuotient picked
// the nearest double. 4294967295 is the largest std::uint32_t, tried with both the smallest and
// the largest d listed.
TEST(NearestQuotient, ExactQuotientsAndTheEndsOfTheRange) {
    const struct {
        std::uint32_t m;
        int d;
        double expected;
    } cases[] = {{285, 1, 28.5},
                 {5, 1, 0.5},
                 {25, 2, 0.25},
                 {78125, 7, 0.0078125},
                 {1, 7, 1e-7},
                 {1, 1, 0.1},
                 {99999999, 7, 9.9999999},
                 {99999999, 1, 9999999.9},
                 {145, 2, 1.45},
                 {814, 2, 8.14},
                 {4294967295U, 1, 429496729.5},
                 {4294967295U, 7, 429.4967295}};
    for (const auto& c : cases) {
        double quotient = 0.0;
        // ASSERT stops the test at the first false return, so the comparison below never reads a
        // quotient the call left unset.
        ASSERT_TRUE(NearestQuotient(c.m, c.d, quotient)) << c.m << "E-" << c.d;
        EXPECT_EQ(Bits(quotient), Bits(c.expected)) << c.m << "E-" << c.d;
    }
}

}  // namespace
