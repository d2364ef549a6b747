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
// kDateOutsideTimeBase for a valid date outside the years the codes hold (timeCode then 0).
// Two-digit years 00-50 are 2000-2050, 70-99 1970-1999; four-digit years are full years.
int DateTimeTextsToTimeCode(std::string_view date, std::string_view time, double& timeCode);

class CPrefixedDataReader {
public:
    CPrefixedDataReader(SurveyDoc* doc, std::string path, std::string prefix, int policy);

    // 1 loaded; 0 when the file cannot be read or the user cancelled (what was read by then
    // stays in the document, newest first and named, as after a whole load).
    int Load(IProgress& progress);
    // The lines Load left out, for the load to tell.
    const RefusedLines& Refused() const { return m_refused; }
    // Decodes one accepted line (its line end removed) and appends a reading. False, and
    // nothing appended, when its date lies outside the years the time codes hold.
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
    std::string m_strRefusedDate;  // the date of the line ParseLine last refused
    RefusedLines m_refused;
    std::vector<double> m_numbers, m_values;
};

// Registers the reader as the importer of prefixed serial data: it reads with
// the prefix, policy, channels and names the application holds.
void RegisterPrefixedDataImporter();

}  // namespace tarvex
