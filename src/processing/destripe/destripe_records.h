// The data points of a destripe input file, read the same way by the scan and by both
// passes of the run: the header line skipped, each line split into tokens, the chosen
// columns converted. Lines whose chosen columns do not all convert are refused (noted with
// the first of them, to be told), so a short record never repeats the previous point.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/refused_lines.h"
#include "processing/destripe/destripe_setup.h"

namespace tarvex {

struct DestripeRecord {
    double x = 0, y = 0, field = 0;
    int lineValue = 0;  // the line column's number (line-column mode only)
    long fileLine = 0;  // 1-based line of the file
};

class DestripeRecordReader {
public:
    enum class Result { Record, End, BadLineLabel };

    explicit DestripeRecordReader(const DestripeSetup& setup);
    bool Open();  // false when the file cannot be read
    // The next point. BadLineLabel: coordinates and field convert but the line column holds
    // no integer (record() names the file line); the caller decides whether to go on.
    Result Next();
    const DestripeRecord& record() const { return m_record; }
    const RefusedLines& refused() const { return m_refused; }
    int Percent() const;  // of the file's bytes read so far

private:
    const DestripeSetup& m_setup;
    std::ifstream m_in;
    std::uintmax_t m_size = 0, m_bytes = 0;
    std::string m_line;
    DestripeRecord m_record;
    long m_fileLine = 0;
    RefusedLines m_refused;
};

// Numbers the lines of the file from 0, growing by one whenever a new line begins: at a step
// whose length, truncated to a whole number, exceeds the separation (distance mode), or
// when the line column's number changes.
class DestripeLineCounter {
public:
    explicit DestripeLineCounter(const DestripeSetup& setup)
        : m_byDistance(setup.splitByDistance), m_separation(setup.separation) {}
    // The counter for this point; *newLine when it starts a line after the first.
    int Next(const DestripeRecord& record, bool* newLine);
    // The number written to the output for the line of `record`.
    int OutputNumber(int counter, const DestripeRecord& record) const {
        return m_byDistance ? counter : record.lineValue;
    }

private:
    bool m_byDistance;
    double m_separation;
    bool m_first = true;
    int m_counter = 0;
    DestripeRecord m_last;
};

}  // namespace tarvex
