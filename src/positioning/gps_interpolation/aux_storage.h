// One additional data file of a position interpolation: the chosen numeric columns of its
// time-stamped rows, all held in time order so that they can be resampled at the data
// records' times, whatever the order of the records.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/refused_lines.h"
#include "positioning/gps_interpolation/text_lines.h"

namespace tarvex {

// What to take from one additional file.
struct TAuxFileSpec {
    std::string path;
    std::vector<int> columns;  // 0-based among the numbers of a row
    std::string names;         // channel names, separated by blanks or commas
    std::string prefix;        // rows must begin with it; empty takes every row
    bool angle = false;        // channels in degrees, interpolated on the circle
};

class CAuxStorage {
public:
    CAuxStorage() = default;
    ~CAuxStorage() { Reset(); }
    CAuxStorage(const CAuxStorage&) = delete;
    CAuxStorage& operator=(const CAuxStorage&) = delete;

    // Reads the file's rows; the rows it refuses (a stamp that cannot be read, a NUL or
    // control byte) go into `refused`, the run's tally of the file. 1 ok; 0 when it cannot be
    // opened.
    int Open(const TAuxFileSpec& spec, RefusedLines& refused);

    int ChannelCount() const { return static_cast<int>(m_columns.size()); }
    const std::string& Name(int k) const { return m_names[std::size_t(k)]; }
    bool IsAngle() const { return m_angle; }
    const std::vector<double>& Times() const { return m_time; }
    const std::vector<double>& Values(int k) const { return m_values[std::size_t(k)]; }
    const std::string& Path() const { return m_path; }

private:
    void Reset();
    // The next row of the file; false at its end.
    bool ReadRow(double& t, std::vector<double>& channels, RefusedLines& refused);
    void Append(double t, const std::vector<double>& channels);

    std::FILE* m_file = nullptr;
    std::unique_ptr<TextLineReader> m_reader;
    std::string m_path;
    long m_lineNumber = 0;  // of the line last read
    std::string m_prefix;
    std::vector<int> m_columns;
    std::vector<std::string> m_names;
    bool m_angle = false;
    std::vector<double> m_time;
    std::vector<std::vector<double>> m_values;
    std::size_t m_widest = 0;  // the numbers of a row read: up to the last chosen one
};

}  // namespace tarvex
