// Rounding to the nearest integer with exact halves going to the even neighbour, for both
// signs (2.5 -> 2, 3.5 -> 4, -2.5 -> -2, -1.5 -> -2). The map transforms and the views'
// world-to-pixel conversion use it. Values beyond the int range are clamped; NaN gives 0.
#pragma once

#include <cstdint>

namespace tarvex {

int32_t RoundHalfEven(double x);

}  // namespace tarvex
