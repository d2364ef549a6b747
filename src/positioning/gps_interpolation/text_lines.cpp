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

}  // namespace tarvex
