#include "kvr/kvr_record_file.h"

namespace tarvex::kvr {

bool ReadRecord(std::FILE* file, RecordBytes& bytes) {
    return std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool ReadLineStart(std::FILE* file, LineHeader& header, float* lag) {
    RecordBytes bytes;
    if (!ReadRecord(file, bytes)) return false;
    header = DecodeLineHeader(bytes);
    if (!ReadRecord(file, bytes)) return false;
    if (lag) *lag = DecodeLag(bytes);
    return true;
}

bool SkipEmptyLines(std::FILE* file, LineHeader& header, float* lag) {
    while (header.DataRecordCount() <= 0 && !header.IsLastLine())
        if (!ReadLineStart(file, header, lag)) return false;
    return true;
}

bool RecordWriter::WriteAt(int64_t recordNumber, const RecordBytes& bytes) {
    if (recordNumber < 1) return false;
    if (recordNumber != m_next &&
        fseeko(m_out, RecordOffset(recordNumber, false), SEEK_SET) != 0)
        return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_out) != bytes.size()) return false;
    m_next = recordNumber + 1;
    if (m_next > m_end) m_end = m_next;
    return true;
}

}  // namespace tarvex::kvr
