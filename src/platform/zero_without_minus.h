// A number printed with a fixed count of decimals that comes out as zero is printed without
// a minus: "-0.00" reads as a value that is not there (an offset of 0 turned round, a term
// of a rotation by a right angle).
#pragma once

#include <cmath>

namespace tarvex {

// The value to print with `decimals` decimals: 0 when it would print as zero, else itself.
inline double ZeroWithoutMinus(double value, int decimals) {
    return std::fabs(value) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : value;
}

}  // namespace tarvex
