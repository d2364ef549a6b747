// Reads a column file line by line for the column import: skips the advanced header lines,
// comment and blank lines, the one header line at the top, and prepares each remaining line.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "import/surfer/surfer_line.h"
#include "platform/refused_lines.h"

namespace tarvex {

class IProgress;

class SurferFileReader {
public:
    SurferFileReader(const std::string& path, SurferLineRules rules);

    // Opens the file and skips the advanced header lines, with the messages of a failure.
    bool Open(int headerLines);
    // The next data line's columns (at most maxColumns), split by the file's separator (the
    // one of its first line); false at the end of the file. A line that cannot be read whole
    // is passed over and noted in Refused(): one with a control byte (NUL), or one with fewer
    // comma fields than RequireFields() asks.
    bool Next(int maxColumns, std::vector<std::string_view>& columns);
    // The comma fields every line of an instrument's fixed layout holds: a line with fewer was
    // cut. 0 (the default) lets lines be short, their missing columns flagged.
    void RequireFields(int fields) { m_fields = fields; }
    // Notes a line the caller leaves out (the one Next() returned last).
    void RefuseRow(std::string reason);
    // Notes a line returned earlier that the caller leaves out only now (a row held until the
    // rows after it tell whether to keep it), in its place among the lines left out.
    void RefuseEarlierRow(long number, std::string_view text, std::string reason);
    const RefusedLines& Refused() const { return m_refused; }
    // The numbers of the lines left out, in file order.
    const std::vector<long>& RefusedNumbers() const { return m_refusedNumbers; }
    // Adds the lines another read of the same file left out (`first` its tally, `numbers` its
    // lines), so one report tells the lines either read left out, each once.
    void AlsoRefused(const RefusedLines& first, const std::vector<long>& numbers);
    // The raw text and number (from 1) of the line Next() returned last.
    const std::string& RawLine() const { return m_raw; }
    long LineNumber() const { return m_lineNumber; }
    // Progress through the file, 0..1000.
    int Permille();

private:
    bool ReadLine();

    std::string m_path;
    SurferLineRules m_rules;
    ColumnSeparator m_separator = ColumnSeparator::kBlanks;
    bool m_separatorKnown = false;
    std::ifstream m_in;
    std::uintmax_t m_size = 0;
    std::string m_raw;
    std::string m_prepared;
    long m_lineNumber = 0;
    bool m_headerTested = false;
    RefusedLines m_refused;
    std::vector<long> m_refusedNumbers;
    int m_fields = 0;
};

// Moves the progress every 200 records and asks about Cancel: true once the user cancelled.
bool SurferProgressCancelled(IProgress& progress, SurferFileReader& reader, int records);

}  // namespace tarvex
