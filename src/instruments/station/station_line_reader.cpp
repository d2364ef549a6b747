#include "instruments/station/station_line_reader.h"

#include <cstring>

#include "platform/utf8_mark.h"

namespace tarvex {
StationLineReader::StationLineReader(std::FILE* file, std::size_t bufferSize)
    : m_file(file),
      m_buffer(bufferSize < kStationSniffBuffer ? kStationSniffBuffer : bufferSize),
      m_holdsFileStart(file && std::ftell(file) == 0),
      m_atFileStart(m_holdsFileStart) {}

void StationLineReader::Fill(std::size_t want) {
    if (m_end - m_pos >= want || m_eof || !m_file) return;
    if (m_pos > 0) {
        m_holdsFileStart = false;
        std::memmove(m_buffer.data(), m_buffer.data() + m_pos, m_end - m_pos);
        m_end -= m_pos;
        m_pos = 0;
    }
    while (m_end < want && !m_eof) {
        std::size_t got = std::fread(m_buffer.data() + m_end, 1, m_buffer.size() - m_end, m_file);
        if (got == 0) m_eof = true;
        m_end += got;
    }
}

int StationLineReader::ReadLine(char* buffer, int n) {
    if (n <= 0) return 0;
    Fill(static_cast<std::size_t>(n));
    if (m_atFileStart) {
        m_atFileStart = false;
        const std::string_view head(m_buffer.data() + m_pos, m_end - m_pos);
        if (WithoutUtf8Mark(head).size() != head.size()) {
            m_pos += kUtf8ByteOrderMark.size();
            Fill(static_cast<std::size_t>(n));
        }
    }
    const std::size_t available = m_end - m_pos;
    if (available == 0) {
        buffer[0] = '\0';
        return 0;
    }
    const std::size_t chunk = available < static_cast<std::size_t>(n) ? available : n;
    const char* p = m_buffer.data() + m_pos;

    // The line ends at its first CR, or at its first LF unless that LF opens the piece right
    // after a CR that ended the previous one.
    std::size_t length = chunk;  // the line's length
    std::size_t consumed = chunk;
    const std::size_t lfFrom = m_previous == '\r' && p[0] == '\n' ? 1 : 0;
    const void* lf = std::memchr(p + lfFrom, '\n', chunk - lfFrom);
    const std::size_t lfAt = lf ? static_cast<const char*>(lf) - p : chunk;
    const void* cr = std::memchr(p, '\r', lfAt);
    if (cr) {
        length = static_cast<const char*>(cr) - p;
        // A CR that ends the piece leaves a following LF for the next line.
        consumed = length + 1 < chunk && p[length + 1] == '\n' ? length + 2 : length + 1;
    } else if (lf) {
        length = lfAt;
        consumed = lfAt + 1;
    }
    std::memcpy(buffer, p, length);
    buffer[length] = '\0';
    m_lastLength = length;
    m_previous = p[consumed - 1];
    m_pos += consumed;
    return 1;
}

void StationLineReader::Rewind() {
    m_previous = 0;
    m_lastLength = 0;
    m_atFileStart = m_file != nullptr;
    if (m_holdsFileStart) {
        // The file stands where the buffer's bytes end, as after any fill.
        m_pos = 0;
        return;
    }
    if (m_file) std::fseek(m_file, 0, SEEK_SET);
    m_pos = m_end = 0;
    m_eof = false;
    m_holdsFileStart = m_file != nullptr;
}

std::int64_t StationLineReader::FileLength() const {
    if (!m_file) return 0;
    const long here = std::ftell(m_file);
    if (std::fseek(m_file, 0, SEEK_END) != 0) return 0;
    const long length = std::ftell(m_file);
    std::fseek(m_file, here, SEEK_SET);
    return length < 0 ? 0 : length;
}

}  // namespace tarvex
