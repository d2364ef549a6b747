// The remote base station's log: one text file in UTC holding the magnetometer's lines
// (recognised by the "rbs" parsing patterns) and its GPS receiver's sentences. CRbsLog
// reads it, counts the status errors, repairs the times of error records on request and
// fills a document with the channels (base station or rover) or the GPS positions.
#pragma once

#include <string>
#include <vector>

#include "platform/refused_lines.h"

namespace tarvex {

class IProgress;
class SurveyDoc;

struct TRbsMagRecord {
    double time = 0;  // tenths of a second since 1 January 1994, UTC
    double field = 0;
    double signal = 0;
    int status = 0;
};

struct TRbsGpsRecord {
    double time = 0;
    double longitude = 0;  // degrees x 100
    double latitude = 0;
    double altitude = 0;
    double quality = 0;
    double dilution = 0;
};

struct TRbsErrorCategory {
    int bit = 0;
    int count = 0;
    std::string text;
};

class CRbsLog {
public:
    CRbsLog();

    // 1 when the file was read to its end (with or without records); 0 on a failure (its
    // message shown) or when the user cancelled (cancelled set).
    int LoadFile(const std::string& path, bool& cancelled, IProgress& progress);
    // Notes a magnetometer line left out (LoadFile's lines, numbered from 1).
    void Refuse(long lineNumber, const std::string& line, std::string reason);
    // -1 when every magnetometer record has an error status; else 0 and the first and last
    // good records, the times of the bad ones between them interpolated.
    int CorrectErrors(int& first, int& last);
    // 1, or 0 when the log holds no record of the kind.
    int FillChannels(SurveyDoc& doc);
    int FillPositions(SurveyDoc& doc);

    int ErrorTotal() const;

    int m_nValueCount = 1;
    int m_bRover = 0;
    int m_nFillMode = 0;      // 0 channels, 1 positions
    double m_dTimeShift = 0;  // seconds added to every time
    int m_bCorrectErrors = 0;
    std::vector<TRbsMagRecord> m_aMag;
    std::vector<TRbsGpsRecord> m_aGps;
    std::vector<TRbsErrorCategory> m_aErrors;
    // The magnetometer lines LoadFile left out: a damaged byte, a cut, a date or time that is
    // no day or time of day. A left-out line's readable status still counts in m_aErrors.
    RefusedLines m_refused;
};

// 1 when the line matches an "rbs" pattern with a date and a time.
int ParseRbsMagLine(const std::string& line, double* field, double* signal, std::string* date,
                    std::string* time, int* status);

// The log's date and time texts as a time code in tenths of a second since 1 January 1994
// UTC; 1, or 0 for a text that is not a date. A date whose first number is above 12, or
// whose second is not above 12 while the column import's "Time format" is set, is read
// day/month/year, every other month/day/year.
// On 0, *fault says why ("its day 29 is beyond the 28 days of February 2100").
int RbsDateTimeToTimeCode(const std::string& date, const std::string& time, double& timeCode,
                          std::string* fault = nullptr);

// The same for a date known to be month/day/year (the GPS fixes' own dates).
int RbsMonthDayTimeToTimeCode(const std::string& date, const std::string& time, double& timeCode,
                              std::string* fault = nullptr);

// 0 and "RBS_mm_dd_yyyy__hh.txt" from the first GPS fix among the first 30 lines, else -1.
int GetRbsFileName(const std::string& path, std::string& name);

}  // namespace tarvex
