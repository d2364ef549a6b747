// A duration as "hh:mm:ss" for progress displays.
#pragma once

#include <string>

namespace tarvex {

// Hours (negative for a negative duration), minutes and seconds of x seconds, and the
// text "%2.2d:%2.2d:%2.2d" of them with the seconds' integer part.
std::string FormatHms(double x, int* hours = nullptr, int* minutes = nullptr,
                      double* seconds = nullptr);

}  // namespace tarvex
