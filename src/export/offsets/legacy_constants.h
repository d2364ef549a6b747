// The angle constants of the position files this program has always written. They differ
// from the exact values in the tenth decimal; positions must come out as they always have.
#pragma once

namespace tarvex {

constexpr double kLegacyPi = 3.141592654;
constexpr double kLegacyHalfPi = 1.570796327;
constexpr double kLegacyDegToRad = 0.017453292522222223;  // kLegacyPi / 180

}  // namespace tarvex
