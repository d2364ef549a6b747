// The UTF-8 byte-order mark some editors put before the first line of a text file: no part of
// that line. A reader that takes a file's first line by itself (a header, a sniff) leaves the
// mark out here, as TextLineReader does for the readers that read through it.
#pragma once

#include <cstdio>
#include <istream>
#include <string_view>

namespace tarvex {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The text without a byte-order mark at its start.
constexpr std::string_view WithoutUtf8Mark(std::string_view text) {
    return text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark
               ? text.substr(kUtf8ByteOrderMark.size())
               : text;
}

// Reads past a byte-order mark at the read position (a file's start): true when one was there.
// Anything else stays to be read.
bool SkipUtf8Mark(std::istream& in);
bool SkipUtf8Mark(std::FILE* file);

}  // namespace tarvex
