/*
 * Walks a column text file one line at a time and hands out the split columns of each line that
 * holds a record. Open() has to succeed before Next() is called. Next() takes raw lines from
 * ReadLine(), drops comments and a title line, and notes damaged lines in a tally and a list of
 * line numbers. Callers add their own refusals to the same two, which are kept in step.
 */
#include "import/surfer/surfer_file_reader.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "platform/message_box.h"
#include "platform/progress.h"
#include "platform/record_text.h"
#include "platform/utf8_mark.h"

namespace tarvex {

SurferFileReader::SurferFileReader(const std::string& path, SurferLineRules rules)
    : m_path(path), m_rules(std::move(rules)) {}

bool SurferFileReader::Open(int headerLines) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(m_path, ec)) {
        ShowMessage("Can not open SURFER file", MsgIcon::Stop);
        return false;
    }
    m_in.open(m_path, std::ios::binary);
    if (!m_in) {
        ShowMessage("Can not open SURFER file", MsgIcon::Stop);
        return false;
    }
    m_size = std::filesystem::file_size(m_path, ec);
    SkipUtf8Mark(m_in);
    // Skipped through ReadLine() so that they count in m_lineNumber, and later numbers match the
    // lines of the file.
    for (int i = 0; i < headerLines; ++i) {
        if (!ReadLine()) {
            ShowMessage("Can not skip header lines in SURFER dat file.", MsgIcon::Stop);
            return false;
        }
    }
    return true;
}

bool SurferFileReader::ReadLine() {
    if (!std::getline(m_in, m_raw)) return false;
    if (!m_raw.empty() && m_raw.back() == '\r') m_raw.pop_back();
    ++m_lineNumber;
    return true;
}

bool SurferFileReader::Next(int maxColumns, std::vector<std::string_view>& columns) {
    while (ReadLine()) {
        // not a record: a comment line of the column file
        if (!PrepareSurferLine(m_raw, m_rules, m_prepared)) continue;
        // Settled before the title test, so a title line can decide the separator for the whole
        // file.
        if (!m_separatorKnown) {
            m_separator = SurferSeparatorOf(m_prepared, m_rules);
            m_separatorKnown = true;
        }
        columns = SurferColumns(m_prepared, maxColumns, m_separator);
        if (!m_headerTested) {
            // Only the first line can be a header: a column title, not a number.
            m_headerTested = true;
            // not a record: the first line names the columns
            if (columns.empty() || !StartsNumber(columns[0])) continue;
        }
        std::string fault = ControlByteFault(m_raw);
        // Counts commas in the raw line, so maxColumns has no effect on it: "a,b,c" has two commas
        // and gives 3 fields.
        if (fault.empty() && m_fields > 0)
            fault = CutRecordFault(
                static_cast<int>(std::count(m_raw.begin(), m_raw.end(), ',')) + 1, m_fields);
        if (!fault.empty()) {
            RefuseRow(std::move(fault));
            continue;
        }
        return true;
    }
    return false;
}

void SurferFileReader::RefuseRow(std::string reason) {
    m_refused.Note(m_lineNumber, m_raw, std::move(reason));
    m_refusedNumbers.push_back(m_lineNumber);
}

void SurferFileReader::RefuseEarlierRow(long number, std::string_view text, std::string reason) {
    m_refused.Note(number, text, std::move(reason));  // the tally keeps the first in the file
    // Keeps the numbers ascending, as set_union in AlsoRefused() needs: 7 put into 5, 9 gives 5,
    // 7, 9.
    m_refusedNumbers.insert(
        std::upper_bound(m_refusedNumbers.begin(), m_refusedNumbers.end(), number), number);
}

void SurferFileReader::AlsoRefused(const RefusedLines& first, const std::vector<long>& numbers) {
    std::vector<long> all;
    std::set_union(m_refusedNumbers.begin(), m_refusedNumbers.end(), numbers.begin(), numbers.end(),
                   std::back_inserter(all));
    const bool theirsFirst =
        first.Count() > 0 && (m_refused.Count() == 0 || first.FirstLine() < m_refused.FirstLine());
    const RefusedLines shown = theirsFirst ? first : m_refused;
    m_refused.Clear();
    for (std::size_t k = 0; k < all.size(); ++k)
        m_refused.Note(shown.FirstLine(), shown.FirstText(), shown.FirstReason());
    m_refusedNumbers = std::move(all);
}

int SurferFileReader::Permille() {
    if (m_size == 0) return 0;
    const auto at = m_in.tellg();
    // tellg() gives -1 once a read has hit the end of the file, which counts as done.
    if (at < 0) return 1000;
    return static_cast<int>(static_cast<double>(at) * 1000.0 / static_cast<double>(m_size));
}

bool SurferProgressCancelled(IProgress& progress, SurferFileReader& reader, int records) {
    // A count of 0 passes too, so progress shows before the first record.
    if (records % 200 != 0) return false;
    progress.SetPos(reader.Permille());
    progress.SetStatus("Reading line " + std::to_string(records));
    return progress.CancelAsked();
}

}  // namespace tarvex
