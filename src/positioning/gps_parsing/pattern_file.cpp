/*
 * Reads the pattern file line by line into blocks through one shared buffer, which each read
 * overwrites, so the text is copied into the block before the next read. The outer loop looks for
 * a header and takes the name from the line after it, and the inner loop joins pattern lines until
 * the end mark.
 */
#include "positioning/gps_parsing/pattern_file.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace tarvex {
namespace {

// One read of at most 1021 bytes, ending after a '\n' when there is one.
constexpr int kLineBuffer = 1022;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The line without its last '\n' and then its last '\r' (CR LF and LF files read alike).
std::string WithoutLineEnd(char* line) {
    if (char* lf = std::strrchr(line, '\n')) *lf = '\0';
    if (char* cr = std::strrchr(line, '\r')) *cr = '\0';
    return line;
}

bool ScanHeader(const char* line, int& enabled, std::string& word) {
    char typeWord[200] = {};
    // %d stops at the first letter, so "1gps" gives 1 and "gps"; the width of 199 leaves the last
    // byte for the zero.
    if (std::sscanf(line, "%d%199s", &enabled, typeWord) != 2) return false;
    word = typeWord;
    return true;
}

}  // namespace

std::uint16_t PatternTypeFromWord(const std::string& word) {
    if (word == "gps") return 0;
    if (word == "nmea") return 1;
    if (word == "rbs") return 2;
    return 65535;
}

std::optional<std::vector<PatternBlock>> ReadPatternFile(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
    if (!file) return std::nullopt;

    std::vector<PatternBlock> blocks;
    char line[kLineBuffer];
    auto next = [&] { return std::fgets(line, kLineBuffer, file.get()) != nullptr; };
    while (next()) {
        int enabled = 0;
        std::string word;
        // Blank lines and other text between blocks are skipped, as they do not start with a
        // number and a word.
        if (!ScanHeader(line, enabled, word)) continue;

        PatternBlock block;
        block.enabled = static_cast<std::uint16_t>(enabled);
        block.type = PatternTypeFromWord(word);
        if (!next()) break;
        block.name = WithoutLineEnd(line);

        bool complete = false;
        while (next()) {
            if (std::strstr(line, "END") || std::strstr(line, "end")) {
                complete = true;
                break;
            }
            block.pattern += WithoutLineEnd(line);
        }
        if (!complete) break;
        blocks.push_back(std::move(block));
    }
    return blocks;
}

}  // namespace tarvex
