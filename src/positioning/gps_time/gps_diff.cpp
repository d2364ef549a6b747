#include "positioning/gps_time/gps_diff.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "model/document/doc_services.h"
#include "model/time/time_code.h"
#include "platform/c_locale.h"
#include "platform/civil_calendar.h"
#include "platform/second_fraction.h"
#include "platform/text_line_reader.h"
#include "platform/token_numbers.h"
#include "platform/tool_run.h"
#include "positioning/gps_correction_calls.h"
#include "positioning/gps_parsing/nmea_checksum.h"
#include "positioning/gps_time/julian_day.h"

namespace tarvex {
namespace {

constexpr const char* kNumberStart = "-0123456789.";
constexpr const char* kNumberBody = "-0123456789.EeDd";
constexpr int kLineBuffer = 198;

// Moves past separators to the next number; null at the end of the line.
const char* NextNumber(const char* p) {
    p += std::strcspn(p, kNumberStart);
    return *p ? p : nullptr;
}

const char* SkipNumber(const char* p) { return p + std::strspn(p, kNumberBody); }

// The two digits at p as a number; none when they are not two digits.
std::optional<int> TwoDigits(const char* p) {
    if (!std::isdigit(static_cast<unsigned char>(p[0])) ||
        !std::isdigit(static_cast<unsigned char>(p[1])))
        return std::nullopt;
    return (p[0] - '0') * 10 + (p[1] - '0');
}

// The names of a record's eight numbers, for the reason it is refused.
constexpr const char* kFieldNames[8] = {
    "month", "day", "year", "hour", "minute", "second", "first coordinate", "second coordinate"};

// A coordinate written with a D exponent, as some programs write doubles ("-2D1"), reads as
// with an E; anything else is a number only when the whole span reads as one.
std::optional<double> CoordinateNumber(std::string span) {
    std::replace(span.begin(), span.end(), 'D', 'E');
    std::replace(span.begin(), span.end(), 'd', 'e');
    return FileNumber(span);
}

}  // namespace

CGpsDiff::CGpsDiff(int initialCapacity, std::int64_t offsetMs) : m_nOffset(offsetMs) {
    m_nCapacity = std::max(initialCapacity, 0);
    m_aTimes.reserve(static_cast<std::size_t>(m_nCapacity));
    m_aFirst.reserve(static_cast<std::size_t>(m_nCapacity));
    m_aSecond.reserve(static_cast<std::size_t>(m_nCapacity));
}

bool CGpsDiff::Grow() {
    try {
        const auto wanted = static_cast<std::size_t>(m_nCapacity) + kGrowth;
        m_aTimes.reserve(wanted);
        m_aFirst.reserve(wanted);
        m_aSecond.reserve(wanted);
        m_nCapacity += kGrowth;
        return true;
    } catch (const std::bad_alloc&) {
        std::fputs("Memory allocation error\n", stderr);
        m_bFailed = true;
        return false;
    }
}

bool CGpsDiff::AddLine(std::string_view line) {
    const int kept = Count();
    // The caller is answered by the result, so the line's own tally goes no further.
    RefusedLines refused;
    TextRecord record(refused);
    record.Text() = line;
    record.Open(0, true);
    AddLine(record);
    return Count() > kept;
}

void CGpsDiff::AddLine(TextRecord& record) {
    CLocaleScope cLocale;
    const char* line = record.Text().c_str();
    long fields[6];
    double values[2];
    int found = 0;
    const char* p = line;
    for (; found < 8; ++found) {
        p = NextNumber(p);
        if (!p) break;
        // A number run on into letters ("12abc", "0x5") is one damaged field, not a number
        // and the next.
        const char* end = SkipNumber(p);
        bool damaged = false;
        for (; std::isalnum(static_cast<unsigned char>(*end)) != 0; ++end) damaged = true;
        const std::string_view span(p, static_cast<std::size_t>(end - p));
        // The second may carry a fraction, which the table drops; the other time fields are
        // whole numbers.
        bool read = false;
        if (found < 5) {
            const std::optional<long> whole = FileLong(span);
            fields[found] = whole.value_or(0);
            read = whole.has_value();
        } else if (found == 5) {
            const std::optional<double> second = FileNumber(span);
            // Beyond a clock's seconds either way: refused by the clock's range below.
            fields[found] = static_cast<long>(std::clamp(second.value_or(0), -1.0, 61.0));
            read = second.has_value();
        } else {
            const std::optional<double> coordinate = CoordinateNumber(std::string(span));
            values[found - 6] = coordinate.value_or(0);
            read = coordinate.has_value();
        }
        if (damaged || !read) {
            record.Refuse(NotNumberReason(kFieldNames[found], span));
            return;
        }
        p = end;
    }
    if (found < 8) {
        // A heading or a blank line holds no digit; anything else was meant as a record.
        if (std::strpbrk(line, "0123456789"))
            record.Refuse("it holds " + std::to_string(found) +
                          " of the 8 numbers of a record (month, day, year, hour, minute, "
                          "second, and the two coordinates)");
        else
            record.NotARecord("a heading or a blank line holds no digit");
        return;
    }
    auto [month, day, year, hour, minute, second] = fields;
    // A hostile or damaged line may hold any number: only values a clock and a calendar
    // give go into the time arithmetic.
    static const struct {
        const char* name;
        long low, high;
    } kRanges[] = {{"month", 1, 12}, {"day", 1, 31},    {"year", 0, 9999},
                   {"hour", 0, 24},  {"minute", 0, 60}, {"second", 0, 60}};
    for (int i = 0; i < 6; ++i) {
        if (fields[i] < kRanges[i].low || fields[i] > kRanges[i].high) {
            record.Refuse(std::string("its ") + kRanges[i].name + " is outside " +
                          std::to_string(kRanges[i].low) + "-" + std::to_string(kRanges[i].high));
            return;
        }
    }
    // Two-digit years are read as the station files' (1951-2050), so that a table running
    // over a New Year's Eve from 99 to 00 goes on by a day, not back a century.
    if (year < 100) year = FullBaseYear(static_cast<int>(year));
    if (std::strstr(line, "PM") || std::strstr(line, "pm")) {
        if (hour != 12) hour += 12;
    } else if (std::strstr(line, "AM") || std::strstr(line, "am")) {
        if (hour == 12) hour = 0;
    }
    // A day beyond its month (02/29/2100) or a clock field from 60 on is damage: refused,
    // never counted on into the next month or minute.
    std::string fault = CivilDateFault(year, static_cast<int>(month), static_cast<int>(day));
    if (fault.empty())
        fault = ClockTimeFault(static_cast<int>(hour), static_cast<int>(minute),
                               static_cast<double>(second));
    if (!fault.empty()) {
        record.Refuse(std::move(fault));
        return;
    }
    const long julian =
        JulianDayNumber(static_cast<int>(month), static_cast<int>(day), static_cast<int>(year));
    if (m_nBaseDay == -1) m_nBaseDay = julian - 1;
    const std::int64_t days = julian - m_nBaseDay;
    const std::int64_t time = (((days * 24 + hour) * 60 + minute) * 60 + second) * 1000 + m_nOffset;
    if (Count() >= m_nCapacity && !Grow()) {
        record.Refuse("the table has no room left for it");
        return;
    }
    if (!m_aTimes.empty() && time < m_aTimes.back()) m_bSorted = false;
    m_aTimes.push_back(time);
    m_aFirst.push_back(values[0]);
    m_aSecond.push_back(values[1]);
    m_nLatestDay = time / kDayMs;
    record.Keep();
}

int CGpsDiff::Load(const std::string& path, int hours, int seconds, RefusedLines& refused) {
    m_nOffset =
        static_cast<std::int64_t>(hours) * 3'600'000 + static_cast<std::int64_t>(seconds) * 1000;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "r"),
                                                         std::fclose);
    if (!file) return 0;
    // Lines end LF, CR LF or a lone CR; a longer line than a record needs comes in pieces.
    TextLineReader reader(file.get(), kLineBuffer - 1);
    TextRecord line(refused);
    int read = 0;
    while (reader.Next(line)) {
        ++read;
        AddLine(line);
    }
    std::fprintf(stderr, "CGpsDiff: records read %d\n", read);
    m_nCurrentDay = 0;
    m_nLastQuery = 0;
    m_bQueried = false;
    return 1;
}

