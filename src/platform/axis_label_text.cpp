#include "platform/axis_label_text.h"

#include <cmath>
#include <cstdio>

namespace tarvex {

namespace {

constexpr int kMostDecimals = 10;

}  // namespace

std::string AxisLabelFormat(int decimals) {
    if (decimals < 0 || decimals > kMostDecimals) decimals = 0;
    return "%." + std::to_string(decimals) + "lf";
}

std::string FormatAxisValue(const std::string& format, double value) {
    char buf[400];
    std::snprintf(buf, sizeof buf, format.c_str(), value);
    return buf;
}

int StepDecimals(double step) {
    if (!(step > 0) || !std::isfinite(step)) return 0;
    double scaled = step;
    for (int decimals = 0; decimals < kMostDecimals; ++decimals, scaled *= 10) {
        // The steps are round values computed in floating point (0.1 * 3 is 0.30000000000000004),
        // so "whole" allows for a rounding error relative to the step.
        if (std::fabs(scaled - std::round(scaled)) <= 1e-4 * scaled) return decimals;
    }
    return kMostDecimals;
}

}  // namespace tarvex
