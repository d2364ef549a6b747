// The tally of records a run leaves out because they cannot be read whole (cut, NUL or garbage
// bytes, a field out of range, an impossible date or time): how many, and the first of them,
// so that the user is told once per run with the file and that line. It is the one way a
// reader or a tool leaves a record out: a record is kept, or noted here.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace tarvex {

class RefusedLines {
public:
    // A file of records rather than text lines names its unit ("record") in the report.
    RefusedLines() = default;
    explicit RefusedLines(std::string unit) : m_unit(std::move(unit)) {}
    // Names the unit of a tally that holds nothing yet: a load's or a run's tally handed to a
    // reader of records. A tally already counting keeps the unit it counts in.
    void NameUnit(std::string unit) {
        if (m_count == 0) m_unit = std::move(unit);
    }

    // Counts a refused line; of the earliest in the file, whatever order they were noted in,
    // the number (from 1), text and the reason it was refused (when a run refuses lines for
    // several reasons) are kept. Bytes that cannot be shown (NUL, other control bytes) are
    // kept as "\xHH", so the message shows the damage.
    void Note(long lineNumber, std::string_view text, std::string reason = {});
    void Clear() { *this = RefusedLines(m_unit); }
    // Counts the lines another tally of the same file refused; the first of both stays first.
    void Add(const RefusedLines& other);

    int Count() const { return m_count; }
    long FirstLine() const { return m_firstLine; }
    const std::string& FirstText() const { return m_firstText; }
    const std::string& FirstReason() const { return m_firstReason; }

    // Empty without refused lines; else "<n> line(s) of <file> <what>; the first is line
    // <number> "<text>"." with `one` or `many` as what, by the count: e.g. "2 lines of a.txt
    // were left out: their date or time cannot be read; the first is line 3 "…". A reason
    // noted with the first line follows its text: … line 3 "…": its month is outside 1-12."
    // A file of records rather than text lines names its unit ("record"): "1 record of …;
    // the first is record 101 "…"".
    std::string Report(const std::string& fileName, const std::string& one, const std::string& many,
                       const std::string& unit) const;
    std::string Report(const std::string& fileName, const std::string& one,
                       const std::string& many) const {
        return Report(fileName, one, many, m_unit);
    }
    // What a load or a run tells of the lines it left out: "… was left out: it cannot be read
    // whole; …" (and "were left out: they cannot be read whole" for several).
    std::string Report(const std::string& fileName) const;

private:
    std::string m_unit = "line";
    int m_count = 0;
    long m_firstLine = 0;
    std::string m_firstText;
    std::string m_firstReason;
};

}  // namespace tarvex
