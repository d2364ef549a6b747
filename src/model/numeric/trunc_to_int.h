// The whole part of a number read from a file, as an int: toward zero like a cast, but
// values beyond the int range stop at its ends and NaN gives 0. A corrupt field (1e300,
// "nan", a 20-digit line number) then yields a value the user can see instead of undefined
// behaviour in the reader.
#pragma once

#include <cstdint>

namespace tarvex {

int32_t TruncToInt(double x);

}  // namespace tarvex
