// A line of text a reader hands out, as a record (platform/record_disposition.h): whoever
// reads it keeps it, refuses it with the reason, or says that it is no record of the file,
// and one left undecided refuses itself.
#pragma once

#include <string>

#include "platform/record_disposition.h"

namespace tarvex {

class TextRecord : public RecordDisposition {
public:
    // Refused records are noted in `refused`, which outlives the record.
    explicit TextRecord(RefusedLines& refused) : RecordDisposition(refused) {}
    ~TextRecord() { Settle(); }

    // The record's text and whether a line end closed it.
    std::string& Text() { return m_text; }
    const std::string& Text() const { return m_text; }
    bool Ended() const { return m_ended; }

    // Noted with the reason in the tally of the record, or in another one of the same file
    // (a run that tells several kinds of refusal apart).
    void Refuse(std::string reason) { Refuse(Tally(), std::move(reason)); }
    void Refuse(RefusedLines& into, std::string reason) {
        RefuseAs(into, m_text, std::move(reason));
    }

    // For the readers: Reset settles the record held and empties it for the next text; Open
    // hands the text read out as a record.
    void Reset();
    void Open(long number, bool ended);

private:
    void Settle() {
        if (Undecided()) Refuse(kPassedOver);
    }

    std::string m_text;
    bool m_ended = false;
};

}  // namespace tarvex
