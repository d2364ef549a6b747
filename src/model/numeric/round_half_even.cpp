#include "model/numeric/round_half_even.h"

#include <cmath>
#include <limits>

namespace tarvex {

int32_t RoundHalfEven(double x) {
    if (std::isnan(x)) return 0;
    if (std::isinf(x)) return x > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    const double magnitude = std::fabs(x);
    const double fraction = std::fmod(magnitude, 1.0);
    double whole = magnitude - fraction;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    const double rounded = x < 0 ? -whole : whole;
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    if (rounded >= kMax) return std::numeric_limits<int32_t>::max();
    if (rounded <= kMin) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

}  // namespace tarvex
