// Text fixtures written with either line end: readers must take both.
#pragma once

#include <string>

namespace tarvex::test {

// The text with every LF turned into CR LF.
inline std::string WithCrlf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace tarvex::test
