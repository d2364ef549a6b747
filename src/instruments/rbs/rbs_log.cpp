#include "instruments/rbs/rbs_log.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "import/surfer/surfer_line.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/survey_doc.h"
#include "model/numeric/trunc_to_int.h"
#include "model/time/lone_time_records.h"
#include "platform/civil_calendar.h"
#include "platform/message_box.h"
#include "platform/progress.h"
#include "platform/record_text.h"
#include "platform/token_numbers.h"
#include "platform/unique_file.h"
#include "positioning/gps_parsing/app_regex_patterns.h"
#include "positioning/gps_parsing/parse_gps_line.h"
#include "settings/import_settings.h"

namespace tarvex {
namespace {

constexpr std::size_t kMaxLineLength = 1998;

std::string Printf(const char* format, auto... values) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// Two-digit years below 70 are 20xx (the fixes' dates come from GPS receivers, which
// cannot date before 1980; the suggested file name reads them the same way), four-digit
// years are full years.
int YearFrom1900(double year) {
    // A damaged field may hold any number: it stops at the int's ends and is refused later.
    int y = TruncToInt(year);
    if (y < 70)
        y = static_cast<int>(FullYear(y, year_pivot::kReceiverDates)) - 1900;
    else if (y >= 1900)
        y -= 1900;
    return y;
}

int ToTimeCode(int month, int day, double year, const std::string& time, double& timeCode,
               std::string* fault) {
    int hour = 0, minute = 0;
    double seconds = 0;
    ParseDateTimeNumbers(time, hour, minute, seconds);
    const int yearFrom1900 = YearFrom1900(year);
    // 02/29 of a common year or 04/31 is no day: refused, never counted into the next month.
    std::string why = yearFrom1900 < 70
                          ? "its year " + std::to_string(1900 + yearFrom1900) + " is before 1970"
                          : CivilDateFault(1900 + yearFrom1900, month, day);
    if (why.empty()) why = ClockTimeFault(hour, minute, seconds);
    if (!why.empty()) {
        if (fault) *fault = std::move(why);
        return 0;
    }
    const double whole = std::floor(seconds);
    const double milliseconds = std::round((seconds - whole) * 1000.0);
    // Counted from 1 January 1994, the documents' first base year.
    const double days = static_cast<double>(DaysFromCivil(1900 + yearFrom1900, month, day) -
                                            DaysFromCivil(1994, 1, 1));
    timeCode =
        10.0 * (86400.0 * days + 3600.0 * hour + 60.0 * minute + whole + milliseconds / 1000.0);
    return 1;
}

}  // namespace

CRbsLog::CRbsLog() {
    m_aErrors = {
        {128, 0, "No GPS serial data is being received via RS232"},
        {64, 0, "GPS serial data does not contain valid time and/or position fix"},
        {32, 0, "1PPS pulse is not being received"},
        {16, 0, "Mag is not phase locked to 1pps pulse"},
    };
}

int ParseRbsMagLine(const std::string& line, double* field, double* signal, std::string* date,
                    std::string* time, int* status) {
    TNamedGroupMap groups;
    if (!AppRegexPatterns().Match(ptRbs, line, groups)) return 0;
    const auto text = [&groups](const char* name) {
        const auto it = groups.find(name);
        return it == groups.end() ? std::string() : it->second;
    };
    const std::string dateText = text("rbs_date"), timeText = text("rbs_time");
    if (dateText.empty() || timeText.empty()) return 0;
    // A reading whose numbers are not numbers is no magnetometer line (it is told as one that
    // cannot be read).
    const std::optional<double> magValue = FileNumber(text("rbs_mag"));
    const std::optional<double> signalValue = FileNumber(text("rbs_signal"));
    const std::optional<int> statusValue = FileInteger(text("rbs_status"));
    if (!magValue || !signalValue || !statusValue) return 0;
    if (field) *field = *magValue;
    if (signal) *signal = *signalValue;
    if (status) *status = *statusValue;
    if (date) *date = dateText;
    if (time) *time = timeText;
    return 1;
}

int RbsDateTimeToTimeCode(const std::string& date, const std::string& time, double& timeCode,
                          std::string* fault) {
    int a = 0, b = 0;
    double year = 0;
    ParseDateTimeNumbers(date, a, b, year);
    const bool dayFirst = a > 12 || (b <= 12 && AppImportSettings().m_nSurferTimeFormat);
    return dayFirst ? ToTimeCode(b, a, year, time, timeCode, fault)
                    : ToTimeCode(a, b, year, time, timeCode, fault);
}

int RbsMonthDayTimeToTimeCode(const std::string& date, const std::string& time, double& timeCode,
                              std::string* fault) {
    int month = 0, day = 0;
    double year = 0;
    ParseDateTimeNumbers(date, month, day, year);
    return ToTimeCode(month, day, year, time, timeCode, fault);
}

namespace {

// A GPS fix of the log with its date and time as the texts the log's own lines carry.
bool ParseRbsGpsLine(const std::string& line, TGpsFix& fix, std::string& date, std::string& time) {
    const unsigned want = TGpsFix::kLongitude | TGpsFix::kLatitude | TGpsFix::kAltitude |
                          TGpsFix::kQuality | TGpsFix::kHdop | TGpsFix::kTime | TGpsFix::kGpsDate;
    if (!ParseGpsLine(line, fix, want)) return false;
    time = Printf("%2.2d:%2.2d:%06.3lf", fix.hour, fix.minute, fix.second);
    date = Printf("%2.2d/%2.2d/%2.2d", fix.gpsMonth, fix.gpsDay, fix.gpsYear);
    return true;
}

// One line without its end; false at the end of the file. Longer lines are cut.
bool ReadLine(std::FILE* file, std::string& line, long& bytes) {
    line.clear();
    int c = 0;
    bool any = false;
    while ((c = std::fgetc(file)) != EOF) {
        any = true;
        ++bytes;
        if (c == '\n') break;
        if (line.size() < kMaxLineLength) line += static_cast<char>(c);
    }
    while (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

// A line with the look of a magnetometer record: a number, then a comma.
bool LooksLikeMagLine(const std::string& line) {
    const std::size_t comma = line.find(',');
    return comma != std::string::npos && comma > 0 &&
           line.find_first_not_of("0123456789.-+ ") == comma;
}

// Why a line with the look of a magnetometer reading ("48123.456,1234,0,05/06/10,10:00:02")
// matches no pattern of the log's readings: it was cut, or names the first field that cannot be
// read.
std::string MagLineFault(const std::string& line) {
    static const char* const kFields[] = {"field", "signal", "status", "date", "time"};
    std::vector<std::string> fields;
    for (std::size_t at = 0;;) {
        const std::size_t comma = line.find(',', at);
        std::string field = line.substr(at, comma == std::string::npos ? comma : comma - at);
        const std::size_t first = field.find_first_not_of(' ');
        fields.push_back(first == std::string::npos
                             ? std::string()
                             : field.substr(first, field.find_last_not_of(' ') - first + 1));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    const auto unreadable = [&](int i) {
        return std::string("its ") + kFields[i] + " \"" + fields[static_cast<std::size_t>(i)] +
               "\" cannot be read";
    };
    if (fields.size() < 5 || fields[4].empty())
        return CutRecordFault(static_cast<int>(fields.size()) - (fields.back().empty() ? 1 : 0), 5);
    for (int i = 0; i < 3; ++i) {
        const char* text = fields[static_cast<std::size_t>(i)].c_str();
        char* stop = nullptr;
        std::strtod(text, &stop);
        if (stop == text || *stop != '\0') return unreadable(i);
    }
    const std::string& date = fields[3];
    if (date.find_first_not_of("0123456789/.-") != std::string::npos ||
        std::count_if(date.begin(), date.end(), [](char c) { return c < '0' || c > '9'; }) != 2)
        return unreadable(3);
    int hour = 0, minute = 0;
    double second = 0;
    if (std::string fault = ClockTextFault(fields[4], hour, minute, second); !fault.empty())
        return fault;
    return "it matches no pattern of the log's readings";
}

// Why a stamp was refused: a time text that cannot be read as one is named first, else the
// fault the date and time reader found.
std::string StampFault(const std::string& time, std::string fault) {
    int hour = 0, minute = 0;
    double second = 0;
    std::string clock = ClockTextFault(time, hour, minute, second);
    return clock.empty() ? std::move(fault) : clock;
}

// The status field (the third) of a magnetometer line, when it is a clean number; -1 else.
int StatusField(const std::string& line) {
    std::size_t at = 0;
    for (int k = 0; k < 2; ++k) {
        at = line.find(',', at);
        if (at == std::string::npos) return -1;
        ++at;
    }
    const std::size_t end = line.find(',', at);
    if (end == std::string::npos || end == at) return -1;
    const std::string field = line.substr(at, end - at);
    if (field.find_first_not_of("0123456789") != std::string::npos || field.size() > 3) return -1;
    return FileInteger(field).value_or(-1);
}

// Drops the records marked left out, the others keeping their order.
template <class Record>
void DropLeftOut(std::vector<Record>& records, const std::vector<char>& leftOut) {
    std::size_t kept = 0;
    for (std::size_t k = 0; k < records.size(); ++k)
        if (!leftOut[k]) records[kept++] = records[k];
    records.resize(kept);
}

}  // namespace

void CRbsLog::Refuse(long lineNumber, const std::string& line, std::string reason) {
    m_refused.Note(lineNumber, line, std::move(reason));
    // The instrument's error flags are told whatever became of the reading.
    const int status = StatusField(line);
    if (status > 0)
        for (TRbsErrorCategory& category : m_aErrors)
            if (status & category.bit) ++category.count;
}

int CRbsLog::LoadFile(const std::string& path, bool& cancelled, IProgress& progress) {
    cancelled = false;
    m_nValueCount = 1;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        ShowMessage("Can read status of RBS file", MsgIcon::Stop);
        return 0;
    }
    UniqueFile file = OpenUniqueFile(path, "rb");
    if (!file) {
        ShowMessage("Can not open RBS file", MsgIcon::Stop);
        return 0;
    }
    m_aMag.clear();
    m_aGps.clear();
    m_refused.Clear();
    for (TRbsErrorCategory& category : m_aErrors) category.count = 0;

    progress.SetTitle("Loading RBS data");
    progress.SetRange(0, 100);
    const double size = status.st_size > 0 ? static_cast<double>(status.st_size) : 1.0;
    std::string line, date, time;
    long bytes = 0, lineNumber = 0;
    // Lines that look like readings but do not match the pattern: cut ones, unless no line
    // matches at all (the patterns are not this log's, which the open tells on its own).
    struct Unread {
        long number;
        std::string text;
    };
    std::vector<Unread> unreadable;
    // Readings the instrument vouches for (no error flag) and fixes each wait for the next of
    // their kind: a lone one out of time order is left out (its slot dropped at the end), never
    // used to time or repair another. A flagged reading's time is the repair's to mend.
    HeldInTimeOrder<std::size_t> goodMag, fixes;
    std::vector<char> magLeftOut, gpsLeftOut;
    const auto keep = [](std::size_t) {};
    const auto refuseMag = [&](std::size_t k, long number, std::string_view text) {
        NoteLoneRecord(m_refused, number, text);
        magLeftOut[k] = 1;
    };
    const auto refuseFix = [&](std::size_t k, long number, std::string_view text) {
        NoteLoneRecord(m_refused, number, text);
        gpsLeftOut[k] = 1;
    };
    while (ReadLine(file.get(), line, bytes)) {
        if (++lineNumber % 1000 == 0) {
            progress.SetStatus("Reading line " + std::to_string(lineNumber));
            if (progress.CancelAsked()) {
                cancelled = true;
                return 0;
            }
            progress.SetPos(static_cast<int>(std::min(100.0, bytes * 100.0 / size)));
        }
        if (std::string fault = ControlByteFault(line); !fault.empty()) {
            Refuse(lineNumber, line, std::move(fault));
            continue;
        }
        TRbsMagRecord mag;
        if (ParseRbsMagLine(line, &mag.field, &mag.signal, &date, &time, &mag.status)) {
            if (std::string fault; !RbsDateTimeToTimeCode(date, time, mag.time, &fault)) {
                Refuse(lineNumber, line, StampFault(time, std::move(fault)));
                continue;
            }
            m_aMag.push_back(mag);
            magLeftOut.push_back(0);
            if (mag.status == 0)
                goodMag.Next(mag.time, m_aMag.size() - 1, lineNumber, line, keep, refuseMag);
            for (TRbsErrorCategory& category : m_aErrors)
                if (mag.status & category.bit) ++category.count;
            continue;
        }
        if (LooksLikeMagLine(line)) {
            unreadable.push_back({lineNumber, line});
            // nothing left out: noted below with the refused lines once the patterns prove to be
            // this log's
            continue;
        }
        TGpsFix fix;
        TRbsGpsRecord gps;
        if (!ParseRbsGpsLine(line, fix, date, time)) continue;  // not a record: other sentences
        if (std::string fault; !RbsMonthDayTimeToTimeCode(date, time, gps.time, &fault)) {
            // A fix whose date is no day or whose clock field is damaged is told with the
            // readings left out, never dropped in silence.
            m_refused.Note(lineNumber, line, StampFault(time, std::move(fault)));
            continue;
        }
        gps.longitude = fix.longitude;
        gps.latitude = fix.latitude;
        gps.altitude = fix.altitude;
        gps.quality = fix.quality;
        gps.dilution = fix.hdop;
        m_aGps.push_back(gps);
        gpsLeftOut.push_back(0);
        fixes.Next(gps.time, m_aGps.size() - 1, lineNumber, line, keep, refuseFix);
    }
    goodMag.Finish(keep, refuseMag);
    fixes.Finish(keep, refuseFix);
    DropLeftOut(m_aMag, magLeftOut);
    DropLeftOut(m_aGps, gpsLeftOut);
    if (!m_aMag.empty()) {
        // Noted in line order with the lines refused during the read, so the first stays first.
        RefusedLines read = m_refused;
        m_refused.Clear();
        std::size_t next = 0;
        if (read.Count() > 0)
            for (; next < unreadable.size() && unreadable[next].number < read.FirstLine(); ++next)
                m_refused.Note(unreadable[next].number, unreadable[next].text,
                               MagLineFault(unreadable[next].text));
        for (int k = 0; k < read.Count(); ++k)
            m_refused.Note(read.FirstLine(), read.FirstText(), read.FirstReason());
        for (; next < unreadable.size(); ++next)
            m_refused.Note(unreadable[next].number, unreadable[next].text,
                           MagLineFault(unreadable[next].text));
    }
    return 1;
}

int CRbsLog::ErrorTotal() const {
    int total = 0;
    for (const TRbsErrorCategory& category : m_aErrors) total += category.count;
    return total;
}

int CRbsLog::CorrectErrors(int& first, int& last) {
    const int n = static_cast<int>(m_aMag.size());
    first = 0;
    while (first < n && m_aMag[first].status != 0) ++first;
    if (first == n) {
        first = 0;
        last = -1;
        return -1;
    }
    last = n - 1;
    while (m_aMag[last].status != 0) --last;
    int good = first;
    for (int l = first + 1; l <= last; ++l) {
        if (m_aMag[l].status != 0) continue;
        const double a = m_aMag[good].time, b = m_aMag[l].time;
        for (int k = good + 1; k < l; ++k) m_aMag[k].time = a + (b - a) * (k - good) / (l - good);
        good = l;
    }
    return 0;
}

int CRbsLog::FillChannels(SurveyDoc& doc) {
    if (m_aMag.empty()) return 0;
    int first = 0, last = static_cast<int>(m_aMag.size()) - 1;
    if (ErrorTotal() > 0 && m_bCorrectErrors) {
        for (const TRbsErrorCategory& category : m_aErrors)
            if (category.count)
                std::fprintf(stderr, "RBS errors %s:  %d\n", category.text.c_str(), category.count);
        CorrectErrors(first, last);  // all bad: last < first and nothing is used
    } else if (ErrorTotal() == 0) {
        std::fprintf(stderr, "RBS no errors!\n");
    }
    if (m_bRover)
        m_nValueCount = 2;
    else
        doc.SetDocKindByte(static_cast<uint8_t>((doc.GetDocKindByte() & 0xF0) | kDocBaseStation));

    TReadingArray& readings = *doc.m_pReadingArray;
    TSensorArray* pool = doc.m_pSensorArray.get();
    for (int i = last; i >= first; --i) {
        const TRbsMagRecord& record = m_aMag[i];
        const double values[2] = {record.field * 1000.0, record.signal * 1000.0};
        ++doc.m_nImportReadings;
        ++doc.m_nImportRecords;
        readings.Add(TReading(pool, 0, m_nValueCount, values, record.time, -1));
    }
    if (m_bRover) {
        doc.SetChannelNameAndLabel(0, "RBS_MAG");
        doc.SetChannelNameAndLabel(1, "RBS_SIGNAL");
    } else {
        doc.SetChannelNameAndLabel(0, "RBS_BASE");
    }
    doc.SetChannelNameAndLabel(2, "DUL_MAG");
    for (int c = 0; c < m_nValueCount; ++c) doc.m_abChannelSelected[c] = 1;
    doc.m_abChannelSelected[2] = 1;
    doc.m_nChannelCount = m_nValueCount;
    doc.m_bGeographic = 0;
    doc.m_bNoSavePrompt = 1;
    doc.m_bNamedChannels = 1;
    readings.m_dClockBias = m_dTimeShift * 10.0;
    std::snprintf(doc.m_szSourceName2, kChannelNameSize, "%s", "RBS");
    return 1;
}

int CRbsLog::FillPositions(SurveyDoc& doc) {
    if (m_aGps.empty()) return 0;
    doc.m_bGeographic = 1;
    doc.m_bProjected = doc.m_bUtmMode = 0;
    TPositionArray& positions = *doc.m_pPositionArray;
    int mark = 0;
    for (auto it = m_aGps.rbegin(); it != m_aGps.rend(); ++it, mark += 2) {
        positions.Add(TPosition(0, 0, it->longitude * 100000.0, it->latitude * 100000.0, 1, mark,
                                it->time, 0, 0, 2, 2.0f, 0.0f, 0.0));
        ++doc.m_nImportRecords;
    }
    doc.SetChannelNameAndLabel(0, "X");
    doc.SetChannelNameAndLabel(1, "Y");
    doc.m_abChannelSelected[0] = doc.m_abChannelSelected[1] = 1;
    positions.m_dPositionTimeOffset = m_dTimeShift * 10.0;
    std::snprintf(doc.m_szSourceName2, kChannelNameSize, "%s", "GPS");
    doc.m_nChannelCount = 2;
    return 1;
}

int GetRbsFileName(const std::string& path, std::string& name) {
    UniqueFile file = OpenUniqueFile(path, "rb");
    if (!file) return -1;
    std::string line, date, time;
    long bytes = 0;
    for (int n = 0; n < 30 && ReadLine(file.get(), line, bytes); ++n) {
        TGpsFix fix;
        if (!ParseRbsGpsLine(line, fix, date, time)) continue;  // not a record: a name sniff
        const int year = static_cast<int>(FullYear(fix.gpsYear, year_pivot::kReceiverDates));
        name = Printf("RBS_%2.2d_%2.2d_%4.4d__%2.2d.txt", fix.gpsMonth, fix.gpsDay, year, fix.hour);
        // nothing left out: the first fix names the file
        return 0;
    }
    return -1;
}

}  // namespace tarvex
