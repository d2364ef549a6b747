#include "kvr/line_edits/kvr_line_stream.h"

#include "kvr/kvr_record_file.h"

namespace tarvex::kvr {

KvrLineStream::KvrLineStream(const std::string& path) : m_file(std::fopen(path.c_str(), "rb")) {}

bool KvrLineStream::NextLine(LineHeader& header, RecordBytes& headerBytes, RecordBytes& lag) {
    if (!m_file || m_afterLastLine || m_damaged) return false;
    // Whatever the previous line left unread is skipped.
    RecordBytes skipped;
    while (m_dataLeft > 0)
        if (!NextData(skipped)) return false;
    if (!ReadRecord(m_file.get(), headerBytes)) return false;  // the end of the file
    header = DecodeLineHeader(headerBytes);
    if (!ReadRecord(m_file.get(), lag) || !IsLagRecord(lag)) {
        m_damaged = true;
        return false;
    }
    m_dataLeft = header.DataRecordCount() > 0 ? header.DataRecordCount() : 0;
    m_afterLastLine = header.IsLastLine();
    return true;
}

bool KvrLineStream::NextData(RecordBytes& record) {
    if (m_dataLeft <= 0) return false;
    if (!ReadRecord(m_file.get(), record)) {
        m_damaged = true;
        m_dataLeft = 0;
        return false;
    }
    --m_dataLeft;
    return true;
}

std::string DamagedKvrMessage(const std::string& path) {
    return "The KVR file " + path + " is damaged: its line headers do not match its records.";
}

}  // namespace tarvex::kvr
