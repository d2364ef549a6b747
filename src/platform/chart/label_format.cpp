#include "platform/chart/label_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tarvex::chart {

namespace {

constexpr const char* kRightAligned = "\\r";
// Levels closer than this are not told apart: they are one level for the reader.
constexpr int kMostDecimals = 6;

std::string Printed(double value, int decimals) {
    char text[400];
    std::snprintf(text, sizeof text, "%.*lf", decimals, value);
    return kRightAligned + std::string(text);
}

// The C library prints exact halves to even ("%.0lf" of 10.5 is "10"); labels round them
// away from zero.
std::string WithDecimals(double value, int decimals) {
    if (decimals <= 0) return Printed(std::round(value), 0);
    return Printed(value, decimals);
}

}  // namespace

std::string LinearValueLabel(double value, int minDecimals) {
    if (value > 10) return WithDecimals(value, minDecimals);
    return WithDecimals(value, std::max(minDecimals, 2));
}

std::string LogValueLabel(double value, int minDecimals) {
    return WithDecimals(std::pow(10.0, value), minDecimals);
}

std::vector<std::string> DistinctLabels(std::span<const double> values,
                                        const LabelFormatter& format) {
    std::vector<std::string> labels(values.size());
    for (int decimals = 0; decimals <= kMostDecimals; ++decimals) {
        for (std::size_t k = 0; k < values.size(); ++k) labels[k] = format(values[k], decimals);
        bool apart = true;
        for (std::size_t k = 1; k < values.size() && apart; ++k)
            apart = values[k] == values[k - 1] || labels[k] != labels[k - 1];
        if (apart) break;
    }
    return labels;
}

LabelText ParseLabel(const std::string& label) {
    if (label.rfind(kRightAligned, 0) == 0) return {label.substr(2), true};
    return {label, false};
}

}  // namespace tarvex::chart
