// A record a reader hands out: whoever reads it keeps it, refuses it with the reason, or says
// that it is no record of the file (a blank line, a header) and why. A record left with none
// of these when the next one is read, or when it goes, is refused by the record itself, so a
// loop that passes a record over still has it counted and told with the refused lines.
#pragma once

#include <string>
#include <string_view>

#include "platform/refused_lines.h"

namespace tarvex {

class TextRecord {
public:
    // Refused records are noted in `refused`, which outlives the record.
    explicit TextRecord(RefusedLines& refused) : m_refused(&refused) {}
    ~TextRecord() { Settle(); }
    TextRecord(const TextRecord&) = delete;
    TextRecord& operator=(const TextRecord&) = delete;

    // The record's text, its number in the file (from 1) and whether a line end closed it.
    std::string& Text() { return m_text; }
    const std::string& Text() const { return m_text; }
    long Number() const { return m_number; }
    bool Ended() const { return m_ended; }

    void Keep() { m_open = false; }
    // Noted with the reason in the tally of the record, or in another one of the same file
    // (a run that tells several kinds of refusal apart).
    void Refuse(std::string reason) { Refuse(*m_refused, std::move(reason)); }
    void Refuse(RefusedLines& into, std::string reason);
    // `why` says what the text is instead: a line that is no record is no loss.
    void NotARecord(std::string_view why);

    // For the readers: Reset settles the record held and empties it for the next text; Open
    // hands the text read out as a record.
    void Reset();
    void Open(long number, bool ended);

private:
    void Settle();

    RefusedLines* m_refused;
    std::string m_text;
    long m_number = 0;
    bool m_ended = false;
    bool m_open = false;
};

}  // namespace tarvex
