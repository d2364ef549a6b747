#include "instruments/text/number_tokens.h"

#include "platform/scan_numbers.h"

namespace tarvex {

int CountNumberTokens(const char* text, int maxCount) {
    return ScanNumbers(text, nullptr, maxCount, true);
}

}  // namespace tarvex
