// The years the documents' time codes (tenths of a second from 1 January 1994) hold, and what
// the column readers do with a date outside them: the line is left out, and one message names
// the file, the first such line and its date, and how many there were. A date is never moved
// into the years the codes hold.
#pragma once

#include <string>
#include <string_view>

namespace tarvex {

inline constexpr int kTimeBaseFirstYear = 1994;
inline constexpr int kTimeBaseLastYear = 2129;

// What the date readers return for a valid date outside those years.
inline constexpr int kDateOutsideTimeBase = -1;

// True when a year counted from 1900 (94 is 1994) lies outside the years the codes hold.
bool OutsideTimeBase(int yearFrom1900);

class OutsideTimeBaseTally {
public:
    // A line (numbered from 1) left out for its date.
    void Add(long line, std::string_view date);
    long count() const { return m_count; }
    // "<path>, line 12: the date 12/31/81 is outside ..."; empty when no line was left out.
    // The years are those of a document counting from another base year, when given.
    std::string Text(const std::string& path, int firstYear = kTimeBaseFirstYear,
                     int lastYear = kTimeBaseLastYear) const;

private:
    long m_count = 0;
    long m_firstLine = 0;
    std::string m_firstDate;
};

}  // namespace tarvex
