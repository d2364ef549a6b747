#include "model/numeric/round_half_even.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace tarvex {

int32_t RoundHalfEven(double x) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    if (std::isnan(x)) return 0;
    if (!(x < 2147483648.0)) return kMax;
    if (!(x > -2147483649.0)) return kMin;
    // Plain integer steps rather than library rounding calls: the map rounds every reading
    // of a stacked profile through here. Splitting off the fraction is exact at this size.
    const auto whole = static_cast<int64_t>(x);  // toward zero
    const double fraction = x - static_cast<double>(whole);
    const bool odd = (whole & 1) != 0;
    int64_t rounded = whole;
    if (fraction > 0.5 || (fraction == 0.5 && odd))
        ++rounded;
    else if (fraction < -0.5 || (fraction == -0.5 && odd))
        --rounded;
    if (rounded > kMax) return kMax;
    if (rounded < kMin) return kMin;
    return static_cast<int32_t>(rounded);
}

}  // namespace tarvex
