/*
 * Cuts text into column names or fields at any character of a delimiter set. SplitTokens adds to
 * what its output already holds, while the two header readers share ReadHeader, which empties the
 * output first, reads one line and also lets double quotes hold a name together.
 */
#include "positioning/column_tokens.h"

#include <algorithm>
#include <fstream>

namespace tarvex {

void SplitTokens(const std::string& text, const std::string& delimiters,
                 std::vector<std::string>& tokens) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of(delimiters, start);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        // Neighbouring delimiters leave an empty piece, which is skipped: "a,,b" split at commas
        // gives "a" and "b".
        if (stop > start) tokens.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
}

namespace {

bool ReadHeader(const std::string& path, const std::string& delimiters, bool keepQuotes,
                std::vector<std::string>& names) {
    names.clear();
    // Binary mode can leave the '\r' of a Windows line end in place, so it is stripped below.
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) return false;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    std::size_t pos = 0;
    while (pos < line.size()) {
        if (delimiters.find(line[pos]) != std::string::npos) {
            ++pos;
            continue;
        }
        if (line[pos] == '"') {
            const std::size_t close = line.find('"', pos + 1);
            // Without a closing quote the name runs to the end of the line.
            const std::size_t stop = close == std::string::npos ? line.size() : close;
            if (stop > pos + 1) {
                if (!keepQuotes)
                    names.push_back(line.substr(pos + 1, stop - pos - 1));
                else
                    names.push_back(line.substr(pos, std::min(stop + 1, line.size()) - pos));
            }
            pos = stop + 1;
            continue;
        }
        // A quote groups only at the start of a word: ab"c d" split at blanks gives ab"c and d".
        const std::size_t end = line.find_first_of(delimiters, pos);
        const std::size_t stop = end == std::string::npos ? line.size() : end;
        names.push_back(line.substr(pos, stop - pos));
        pos = stop;
    }
    return !names.empty();
}

}  // namespace

bool ReadHeaderTokens(const std::string& path, const std::string& delimiters,
                      std::vector<std::string>& names) {
    return ReadHeader(path, delimiters, false, names);
}

bool ReadHeaderWords(const std::string& path, const std::string& delimiters,
                     std::vector<std::string>& words) {
    return ReadHeader(path, delimiters, true, words);
}

}  // namespace tarvex
