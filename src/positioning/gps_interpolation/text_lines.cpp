#include "positioning/gps_interpolation/text_lines.h"

#include <cstring>

namespace tarvex {

bool TextLineReader::Fill() {
    m_at = 0;
    m_end = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
    return m_end > 0;
}

bool TextLineReader::Next(std::string& line) {
    line.clear();
    for (;;) {
        if (m_at == m_end && !Fill()) return !line.empty();
        if (m_afterCr) {
            m_afterCr = false;
            if (m_buffer[m_at] == '\n') ++m_at;
            continue;
        }
        const char* start = m_buffer.data() + m_at;
        const std::size_t left = m_end - m_at;
        const char* lf = static_cast<const char*>(std::memchr(start, '\n', left));
        const char* cr = static_cast<const char*>(std::memchr(start, '\r', lf ? lf - start : left));
        const char* stop = cr ? cr : lf;
        if (!stop) {
            line.append(start, left);
            m_at = m_end;
            continue;
        }
        line.append(start, std::size_t(stop - start));
        line += '\n';
        m_at += std::size_t(stop - start) + 1;
        m_afterCr = stop == cr;
        return true;
    }
}

std::string DamagedTextFault(const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0) return "it holds a NUL byte";
        if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') ||
            byte == 0x7f)
            return "it holds a control byte";
    }
    return {};
}

}  // namespace tarvex
