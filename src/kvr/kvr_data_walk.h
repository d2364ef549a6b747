// The data records of a KVR database in file order, line by line, as an open reads them: each
// line's records are taken where its structure puts whole ones (kvr_line_span.h); the records
// a line counts that cannot be read whole are refused and told, and so is the damage that ends
// the walk early (a line header that does not hold together, a file cut short).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "kvr/kvr_line_span.h"
#include "kvr/kvr_record_file.h"
#include "model/records/kvr_records.h"
#include "platform/refused_lines.h"

namespace tarvex::kvr {

class DataRecordWalk {
public:
    // The stream stands at the first line's header; linesAsRead receives each line start as it
    // was read, refused each record a line counts that cannot be read whole.
    DataRecordWalk(std::FILE* file, int64_t fileSize, std::string path,
                   std::vector<LineStartAsRead>& linesAsRead, RefusedLines& refused);

    // Reads the first line that holds data records: false when its start does not hold
    // together, and the file then holds nothing to keep.
    bool Begin();
    // The next whole data record, numbered as Walked() counts (the one `record` held is
    // settled first); false after the last one.
    bool Next(KvrRecord& record) {
        const uint8_t* bytes = NextInPlace(record);
        if (bytes) PutInRecord(record, bytes);
        return bytes != nullptr;
    }
    // As Next, but the record's kRecordSize bytes are handed out where they lie till the next
    // call: in the block read last for most records, so that they are copied once, straight
    // to where they end up; record.Data() holds them only when they lie there. Such a record
    // is refused through Refuse below, which shows its bytes.
    const uint8_t* NextInPlace(KvrRecord& record) {
        // The record handed out last still lies in the block: one left undecided is told with
        // its own bytes.
        if (m_handedInPlace) record.HeldAt(m_handedInPlace);
        m_handedInPlace = nullptr;
        record.Reset();
        const uint8_t* bytes = NextInBlock();
        if (bytes) {
            m_handedInPlace = bytes;
        } else {
            if (!NextBytes(record.Data())) return nullptr;
            bytes = record.Data().data();
        }
        record.Open(m_walked);
        return bytes;
    }
    // Refuses the record NextInPlace handed out with its bytes: the refusal shows them.
    static void Refuse(KvrRecord& record, const uint8_t* bytes, std::string reason) {
        PutInRecord(record, bytes);
        record.Refuse(std::move(reason));
    }
    // Tells the damage that ended the walk, if any: once, after the last Next.
    void TellEnd() const;

    int Line() const { return m_line; }
    // Counts the lines started: a new value, a new line (two lines may share a number).
    int LineIndex() const { return m_lineIndex; }
    float Lag() const { return m_lag; }
    // Data records walked so far, counted from the file's first, those refused included.
    long Walked() const { return m_walked; }
    // The data records the line headers count from the current line's first on.
    int64_t CountedAhead() const;

private:
    enum class Part { Sound, Head, Tail };
    static void PutInRecord(KvrRecord& record, const uint8_t* bytes) {
        if (bytes != record.Data().data())
            std::memcpy(record.Data().data(), bytes, record.Data().size());
    }
    bool StartLine();
    bool NextLine();
    // Whether the sound line being read holds another record (the last line runs on to the
    // end of the file).
    bool SoundLineGoesOn() const {
        return m_header.IsLastLine() || m_recordNumber != m_header.lastDataIndex;
    }
    // The next record where it lies in the block read last, when it is the next of a sound
    // line and that block holds it (most records are); nullptr, and nothing changed,
    // otherwise. Inline, with no read of the file: the walk's cost per record is this.
    const uint8_t* NextInBlock() {
        if (m_part != Part::Sound || !SoundLineGoesOn()) return nullptr;
        const uint8_t* bytes = m_reader.TakeHeldInPlace();
        if (!bytes) return nullptr;
        ++m_recordNumber;
        ++m_walked;
        return bytes;
    }
    bool NextBytes(RecordBytes& bytes);
    bool TakeHead(RecordBytes& bytes);
    void RefuseUnread();

    std::FILE* m_file;
    int64_t m_fileSize;
    std::string m_path;
    std::vector<LineStartAsRead>& m_linesAsRead;
    RefusedLines& m_refused;
    BlockRecordReader m_reader;

    LineHeader m_header;
    int64_t m_lineStart = 0;
    LineSpan m_span;
    Part m_part = Part::Sound;
    int64_t m_left = 0;  // records left in the head or tail
    DataRecord m_lastTaken{};
    bool m_taken = false;  // the line has given a record (m_lastTaken)
    int m_line = 0;
    int m_lineIndex = 0;
    float m_lag = 0.0f;
    // 64 bits: a file's LagIndex may be the largest int, and the count goes one past it.
    int64_t m_recordNumber = 0;
    long m_walked = 0;
    bool m_damagedAfter = false;
    // The bytes NextInPlace handed out last where they lie in the block, else nullptr.
    const uint8_t* m_handedInPlace = nullptr;
};

}  // namespace tarvex::kvr
