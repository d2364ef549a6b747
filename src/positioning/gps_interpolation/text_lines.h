// Line reading of the interpolator's text files, through the program's one line reader (LF,
// CR LF or a lone CR end a line, so an old file that ends its lines with CR alone is read line
// by line, never as one record). Each line is handed over as a text-mode read gives it: its
// line end, whichever it was, as one LF. NUL and other bytes are kept, so a damaged line can be
// told apart from its neighbours instead of cut short at its first NUL (ControlByteFault of
// platform/record_text.h tells why, in the words every reader uses).
#pragma once

#include <string>

#include "platform/text_line_reader.h"

namespace tarvex {

// The next line of the file as a text-mode read gives it: with "\n" in place of its line
// end, whichever it was (none for a last line without one), as a record to keep or refuse.
// False at the end of the file.
inline bool NextTextLine(TextLineReader& reader, TextRecord& line) {
    if (!reader.Next(line)) return false;
    if (line.Ended()) line.Text() += '\n';
    return true;
}

}  // namespace tarvex
