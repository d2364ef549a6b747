#include "kvr/kvr_detect.h"

#include "kvr/kvr_record_file.h"
#include "model/records/kvr_records.h"

namespace tarvex::kvr {

namespace {
constexpr int kSampledRecords = 5;
}

int DetectFormat(std::FILE* file) {
    if (!file || std::fseek(file, 0, SEEK_SET) != 0) return kNotKvr;
    RecordBytes bytes;
    if (!ReadRecord(file, bytes)) return kNotKvr;
    const bool old = IsOldFormatFileHeader(bytes);
    if (old && !ReadRecord(file, bytes)) return kNotKvr;
    LineHeader header = DecodeLineHeader(bytes);
    if (!ReadRecord(file, bytes) || !IsLagRecord(bytes)) return kNotKvr;
    // A line without data records (left by older split tools) is stepped over, so that
    // the sampling sees the next line's records and not that line's header as data.
    const bool haveData = SkipEmptyLines(file, header);

    bool seenPosition = false;
    // 64 bits: a file's LagIndex may be the largest int, and the count goes one past it.
    int64_t recordNumber = header.lagIndex;
    // not a record: a detector: its first records tell the coordinates' kind
    for (int n = 0; haveData && n < kSampledRecords; ++n) {
        if (!ReadRecord(file, bytes)) break;
        ++recordNumber;
        const DataRecord r = DecodeDataRecord(bytes);
        const float x = r[kXLocation], y = r[kYLocation];
        if (!IsNoValue(x) && !IsNoValue(y)) {
            seenPosition = true;
            if (x < -180.0f || x > 180.0f || y < -90.0f || y > 90.0f)
                return old ? kOldProjected : kNewProjected;
        }
        if (!header.IsLastLine() && recordNumber == header.lastDataIndex) {
            if (!ReadLineStart(file, header) || !SkipEmptyLines(file, header)) break;
            recordNumber = header.lagIndex;
        }
    }
    if (!seenPosition) return kNoPosition;
    return old ? kOldGeographic : kNewGeographic;
}

}  // namespace tarvex::kvr
