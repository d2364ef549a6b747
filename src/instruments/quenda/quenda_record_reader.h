// Cuts a Quenda NT log into records. Line logs end each record at its LF (a CR before it
// stays); gamma spectra, which hold any byte, end at CR LF before the next record's "U";
// EM61 Mark II logs have fixed 41-byte records. While a file's kind is still unknown, the
// spectrum rule applies where it finds its mark, else the line rule.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace tarvex {

// The most a record read takes at once.
constexpr std::size_t kQuendaRecordLimit = 10239;

class QuendaRecordReader {
public:
    QuendaRecordReader(std::string_view data, int kind) : m_data(data), m_kind(kind) {}

    // The next record (at most `size` bytes are looked at); false at the end of the data or
    // when no record end is found.
    bool Next(std::string& record, std::size_t size = kQuendaRecordLimit);
    void Rewind() { m_pos = 0; }
    // What Next() left unread: a last record without its end.
    std::string_view Rest() const { return m_data.substr(std::min(m_pos, m_data.size())); }

private:
    std::string_view m_data;
    int m_kind;
    std::size_t m_pos = 0;
};

// The length of the log's first record, by which the loader estimates the record count:
// up to the first CR LF "UU" (spectra), 41 (EM61 Mark II), else up to the first LF, each
// end included; 0 when the first `kQuendaRecordLimit` bytes hold no end.
std::size_t QuendaFirstRecordLength(std::string_view data, int kind);

}  // namespace tarvex
