// Program-wide channel choices shared by the plot views and the map's profile overlay: the
// colours picked in a sensor dialog (any plot's) and whether every channel is plotted.
#pragma once

#include <cstdint>

namespace tarvex {

constexpr int kSensorColourCount = 16;
// An entry that was never chosen.
constexpr std::int32_t kSensorColourNotSet = 0x0F000000;

// 0x00BBGGRR per channel modulo 16, or kSensorColourNotSet.
extern std::int32_t g_aSensorColours[kSensorColourCount];
extern int g_bAllSensors;

}  // namespace tarvex
