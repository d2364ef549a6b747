#include "platform/text_record.h"

#include <stdexcept>
#include <utility>

namespace tarvex {

void TextRecord::Refuse(RefusedLines& into, std::string reason) {
    if (!m_open) return;
    m_open = false;
    into.Note(m_number, m_text, std::move(reason));
}

void TextRecord::NotARecord(std::string_view why) {
    // A reason is what sets such a text apart from a record passed over.
    if (why.empty()) throw std::invalid_argument("a text that is no record says why");
    m_open = false;
}

void TextRecord::Reset() {
    Settle();
    m_text.clear();
}

void TextRecord::Open(long number, bool ended) {
    m_number = number;
    m_ended = ended;
    m_open = true;
}

void TextRecord::Settle() {
    if (m_open) Refuse("it was passed over without being read");
}

}  // namespace tarvex
