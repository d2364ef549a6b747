/*
 * Reads single lines of text from a binary side file by byte offset, where each record is a
 * four-byte length followed by its bytes. Open takes the file size once, and TextAt measures every
 * offset and length against it, returning an empty string for what does not fit.
 */
#include "export/column_export/raw_serial_text.h"

#include <sys/stat.h>

#include <cstring>

namespace tarvex {

RawSerialText::~RawSerialText() {
    if (m_file) std::fclose(m_file);
}

bool RawSerialText::Open(const std::string& path) {
    if (m_file) std::fclose(m_file);
    m_file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!m_file) return false;
    struct stat info {};
    m_size = ::fstat(fileno(m_file), &info) == 0 ? static_cast<int64_t>(info.st_size) : 0;
    return true;
}

std::string RawSerialText::TextAt(int64_t offset) {
    if (!m_file || offset < 0 || offset + 4 > m_size) return {};
    // The side file is written and read on this program's own (little-endian) terms.
    unsigned char header[4];
    if (::fseeko(m_file, offset, SEEK_SET) != 0 || std::fread(header, 1, 4, m_file) != 4) return {};
    const int64_t length = static_cast<int32_t>(
        static_cast<uint32_t>(header[0]) | static_cast<uint32_t>(header[1]) << 8 |
        static_cast<uint32_t>(header[2]) << 16 | static_cast<uint32_t>(header[3]) << 24);
    // The length is signed, so a set top bit comes out negative and ends here, before any memory
    // is allocated for it.
    if (length <= 0 || length > m_size - offset - 4) return {};
    std::string text(static_cast<size_t>(length), '\0');
    text.resize(std::fread(text.data(), 1, text.size(), m_file));
    // Cuts at the first null, then at line ends: "ab\r\ncd" becomes "ab".
    text.resize(std::strlen(text.c_str()));
    const size_t lf = text.find('\n');
    if (lf != std::string::npos) text.resize(lf);
    const size_t cr = text.find('\r');
    if (cr != std::string::npos) text.resize(cr);
    return text;
}

}  // namespace tarvex
