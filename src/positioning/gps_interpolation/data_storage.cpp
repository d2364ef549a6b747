#include "positioning/gps_interpolation/data_storage.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/record_text.h"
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

int CDataStorage::IsRecordStart(const char* text, const char* marker, int length, RefusedLines&) {
    return marker && std::strncmp(text, marker, static_cast<std::size_t>(length)) == 0 ? 1 : 0;
}

CDataStorage::~CDataStorage() = default;

void CDataStorage::Restart() {
    m_reader.reset();
    m_readerFile = nullptr;
    m_pending.clear();
    m_havePending = false;
    m_seenRecord = false;
    m_binaryRecords = 0;
    m_loaded = m_carried = m_bytesRead = 0;
    m_offsets.clear();
    m_lengths.clear();
    m_lineNumber = 0;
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

int CDataStorage::IndexRecords(const char* marker, int length, RefusedLines& refused) {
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
        if (!IsRecordStart(window, marker, n, refused)) continue;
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

int CDataStorage::ReadLines(std::FILE* file, int* endOfFile, const char* marker,
                            RefusedLines& refused) {
    if (m_failed) return 0;
    if (!m_reader || m_readerFile != file) {
        m_reader = std::make_unique<TextLineReader>(file);
        m_readerFile = file;
        m_havePending = false;
    }
    m_loaded = 0;
    m_offsets.clear();
    m_lengths.clear();
    std::string line;
    TextRecord record(refused);
    for (;;) {
        if (m_havePending) {
            line.swap(m_pending);
            m_havePending = false;
        } else if (!NextTextLine(*m_reader, record)) {
            if (endOfFile) *endOfFile = 1;
            m_bytesRead = m_loaded;
            return 1;
        } else {
            // Every line goes into a block; its records are read, or refused, from there.
            line.swap(record.Text());
            record.Keep();
        }
        line += '\r';
        const int size = static_cast<int>(line.size());
        if (m_loaded + size >= m_capacity) {
            if (m_loaded > 0) {
                // The next block starts with this line.
                m_pending.swap(line);
                m_pending.pop_back();
                m_havePending = true;
                m_bytesRead = m_loaded;
                // nothing left out: the line starts the next block
                return 1;
            }
            // A line longer than a whole block: the block grows to hold it, as records
            // are never cut.
            m_capacity = size + 1;
            m_buffer.assign(static_cast<std::size_t>(m_capacity) + 1, '\0');
        }
        std::memcpy(m_buffer.data() + m_loaded, line.data(), line.size());
        m_buffer[std::size_t(m_loaded) + line.size()] = '\0';
        m_loaded += size;
        ++m_lineNumber;
        if (IsRecordStart(m_buffer.data() + m_loaded - size, marker, size, refused)) {
            m_offsets.push_back(m_loaded - size);
            m_lengths.push_back(size);
        }
    }
}

int CDataAndTimeStorage::IsRecordStart(const char* text, const char*, int length,
                                       RefusedLines& refused) {
    double t = 0;
    // A binary block is tried at every byte: only whole text lines are told.
    const bool textLine = !m_stampAtStart;
    if (textLine) {
        // A NUL would end the text early and leave its stamp unseen (or join the line to the
        // next one); such a line is damaged and left out whole.
        const std::string damage = ControlByteFault(std::string_view(text, std::size_t(length)));
        if (!damage.empty()) {
            refused.Note(m_lineNumber, std::string_view(text, std::size_t(length)), damage);
            return 0;
        }
    }
    bool stampRefused = false;
    std::string fault;
    if (!FindStampTime(text, t, m_stampAtStart, &stampRefused, &fault)) {
        if (textLine && stampRefused) {
            refused.Note(m_lineNumber, text, fault);
        } else if (textLine && m_seenRecord && text[std::strspn(text, " \t\r\n\f")] != '\0') {
            // Header lines come before the records; a line without a stamp among them is a
            // record cut short.
            refused.Note(m_lineNumber, text, "it holds no date and time");
        }
        return 0;
    }
    m_seenRecord = true;
    const std::size_t index = m_offsets.size();
    for (auto* v : {&m_time, &m_x, &m_y, &m_height}) v->resize(index + 1);
    m_gap.resize(index + 1);
    m_quality.resize(index + 1);
    m_recordLine.resize(index + 1);
    m_time[index] = t;
    m_recordLine[index] = textLine ? m_lineNumber : ++m_binaryRecords;
    return 1;
}

int CDataAndTimeStorage::GetTimeRange(double& earliest, double& latest) const {
    const std::size_t n = m_offsets.size();
    if (n == 0) return 0;
    const auto [low, high] =
        std::minmax_element(m_time.begin(), m_time.begin() + std::ptrdiff_t(n));
    earliest = *low;
    latest = *high;
    return 1;
}

}  // namespace tarvex
