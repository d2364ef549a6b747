/*
 * Turns the text of a destripe input file into numeric points, one at a time, and numbers the
 * lines those points fall into. Open resets the position and the refusal list and must succeed
 * before Next is called. Next reads on until a line yields a point, a bad label stops the scan's
 * reader or the input ends. The counter sees only finished points and remembers the previous one,
 * so points must reach it in file order.
 */
#include "processing/destripe/destripe_records.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "processing/destripe/column_text.h"

namespace tarvex {

DestripeRecordReader::DestripeRecordReader(const DestripeSetup& setup)
    : m_setup(setup), m_refused(m_ownRefused), m_stopAtBadLabel(true) {}

DestripeRecordReader::DestripeRecordReader(const DestripeSetup& setup, RefusedLines& refused)
    : m_setup(setup), m_refused(refused), m_stopAtBadLabel(false) {}

bool DestripeRecordReader::Open() {
    std::error_code ec;
    m_size = std::filesystem::file_size(m_setup.inputFile, ec);
    // On failure file_size gives the largest uintmax_t; 0 makes Percent stay at 0 instead.
    if (ec) m_size = 0;
    m_in.open(m_setup.inputFile, std::ios::binary);
    if (!m_in) return false;
    m_bytes = 0;
    m_fileLine = 0;
    m_refused.Clear();
    return true;
}

int DestripeRecordReader::Percent() const {
    if (m_size == 0) return 0;
    // Next counts one byte per line break, so a last line without one overshoots: an 11-byte file
    // of two 5-character lines counts 12 bytes, 109 percent, which is cut to 100.
    return static_cast<int>(std::min<std::uintmax_t>(100, m_bytes * 100 / m_size));
}

DestripeRecordReader::Result DestripeRecordReader::Next() {
    while (ReadWholeLine(m_in, m_line)) {
        m_bytes += m_line.size() + 1;
        // Counted before any line is skipped, so messages name the line as an editor would show
        // it.
        ++m_fileLine;
        // not a record: the header line
        if (m_fileLine == 1 && m_setup.hasHeader) continue;
        const auto tokens = SplitColumnText(m_line);
        // not a record: a blank line
        if (tokens.empty()) continue;
        // The range check comes before the index, so column -1 (none) and a line with too few
        // tokens both count as unreadable.
        auto number = [&](int column, double* value) {
            return column >= 0 && column < static_cast<int>(tokens.size()) &&
                   ParseWholeNumber(tokens[static_cast<std::size_t>(column)], value);
        };
        DestripeRecord r;
        r.fileLine = m_fileLine;
        if (!number(m_setup.xColumn, &r.x) || !number(m_setup.yColumn, &r.y) ||
            !number(m_setup.fieldColumn, &r.field)) {
            m_refused.Note(m_fileLine, m_line, "its chosen columns cannot be read");
            continue;
        }
        if (!m_setup.splitByDistance) {
            const int c = m_setup.lineColumn;
            if (c < 0 || c >= static_cast<int>(tokens.size())) {
                m_refused.Note(m_fileLine, m_line, "it has no line column");
                continue;
            }
            const bool wholeLabel =
                ParseWholeInteger(tokens[static_cast<std::size_t>(c)], &r.lineValue);
            if (!wholeLabel && m_stopAtBadLabel) {
                // Stored although incomplete, because the caller needs its fileLine for the
                // message; lineValue is not usable here.
                m_record = r;
                m_refused.Note(m_fileLine, m_line, "its line label is no whole number");
                return Result::BadLineLabel;
            }
            if (!wholeLabel) {
                m_refused.Note(m_fileLine, m_line, "its line label is no whole number");
                continue;
            }
        }
        m_record = r;
        // nothing left out: the record is handed to the caller
        return Result::Record;
    }
    return Result::End;
}

int DestripeLineCounter::Next(const DestripeRecord& record, bool* newLine) {
    *newLine = false;
    if (!m_first) {
        if (m_byDistance) {
            // The step is truncated before the comparison: with a separation of 5, a step of 5.9
            // becomes 5 and stays on the line, while 6.0 starts a new one. In the other mode
            // changes are counted, not distinct labels: 10, 10, 20, 10 gives 0, 0, 1, 2.
            const double step = std::hypot(record.x - m_last.x, record.y - m_last.y);
            *newLine = std::trunc(step) > m_separation;
        } else {
            *newLine = record.lineValue != m_last.lineValue;
        }
        if (*newLine) ++m_counter;
    }
    m_first = false;
    // Replaced at every point, so a step is measured between neighbours and not from the start of
    // the line.
    m_last = record;
    return m_counter;
}

}  // namespace tarvex
