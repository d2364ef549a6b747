// Letter case of file names, extensions and keywords, which are ASCII: changed byte by
// byte, whatever the locale says of other bytes.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace tarvex {

inline std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

inline std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace tarvex
