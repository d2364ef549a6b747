/*
 * Searches backwards for where a date or time field starts.
 */
#include "import/stamp_walk_back.h"

namespace tarvex {

std::size_t WalkBackToStampField(std::string_view text, char separator) {
    std::size_t p = text.rfind(separator);
    if (p == std::string_view::npos) return p;
    // "x 12/25/24" goes from index 7 to 2.
    for (int step = 0; step < 5 && p > 0 && text[p - 1] != ' '; ++step) --p;
    return p;
}

}  // namespace tarvex
