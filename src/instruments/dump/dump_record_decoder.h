// The record-decoding engine of compressed T-430 dumps, shared by the dump-to-text decoder
// and the dump import. It holds the decoder state (state table, flag register, cursor) and
// decodes one record per call, from the end of a block's data towards its start.
//
// Every byte taken is checked against the start of the block first: a corrupt record can
// never read outside the block, it ends with CursorLeftBlock instead. Text records longer
// than the 62 words of a text region decode their extra words through scratch pairs that
// lie outside the table, so no other state changes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "instruments/dump/dump_layout.h"
#include "platform/binary_record.h"

namespace tarvex::dump {

struct ReadingRecord {
    uint32_t time = 0;
    int32_t value1 = 0, value2 = 0;  // thousandths of nT
    uint8_t status = 0;
};

struct MarkRecord {
    uint32_t time = 0;
    int32_t x = 0, y = 0;  // hundredths of a metre
    int32_t counter = 0, line = 0, mark = 0;
    uint8_t flag = 0;
    int32_t discontinuity = 0;
};

struct TextRecord {
    uint32_t time = 0;
    int length = 0;
    char text[257] = {};  // the first length bytes, zero-terminated
    int serialWord = 0;
    int channel = 0;
    std::string_view view() const { return {text, static_cast<size_t>(length)}; }
};

enum class RecordFault { None, CursorLeftBlock, ExplicitCountTooLarge };

// A record as the decoder hands it out: its type (RecordType), its values in the decoder.
using DumpRecord = BinaryRecord<int>;

class RecordDecoder {
public:
    static constexpr size_t kTableBytes = kTableSizeV3;

    // major is 2 or 3: it decides where the text regions lie and whether serial texts carry
    // a channel and word.
    explicit RecordDecoder(int major = 3) { SetVersion(major); }
    void SetVersion(int major) { m_major = major; }
    int major() const { return m_major; }

    // Loads the state table (little-endian int32) and clears the scratch pairs.
    void LoadStateTable(const uint8_t* bytes, size_t size);
    void ResetFlagRegister() { m_flags = 0; }

    // The data of the block to decode; the cursor starts at its end.
    void SetBlock(const uint8_t* data, size_t length) {
        m_data = data;
        m_remaining = length;
    }
    bool AtBlockStart() const { return m_remaining == 0; }
    size_t BytesBeforeCursor() const { return m_remaining; }

    // Decodes the record before the cursor and returns its type (RecordType). After a fault
    // the record's values are meaningless.
    int DecodeRecord();
    // A record to read the records into, noted in `refused` when refused, where it is shown
    // by its type and time.
    DumpRecord NewRecord(RefusedLines& refused) const;
    // The record before the cursor, decoded, numbered in the order of decoding (the one
    // `record` held is settled first); false at the start of the block.
    bool NextRecord(DumpRecord& record) {
        record.Reset();
        if (AtBlockStart()) return false;
        record.Data() = DecodeRecord();
        record.Open(++m_handedOut);
        return true;
    }
    RecordFault fault() const { return m_fault; }

    const ReadingRecord& reading() const { return m_reading; }
    const MarkRecord& mark() const { return m_mark; }
    uint32_t pauseTime() const { return m_pauseTime; }
    const TextRecord& text() const { return m_text; }

    // Current state value at a table byte offset (tests).
    int32_t StateInt(size_t offset) const { return m_state[offset / 4]; }

private:
    static constexpr size_t kTableInts = kTableBytes / 4;
    static constexpr size_t kScratchInts = 5 * 2 * 2;  // 5 regions x 2 words x (D, V)

    uint8_t TakeByte();
    void LoadFlagByte() { m_flags = (m_flags << 8) | TakeByte(); }
    unsigned TakeBits(unsigned k) {
        unsigned v = m_flags & ((1u << k) - 1);
        m_flags >>= k;
        return v;
    }
    uint32_t Number(unsigned sizeCode);
    uint32_t Delta(size_t pairIndex);
    void Explicit(size_t intIndex) {
        m_state[intIndex] = static_cast<int32_t>(Number(TakeBits(2)));
    }
    void ExplicitBlock(size_t firstIntIndex);
    void DecodeText(size_t regionOffset);
    void DecodeMarkBody();
    size_t FieldNotesRegion() const {
        return m_major == 2 ? table::kFieldNotesV2 : table::kFieldNotesV3;
    }

    int m_major = 3;
    std::array<int32_t, kTableInts + kScratchInts> m_state{};
    uint32_t m_flags = 0;
    const uint8_t* m_data = nullptr;
    size_t m_remaining = 0;
    RecordFault m_fault = RecordFault::None;
    long m_handedOut = 0;

    ReadingRecord m_reading;
    MarkRecord m_mark;
    uint32_t m_pauseTime = 0;
    TextRecord m_text;
};

// The steps of every record, here so that the decoding of a record is one piece of code:
// a dump holds millions of records.
inline uint8_t RecordDecoder::TakeByte() {
    if (m_remaining == 0) {
        if (m_fault == RecordFault::None) m_fault = RecordFault::CursorLeftBlock;
        return 0;
    }
    return m_data[--m_remaining];
}

inline uint32_t RecordDecoder::Number(unsigned sizeCode) {
    static constexpr size_t kBytes[4] = {0, 1, 2, 4};
    const size_t n = kBytes[sizeCode];
    if (n == 0) return 0;
    if (m_remaining < n) {
        if (m_fault == RecordFault::None) m_fault = RecordFault::CursorLeftBlock;
        m_remaining = 0;
        return 0;
    }
    m_remaining -= n;
    const uint8_t* p = m_data + m_remaining;
    switch (n) {
        case 1:
            return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(p[0])));
        case 2:
            return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(LoadU16(p))));
        default:
            return static_cast<uint32_t>(LoadI32(p));
    }
}

// out := V; V += D; then the size code changes D (modulo 2^32 throughout).
inline uint32_t RecordDecoder::Delta(size_t pairIndex) {
    auto& d = reinterpret_cast<uint32_t&>(m_state[pairIndex]);
    auto& v = reinterpret_cast<uint32_t&>(m_state[pairIndex + 1]);
    const uint32_t out = v;
    v += d;
    switch (TakeBits(2)) {
        case 0:
            break;
        case 1:
            d += Number(1);
            break;
        case 2:
            d = Number(2);
            break;
        default:
            d = Number(3) - v;
            break;
    }
    return out;
}

}  // namespace tarvex::dump
