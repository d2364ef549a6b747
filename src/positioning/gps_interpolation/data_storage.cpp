#include "positioning/gps_interpolation/data_storage.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "positioning/gps_interpolation/parse_date_time.h"
#include "positioning/gps_interpolation/text_lines.h"

namespace tarvex {

CDataStorage::CDataStorage(int bufferSize) {
    if (bufferSize <= 0) {
        m_failed = true;
        return;
    }
    m_capacity = bufferSize;
    m_buffer.assign(static_cast<std::size_t>(bufferSize) + 1, '\0');
}

int CDataStorage::IsRecordStart(const char* text, const char* marker, int length) {
    return marker && std::strncmp(text, marker, static_cast<std::size_t>(length)) == 0 ? 1 : 0;
}

void CDataStorage::Restart() {
    m_loaded = m_carried = m_bytesRead = 0;
    m_offsets.clear();
    m_lengths.clear();
    m_lineNumber = 0;
    m_refused.Clear();
}

int CDataStorage::ReadBlock(std::FILE* file, int& endOfFile) {
    if (m_failed) return 0;
    if (m_carried > 0)
        std::memmove(m_buffer.data(), m_buffer.data() + (m_loaded - m_carried),
                     std::size_t(m_carried));
    const std::size_t read =
        std::fread(m_buffer.data() + m_carried, 1, std::size_t(m_capacity - m_carried), file);
    endOfFile = std::feof(file) ? 1 : 0;
    if (read == 0) return 0;
    m_loaded = m_carried + static_cast<int>(read);
    m_bytesRead = static_cast<int>(read);
    return 1;
}

int CDataStorage::IndexRecords(const char* marker, int length) {
    if (m_failed) return 0;
    m_offsets.clear();
    m_lengths.clear();
    int end = 0;
    char window[64];
    const int n = std::min<int>(length, sizeof window - 1);
    m_stampAtStart = true;
    for (int i = 0; i + n - 1 < m_loaded; ++i) {
        // The stamp is tested on its own bytes, so what follows it in the block cannot
        // move its last '/' or ':'.
        std::memcpy(window, m_buffer.data() + i, std::size_t(n));
        window[n] = '\0';
        if (std::memchr(window, '\0', std::size_t(n))) continue;
        if (!IsRecordStart(window, marker, n)) continue;
        m_offsets.push_back(end);
        m_lengths.push_back(i + n - end);
        end = i + n;
        i = end - 1;
    }
    m_stampAtStart = false;
    // Without a record the block can only end in the first bytes of a stamp.
    m_carried = m_offsets.empty() ? std::min(m_loaded, n - 1) : m_loaded - end;
    return 1;
}

int CDataStorage::ReadLines(std::FILE* file, int* endOfFile, const char* marker) {
    if (m_failed) return 0;
    m_loaded = 0;
    m_offsets.clear();
    m_lengths.clear();
    std::string line;
    for (;;) {
        const long position = std::ftell(file);
        if (!ReadWholeTextLine(file, line)) {
            if (endOfFile) *endOfFile = 1;
            m_bytesRead = m_loaded;
            return 1;
        }
        line += '\r';
        const int size = static_cast<int>(line.size());
        if (m_loaded + size >= m_capacity) {
            if (m_loaded > 0) {
                // The next block starts with this line.
                std::fseek(file, position, SEEK_SET);
                m_bytesRead = m_loaded;
                return 1;
            }
            // A line longer than a whole block: the block grows to hold it, as records
            // are never cut.
            m_capacity = size + 1;
            m_buffer.assign(static_cast<std::size_t>(m_capacity) + 1, '\0');
        }
        std::memcpy(m_buffer.data() + m_loaded, line.c_str(), line.size() + 1);
        m_loaded += size;
        ++m_lineNumber;
        if (IsRecordStart(m_buffer.data() + m_loaded - size, marker, size)) {
            m_offsets.push_back(m_loaded - size);
            m_lengths.push_back(size);
        }
    }
}

int CDataAndTimeStorage::IsRecordStart(const char* text, const char*, int) {
    double t = 0;
    bool refused = false;
    if (!FindStampTime(text, t, m_stampAtStart, &refused)) {
        // A binary block is tried at every byte: only whole text lines are counted.
        if (refused && !m_stampAtStart) m_refused.Note(m_lineNumber, text);
        return 0;
    }
    const std::size_t index = m_offsets.size();
    for (auto* v : {&m_time, &m_x, &m_y, &m_height}) v->resize(index + 1);
    m_gap.resize(index + 1);
    m_quality.resize(index + 1);
    m_time[index] = t;
    return 1;
}

int CDataAndTimeStorage::GetTimeRange(double& earliest, double& latest) const {
    if (m_offsets.empty()) return 0;
    const double first = m_time.front(), last = m_time[m_offsets.size() - 1];
    earliest = std::min(first, last);
    latest = std::max(first, last);
    return 1;
}

}  // namespace tarvex
