// ScaleByPowerOfTen: the factors are applied smallest first, the way the
// result is defined to the bit.

#include "calc/reading_scale.h"

#include <cmath>

namespace calc_detail {

std::optional<double> ScaleByPowerOfTen(double m, std::int64_t p) {
    if (p == 0) return m;
    if (p >= kOverflowExponent) return std::nullopt;
    if (p <= kZeroExponent) return 0.0;

    const auto q = static_cast<unsigned>(p > 0 ? p : -p);  // 0 < q < 632
    const unsigned units = q % 32;
    const unsigned thirtyTwos = (q / 32) % 8;
    const unsigned twoFiftySixes = q / 256;
    double x = m;

    if (p > 0) {
        // Only growing factors can overflow; an infinity stays one through the
        // remaining products, but the overflow is reported where it happened.
        const PowerOfTenTable& table = kPositivePowersOfTen;
        if (units != 0) {
            x = MultiplyByPair(x, table.units[units]);
            if (std::isinf(x)) return std::nullopt;
        }
        if (thirtyTwos != 0) {
            x = MultiplyByPair(x, table.thirtyTwos[thirtyTwos]);
            if (std::isinf(x)) return std::nullopt;
        }
        for (unsigned i = 0; i < twoFiftySixes; ++i) {
            x = MultiplyByPair(x, table.twoFiftySix);
            if (std::isinf(x)) return std::nullopt;
        }
        return x;
    }

    const PowerOfTenTable& table = kNegativePowersOfTen;
    if (units != 0) x = MultiplyByPair(x, table.units[units]);
    if (thirtyTwos != 0) x = MultiplyByPair(x, table.thirtyTwos[thirtyTwos]);
    for (unsigned i = 0; i < twoFiftySixes; ++i) {
        x = MultiplyByPair(x, table.twoFiftySix) * kUnscale256;
    }
    return x;
}

}  // namespace calc_detail
