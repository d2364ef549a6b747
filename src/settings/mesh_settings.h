// What a plot family draws as coordinate grid lines and how it labels them. The program
// keeps one block per family (map, time/field, spectrum); each view starts from a copy.
#pragma once

#include <cstdint>

namespace tarvex {

struct TMeshSettings {
    std::int32_t drawX = 0;      // vertical lines (X or time axis) and their labels
    std::int32_t drawY = 0;      // horizontal lines (Y or field axis) and their labels
    std::int32_t autoStepX = 0;  // X step from the plotted range at each drawing
    std::int32_t autoStepY = 0;
    double stepX = 1000.0;  // world units (map, spectrum) or minutes (time plots)
    double stepY = 1000.0;
    std::int32_t decimalsX = 1;
    std::int32_t decimalsY = 1;
    std::int32_t fontColor = 16777215;  // 0x00BBGGRR; white
    std::int32_t fontSize = 80;         // tenths of a point
    char fontName[32] = "Arial";        // zero-terminated face name
    std::int32_t fontHeight = -11;      // font-dialog height, carried but not drawn with
    std::int32_t fontWeight = 400;
    std::uint8_t fontItalic = 0;
};

}  // namespace tarvex
