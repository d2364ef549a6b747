#include "processing/get_normal.h"

#include <cmath>
#include <iostream>

namespace tarvex {

int get_normal(double vx, double vy, double& nx, double& ny) {
    const double length = std::hypot(vx, vy);  // scales internally: no overflow or underflow
    if (!(length > 0.0)) {
        std::cerr << "Error get_normal: max component X = 0\n";
        return -1;
    }
    // "+ 0.0" turns a negative zero into a positive one, so (1, 0) gives exactly (0, 1).
    nx = -vy / length + 0.0;
    ny = vx / length + 0.0;
    return 1;
}

}  // namespace tarvex
