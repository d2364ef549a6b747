#include "import/time_base_years.h"

namespace tarvex {

bool OutsideTimeBase(int yearFrom1900) {
    return yearFrom1900 < kTimeBaseFirstYear - 1900 || yearFrom1900 > kTimeBaseLastYear - 1900;
}

void OutsideTimeBaseTally::Add(long line, std::string_view date) {
    if (m_count++ == 0) {
        m_firstLine = line;
        m_firstDate = date;
    }
}

std::string OutsideTimeBaseTally::Text(const std::string& path, int firstYear, int lastYear) const {
    if (m_count == 0) return {};
    return path + ", line " + std::to_string(m_firstLine) + ": the date " + m_firstDate +
           " is outside the years " + std::to_string(firstYear) + "-" + std::to_string(lastYear) +
           " this file's times can hold. " + std::to_string(m_count) +
           (m_count == 1 ? " line with such a date was" : " lines with such dates were") +
           " left out.";
}

}  // namespace tarvex
