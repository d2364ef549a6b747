#include "instruments/text/number_tokens.h"

#include <cstring>

namespace tarvex {

int CountNumberTokens(const char* text, int maxCount) {
    int count = 0;
    const char* p = text;
    while (count < maxCount) {
        p = std::strpbrk(p, "-0123456789.");
        if (!p) break;
        ++count;
        p += std::strspn(p, "-0123456789.EeDd+");
    }
    return count;
}

}  // namespace tarvex
