#include "kvr/line_edits/kvr_line_stream.h"

#include <algorithm>
#include <cstdio>

#include "kvr/kvr_record_fault.h"
#include "kvr/kvr_record_file.h"
#include "platform/message_box.h"

namespace tarvex::kvr {

KvrLineStream::KvrLineStream(const std::string& path, ToolRun& run)
    : m_file(std::fopen(path.c_str(), "rb")), m_refused(run.Refused(path, "record")) {}

bool KvrLineStream::NextLine(LineHeader& header, RecordBytes& headerBytes, RecordBytes& lag) {
    if (!m_file || m_damaged) return false;
    // Whatever the previous line left unread is passed over: refused, and the file kept.
    KvrRecord skipped = NewRecord();
    while (NextData(skipped)) {
    }
    if (m_afterLastLine || m_damaged) return false;
    if (!ReadWhole(headerBytes)) return false;  // the end of the file
    header = DecodeLineHeader(headerBytes);
    if (!ReadWhole(lag) || !IsLagRecord(lag)) {
        m_damaged = true;
        return false;
    }
    m_line = header.LineNumber();
    m_dataLeft = header.DataRecordCount() > 0 ? header.DataRecordCount() : 0;
    m_afterLastLine = header.IsLastLine();
    return true;
}

KvrRecord KvrLineStream::NewRecord() {
    return KvrRecord(m_refused, [this](const RecordBytes& bytes) {
        return DataRecordText(m_line, DecodeDataRecord(bytes));
    });
}

bool KvrLineStream::NextData(KvrRecord& record) {
    record.Reset();
    // The last line holds the records it counts, and any whole ones after them.
    if (m_dataLeft <= 0 && !m_afterLastLine) return false;
    if (!ReadWhole(record.Data())) {
        if (m_dataLeft > 0 || m_cutRecord) m_damaged = true;
        m_dataLeft = 0;
        return false;
    }
    if (m_dataLeft > 0) --m_dataLeft;
    record.Open(m_recordNumber);
    return true;
}

bool KvrLineStream::ReadWhole(RecordBytes& bytes) {
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), m_file.get());
    m_cutRecord = got > 0 && got < bytes.size();
    if (got != bytes.size()) return false;
    ++m_recordNumber;
    return true;
}

RecordBytes Reindexed(const LineHeader& header, const RecordBytes& original) {
    RecordBytes bytes = EncodeLineHeader(header, Filler::Blanks);
    std::copy(original.begin() + 28, original.end(), bytes.begin() + 28);
    return bytes;
}

KvrRewrite::KvrRewrite(const std::string& path) : m_path(path), m_in(path, m_run), m_out(path) {
    m_out.EditsInPlace();
}

bool KvrRewrite::Begin() {
    if (!m_in.opened()) {
        ShowMessage("Cannot open input KVR file " + m_path);
        return false;
    }
    if (!m_out.Open()) {
        ShowMessage("Cannot open temporary file for converting\n" + m_out.errorText());
        return false;
    }
    m_writer = RecordWriter(m_out.stream());
    return true;
}

bool KvrRewrite::CopyData() {
    KvrRecord data = m_in.NewRecord();
    bool ok = true;
    while (ok && m_in.NextData(data)) {
        ok = m_writer.Append(data.Data());
        data.Keep();
    }
    return ok;
}

bool KvrRewrite::Refuse(const std::string& message) {
    m_out.Abandon();
    ShowMessage(message);
    return false;
}

bool KvrRewrite::RefuseMissingLine(int lineNumber) {
    return Refuse("Line " + std::to_string(lineNumber) + " is not in the KVR file " + m_path);
}

bool KvrRewrite::Finish(bool ok) {
    // A record the edit passed over would be lost with the rewrite: the database stays.
    if (m_run.Untold()) {
        m_out.Abandon();
        ShowMessage(m_run.TakeReport() + "\nThe KVR file has not been changed.", MsgIcon::Stop);
        return false;
    }
    if (m_in.damaged()) {
        m_out.Abandon();
        ShowMessage(
            "The KVR file " + m_path + " is damaged: its line headers do not match its records.",
            MsgIcon::Stop);
        return false;
    }
    // A write that failed leaves the stream in error: Commit then refuses, keeps the
    // database as it was and gives the system's reason, which the message passes on.
    if (!ok && !std::ferror(m_out.stream())) {
        m_out.Abandon();
        ShowMessage("Cannot write " + m_path, MsgIcon::Stop);
        return false;
    }
    if (!m_out.Commit()) {
        ShowMessage("Cannot open temporary file for converting\n" + m_out.errorText(),
                    MsgIcon::Stop);
        return false;
    }
    return ok;
}

}  // namespace tarvex::kvr
