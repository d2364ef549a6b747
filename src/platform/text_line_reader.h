// Text files read a line at a time, whatever ends their lines: LF, CR LF or a lone CR (some
// loggers write only CRs; read with LF alone, such a file is one line). A UTF-8 byte-order
// mark before the first line is no part of it. NUL bytes stay in the line, so a reader can
// see the damage and refuse the line.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/text_record.h"

namespace tarvex {

class TextLineReader {
public:
    // Reads from the open file, which stays the caller's. `longest` (when not 0) splits a
    // longer line into pieces of that many bytes; each piece counts as the same line number.
    explicit TextLineReader(std::FILE* file, std::size_t longest = 0);

    // The next line without its end, as a record the caller keeps, refuses or names as no
    // record (the one `record` held is settled first); false at the end of the file.
    bool Next(TextRecord& record);
    // Bytes consumed so far, for progress by position.
    double BytesRead() const { return static_cast<double>(m_consumed); }

private:
    bool Fill();
    bool ReadLine(std::string& line);

    std::FILE* m_file;
    std::size_t m_longest;
    std::vector<char> m_buffer;
    std::size_t m_at = 0, m_end = 0;
    std::size_t m_consumed = 0;
    long m_number = 0;
    bool m_lineStart = true;
    bool m_first = true;
    bool m_ended = false;
};

}  // namespace tarvex
