#include "platform/record_disposition.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "platform/binary_record.h"

namespace tarvex {

void RecordDisposition::NotARecord(std::string_view why) {
    // A reason is what sets such a record apart from one passed over.
    if (why.empty()) throw std::invalid_argument("a record that is no record says why");
    m_open = false;
}

void RecordDisposition::RefuseAs(RefusedLines& into, std::string_view text, std::string reason) {
    if (!m_open) return;
    m_open = false;
    into.Note(m_number, text, std::move(reason));
}

std::string BytesAsHex(const void* bytes, std::size_t size) {
    std::string text;
    const auto* at = static_cast<const unsigned char*>(bytes);
    char hex[4];
    for (std::size_t i = 0; i < size; ++i) {
        std::snprintf(hex, sizeof hex, i ? " %02x" : "%02x", at[i]);
        text += hex;
    }
    return text;
}

}  // namespace tarvex
