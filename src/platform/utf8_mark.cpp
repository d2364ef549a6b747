/*
 * Reads three bytes and compares them with the mark; on a mismatch or a short read it goes back to
 * the saved position, so the stream must be seekable.
 */
#include "platform/utf8_mark.h"

#include <cstring>

namespace tarvex {

bool SkipUtf8Mark(std::istream& in) {
    const std::istream::pos_type start = in.tellg();
    char head[3] = {};
    if (in.read(head, sizeof head) && std::string_view(head, sizeof head) == kUtf8ByteOrderMark)
        return true;
    // A short read sets failbit, with which seekg would fail.
    in.clear();
    in.seekg(start);
    return false;
}

bool SkipUtf8Mark(std::FILE* file) {
    const long start = std::ftell(file);
    char head[3] = {};
    if (std::fread(head, 1, sizeof head, file) == sizeof head &&
        std::memcmp(head, kUtf8ByteOrderMark.data(), sizeof head) == 0)
        return true;
    std::fseek(file, start, SEEK_SET);
    return false;
}

}  // namespace tarvex
