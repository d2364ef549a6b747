// Logs of the marine logging program: comma-separated text, one GPS log and one data log
// per instrument, each named after the survey day ("10152A.d01": 2010, day 152). A GPS line
// holds the hour of the day (decimal), latitude, longitude, quality, dilution and the survey
// line; a data line the hour and up to nine values. CImportSarvo classifies a file and reads
// it into a document: GPS logs into positions, data logs into readings.
#pragma once

#include <string>
#include <string_view>

#include "instruments/quenda/quenda_file_kinds.h"

namespace tarvex {

class IProgress;
class RefusedLines;
class SurveyDoc;

// The logger file kinds these logs are (rows of g_aQuendaFileKinds).
enum SarvoKind : int {
    kSarvoUnknown =
        kQuendaUnknown,  // not a log of this program: the instrument openers may take it
    kSarvoGps = kQuendaGps,
    kSarvoNotALog = kQuendaLogInfo,  // the program's own info, export and database files
    kSarvoData = kQuendaMarineMag,
};

class CImportSarvo {
public:
    static constexpr int kMaxValues = 9;  // values of a data line

    // Over a file to classify: kind() tells what it is.
    explicit CImportSarvo(const std::string& path);
    // Over a document to load the file of the given kind into.
    CImportSarvo(SurveyDoc* doc, const std::string& path, int kind);

    int kind() const { return m_nFileKind; }
    int channelCount() const { return m_nChannelCount; }

    // 1 when the file gave data; 0 after telling the user why not, or on a confirmed cancel
    // (what was read stays in the document). The lines left out are noted in `refused`, the
    // readings kept with values that are not numbers (flagged) in `flagged`.
    int Load(IProgress& progress, RefusedLines& refused, RefusedLines& flagged);

    // The values of a data line that are not numbers: bit i for value i + 1, and why the
    // first of them is not one.
    struct ValueFlags {
        unsigned mask = 0;
        std::string reason;
    };

    // Each returns 1 when the line is of its form, with the values, the time (seconds from the
    // start of the document's base year) and the value count; the day roll-over counts on. A
    // field a GPS line needs, or a data line's hour, that is not a number refuses the line; a
    // data value that is not a number is flagged in `flags` (its value stays 0).
    int ParseGpsLine(const char* line, double* values, double& time, int& count);
    int ParseDataLine(const char* line, double* values, double& time, int& count,
                      ValueFlags* flags = nullptr);

    // Seconds from the start of the base year (years since 1900) to the day the file name
    // gives as YYDDD; 0 for a name without five leading digits. A day its year does not have
    // (000, 367 and on, 366 of a common year) dates no reading: the fault says why.
    struct DayStart {
        double seconds = 0.0;
        std::string fault;  // empty for a day of the year
    };
    static DayStart DayStartFromFileName(std::string_view path, int baseYear);

    // Both parsers start a new day over (for a second pass over the same file).
    void ResetDays();

    double m_dDayStart = 0.0;

private:
    int SniffFileKind();
    int ParseLine(const char* line, double* values, double& time, int& count, ValueFlags& flags);
    // Why a line of numbers the parser of the log's kind refused is no record of it.
    std::string LineFault(const char* line) const;
    double RolledTime(double hour, double& lastHour, int& days) const;
    void Finish(bool duplicates);

    std::string m_strPath;
    SurveyDoc* m_pDoc = nullptr;
    int m_nFileKind = kSarvoUnknown;
    int m_nChannelCount = 0;
    double m_dLastDataHour = -1.0;
    double m_dLastGpsHour = -1.0;
    int m_nGpsDays = 0;
    int m_nDataDays = 0;
};

}  // namespace tarvex
