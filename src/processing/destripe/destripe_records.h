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

    // The scan's reader: it stops at a line label that is no whole number (BadLineLabel),
    // for the scan to name that line.
    explicit DestripeRecordReader(const DestripeSetup& setup);
    // A run's reader: every line it does not hand out, a bad line label too, is noted in the
    // run's `refused` (emptied at Open: each pass reads the same lines).
    DestripeRecordReader(const DestripeSetup& setup, RefusedLines& refused);
    bool Open();  // false when the file cannot be read
    // The next point, or End. BadLineLabel (the scan's reader only): coordinates and field
    // convert but the line column holds no integer (record() names the file line).
    Result Next();
    const DestripeRecord& record() const { return m_record; }
    int Percent() const;  // of the file's bytes read so far

private:
    const DestripeSetup& m_setup;
    std::ifstream m_in;
    std::uintmax_t m_size = 0, m_bytes = 0;
    std::string m_line;
    DestripeRecord m_record;
    long m_fileLine = 0;
    RefusedLines m_ownRefused;  // the scan's: the run reads the file again and tells
    RefusedLines& m_refused;
    bool m_stopAtBadLabel;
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
