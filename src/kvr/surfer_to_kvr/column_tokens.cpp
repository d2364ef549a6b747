/*
 * Splits a line at white space without copying: the returned views point into the caller's text,
 * which must outlive them. Runs of blanks give no empty tokens.
 */
#include "kvr/surfer_to_kvr/column_tokens.h"

#include <cctype>

namespace tarvex::kvr {

std::vector<std::string_view> ColumnTokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

}  // namespace tarvex::kvr
