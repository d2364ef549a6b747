#include "positioning/gps_interpolation/text_lines.h"

#include <cstring>

namespace tarvex {

bool ReadTextLine(std::FILE* file, char* buf, int size) {
    if (!std::fgets(buf, size, file)) return false;
    std::size_t n = std::strlen(buf);
    if (n >= 2 && buf[n - 1] == '\n' && buf[n - 2] == '\r') {
        buf[n - 2] = '\n';
        buf[n - 1] = '\0';
    }
    return true;
}

bool ReadWholeTextLine(std::FILE* file, std::string& line) {
    line.clear();
    char piece[4096];
    while (std::fgets(piece, sizeof piece, file)) {
        line += piece;
        if (!line.empty() && line.back() == '\n') break;
    }
    if (line.empty()) return false;
    const std::size_t n = line.size();
    if (n >= 2 && line[n - 1] == '\n' && line[n - 2] == '\r') line.erase(n - 2, 1);
    return true;
}

}  // namespace tarvex
