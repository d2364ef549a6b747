// Fill colours of the colour bands. A chart with n levels has n + 1 bands: below the first
// level, between neighbouring levels, and at or above the last; one style per band.
#pragma once

#include <cstdint>
#include <vector>

namespace tarvex::chart {

struct ContourStyle {
    std::int32_t fillColour = 0;  // 0x00BBGGRR

    bool operator==(const ContourStyle&) const = default;
};

using ContourStyles = std::vector<ContourStyle>;

// The default ramp over `count` bands: blue for the lowest, through cyan, green and yellow,
// to red for the highest.
ContourStyles DefaultColourRamp(int count);

// The fill colour of `band`, clamped to the list; 0 for an empty list.
std::int32_t BandColourOf(const ContourStyles& styles, int band);

}  // namespace tarvex::chart
