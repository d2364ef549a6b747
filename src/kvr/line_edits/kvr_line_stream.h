// Reading a new-format KVR database line after line, as the line edits copy it: a header,
// its LAG record, then as many data records as the header announces.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "kvr/kvr_records.h"

namespace tarvex::kvr {

class KvrLineStream {
public:
    explicit KvrLineStream(const std::string& path);
    bool opened() const { return m_file != nullptr; }

    // The next line's header and LAG record; false at the end of the file, after the last
    // line, or on a short read (damaged() tells the two apart).
    bool NextLine(LineHeader& header, RecordBytes& headerBytes, RecordBytes& lag);
    // The current line's next data record; false when it has none left or the file ends
    // before it does (damaged() then).
    bool NextData(RecordBytes& record);
    // Data records of the current line not read yet.
    int32_t DataLeft() const { return m_dataLeft; }
    // The file ended inside a line, or its header chain does not match its records.
    bool damaged() const { return m_damaged; }

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> m_file;
    int32_t m_dataLeft = 0;
    bool m_afterLastLine = false;
    bool m_damaged = false;
};

// The message for a database whose records run out before its line headers say.
std::string DamagedKvrMessage(const std::string& path);

}  // namespace tarvex::kvr
