// What becomes of a record a reader hands out, whatever the record holds (a line of text, a
// block of bytes): whoever reads it keeps it, refuses it with the reason, or says that it is
// no record of the file (a blank line, a header, filler) and why. A record left with none of
// these when the next one is handed out, or when it goes, is refused by the record itself,
// so a loop that passes a record over still has it counted and told with the refused lines.
#pragma once

#include <string>
#include <string_view>

#include "platform/refused_lines.h"

namespace tarvex {

class RecordDisposition {
public:
    RecordDisposition(const RecordDisposition&) = delete;
    RecordDisposition& operator=(const RecordDisposition&) = delete;

    // The record's number in the file (from 1).
    long Number() const { return m_number; }

    void Keep() { m_open = false; }
    // `why` says what the record is instead: what is no record is no loss.
    void NotARecord(std::string_view why);

protected:
    // Refused records are noted in `refused`, which outlives the record.
    explicit RecordDisposition(RefusedLines& refused) : m_refused(&refused) {}
    // The record that goes settles itself first (its own type's Settle).
    ~RecordDisposition() = default;

    // Notes the record, shown as `text`, in `into` with the reason, unless it was settled.
    void RefuseAs(RefusedLines& into, std::string_view text, std::string reason);
    RefusedLines& Tally() const { return *m_refused; }
    // A new record handed out, to be settled.
    void OpenAs(long number) {
        m_number = number;
        m_open = true;
    }
    bool Undecided() const { return m_open; }
    // The reason a record passed over is refused with.
    static constexpr const char* kPassedOver = "it was passed over without being read";

private:
    RefusedLines* m_refused;
    long m_number = 0;
    bool m_open = false;
};

}  // namespace tarvex
