#include "platform/scan_numbers.h"

#include <cstdlib>
#include <cstring>

namespace tarvex {

int ScanNumbers(const char* text, double* values, int maxCount, bool countOnly) {
    int count = 0;
    const char* p = text;
    while (count < maxCount) {
        p = std::strpbrk(p, "-0123456789.");
        if (!p) break;
        const std::size_t length = std::strspn(p, "-0123456789.EeDd+");
        if (!countOnly && values) {
            char token[64];
            const std::size_t n = length < sizeof token - 1 ? length : sizeof token - 1;
            for (std::size_t i = 0; i < n; ++i) token[i] = p[i] == 'D' || p[i] == 'd' ? 'E' : p[i];
            token[n] = '\0';
            values[count] = std::strtod(token, nullptr);
        }
        ++count;
        p += length;
    }
    return count;
}

}  // namespace tarvex
