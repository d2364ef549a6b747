#include "platform/text_line_reader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/utf8_mark.h"

namespace tarvex {
namespace {

constexpr std::size_t kBlock = 1 << 16;

}  // namespace

TextLineReader::TextLineReader(std::FILE* file, std::size_t longest)
    : m_file(file), m_longest(longest), m_buffer(kBlock) {}

bool TextLineReader::Fill() {
    if (m_at < m_end) return true;
    m_at = 0;
    m_end = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
    return m_end > 0;
}

bool TextLineReader::Next(TextRecord& record) {
    record.Reset();
    if (!ReadLine(record.Text())) return false;
    record.Open(m_number, m_ended);
    return true;
}

bool TextLineReader::ReadLine(std::string& line) {
    line.clear();
    m_ended = false;
    if (!Fill()) return false;
    if (m_first) {
        m_first = false;
        // The mark may come split over reads only in a file shorter than it: then it is text.
        if (std::string_view(m_buffer.data() + m_at, m_end - m_at).substr(0, 3) ==
            kUtf8ByteOrderMark) {
            m_at += kUtf8ByteOrderMark.size();
            m_consumed += kUtf8ByteOrderMark.size();
        }
    }
    if (m_lineStart) ++m_number;
    m_lineStart = true;
    while (Fill()) {
        // Whole stretches up to the next line end at a time: a file of a million lines is
        // not read byte by byte.
        const char* start = m_buffer.data() + m_at;
        std::size_t left = m_end - m_at;
        if (m_longest) left = std::min(left, m_longest - line.size());
        const auto* lf = static_cast<const char*>(std::memchr(start, '\n', left));
        const auto* cr =
            static_cast<const char*>(std::memchr(start, '\r', lf ? std::size_t(lf - start) : left));
        const char* stop = cr ? cr : lf;
        if (!stop) {
            line.append(start, left);
            m_at += left;
            m_consumed += left;
            if (m_longest && line.size() == m_longest) {
                m_lineStart = false;
                return true;
            }
            continue;
        }
        const std::size_t length = std::size_t(stop - start);
        const bool afterCr = *stop == '\r';
        line.append(start, length);
        m_at += length + 1;
        m_consumed += length + 1;
        m_ended = true;
        if (afterCr && Fill() && m_buffer[m_at] == '\n') {
            ++m_at;
            ++m_consumed;
        }
        return true;
    }
    return true;  // the last line, without an end
}

}  // namespace tarvex
