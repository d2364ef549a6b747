// The KVR database written by the channel export: line headers chained through their
// record numbers, a LAG record after each header, then the data records of the line.
#pragma once

#include <cstdio>
#include <vector>

#include "model/records/kvr_records.h"

namespace tarvex {

class KvrChannelOutput {
public:
    explicit KvrChannelOutput(std::FILE* out);
    // The line starts of the database being written back (in file order; nullptr: none): a
    // line that keeps its number gets its header's text and filler as read, and its LAG
    // record as read while its lag is the same.
    void WriteBackAsRead(const std::vector<kvr::LineStartAsRead>* asRead);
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
    kvr::RecordBytes HeaderBytes() const;
    // The first line start read with that number and not yet written back, or nullptr.
    const kvr::LineStartAsRead* TakeAsRead(int lineNumber);
    std::FILE* m_out;
    kvr::LineHeader m_header;
    const std::vector<kvr::LineStartAsRead>* m_asRead = nullptr;
    std::vector<bool> m_asReadTaken;
    const kvr::LineStartAsRead* m_lineAsRead = nullptr;  // of the line being written
    int m_counter = 1;
    bool m_started = false;
};

}  // namespace tarvex
