// Reading a new-format KVR database line after line, as the line edits copy it: a header,
// its LAG record, then as many data records as the header announces (the last line runs to
// the end of the file, as an open reads it). Each data record is handed out to be kept
// (written) or refused; one left undecided is refused, and the rewrite then keeps the file.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "kvr/kvr_record_file.h"
#include "model/records/kvr_records.h"
#include "platform/atomic_file.h"
#include "platform/refused_lines.h"
#include "platform/tool_run.h"

namespace tarvex::kvr {

class KvrLineStream {
public:
    // The data records left undecided are noted in the run's tally for the file.
    KvrLineStream(const std::string& path, ToolRun& run);
    bool opened() const { return m_file != nullptr; }

    // The next line's header and LAG record; false at the end of the file, after the last
    // line, or on a short read (damaged() tells the two apart).
    bool NextLine(LineHeader& header, RecordBytes& headerBytes, RecordBytes& lag);
    // A record to read the data records into, its refusals noted in this stream's tally.
    KvrRecord NewRecord();
    // The current line's next data record (the one `record` held is settled first); false
    // when it has none left or the file ends before it does (damaged() then).
    bool NextData(KvrRecord& record);
    // Data records of the current line not read yet.
    int32_t DataLeft() const { return m_dataLeft; }
    // The file ended inside a line, or its header chain does not match its records.
    bool damaged() const { return m_damaged; }

private:
    // One whole record, counted; false at the end of the file or on a piece of a record.
    bool ReadWhole(RecordBytes& bytes);

    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> m_file;
    RefusedLines& m_refused;  // the data records handed out neither kept nor named no record
    long m_recordNumber = 0;  // of the record read last, counted from the file's first
    int m_line = 0;           // the current line's number, for the records' report
    int32_t m_dataLeft = 0;
    bool m_afterLastLine = false;
    bool m_damaged = false;
    bool m_cutRecord = false;  // the last read found a piece of a record
};

// The header's bytes with new indices and the filler of the original record.
RecordBytes Reindexed(const LineHeader& header, const RecordBytes& original);

// One rewrite of a database: its lines read in order and the new file written through a
// temporary file in its folder, which replaces the database only when Finish succeeds. The
// records the edit passes over are noted in the edit's run, which Finish tells.
class KvrRewrite {
public:
    explicit KvrRewrite(const std::string& path);
    // Opens the database and the temporary file; false after the message.
    bool Begin();
    KvrLineStream& in() { return m_in; }
    RecordWriter& writer() { return m_writer; }
    // Copies what is left of the current line's data records.
    bool CopyData();
    // Gives up without touching the database: false after the message.
    bool Refuse(const std::string& message);
    // A damaged database or a failed write is told and abandoned; else the new file
    // replaces the database. True when it did.
    bool Finish(bool ok);
    // The refusal for a line number the database does not hold.
    bool RefuseMissingLine(int lineNumber);

private:
    std::string m_path;
    ToolRun m_run;
    KvrLineStream m_in;
    AtomicFile m_out;
    RecordWriter m_writer{nullptr};
};

}  // namespace tarvex::kvr
