/*
 * Walks the line field by field and gives up at the first that cannot be a name, so a row of
 * numbers fails at once.
 */
#include "import/column_names_line.h"

#include <cctype>

namespace tarvex {

bool IsColumnNamesLine(std::string_view line) {
    constexpr std::string_view kBetween = " \t,;\r\n";
    int names = 0;
    std::size_t p = 0;
    for (;;) {
        p = line.find_first_not_of(kBetween, p);
        if (p == std::string_view::npos) break;
        if (!std::isalpha(static_cast<unsigned char>(line[p]))) return false;
        const std::size_t end = line.find_first_of(kBetween, p);
        // In the last field both searches can give npos, which is not less than itself.
        if (line.find_first_of(":/", p) < end) return false;  // a stamp, not a name
        ++names;
        if (end == std::string_view::npos) break;
        p = end;
    }
    return names >= 2;
}

}  // namespace tarvex
