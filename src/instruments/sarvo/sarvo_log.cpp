#include "instruments/sarvo/sarvo_log.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "import/column_names_line.h"
#include "import/reverse_readings.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/survey_doc.h"
#include "model/numeric/trunc_to_int.h"
#include "model/time/time_code.h"
#include "platform/civil_calendar.h"
#include "platform/message_box.h"
#include "platform/progress.h"
#include "platform/record_text.h"
#include "platform/refused_lines.h"
#include "platform/token_numbers.h"
#include "platform/utf8_mark.h"
#include "processing/filters/filter_commands.h"

namespace tarvex {
namespace {

constexpr int kSniffLines = 5;
constexpr std::size_t kLineLimit = 10239;
constexpr std::size_t kFirstLineLimit = 256;
constexpr int kStatusEvery = 200;  // lines between progress steps
constexpr int kGpsValues = 8;
constexpr double kCoordinateScale = 10000000.0;  // degrees to the stored geographic scale

// One line of at most kLineLimit bytes; false at the end of the file.
bool ReadLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (line.size() > kLineLimit) line.resize(kLineLimit);
    return true;
}

bool InRange(double value, double low, double high) { return value >= low && value <= high; }

// Keeps a slot's reading index where it is while the records change places.
void ReversePositionsKeepingReadingIndex(TPositionArray& positions) {
    const int last = positions.GetLastIndex();
    for (int i = 0; i < last - i; ++i) {
        TPosition a = positions.GetAt(i);
        TPosition b = positions.GetAt(last - i);
        // By value: the records are packed, and a reference to one of their fields may be
        // misaligned.
        const int readingIndex = a.m_nReadingIndex;
        a.m_nReadingIndex = b.m_nReadingIndex;
        b.m_nReadingIndex = readingIndex;
        positions.SetAt(i, b);
        positions.SetAt(last - i, a);
    }
}

// The comma-separated fields of a line, its line end aside; a comma closing the line starts
// no field.
std::vector<std::string_view> CommaFields(std::string_view line) {
    const std::size_t end = line.find_last_not_of("\r\n \t");
    std::vector<std::string_view> fields;
    if (end == std::string_view::npos) return fields;
    line = line.substr(0, end + 1);
    if (line.back() == ',') line.remove_suffix(1);
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(
            line.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

// Every field of the line is one number: the logger writes numbers and commas only.
bool OnlyNumberFields(const std::string& line) {
    const std::vector<std::string_view> fields = CommaFields(line);
    return !fields.empty() && std::all_of(fields.begin(), fields.end(), [](std::string_view f) {
        return FileNumber(f).has_value();
    });
}

// Some field of the line is a number: the line is meant as a record, not a line of text.
bool SomeNumberField(const std::string& line) {
    const std::vector<std::string_view> fields = CommaFields(line);
    return std::any_of(fields.begin(), fields.end(),
                       [](std::string_view f) { return FileNumber(f).has_value(); });
}

std::string HourFault(double hour) {
    return InRange(hour, 0.0, 24.0) ? std::string() : OutOfRangeFault("hour", hour, "0-24");
}

// Reads a GPS line (hour, latitude, longitude, quality, dilution, and the survey line when
// there is one: a line of five numbers is on line 0) into v: why it is no fix ("its
// latitude 90.5 is outside -90 to 90"), empty for a fix. Every field it needs is a number.
std::string GpsLineFault(std::string_view line, double* v) {
    static const char* const kNames[] = {"hour",    "latitude", "longitude",
                                         "quality", "dilution", "line"};
    const std::vector<std::string_view> fields = CommaFields(line);
    const int n = static_cast<int>(fields.size());
    if (n < 5) return CutRecordFault(n, 5);
    for (int i = 0; i < std::min(n, 6); ++i) {
        const std::optional<double> value = FileNumber(fields[i]);
        if (!value) return NotNumberReason(kNames[i], fields[i]);
        v[i] = *value;
    }
    if (std::string fault = HourFault(v[0]); !fault.empty()) return fault;
    if (!InRange(v[1], -90.0, 90.0)) return OutOfRangeFault("latitude", v[1], "-90 to 90");
    if (!InRange(v[2], -180.0, 180.0)) return OutOfRangeFault("longitude", v[2], "-180 to 180");
    if (v[5] != std::floor(v[5]) || std::fabs(v[5]) > 2e9) return "its line is no whole number";
    return {};
}

// Reads a data line (the hour, then up to nine values) into v, its value count into
// `count`: why it is no reading, empty for a reading. A value that is not a number is a
// flagged value of the reading, noted in `flags`.
std::string DataLineFault(std::string_view line, double* v, int& count,
                          CImportSarvo::ValueFlags& flags) {
    const std::vector<std::string_view> fields = CommaFields(line);
    const int n = static_cast<int>(fields.size());
    if (n < 2) return CutRecordFault(n, 2);
    const std::optional<double> hour = FileNumber(fields[0]);
    if (!hour) return NotNumberReason("hour", fields[0]);
    if (std::string fault = HourFault(*hour); !fault.empty()) return fault;
    v[0] = *hour;
    count = std::min(n - 1, CImportSarvo::kMaxValues);
    for (int i = 1; i <= count; ++i) {
        const std::optional<double> value = FileNumber(fields[i]);
        if (value) {
            v[i] = *value;
            continue;
        }
        flags.mask |= 1u << (i - 1);
        if (flags.reason.empty())
            flags.reason = NotNumberReason("value " + std::to_string(i), fields[i]);
    }
    return {};
}

}  // namespace

CImportSarvo::CImportSarvo(const std::string& path) : m_strPath(path) {
    // The program's own files beside the logs, named as it writes them. Only the file's own
    // name tells: a folder such as "day2.logs" says nothing about the files in it.
    const std::string name = std::filesystem::path(path).filename().string();
    for (const char* own : {".log", ".xyz", ".kvr"})
        if (name.find(own) != std::string::npos) {
            m_nFileKind = kSarvoNotALog;
            return;
        }
    m_nFileKind = SniffFileKind();
}

CImportSarvo::CImportSarvo(SurveyDoc* doc, const std::string& path, int kind)
    : m_strPath(path), m_pDoc(doc), m_nFileKind(kind) {}

void CImportSarvo::ResetDays() {
    m_dLastDataHour = m_dLastGpsHour = -1.0;
    m_nGpsDays = m_nDataDays = 0;
}

int CImportSarvo::SniffFileKind() {
    std::ifstream in(m_strPath, std::ios::binary);
    SkipUtf8Mark(in);
    std::string line;
    double values[kMaxValues + 1];
    double time = 0.0;
    int count = 0;
    // not a record: a detector: its first lines tell the log's kind
    for (int n = 0; n < kSniffLines && ReadLine(in, line); ++n) {
        // A first line of column names heads a column file: its rows of numbers (a line number
        // of 0-24 first) would pass for a data log's.
        if (n == 0 && IsColumnNamesLine(line)) return kSarvoUnknown;
        // The logger writes numbers and commas only; a table of another program with texts,
        // dates or empty fields after a leading number ("1,50.22,...,2019/03/08") is no log.
        if (!OnlyNumberFields(line)) continue;
        if (ParseGpsLine(line.c_str(), values, time, count)) return kSarvoGps;
        if (ParseDataLine(line.c_str(), values, time, count)) return kSarvoData;
    }
    return kSarvoUnknown;
}

double CImportSarvo::RolledTime(double hour, double& lastHour, int& days) const {
    // A smaller hour than the line before: the log went past midnight.
    if (lastHour >= 0.0 && hour < lastHour) ++days;
    lastHour = hour;
    return hour * 3600.0 + m_dDayStart + days * 86400.0;
}

int CImportSarvo::ParseGpsLine(const char* line, double* values, double& time, int& count) {
    double v[kGpsValues] = {};
    if (!GpsLineFault(line, v).empty()) return 0;
    std::copy(v, v + kGpsValues, values);
    time = RolledTime(v[0], m_dLastGpsHour, m_nGpsDays);
    count = 5;
    return 1;
}

int CImportSarvo::ParseDataLine(const char* line, double* values, double& time, int& count,
                                ValueFlags* flags) {
    double v[kMaxValues + 1] = {};
    ValueFlags read;
    int n = 0;
    if (!DataLineFault(line, v, n, read).empty()) return 0;
    std::copy(v, v + kMaxValues + 1, values);
    time = RolledTime(v[0], m_dLastDataHour, m_nDataDays);
    count = n;
    if (flags) *flags = std::move(read);
    return 1;
}

int CImportSarvo::ParseLine(const char* line, double* values, double& time, int& count,
                            ValueFlags& flags) {
    return m_nFileKind == kSarvoGps ? ParseGpsLine(line, values, time, count)
                                    : ParseDataLine(line, values, time, count, &flags);
}

std::string CImportSarvo::LineFault(const char* line) const {
    double v[kMaxValues + 1] = {};
    int count = 0;
    ValueFlags flags;
    return m_nFileKind == kSarvoGps ? GpsLineFault(line, v) : DataLineFault(line, v, count, flags);
}

CImportSarvo::DayStart CImportSarvo::DayStartFromFileName(std::string_view path, int baseYear) {
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name.size() < 5 || !std::all_of(name.begin(), name.begin() + 5, [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return {};
    const long year = FullYear((name[0] - '0') * 10 + (name[1] - '0'), year_pivot::kReceiverDates);
    const int day = (name[2] - '0') * 100 + (name[3] - '0') * 10 + (name[4] - '0');
    const int daysOfYear = IsLeapYear(year) ? 366 : 365;
    // Never counted on into the next year, nor dropped for the year's first day.
    if (day < 1 || day > daysOfYear) {
        const std::string written(name.substr(2, 3));
        return {0.0, day < 1 || day > 366
                         ? "the day of the year " + written + " in its name is outside 001-366"
                         : "the day of the year " + written +
                               " in its name is beyond the 365 days of " + std::to_string(year)};
    }
    const long first = FullBaseYear(baseYear);
    const long days = (year > first ? DaysBetweenYears(first, year) : 0) + day - 1;
    return {days * 86400.0, {}};
}

int CImportSarvo::Load(IProgress& progress, RefusedLines& refused, RefusedLines& flagged) {
    SurveyDoc& doc = *m_pDoc;
    const bool gps = m_nFileKind == kSarvoGps;
    m_nChannelCount = 0;
    if (gps) {
        doc.SetDocKindByte(static_cast<uint8_t>((doc.GetDocKindByte() & 0xF0) | kDocMappedSurvey));
        doc.m_bGeographic = 1;
    }
    const DayStart dayStart = DayStartFromFileName(m_strPath, doc.m_nBaseYear);
    if (!dayStart.fault.empty()) {
        ShowMessage("The log " + m_strPath + " was not opened: " + dayStart.fault + ".",
                    MsgIcon::Warning);
        return 0;
    }
    m_dDayStart = dayStart.seconds;
    ResetDays();

    std::ifstream in(m_strPath, std::ios::binary);
    std::string first(kFirstLineLimit, '\0');
    in.read(first.data(), static_cast<std::streamsize>(first.size()));
    first.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t firstEnd = first.find('\n');
    if (firstEnd == std::string::npos) {
        ShowMessage("CANNOT FIND END OF LINE");
        return 0;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(m_strPath, error);
    const double expected =
        std::max<double>(1.0, error ? 1.0 : static_cast<double>(size / (firstEnd + 1)));

    int lastReading = doc.m_pReadingArray->GetLastIndex();
    doc.SetRecords(gps ? lastReading : 0);
    doc.SetReadingRecords(gps ? lastReading : 0);
    in.clear();
    in.seekg(0);
    SkipUtf8Mark(in);

    progress.SetTitle(std::string("Loading Sarvo ") + QuendaKindRow(m_nFileKind).shortName +
                      " File...");
    progress.SetRange(0, 100);
    std::string line;
    double values[kGpsValues + 2] = {};
    std::vector<double> channels;
    long lineNumber = 0, added = 0;
    bool duplicates = false, havePrevious = false;
    double previous = 0.0;
    for (; ReadLine(in, line); ++lineNumber) {
        if (lineNumber % kStatusEvery == 0) {
            progress.SetStatus("Reading line " + std::to_string(lineNumber + 1));
            if (progress.CancelAsked()) return 0;
            progress.SetPos(static_cast<int>(std::min(100.0, 100.0 * lineNumber / expected)));
        }
        std::fill(std::begin(values), std::end(values), 0.0);
        double time = 0.0;
        int count = 0;
        // A line is damaged when it holds a control byte, when it was cut where the log
        // stopped (no line end), or when its numbers do not make a record of the log's kind.
        std::string fault = ControlByteFault(line);
        if (fault.empty() && in.eof() && line.find_first_not_of(" \t\r") != std::string::npos)
            fault = "it is cut: it has no line end";
        ValueFlags flags;
        const bool parsed = fault.empty() && ParseLine(line.c_str(), values, time, count, flags);
        if (!parsed && fault.empty() && SomeNumberField(line)) fault = LineFault(line.c_str());
        if (!fault.empty()) {
            refused.Note(lineNumber + 1, line, std::move(fault));
            continue;
        }
        // not a record: a line of text (a header): lines holding numbers that fail are noted
        if (!parsed) continue;
        if (flags.mask != 0) flagged.Note(lineNumber + 1, line, flags.reason);
        m_nChannelCount = std::max(m_nChannelCount, count);
        const double timeCode = time * 10.0;
        if (havePrevious && timeCode == previous) duplicates = true;
        havePrevious = true;
        previous = timeCode;
        ++added;
        if (gps) {
            doc.m_pPositionArray->Add(
                TPosition(0, 0, values[2] * kCoordinateScale, values[1] * kCoordinateScale,
                          TruncToInt(values[5]), static_cast<int>(lineNumber), timeCode, 0, 0,
                          TruncToInt(values[3]), static_cast<float>(values[4]), 0.0f, 0.0));
            doc.SetRecords(doc.GetRecords() + 1);
        } else {
            channels.assign(static_cast<std::size_t>(m_nChannelCount), 0.0);
            for (int i = 0; i < m_nChannelCount; ++i) channels[i] = values[i + 1] * 1000.0;
            TReading reading(doc.m_pSensorArray.get(), 0, m_nChannelCount, channels.data(),
                             timeCode, -1);
            for (int i = 0; i < m_nChannelCount; ++i)
                if (flags.mask & (1u << i)) reading.FlagValue(i);
            doc.m_pReadingArray->Add(reading);
            doc.SetRecords(doc.GetRecords() + 1);
            doc.SetReadingRecords(doc.GetReadingRecords() + 1);
        }
    }
    if (added == 0) {
        m_nChannelCount = 0;
        ShowMessage("Error - No valid readings in this file");
        return 0;
    }
    if (gps)
        ReversePositionsKeepingReadingIndex(*doc.m_pPositionArray);
    else
        ReverseReadings(*doc.m_pReadingArray);
    progress.SetPos(100);
    Finish(duplicates);
    return 1;
}

void CImportSarvo::Finish(bool duplicates) {
    if (!duplicates) return;
    SurveyDoc& doc = *m_pDoc;
    doc.m_nChannelCount = m_nChannelCount;
    if (ShowMessage(
            "Reading(s) with duplicate time stamp found - smooth data now? \nSmooth GPS data "
            "and KVR tool won't work with duplicate time.",
            MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes) == MsgAnswer::Yes)
        SmoothDuplicateTimes(doc);
    else
        ShowMessage(
            "You can do the smoothing later by selecting \nSMOOTH ALL READINGS WITH DUPLICATE "
            "TIME STAMPS under FILTER menu");
}

}  // namespace tarvex
