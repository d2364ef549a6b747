#include "platform/second_fraction.h"

namespace tarvex {

std::size_t FractionDigitCount(const char* text, std::size_t length) {
    std::size_t n = 0;
    while (n < length && text[n] >= '0' && text[n] <= '9') ++n;
    return n;
}

double FractionSeconds(const char* text, std::size_t count) {
    // Digits beyond what a double holds change nothing.
    double value = 0, scale = 0.1;
    for (std::size_t i = 0; i < count && scale > 1e-15; ++i, scale /= 10)
        value += (text[i] - '0') * scale;
    return value;
}

int FractionUnits(const char* text, std::size_t count, int places) {
    int units = 0;
    for (int i = 0; i < places; ++i)
        units = units * 10 + (static_cast<std::size_t>(i) < count ? text[i] - '0' : 0);
    return units;
}

}  // namespace tarvex
