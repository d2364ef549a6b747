/*
 * Holds a settings text as a list of lines and answers lookups by scanning that list afresh, with
 * no index to keep in step. Parse splits the text, FindSection and FindKey turn names into line
 * numbers, and Get, Set and ReplaceSection work on the lines found; Text joins them again. Line
 * numbers and string views into lines hold only until the list changes, so the editing methods
 * look them up anew on each call.
 */
#include "settings/ini_file.h"

#include <algorithm>

namespace tarvex {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// The size test must come first, because std::equal reads as many characters from b as a has. Only
// A to Z are folded; other bytes have to match exactly.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

// The name of a "[section]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    std::size_t close = line.find(']');
    // An unclosed header still counts: "[COM" names the section COM. Text after a closing bracket
    // is ignored.
    if (close == std::string_view::npos) close = line.size();
    return Trim(line.substr(1, close - 1));
}

// Key and value of a "key=value" line; comment lines and lines without "=" are not keys.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
    std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
    // The first "=" divides the line, so a value may contain more of them: "a=b=c" gives the key a
    // and the value "b=c".
    std::size_t eq = trimmed.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return std::make_pair(Trim(trimmed.substr(0, eq)), Trim(trimmed.substr(eq + 1)));
}

std::string_view FirstLine(std::string_view value) {
    return value.substr(0, value.find_first_of("\r\n"));
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
    IniFile file;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        file.m_lines.emplace_back(line);
        // Steps over the line break. A break at the very end adds no empty line: "a\nb\n" and
        // "a\nb" both give two lines.
        start = end + 1;
    }
    return file;
}

std::optional<IniFile::Range> IniFile::FindSection(std::string_view section) const {
    section = Trim(section);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        auto name = SectionName(m_lines[i]);
        if (!name || !SameName(*name, section)) continue;
        // The section runs to the next header or the end of the file, so comments and blank lines
        // in between belong to it.
        std::size_t end = i + 1;
        while (end < m_lines.size() && !SectionName(m_lines[end])) ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniFile::FindKey(const Range& range, std::string_view key) const {
    key = Trim(key);
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        auto kv = KeyValue(m_lines[i]);
        if (kv && SameName(kv->first, key)) return i;
    }
    return std::nullopt;
}

bool IniFile::HasSection(std::string_view section) const {
    return FindSection(section).has_value();
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    auto range = FindSection(section);
    if (!range) return std::nullopt;
    auto line = FindKey(*range, key);
    if (!line) return std::nullopt;
    // FindKey returns only lines that KeyValue accepts, so the result can be used without a test.
    std::string_view value = KeyValue(m_lines[*line])->second;
    return std::string(value.substr(0, kMaxValueLength));
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    value = FirstLine(value);
    auto range = FindSection(section);
    if (!range) {
        m_lines.push_back("[" + std::string(Trim(section)) + "]");
        m_lines.push_back(std::string(Trim(key)) + "=" + std::string(value));
        return;
    }
    if (auto line = FindKey(*range, key)) {
        // Keep the key as the file spells it; only the value changes.
        std::string_view stored = KeyValue(m_lines[*line])->first;
        // The view "stored" points into the line being replaced; the new string is complete before
        // the assignment overwrites that line.
        m_lines[*line] = std::string(stored) + "=" + std::string(value);
        return;
    }
    // Steps back over trailing blank lines so that the new key joins the others. With the header
    // at 3, keys at 4 and 5 and a blank line at 6, end is 7 and the key goes in at 6.
    std::size_t after = range->end;
    while (after > range->header + 1 && Trim(m_lines[after - 1]).empty()) --after;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(after),
                   std::string(Trim(key)) + "=" + std::string(value));
}

void IniFile::ReplaceSection(std::string_view section,
                             const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<std::string> lines;
    for (const auto& [key, value] : entries)
        lines.push_back(key + "=" + std::string(FirstLine(value)));
    auto range = FindSection(section);
    if (!range) {
        m_lines.push_back("[" + std::string(Trim(section)) + "]");
        m_lines.insert(m_lines.end(), lines.begin(), lines.end());
        return;
    }
    // Blank lines that separate it from the next section stay.
    std::size_t end = range->end;
    while (end > range->header + 1 && Trim(m_lines[end - 1]).empty()) --end;
    // The header line stays as the file spells it. Erasing starts behind it, so header + 1 is
    // still the right place for the insertion that follows.
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(range->header + 1),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(end));
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(range->header + 1), lines.begin(),
                   lines.end());
}

std::string IniFile::Text() const {
    std::string text;
    for (const std::string& line : m_lines) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace tarvex
