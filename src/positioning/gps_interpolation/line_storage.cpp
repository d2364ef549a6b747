#include "positioning/gps_interpolation/line_storage.h"

#include <cstring>

#include "positioning/gps_interpolation/parse_date_time.h"

namespace tarvex {

int CLineStorage::IsRecordStart(const char* text, const char*, int length) {
    int line = 0;
    if (std::sscanf(text, "%*s%*s%d", &line) != 1) return 0;
    const char* slash = std::strchr(text, '/');
    if (!slash) return 0;
    const char* start = slash;
    while (start > text && start[-1] != ' ' && start[-1] != '\t') --start;
    if (start == text) return 0;
    char date[64], time[64];
    if (std::sscanf(start, "%63s%63s", date, time) != 2) return 0;
    double t = 0;
    if (!ParseDateTime(date, time, t)) return 0;
    m_time.push_back(t);
    m_line.push_back(line);
    m_loaded = length;
    return 1;
}

int CLineStorage::LineAt(double t) const {
    if (m_time.empty()) return -1;
    for (std::size_t k = 0; k + 1 < m_time.size(); k += 2)
        if (m_time[k] <= t && t <= m_time[k + 1]) return m_line[k];
    return -1;
}

}  // namespace tarvex
