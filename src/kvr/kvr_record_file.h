// Sequential reading of a KVR database's records: the line start (header and LAG record)
// and the stepping over lines that hold no data records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "model/records/kvr_records.h"
#include "platform/binary_record.h"
#include "platform/read_ahead.h"

namespace tarvex::kvr {

// A data record as a reader hands it out: kept, refused or named no record by its reader.
using KvrRecord = BinaryRecord<RecordBytes>;

// One whole 64-byte record; false at the end of the file or on a short read.
bool ReadRecord(std::FILE* file, RecordBytes& bytes);

// The line header and the LAG record that follows it; false when either cannot be read.
// lag receives the LAG record's value when given.
bool ReadLineStart(std::FILE* file, LineHeader& header, float* lag = nullptr);

// While the current line holds no data records and another line follows, reads the next
// line start (the next record is that line's header). False when a read fails.
bool SkipEmptyLines(std::FILE* file, LineHeader& header, float* lag = nullptr);

// How many data records the lines from here on hold, as their headers count them: header is
// the line whose first data record starts at byte `at`; each next header is read where the
// line before it ends (the last line runs to the end of the file). The stream is left where it
// stands. A load sizes its place for the records with this; a damaged file may hold fewer.
int64_t DataRecordsAhead(std::FILE* file, int64_t at, int64_t fileSize, LineHeader header);

// Reads whole records on from where a stream stands, a big block at a time, the next few
// blocks read ahead on a thread of their own: a database read front to back then costs one
// system call per block rather than one per few records, and the reader's thread not even
// that. The blocks are read by offset: the stream's own position is left alone.
class BlockRecordReader {
public:
    explicit BlockRecordReader(std::FILE* file);
    // The next whole record; false at the end of the file or on a short last record.
    bool Read(RecordBytes& bytes) { return TakeHeld(bytes) || ReadBlockAndTake(bytes); }
    // The next whole record when the block read last holds it; false, and nothing read, when
    // it does not. Inline: a database's records are taken a million at a time.
    bool TakeHeld(RecordBytes& bytes) {
        const uint8_t* held = TakeHeldInPlace();
        if (held) std::memcpy(bytes.data(), held, bytes.size());
        return held != nullptr;
    }
    // The same record where it lies in the block (kRecordSize bytes, there till the next
    // read), so that whoever takes it copies it once, straight to where it ends up.
    const uint8_t* TakeHeldInPlace() {
        if (m_size - m_at < kRecordSize) return nullptr;
        const uint8_t* held = m_block + m_at;
        m_at += kRecordSize;
        return held;
    }
    // The file offset of the record Read gives next.
    int64_t Offset() const { return m_blockOffset + static_cast<int64_t>(m_at); }
    // Reads on from byte `at` of the file; false when the stream cannot stand there.
    bool Seek(int64_t at);

private:
    bool ReadBlockAndTake(RecordBytes& bytes);

    ReadAhead m_ahead;
    const uint8_t* m_block = nullptr;  // the block read last, a record cut by its end in front
    std::size_t m_at = 0;              // the next record's place in the block
    std::size_t m_size = 0;            // bytes of the block that were read
    int64_t m_blockOffset = 0;
};

// Writes records by number (new format) into an output stream, seeking only when the
// record is not the next one in line, so sequential output stays buffered.
class RecordWriter {
public:
    explicit RecordWriter(std::FILE* out) : m_out(out) {}
    bool WriteAt(int64_t recordNumber, const RecordBytes& bytes);
    // The record after the highest one written so far.
    bool Append(const RecordBytes& bytes) { return WriteAt(m_end, bytes); }
    // Number of the record Append writes next.
    int64_t NextRecord() const { return m_end; }

private:
    std::FILE* m_out;
    int64_t m_next = 1;  // where the stream stands
    int64_t m_end = 1;   // one past the highest record written
};

}  // namespace tarvex::kvr
