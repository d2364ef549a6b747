// A record of a binary file a reader hands out (a block of bytes, or what the reader decoded
// of them), as a record (platform/record_disposition.h): whoever reads it keeps it, refuses
// it with the reason, or says that it is no record of the file, and one left undecided
// refuses itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "platform/record_disposition.h"

namespace tarvex {

// "0a 1b ff": bytes as the report shows a record no reader described.
std::string BytesAsHex(const void* bytes, std::size_t size);

template <typename Value>
class BinaryRecord : public RecordDisposition {
public:
    // How the report shows a refused record: the reader's words for its fields. Without it,
    // the value's bytes are shown.
    using Describe = std::function<std::string(const Value&)>;

    // Refused records are noted in `refused`, which outlives the record.
    explicit BinaryRecord(RefusedLines& refused, Describe describe = {})
        : RecordDisposition(refused), m_describe(std::move(describe)) {}
    ~BinaryRecord() { Settle(); }

    Value& Data() { return m_value; }
    const Value& Data() const { return m_value; }

    void Refuse(std::string reason) { RefuseAs(Tally(), Shown(), std::move(reason)); }
    // The read fails or stops at this record and says so itself (the user's cancel, damage
    // that leaves the rest untrusted): the record is not counted among those left out.
    void EndsTheRead() { Keep(); }

    // For the readers: Reset settles the record held before the next is read into Data();
    // Open hands that one out. A reader that hands a record's bytes out where they lie, not
    // in Data(), gives them back with HeldAt before the next Reset, so that a record left
    // undecided is told with its own bytes.
    void Reset() { Settle(); }
    void HeldAt(const void* where) {
        if (Undecided()) std::memcpy(&m_value, where, sizeof m_value);
    }
    void Open(long number) { OpenAs(number); }

private:
    void Settle() {
        if (Undecided()) Refuse(kPassedOver);
    }
    std::string Shown() const {
        return m_describe ? m_describe(m_value) : BytesAsHex(&m_value, sizeof m_value);
    }

    Value m_value{};
    Describe m_describe;
};

}  // namespace tarvex
