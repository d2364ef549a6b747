// The KVR database written by the channel export: line headers chained through their
// record numbers, a LAG record after each header, then the data records of the line.
#pragma once

#include <cstdio>

#include "model/records/kvr_records.h"

namespace tarvex {

class KvrChannelOutput {
public:
    explicit KvrChannelOutput(std::FILE* out);
    // Header and LAG record of a new line; the previous line's header is completed first.
    // False when the file cannot be written.
    bool StartLine(int lineNumber, float lag);
    bool WriteRecord(const kvr::DataRecord& record);
    // Completes the last line's header (it points at itself).
    bool Finish();
    // Number of the next record to be written (1-based).
    int Counter() const { return m_counter; }

private:
    bool WriteHeaderAt(int recordNumber);
    bool WriteHere(const kvr::RecordBytes& bytes);
    std::FILE* m_out;
    kvr::LineHeader m_header;
    int m_counter = 1;
    bool m_started = false;
};

}  // namespace tarvex
