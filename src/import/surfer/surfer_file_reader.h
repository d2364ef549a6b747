// Reads a column file line by line for the column import: skips the advanced header lines,
// comment and blank lines, the one header line at the top, and prepares each remaining line.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "import/surfer/surfer_line.h"

namespace tarvex {

class IProgress;

class SurferFileReader {
public:
    // fill: what an empty comma field becomes ("NODATA" for positions, "" for data).
    SurferFileReader(const std::string& path, SurferLineRules rules, std::string fill);

    // Opens the file and skips the advanced header lines, with the messages of a failure.
    bool Open(int headerLines);
    // The next data line's columns (at most maxColumns); false at the end of the file.
    bool Next(int maxColumns, std::vector<std::string_view>& columns);
    // The raw text and number (from 1) of the line Next() returned last.
    const std::string& RawLine() const { return m_raw; }
    long LineNumber() const { return m_lineNumber; }
    // Progress through the file, 0..1000.
    int Permille();

private:
    bool ReadLine();

    std::string m_path;
    SurferLineRules m_rules;
    std::string m_fill;
    std::ifstream m_in;
    std::uintmax_t m_size = 0;
    std::string m_raw;
    std::string m_prepared;
    long m_lineNumber = 0;
    bool m_headerTested = false;
};

// Moves the progress every 200 records and asks about Cancel; true to stop.
bool SurferProgressStep(IProgress& progress, SurferFileReader& reader, int records);

}  // namespace tarvex
