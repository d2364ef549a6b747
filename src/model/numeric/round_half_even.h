// Rounding to the nearest integer with exact halves going to the even neighbour, for both
// signs (2.5 -> 2, 3.5 -> 4, -2.5 -> -2, -1.5 -> -2). The map transforms and the views'
// world-to-pixel conversion use it. Values beyond the int range are clamped; NaN gives 0.
#pragma once

#include <cstdint>
#include <limits>

namespace tarvex {

// Inline and without branches on the fraction: the map rounds every position and every
// reading of a stacked profile through here on each redraw.
inline int32_t RoundHalfEven(double x) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    if (!(x < 2147483648.0 && x > -2147483649.0)) return x != x ? 0 : (x > 0 ? kMax : kMin);
    // 1.5 * 2^52 plus anything in the int range leaves no bits for a fraction, so the sum
    // itself is rounded to a whole number, halves to even, as the default rounding mode
    // does; taking the shift off again is exact.
    constexpr double kShift = 6755399441055744.0;
    const auto rounded = static_cast<int64_t>((x + kShift) - kShift);
    if (rounded > kMax) return kMax;
    if (rounded < kMin) return kMin;
    return static_cast<int32_t>(rounded);
}

}  // namespace tarvex
