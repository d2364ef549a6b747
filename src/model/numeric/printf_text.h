// printf-style text of a few numbers into a std::string, for the fixed formats of status
// panes, titles and tool tips (at most 511 characters; longer output is cut).
#pragma once

#include <cstdio>
#include <string>

namespace tarvex {

template <typename... Args>
std::string PrintfText(const char* format, Args... args) {
    char text[512];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

}  // namespace tarvex
