// The whole part of a number read from a file, as an int: toward zero like a cast, but
// values beyond the int range stop at its ends and NaN gives 0. A corrupt field (1e300,
// "nan", a 20-digit line number) then yields a value the user can see instead of undefined
// behaviour in the reader.
#pragma once

#include <cstdint>
#include <limits>

namespace tarvex {

inline int32_t TruncToInt(double x) {
    if (x != x) return 0;
    if (!(x < 2147483648.0)) return std::numeric_limits<int32_t>::max();
    if (!(x > -2147483649.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

}  // namespace tarvex
