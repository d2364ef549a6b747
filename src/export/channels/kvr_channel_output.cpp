/*
 * Writes the database front to back in records of one fixed size and goes back only to complete
 * line headers. StartLine puts down a provisional header and the LAG record, WriteRecord appends
 * data, and the next StartLine or Finish rewrites the header once the end of the line is known.
 * All links are computed from m_counter, so it must stay in step with the records in the file.
 * WriteBackAsRead belongs before the first StartLine, and Finish after the last record.
 */
#include "export/channels/kvr_channel_output.h"

#include <cstring>
#include <string>

#include "export/channels/channel_text.h"

namespace tarvex {

using namespace kvr;

KvrChannelOutput::KvrChannelOutput(std::FILE* out) : m_out(out) {
    m_header.lineText.fill(' ');
    m_header.lagIndex = 2;
    m_header.lastDataIndex = 2;
    m_header.nextHeaderIndex = 1;
    m_header.headerIndex = 1;
    m_header.prevHeaderIndex = 1;
}

void KvrChannelOutput::WriteBackAsRead(const std::vector<LineStartAsRead>* asRead) {
    // Only the pointer is kept, so the list must outlive the writing.
    m_asRead = asRead;
    m_asReadTaken.assign(asRead ? asRead->size() : 0, false);
}

const LineStartAsRead* KvrChannelOutput::TakeAsRead(int lineNumber) {
    if (!m_asRead) return nullptr;
    for (std::size_t i = 0; i < m_asRead->size(); ++i) {
        // A line start is used once: of two lines numbered 10, the first gets the first start read
        // with that number and the second gets the next one.
        if (m_asReadTaken[i] || DecodeLineHeader((*m_asRead)[i].header).LineNumber() != lineNumber)
            continue;
        m_asReadTaken[i] = true;
        return &(*m_asRead)[i];
    }
    return nullptr;
}

RecordBytes KvrChannelOutput::HeaderBytes() const {
    return m_lineAsRead ? EncodeLineHeaderOver(m_header, m_lineAsRead->header)
                        : EncodeLineHeader(m_header, Filler::Zeros);
}

bool KvrChannelOutput::WriteHere(const RecordBytes& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), m_out) == bytes.size();
}

bool KvrChannelOutput::WriteHeaderAt(int recordNumber) {
    if (std::fseek(m_out, static_cast<long>(recordNumber - 1) * kRecordSize, SEEK_SET) != 0)
        return false;
    if (!WriteHere(HeaderBytes())) return false;
    // Back to the end of the file, where the following records are appended.
    return std::fseek(m_out, static_cast<long>(m_counter - 1) * kRecordSize, SEEK_SET) == 0;
}

bool KvrChannelOutput::StartLine(int lineNumber, float lag) {
    if (m_started) {
        // With a header in record 1, LAG in 2 and data in 3 to 7, m_counter is 8: the old header
        // gets last data 7 and next header 8, and the new line gets header 8, LAG 9 and previous
        // header 1. The old header must be rewritten before the line text and m_lineAsRead change
        // below.
        m_header.lastDataIndex = m_counter - 1;
        m_header.nextHeaderIndex = m_counter;
        if (!WriteHeaderAt(m_header.headerIndex)) return false;
        m_header.lagIndex = m_header.lastDataIndex + 2;
        m_header.prevHeaderIndex = m_header.headerIndex;
        m_header.headerIndex = m_header.nextHeaderIndex;
    }
    m_started = true;
    std::string text;
    Appendf(text, "%d", lineNumber);
    m_header.lineText.fill(' ');
    std::memcpy(m_header.lineText.data(), text.data(), text.size() < 8 ? text.size() : 8);
    m_lineAsRead = TakeAsRead(lineNumber);
    std::string lag_text;
    Appendf(lag_text, " %f", static_cast<double>(lag));
    const bool lagAsRead = m_lineAsRead && DecodeLag(m_lineAsRead->lag) == lag;
    if (!WriteHere(HeaderBytes())) return false;
    if (!WriteHere(lagAsRead ? m_lineAsRead->lag : EncodeLagRecord(lag_text, Filler::Zeros)))
        return false;
    m_counter += 2;
    return true;
}

bool KvrChannelOutput::WriteRecord(const DataRecord& record) {
    if (!WriteHere(EncodeDataRecord(record))) return false;
    ++m_counter;
    return true;
}

bool KvrChannelOutput::Finish() {
    // Without a line there is no header to complete, and the empty file counts as success.
    if (!m_started) return true;
    m_header.lastDataIndex = m_counter - 1;
    m_header.nextHeaderIndex = m_header.headerIndex;
    return WriteHeaderAt(m_header.headerIndex);
}

}  // namespace tarvex
