// The program's data files end their lines CR LF; text built with LF is turned into that.
#pragma once

#include <string>

namespace tarvex {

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

}  // namespace tarvex
