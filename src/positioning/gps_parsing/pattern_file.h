// The pattern file ("regexp.dat"): blocks of a header line "<enabled><type word>", a name
// line, and pattern lines up to a line that holds "END" or "end". Line breaks inside a
// pattern are dropped (patterns are compiled in extended syntax, where they do not count).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvex {

struct PatternBlock {
    std::uint16_t enabled = 0;
    std::uint16_t type = 0;  // TPatternType
    std::string name;
    std::string pattern;
};

// The type word of a header, compared case-sensitively; unknown words give 65535.
std::uint16_t PatternTypeFromWord(const std::string& word);

// The complete blocks of the file in file order; nothing when it cannot be opened. A block
// cut off by the end of the file is dropped. Lines are read as at most 1021 bytes each, so
// a longer physical line counts as several lines.
std::optional<std::vector<PatternBlock>> ReadPatternFile(const std::string& path);

}  // namespace tarvex
