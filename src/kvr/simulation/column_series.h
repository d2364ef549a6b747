// One column of a white-space, tab or comma separated text file as a series of values,
// optionally with the time of each line: the field profile, the base-station recording and
// the boat's speed log of the synthetic gradiometer survey all come in this shape.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

class RefusedLines;

struct ColumnSeriesRequest {
    std::string path;
    int valueColumn = 0;  // 0-based columns
    int timeColumn = 0;
    int dateColumn = 0;
    int filterColumn = -1;  // negative: every line; else keep lines whose column is filterText
    std::string filterText;
    bool wantTimes = false;  // fill the times from the date and time columns
    int dateOrder = 1;       // as DateTimeTextToSeconds
    int headerRows = 0;
    double noValue = 1e37;  // values at or above it are skipped
    // With a window only lines timed within [start, stop] are kept; the texts are
    // "hh:mm:ss.000" and month/day/year dates.
    bool useWindow = false;
    std::string startTime, startDate, stopTime, stopDate;
};

// Reads the series into values (and times when asked for). Returns 0, or -1 with the reason
// in message: a window that ends before it starts, a file that cannot be opened, no usable
// line, or memory that runs out. A line whose value cannot be read (cut, or no number) is
// left out and noted in `refused` (the simulation run's tally of the file), to be told; a
// value at or above the no-value mark is no reading and is left out without a note.
int LoadColumnSeries(const ColumnSeriesRequest& request, std::vector<double>& values,
                     std::vector<double>* times, std::string& message, RefusedLines& refused);

// The fields of one line of such a file, split at blanks, tabs, commas and line ends.
std::vector<std::string> SplitColumnLine(const std::string& line);

}  // namespace tarvex
