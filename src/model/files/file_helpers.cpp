/*
 * Measures open streams, asks a file system for its free space and rewrites text lines with
 * uniform separators. The C buffer form works on a string copy and writes back what fits.
 */
#include "model/files/file_helpers.h"

#include <sys/statvfs.h>

#include <cstring>

namespace tarvex {

long GetFileLength(std::FILE* stream) {
    if (!stream) return -1;
    const long position = std::ftell(stream);
    if (position < 0 || std::fseek(stream, 0, SEEK_END) != 0) return -1;
    const long length = std::ftell(stream);
    std::fseek(stream, position, SEEK_SET);
    return length;
}

double GetDriveFreeBytes(const std::string& path) {
    struct statvfs info {};
    if (::statvfs(path.c_str(), &info) != 0) return 0.0;
    // Multiplied as doubles, so a big disk cannot overflow an integer product: 1000 blocks of 4096
    // bytes give 4096000.
    return static_cast<double>(info.f_bavail) * static_cast<double>(info.f_frsize);
}

void NormalizeSeparators(std::string& text) {
    // '\r' counts as a line end too: lines of CR LF files arrive here with it.
    static constexpr char kSeparators[] = " \t\r\n,";
    std::string joined;
    std::string::size_type start = text.find_first_not_of(kSeparators);
    while (start != std::string::npos) {
        std::string::size_type end = text.find_first_of(kSeparators, start);
        joined.append(text, start, end == std::string::npos ? std::string::npos : end - start);
        joined += ' ';
        start = end == std::string::npos ? end : text.find_first_not_of(kSeparators, end);
    }
    if (!joined.empty()) text = std::move(joined);
}

void NormalizeSeparators(char* text, std::size_t capacity) {
    if (!text || capacity == 0) return;
    // strnlen stops at capacity, so a buffer without a terminator is not read past its end.
    std::string line(text, strnlen(text, capacity));
    NormalizeSeparators(line);
    // The blank after the last token can make the result longer than the input: "ab" in 3 bytes
    // becomes "ab ", cut back to "ab" to keep room for the terminator.
    const std::size_t length = std::min(line.size(), capacity - 1);
    std::memcpy(text, line.data(), length);
    text[length] = '\0';
}

}  // namespace tarvex
