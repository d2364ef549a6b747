/*
 * Settles an undecided record before clearing the text its refusal needs.
 */
#include "platform/text_record.h"

namespace tarvex {

void TextRecord::Reset() {
    Settle();
    m_text.clear();
}

void TextRecord::Open(long number, bool ended) {
    m_ended = ended;
    OpenAs(number);
}

}  // namespace tarvex
