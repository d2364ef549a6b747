// Line reading of the interpolator's text files. A line ends at LF, CR LF or a lone CR, so a
// file written on any system (and an old one that ends its lines with CR alone) is read line
// by line, never as one record. Each line is handed over as a text-mode read gives it: its
// line end, whichever it was, as one LF. NUL and other bytes are kept, so a damaged line can be
// told apart from its neighbours instead of cut short at its first NUL.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace tarvex {

class TextLineReader {
public:
    // Reads from the file's current position on; the file must not be read otherwise while
    // the reader is in use (it reads ahead).
    explicit TextLineReader(std::FILE* file) : m_file(file) {}

    // The next line with "\n" in place of its line end (none for a last line without one).
    // False at the end of the file.
    bool Next(std::string& line);

private:
    bool Fill();

    std::FILE* m_file;
    std::vector<char> m_buffer = std::vector<char>(65536);
    std::size_t m_at = 0, m_end = 0;
    bool m_afterCr = false;  // the last line ended with CR: an LF right after it belongs to it
};

// Why a text line cannot be taken whole: a NUL or another control byte (other than a tab, a
// form feed or a line end) in it. Empty for a clean line.
std::string DamagedTextFault(const char* text, std::size_t length);

}  // namespace tarvex
