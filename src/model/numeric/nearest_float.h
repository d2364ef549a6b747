// A double as the nearest float32, for forms that hold values in four bytes.
#pragma once

#include <limits>

namespace tarvex {

// The nearest float32; infinite beyond its range (where a plain conversion is undefined).
inline float NearestFloat(double value) {
    if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

}  // namespace tarvex
