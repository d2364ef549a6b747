/*
 * Counts a text's numbers, taking a negative limit as 0 before the unsigned cast makes it huge.
 */
#include "instruments/text/number_tokens.h"

#include "platform/scan_numbers.h"

namespace tarvex {

int CountNumberTokens(const char* text, int maxCount) {
    return static_cast<int>(
        CountTextNumbers(text, static_cast<std::size_t>(maxCount > 0 ? maxCount : 0)));
}

}  // namespace tarvex