int CGpsDiff::Lookup(std::int64_t q) {
    if (!m_bQueried) {
        m_nCurrentDay = m_nLatestDay;
    } else if (q > m_nLastQuery && m_bTrackDays) {
        --m_nCurrentDay;  // a later time of day going back through the dump: midnight passed
    }
    m_bQueried = true;
    m_nLastQuery = q;
    const std::int64_t target = q + m_nCurrentDay * kDayMs;
    if (m_bSorted) {
        const auto after = std::upper_bound(m_aTimes.begin(), m_aTimes.end(), target);
        return static_cast<int>(after - m_aTimes.begin()) - 1;
    }
    for (int i = Count() - 1; i >= 0; --i)
        if (m_aTimes[static_cast<std::size_t>(i)] <= target) return i;
    return -1;
}

int CGpsDiff::GetCorrection(int hour, int minute, double second, double* first,
                            double* secondValue) {
    const auto q =
        static_cast<std::int64_t>(hour * 3'600'000.0 + minute * 60'000.0 + second * 1000.0);
    const int i = Lookup(q);
    if (i < 0) return 0;
    *first = m_aFirst[static_cast<std::size_t>(i)];
    *secondValue = m_aSecond[static_cast<std::size_t>(i)];
    return 1;
}

int CGpsDiff::CorrectGgaLine(char* line, std::size_t capacity) {
    if (!ValidateNmeaSentence(line)) return 0;
    const char* gga = std::strstr(line, "GGA,");
    if (!gga) return 0;
    const char* t = gga + 4;
    if (std::strlen(t) < 6) return 0;
    const std::optional<int> hours = TwoDigits(t), minutes = TwoDigits(t + 2),
                             seconds = TwoDigits(t + 4);
    // A sentence whose time is not digits gives no time to look up: it stays uncorrected.
    if (!hours || !minutes || !seconds) return 0;
    std::int64_t q = *hours * 3'600'000LL + *minutes * 60'000LL + *seconds * 1000LL;
    if (t[6] == '.')
        q += FractionUnits(t + 7, FractionDigitCount(t + 7, std::strlen(t + 7)), 2) * 10LL;
    const int i = Lookup(q);
    if (i < 0) return 0;
    CLocaleScope cLocale;
    std::snprintf(line, capacity, "%12.10lf %12.10f", m_aFirst[static_cast<std::size_t>(i)],
                  m_aSecond[static_cast<std::size_t>(i)]);
    return 1;
}

void CGpsDiff::DumpRecords(std::FILE* out) const {
    CLocaleScope cLocale;
    for (int i = 0; i < Count(); ++i) {
        const std::int64_t time = m_aTimes[static_cast<std::size_t>(i)];
        std::int64_t ofDay = time % kDayMs;
        std::int64_t dayIndex = time / kDayMs;
        if (ofDay < 0) {
            ofDay += kDayMs;
            --dayIndex;
        }
        int day = 0, month = 0, year = 0;
        CalendarDate(static_cast<long>(m_nBaseDay + dayIndex), &day, &month, &year);
        const auto seconds = static_cast<int>(ofDay / 1000);
        std::fprintf(out, "%2.2d/%2.2d/%2.2d %2.2d:%2.2d:%2.2d %lf %lf %ld %ld\n", month, day, year,
                     seconds / 3600, seconds / 60 % 60, seconds % 60,
                     m_aFirst[static_cast<std::size_t>(i)], m_aSecond[static_cast<std::size_t>(i)],
                     static_cast<long>(time), static_cast<long>(m_nLatestDay));
    }
}

std::shared_ptr<CGpsDiff> LoadGpsCorrectionTable(const std::string& path, int hours, int seconds,
                                                 int trackDayChange, std::string& problem) {
    problem.clear();
    auto table = std::make_shared<CGpsDiff>(CGpsDiff::kGrowth, 0);
    const std::string name = path.substr(path.find_last_of('/') + 1);
    // Told in the table's problem, which the document's open shows.
    ToolRun run;
    if (!table->Load(path, hours, seconds, run.Refused(name))) return nullptr;
    const std::string refused = run.TakeReport();
    // A table without a single record would correct nothing, yet mark the survey corrected.
    if (table->Count() == 0) {
        problem = name + " holds no record of a time and a position" +
                  (refused.empty() ? "." : ": " + refused) +
                  "\nThe survey is opened without GPS correction.";
        return nullptr;
    }
    if (!refused.empty())
        problem = refused + "\nThe survey is corrected by the other " +
                  std::to_string(table->Count()) + (table->Count() == 1 ? " record." : " records.");
    table->SetTrackDays(trackDayChange != 0);
    return table;
}

void InstallGpsCorrectionTable() {
    Services().LoadGpsCorrection = LoadGpsCorrectionTable;
    GpsCorrection().GetCorrection = [](CGpsDiff& table, int hours, int minutes, double seconds,
                                       double* longitude, double* latitude) {
        return table.GetCorrection(hours, minutes, seconds, longitude, latitude);
    };
    GpsCorrection().CorrectGgaLine = [](CGpsDiff& table, char* sentence, std::size_t capacity) {
        return table.CorrectGgaLine(sentence, capacity);
    };
}

}  // namespace tarvex
