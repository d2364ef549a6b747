// Unit normal of a direction vector: the vector turned by +90 degrees, (-vy, vx) / |v|.
#pragma once

namespace tarvex {

// Returns 1 and the unit normal in (nx, ny). For the zero vector writes
// "Error get_normal: max component X = 0\n" to stderr, leaves nx, ny untouched and
// returns -1. A single zero component is a valid direction: get_normal(1, 0) = (0, 1).
int get_normal(double vx, double vy, double& nx, double& ny);

}  // namespace tarvex
