// Cuts a Quenda NT log into records. Line logs end each record at its LF (a CR before it
// stays); gamma spectra, which hold any byte, end at CR LF before the next record's "U";
// EM61 Mark II logs have fixed 41-byte records. While a file's kind is still unknown, the
// spectrum rule applies where it finds its mark, else the line rule.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "instruments/quenda/quenda_file_kinds.h"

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

// The first records of a log as a sniff looks at them to tell which kind of log it is. A
// look keeps nothing of the data and loads nothing: what it passes over, and where it stops,
// leaves no record out of anything (the open that follows reads them all with a reader).
class QuendaKindSniffer {
public:
    // At most `records` records of `head` are looked at, each of at most `size` bytes.
    QuendaKindSniffer(std::string_view head, int records, std::size_t size)
        : m_reader(head, kQuendaUnknown), m_left(records), m_size(size) {}

    // The next record to look at; false when the look has seen enough or the head ends.
    bool NextRecord(std::string& record) { return m_left-- > 0 && m_reader.Next(record, m_size); }

private:
    QuendaRecordReader m_reader;
    int m_left;
    std::size_t m_size;
};

// The length of the log's first record, by which the loader estimates the record count:
// up to the first CR LF "UU" (spectra), 41 (EM61 Mark II), else up to the first LF, each
// end included; 0 when the first `kQuendaRecordLimit` bytes hold no end.
std::size_t QuendaFirstRecordLength(std::string_view data, int kind);

}  // namespace tarvex
