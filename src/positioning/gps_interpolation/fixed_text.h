// Numbers of the interpolator's output columns, appended as "%.<digits>f" and "%d" would
// write them, without printf's cost per value (an output has millions of them).
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

namespace tarvex {

inline void AppendFixed(std::string& text, double value, int digits) {
    digits = std::clamp(digits, 0, 1000);
    char buf[400];
    const auto result =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, digits);
    if (result.ec == std::errc()) {
        text.append(buf, result.ptr);
        return;
    }
    // Only huge values with many decimals need more room.
    std::string wide(std::size_t(std::snprintf(nullptr, 0, "%.*f", digits, value)) + 1, '\0');
    std::snprintf(wide.data(), wide.size(), "%.*f", digits, value);
    wide.pop_back();
    text += wide;
}

inline void AppendInt(std::string& text, int value) {
    char buf[16];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    text.append(buf, result.ptr);
}

}  // namespace tarvex
