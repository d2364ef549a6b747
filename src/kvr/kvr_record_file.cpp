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

}  // namespace tarvex::kvr
