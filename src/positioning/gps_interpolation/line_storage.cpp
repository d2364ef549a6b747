#include "positioning/gps_interpolation/line_storage.h"

#include <cstring>

#include "positioning/gps_interpolation/parse_date_time.h"

namespace tarvex {

int CLineStorage::IsRecordStart(const char* text, const char*, int length) {
    const auto refuse = [&](bool forTheDate) {
        if (text[std::strspn(text, " \t\r\n")] != '\0') m_notAccepted.Note(m_lineNumber, text);
        if (forTheDate) m_refused.Note(m_lineNumber, text);
        return 0;
    };
    int line = 0;
    if (std::sscanf(text, "%*s%*s%d", &line) != 1) return refuse(false);
    const char* slash = std::strchr(text, '/');
    if (!slash) return refuse(false);
    const char* start = slash;
    while (start > text && start[-1] != ' ' && start[-1] != '\t') --start;
    if (start == text) return refuse(false);
    char date[64], time[64];
    if (std::sscanf(start, "%63s%63s", date, time) != 2) return refuse(false);
    double t = 0;
    if (!ParseDateTime(date, time, t)) return refuse(true);
    m_time.push_back(t);
    m_line.push_back(line);
    m_loaded = length;
    return 1;
}

std::string CLineStorage::Report(const std::string& fileName) const {
    std::string told = m_refused.Report(fileName, "was refused for its date or time",
                                        "were refused for their date or time");
    if (m_time.empty()) {
        if (!told.empty()) told += "\n";
        told += m_notAccepted.Count() == 0
                    ? "The line file " + fileName + " holds no line."
                    : "No line of the line file " + fileName +
                          " was accepted (\"<name> <name> <line number> ... mm/dd/yy "
                          "hh:mm:ss\"); the first is line " +
                          std::to_string(m_notAccepted.FirstLine()) + " \"" +
                          m_notAccepted.FirstText() + "\".";
    }
    return told;
}

int CLineStorage::LineAt(double t) const {
    if (m_time.empty()) return -1;
    for (std::size_t k = 0; k + 1 < m_time.size(); k += 2)
        if (m_time[k] <= t && t <= m_time[k + 1]) return m_line[k];
    return -1;
}

}  // namespace tarvex
