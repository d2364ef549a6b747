// Integer points and boxes in stored coordinate units (map units times the coordinate scale).
#pragma once

#include <cstdint>

namespace tarvex {

struct TIntPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// top is the largest Y, bottom the smallest (Y grows northwards).
struct TIntRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

}  // namespace tarvex
