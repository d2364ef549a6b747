#include "platform/refused_lines.h"

#include <cstdio>
#include <utility>

namespace tarvex {

void RefusedLines::Note(long lineNumber, std::string_view text, std::string reason) {
    // The first in the file stays first, whatever order a run noted its lines in.
    if (m_count++ > 0 && lineNumber >= m_firstLine) return;
    m_firstLine = lineNumber;
    const std::size_t end = text.find_first_of("\r\n");
    m_firstText.clear();
    for (const char c : text.substr(0, end)) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 0x20 && byte != 0x7f) || c == '\t') {
            m_firstText += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            m_firstText += escaped;
        }
    }
    m_firstReason = std::move(reason);
}

void RefusedLines::Add(const RefusedLines& other) {
    if (other.m_count == 0) return;
    // An empty tally takes the other's unit: both count the records of one file.
    if (m_count == 0) m_unit = other.m_unit;
    if (m_count == 0 || other.m_firstLine < m_firstLine) {
        m_firstLine = other.m_firstLine;
        m_firstText = other.m_firstText;
        m_firstReason = other.m_firstReason;
    }
    m_count += other.m_count;
}

std::string RefusedLines::Report(const std::string& fileName) const {
    return Report(fileName, "was left out: it cannot be read whole",
                  "were left out: they cannot be read whole");
}

std::string RefusedLines::Report(const std::string& fileName, const std::string& one,
                                 const std::string& many, const std::string& unit) const {
    if (m_count == 0) return {};
    const std::string lines = std::to_string(m_count) + " " + unit + (m_count == 1 ? "" : "s");
    return lines + " of " + fileName + " " + (m_count == 1 ? one : many) + "; the first is " +
           unit + " " + std::to_string(m_firstLine) + " \"" + m_firstText + "\"" +
           (m_firstReason.empty() ? "" : ": " + m_firstReason) + ".";
}

}  // namespace tarvex
