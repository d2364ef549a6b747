#include "instruments/station/station_line_reader.h"

#include <cstring>

namespace tarvex {
StationLineReader::StationLineReader(std::FILE* file, std::size_t bufferSize)
    : m_file(file), m_buffer(bufferSize < kStationSniffBuffer ? kStationSniffBuffer : bufferSize) {}

void StationLineReader::Fill(std::size_t want) {
    if (m_end - m_pos >= want || m_eof || !m_file) return;
    if (m_pos > 0) {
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
    const std::size_t available = m_end - m_pos;
    if (available == 0) {
        buffer[0] = '\0';
        return 0;
    }
    const std::size_t chunk = available < static_cast<std::size_t>(n) ? available : n;
    const char* p = m_buffer.data() + m_pos;

    std::size_t length = chunk;  // the line's length
    std::size_t consumed = chunk;
    for (std::size_t i = 0; i < chunk; ++i) {
        if (p[i] == '\r') {
            length = i;
            // A CR that ends the piece leaves a following LF for the next line.
            consumed = i + 1 < chunk && p[i + 1] == '\n' ? i + 2 : i + 1;
            break;
        }
        const char before = i == 0 ? m_previous : p[i - 1];
        if (p[i] == '\n' && before != '\r') {
            length = i;
            consumed = i + 1;
            break;
        }
    }
    std::memcpy(buffer, p, length);
    buffer[length] = '\0';
    m_previous = p[consumed - 1];
    m_pos += consumed;
    return 1;
}

void StationLineReader::Rewind() {
    if (m_file) std::fseek(m_file, 0, SEEK_SET);
    m_pos = m_end = 0;
    m_eof = false;
    m_previous = 0;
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
