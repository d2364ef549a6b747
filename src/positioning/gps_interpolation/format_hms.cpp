/*
 * Splits a duration by peeling whole hours, then whole minutes, off its absolute value in hours.
 */
#include "positioning/gps_interpolation/format_hms.h"

#include <cmath>
#include <cstdio>

namespace tarvex {

std::string FormatHms(double x, int* hours, int* minutes, double* seconds) {
    const double a = std::fabs(x / 3600.0);
    int h = static_cast<int>(a);
    const int m = static_cast<int>((a - h) * 60.0);
    const double s = (a - h - m / 60.0) * 3600.0;
    // The sign returns only after minutes and seconds are taken from the positive remainder: -3725
    // gives -1, 2 and about 5.
    if (x < 0) h = -h;
    if (hours) *hours = h;
    if (minutes) *minutes = m;
    if (seconds) *seconds = s;
    char text[48];
    std::snprintf(text, sizeof text, "%2.2d:%2.2d:%2.2d", h, m, static_cast<int>(s));
    return text;
}

}  // namespace tarvex
