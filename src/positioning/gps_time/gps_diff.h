// The GPS correction table: time-tagged positions (for instance post-processed differential
// fixes) read from a text file, looked up by the time of day of each GPS record of a dump.
// A dump is decoded from its newest record to its oldest, so the lookup follows midnight
// backwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/refused_lines.h"
#include "platform/text_record.h"

namespace tarvex {

class CGpsDiff {
public:
    static constexpr int kGrowth = 4096;
    static constexpr std::int64_t kDayMs = 86'400'000;

    explicit CGpsDiff(int initialCapacity = kGrowth, std::int64_t offsetMs = 0);

    // Reads the file: one record a line, month, day, year, hour, minute, second (local time,
    // "AM"/"PM" anywhere makes the hour a twelve-hour one) and then the two coordinates.
    // Every record time is moved by hours × 3600 s + seconds. The lines it refuses go into
    // `refused`, the tally of the run that loads the table. Says how many lines it read on
    // the error output. 1, or 0 when the file cannot be opened.
    int Load(const std::string& path, int hours, int seconds, RefusedLines& refused);
    // One line of the file, kept as a record, or not a record: a line without a digit (a
    // heading, a blank line); one with some numbers but not all eight of a record, or with a
    // date or time field out of its range (month 1-12, day 1-31, year 0-9999, hour 0-24,
    // minute and second 0-60), is refused and counted, never turned into a time.
    void AddLine(TextRecord& record);
    // A line given on its own (a table typed in): true when it was kept. The answer is the
    // telling: a line refused is noted nowhere else.
    bool AddLine(std::string_view line);

    // The record in force at that time of day (the latest one not after it); 1 with the two
    // coordinates written, 0 when the time is before every record.
    int GetCorrection(int hour, int minute, double second, double* first, double* secondValue);
    // Replaces a GGA sentence by "%12.10lf %12.10f" of the coordinates at its time; 0 when
    // the sentence fails its checksum, is no GGA or has no record.
    int CorrectGgaLine(char* line, std::size_t capacity);

    // Prints every record, for diagnosis.
    void DumpRecords(std::FILE* out) const;

    void SetTrackDays(bool track) { m_bTrackDays = track; }
    bool TrackDays() const { return m_bTrackDays; }
    int Count() const { return static_cast<int>(m_aTimes.size()); }
    int Capacity() const { return m_nCapacity; }
    bool Failed() const { return m_bFailed; }
    std::int64_t TimeAt(int i) const { return m_aTimes[static_cast<std::size_t>(i)]; }
    double FirstAt(int i) const { return m_aFirst[static_cast<std::size_t>(i)]; }
    double SecondAt(int i) const { return m_aSecond[static_cast<std::size_t>(i)]; }
    long BaseDay() const { return m_nBaseDay; }
    std::int64_t CurrentDay() const { return m_nCurrentDay; }

private:
    // Index of the record in force at q (milliseconds within the query's day), or -1.
    int Lookup(std::int64_t q);
    bool Grow();

    long m_nBaseDay = -1;
    std::vector<std::int64_t> m_aTimes;  // 64-bit: a file may span more than 24 days
    std::vector<double> m_aFirst;
    std::vector<double> m_aSecond;
    std::int64_t m_nLatestDay = 0;
    std::int64_t m_nOffset = 0;
    int m_nCapacity = 0;
    bool m_bFailed = false;
    bool m_bSorted = true;  // records in time order: the lookup may bisect
    std::int64_t m_nCurrentDay = 0;
    std::int64_t m_nLastQuery = 0;
    bool m_bQueried = false;  // a query at exactly midnight is still a query
    bool m_bTrackDays = false;
};

// The document's loader: the table, or nullptr when the file cannot be read or holds no
// record (problem then says why, when it is more than a missing file); problem also
// receives the report of refused lines of a table that loaded.
std::shared_ptr<CGpsDiff> LoadGpsCorrectionTable(const std::string& path, int hours, int seconds,
                                                 int trackDayChange, std::string& problem);

// Fills the correction-table slots of the document loader and of the importers.
void InstallGpsCorrectionTable();

}  // namespace tarvex
