// "Generic Serial Prefixed Data": text files a serial logger recorded from any instrument,
// one sample per line, the sample's numbers first and the logger's date and time at the end
// ("$MAG 51234.5 12.3 12/25/05 10:22:31.50"). The lines that belong to the instrument are
// chosen by a prefix: those that start with it (policy 0) or those that do not (policy 1).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/time_base_years.h"
#include "platform/refused_lines.h"

namespace tarvex {

class SurveyDoc;
class IProgress;

enum : int { kPrefixAccepted = 0, kPrefixRefused = 1 };

// Time code (tenths of a second since 1 January 1994) of a date "m/d/y" (or "d/m/y" when
// the first number is 13 or more) and a time "h:m:s.fff"; 0 when either is not valid,
// kDateOutsideTimeBase for a valid date outside the years the codes hold (timeCode then 0),
// with why in *fault ("its seconds 75 are outside 0-59").
// Two-digit years 00-50 are 2000-2050, 51-99 1951-1999; four-digit years are full years.
int DateTimeTextsToTimeCode(std::string_view date, std::string_view time, double& timeCode,
                            std::string* fault = nullptr);

class CPrefixedDataReader {
public:
    CPrefixedDataReader(SurveyDoc* doc, std::string path, std::string prefix, int policy);

    // 1 loaded; 0 when the file cannot be read or the user cancelled (what was read by then
    // stays in the document, newest first and named, as after a whole load). The lines it
    // leaves out go into `refused`, those it keeps with channels flagged (a number that is
    // not one, or none for the channel) into `flagged`: the load's tallies, for it to tell.
    int Load(IProgress& progress, RefusedLines& refused, RefusedLines& flagged);
    // Decodes one accepted line (its line end removed) and appends a reading. False, and
    // nothing appended, when it holds no date and time, or one that is no moment of the
    // calendar or lies outside the years the time codes hold (noted with why by Load).
    bool ParseLine(std::string_view line);

    // True when the line belongs to the instrument under the prefix and policy.
    bool Accepts(std::string_view line) const;

    // The data label of a prefix: its first ten letters and digits, or "SerialData".
    static std::string DataLabel(std::string_view prefix);

    SurveyDoc* m_pDoc;
    std::string m_strPath;
    std::string m_strPrefix;
    int m_nPolicy;
    int m_nChannels = 0;  // 0 until the first line sets it, when no channels are chosen
    std::vector<std::string> m_aNames;
    std::vector<std::uint16_t> m_aIndices;

private:
    void Finish();
    std::string m_strFault;    // why ParseLine last refused its line
    std::string m_strFlagged;  // why ParseLine flagged channels of its line; empty: none
    long m_lineNumber = 0;     // of the line Load reads, from 1
    std::vector<double> m_values;
};

// What the prefixed-data dialog chose for one open: the prefix and its policy. The opener
// hands it to the load in the open's options; the dialog's settings only remember it as the
// next dialog's default.
struct PrefixedLineChoice {
    std::string prefix;
    int policy = kPrefixAccepted;
};

// Registers the reader as the importer of prefixed serial data: it reads with the prefix and
// policy the open chose (the application's remembered ones when the open chose none) and the
// channels and names of the open.
void RegisterPrefixedDataImporter();

}  // namespace tarvex
