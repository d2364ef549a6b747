/*
 * Tests NaN and both range ends before the cast, since casting an out-of-range double is undefined
 * behaviour.
 */
#include "model/numeric/trunc_to_int.h"

#include <cmath>
#include <limits>

namespace tarvex {

int32_t TruncToInt(double x) {
    if (std::isnan(x)) return 0;
    if (!(x < 2147483648.0)) return std::numeric_limits<int32_t>::max();
    if (!(x > -2147483649.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

}  // namespace tarvex
