/*
 * Cuts a log held in memory into records by moving a position forward, with the file kind choosing
 * how an end is found. A record is copied out and the position moved only when its end lies inside
 * the window looked at; otherwise the position stays, and Rest() gives the unread tail. The
 * first-record length follows similar rules on the head of the data without a reader.
 */
#include "instruments/quenda/quenda_record_reader.h"

#include "instruments/quenda/quenda_file_kinds.h"

namespace tarvex {
namespace {

bool IsFixedSize(int kind) {
    return kind == kQuendaEm61Mk2 || kind == kQuendaEm61Mk2HpHalf || kind == kQuendaEm61Mk2HpFull;
}

constexpr std::size_t kEm61Mk2Record = 41;

}  // namespace

bool QuendaRecordReader::Next(std::string& record, std::size_t size) {
    if (m_pos >= m_data.size()) return false;
    const std::string_view window = m_data.substr(m_pos, size);
    if (IsFixedSize(m_kind)) {
        if (window.size() < kEm61Mk2Record) return false;
        record.assign(window.substr(0, kEm61Mk2Record));
        m_pos += kEm61Mk2Record;
        return true;
    }
    if (m_kind == kQuendaGr820 || m_kind == kQuendaUnknown) {
        const std::size_t mark = window.find("\r\nU");
        if (mark != std::string_view::npos) {
            record.assign(window.substr(0, mark));
            // Only the CR LF is stepped over, so the next record still begins with its "U"; the
            // record handed out has no line end.
            m_pos += mark + 2;
            return true;
        }
        if (m_kind == kQuendaGr820) {
            // The last spectrum has no next record after it: it ends with the data.
            if (m_pos + window.size() == m_data.size() && window.size() >= 2 &&
                window.substr(window.size() - 2) == "\r\n") {
                record.assign(window.substr(0, window.size() - 2));
                m_pos = m_data.size();
                return true;
            }
            // There is no falling back to the line rule here: a spectrum may hold an LF byte as
            // data and would be cut in the middle.
            return false;
        }
    }
    const std::size_t lf = window.find('\n');
    if (lf == std::string_view::npos) return false;
    record.assign(window.substr(0, lf + 1));
    m_pos += lf + 1;
    return true;
}

std::size_t QuendaFirstRecordLength(std::string_view data, int kind) {
    const std::string_view head = data.substr(0, kQuendaRecordLimit);
    if (IsFixedSize(kind)) return kEm61Mk2Record;
    if (kind == kQuendaGr820) {
        const std::size_t mark = head.find("\r\nUU");
        // The CR LF is counted, which matches how far Next() moves for such a record.
        if (mark != std::string_view::npos) return mark + 2;
        // A log of one spectrum.
        const bool whole = head.size() == data.size() && head.size() >= 2 &&
                           head.substr(head.size() - 2) == "\r\n";
        return whole ? head.size() : 0;
    }
    const std::size_t lf = head.find('\n');
    return lf == std::string_view::npos ? 0 : lf + 1;
}

}  // namespace tarvex
