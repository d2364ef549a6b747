#include "positioning/gps_interpolation/line_storage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/record_text.h"
#include "platform/token_numbers.h"
#include "positioning/gps_interpolation/parse_date_time.h"
#include "positioning/gps_interpolation/text_lines.h"

namespace tarvex {
namespace {

// The blank-separated word `index` (from 0) of text; empty when the text holds fewer words.
// An entry's line number is its third word.
std::string_view Word(std::string_view text, int index) {
    const std::vector<std::string_view> words = BlankWords(text);
    return static_cast<std::size_t>(index) < words.size() ? words[static_cast<std::size_t>(index)]
                                                          : std::string_view();
}

}  // namespace

int CLineStorage::Read(std::FILE* file, RefusedLines& refused) {
    // The block bounds one read, never how much of the file counts: read on to its end.
    int endOfFile = 0;
    while (!endOfFile)
        if (!ReadLines(file, &endOfFile, nullptr, refused)) return 0;
    return 1;
}

int CLineStorage::IsRecordStart(const char* text, const char*, int length, RefusedLines& refused) {
    const std::string_view whole(text, std::size_t(length));
    const bool blank = text[std::strspn(text, " \t\r\n\f")] == '\0';
    // A damaged entry (cut, a NUL byte, a date or time that cannot be read) keeps its place
    // among the entries as a hole, so the entries after it keep their partners: only the line
    // it belonged to loses its start or end.
    const auto hole = [&](std::string reason) {
        m_notAccepted.Note(m_lineNumber, whole);
        refused.Note(m_lineNumber, whole, std::move(reason));
        m_time.push_back(std::numeric_limits<double>::quiet_NaN());
        m_line.push_back(-1);
        m_loaded = length;
        return 0;
    };
    const auto notAnEntry = [&] {
        if (!blank) m_notAccepted.Note(m_lineNumber, whole);
        return 0;
    };
    const std::string damage = ControlByteFault(std::string_view(text, std::size_t(length)));
    if (!damage.empty()) return hole(damage);
    const char* slash = std::strchr(text, '/');
    const std::string_view lineWord = Word(whole, 2);
    const std::optional<int> line = FileInteger(lineWord);
    // A line without a date is a comment; one with a date must be an entry.
    if (!slash) return notAnEntry();
    if (lineWord.empty()) return hole("it holds no line number");
    if (!line) return hole(NotNumberReason("line number", lineWord));
    const char* start = slash;
    while (start > text && start[-1] != ' ' && start[-1] != '\t') --start;
    if (start == text) return notAnEntry();
    const std::string_view dated = whole.substr(std::size_t(start - text));
    const std::string date(Word(dated, 0)), time(Word(dated, 1));
    if (time.empty()) return hole("it has no time after its date");
    double t = 0;
    std::string fault;
    if (!ParseDateTime(date.c_str(), time.c_str(), t, &fault)) return hole(fault);
    m_time.push_back(t);
    m_line.push_back(*line);
    m_loaded = length;
    return 1;
}

std::string CLineStorage::NoLineText(const std::string& fileName) const {
    std::string told;
    if (AcceptedCount() == 0) {
        told = m_notAccepted.Count() == 0
                   ? "The line file " + fileName + " holds no line."
                   : "No line of the line file " + fileName +
                         " was accepted (\"<name> <name> <line number> ... mm/dd/yy "
                         "hh:mm:ss\"); the first is line " +
                         std::to_string(m_notAccepted.FirstLine()) + " \"" +
                         m_notAccepted.FirstText() + "\".";
    }
    return told;
}

std::size_t CLineStorage::AcceptedCount() const {
    std::size_t n = 0;
    for (const double t : m_time) n += std::isnan(t) ? 0 : 1;
    return n;
}

int CLineStorage::LineAt(double t) const {
    // A pair with a hole matches nothing: NaN compares false.
    for (std::size_t k = 0; k + 1 < m_time.size(); k += 2)
        if (m_time[k] <= t && t <= m_time[k + 1]) return m_line[k];
    return -1;
}

}  // namespace tarvex
