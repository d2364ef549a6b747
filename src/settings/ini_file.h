// The text of the settings file, kept line by line so that saving changes only values.
// Lookups follow the rules users of the old Windows program rely on: section and key
// names match case-insensitively, the first occurrence wins, blanks around names and
// values are ignored, and nothing the program does not know about is ever removed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvex {

class IniFile {
public:
    // Values longer than this are cut when read.
    static constexpr std::size_t kMaxValueLength = 4095;

    IniFile() = default;
    // Accepts LF and CR LF line ends and any bytes (Windows-made files are not UTF-8).
    static IniFile Parse(std::string_view text);

    // The value of the first matching key of the first matching section.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;

    // Replaces a known key's value in place; a missing key goes after the last line of
    // its section, a missing section to the end of the file. A value is cut at its first
    // line break, which would otherwise split it into a second, foreign line.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    // Rewrites the whole section (its old lines go) with these keys in this order.
    void ReplaceSection(std::string_view section,
                        const std::vector<std::pair<std::string, std::string>>& entries);

    // The file's text with LF line ends.
    std::string Text() const;

private:
    struct Range {
        std::size_t header;  // line of "[section]"
        std::size_t end;     // one past the section's last line
    };
    std::optional<Range> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(const Range& range, std::string_view key) const;

    std::vector<std::string> m_lines;
};

}  // namespace tarvex
