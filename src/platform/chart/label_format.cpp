#include "platform/chart/label_format.h"

#include <cmath>
#include <cstdio>

namespace tarvex::chart {

namespace {

constexpr const char* kRightAligned = "\\r";

std::string Printed(const char* format, double value) {
    char text[400];
    std::snprintf(text, sizeof text, format, value);
    return kRightAligned + std::string(text);
}

// The C library prints exact halves to even ("%.0lf" of 10.5 is "10"); labels round them
// away from zero.
std::string WholeNumber(double value) { return Printed("%.0lf", std::round(value)); }

}  // namespace

std::string LinearValueLabel(double value) {
    if (value > 10) return WholeNumber(value);
    return Printed("%.2lf", value);
}

std::string LogValueLabel(double value) { return WholeNumber(std::pow(10.0, value)); }

LabelText ParseLabel(const std::string& label) {
    if (label.rfind(kRightAligned, 0) == 0) return {label.substr(2), true};
    return {label, false};
}

}  // namespace tarvex::chart
