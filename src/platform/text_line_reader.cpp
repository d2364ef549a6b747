#include "platform/text_line_reader.h"

#include <string_view>

namespace tarvex {
namespace {

constexpr std::size_t kBlock = 1 << 16;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace

TextLineReader::TextLineReader(std::FILE* file, std::size_t longest)
    : m_file(file), m_longest(longest), m_buffer(kBlock) {}

bool TextLineReader::Fill() {
    if (m_at < m_end) return true;
    m_at = 0;
    m_end = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
    return m_end > 0;
}

bool TextLineReader::Next(std::string& line) {
    line.clear();
    if (!Fill()) return false;
    if (m_first) {
        m_first = false;
        // The mark may come split over reads only in a file shorter than it: then it is text.
        if (std::string_view(m_buffer.data() + m_at, m_end - m_at).substr(0, 3) == kUtf8Mark) {
            m_at += kUtf8Mark.size();
            m_consumed += kUtf8Mark.size();
        }
    }
    if (m_lineStart) ++m_number;
    m_lineStart = true;
    while (Fill()) {
        const char c = m_buffer[m_at++];
        ++m_consumed;
        if (c == '\n') return true;
        if (c == '\r') {
            if (Fill() && m_buffer[m_at] == '\n') {
                ++m_at;
                ++m_consumed;
            }
            return true;
        }
        line += c;
        if (m_longest && line.size() == m_longest) {
            m_lineStart = false;
            return true;
        }
    }
    return true;  // the last line, without an end
}

}  // namespace tarvex
