/*
 * Collects text in memory and writes it out in pieces: Spill empties the buffer once it exceeds
 * 1048576 bytes, and Close writes the remainder.
 */
#include "support/generated_text_file.h"

#include "platform/temp_file.h"

namespace tarvex::test {

GeneratedTextFile::GeneratedTextFile(const char* prefix)
    : m_path(TempFile::Create(prefix, TempFile::Lifetime::Keep).Release()),
      m_file(std::fopen(m_path.c_str(), "wb")) {}

GeneratedTextFile::~GeneratedTextFile() {
    if (m_file) std::fclose(m_file);
}

void GeneratedTextFile::Spill() {
    if (text.size() <= (1 << 20)) return;
    if (m_file) std::fwrite(text.data(), 1, text.size(), m_file);
    text.clear();
}

std::string GeneratedTextFile::Close() {
    if (m_file) {
        std::fwrite(text.data(), 1, text.size(), m_file);
        std::fclose(m_file);
        // Keeps the destructor from closing the file twice. Without a call to Close, text still in
        // the buffer is not written.
        m_file = nullptr;
    }
    text.clear();
    return m_path;
}

}  // namespace tarvex::test
