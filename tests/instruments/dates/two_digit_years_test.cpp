// Every reader of dates with two-digit years, at the edges of its format's pivot: the whole
// year each gives, found from the time it returns, or its refusal.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "import/prefixed/prefixed_data_reader.h"
#include "import/surfer/surfer_line.h"
#include "instruments/quenda/quenda_date_time.h"
#include "instruments/rbs/rbs_log.h"
#include "instruments/sarvo/sarvo_log.h"
#include "model/time/time_code.h"
#include "platform/seconds_date_text.h"
#include "positioning/gps_interpolation/parse_date_time.h"
#include "support/utc_seconds.h"

namespace tarvex {
namespace {

constexpr int kRefused = 0;

// The UTC year of seconds counted from the given UTC start.
int YearOf(double seconds, std::int64_t start) {
    const std::time_t t = static_cast<std::time_t>(seconds) + start;
    std::tm at{};
    ::gmtime_r(&t, &at);
    return at.tm_year + 1900;
}

const std::int64_t k1994 = test::UtcSeconds(1994, 1, 1, 0, 0, 0);

std::string Date(int yy) {
    char text[16];
    std::snprintf(text, sizeof text, "06/15/%02d", yy);
    return text;
}

// The whole year a format reads a two-digit year as, or kRefused.
using Reader = std::function<int(int yy)>;

int SecondsScale(int yy) {
    const double s = DateTimeTextToSeconds(Date(yy).c_str(), "12:00:00", kDateOrderMonthDayYear);
    return s > 0 ? YearOf(s, test::UtcSeconds(1980, 2, 29, 0, 0, 0)) : kRefused;
}
int Interpolator(int yy) {
    double s = 0;
    return ParseDateTime(Date(yy).c_str(), "12:00:00", s) ? YearOf(s, 0) : kRefused;
}
int Prefixed(int yy) {
    double code = 0;
    return DateTimeTextsToTimeCode(Date(yy), "12:00:00", code) == 1 ? YearOf(code / 10, k1994)
                                                                    : kRefused;
}
int Surfer(int yy) {
    double code = 0;
    return ParseSurferDateTime(Date(yy), "12:00:00", 0, code) == 1 ? YearOf(code / 10, k1994)
                                                                   : kRefused;
}
int Quenda(int yy) {
    double s = 0;
    return ParseQuendaDateTime(Date(yy), "12:00:00", &s) ? YearOf(s, k1994) : kRefused;
}
int Rbs(int yy) {
    double code = 0;
    return RbsMonthDayTimeToTimeCode(Date(yy), "12:00:00", code) ? YearOf(code / 10, k1994)
                                                                 : kRefused;
}
int SarvoFileName(int yy) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d166.log", yy);  // 15 June, or 14 in a leap year
    const double s = CImportSarvo::DayStartFromFileName(name, 94).seconds;
    return s > 0 ? YearOf(s, k1994) : kRefused;  // years before the base count nothing
}
int StationFields(int yy) {
    // Counted from a base of 51, the first year either reading of 51 can give.
    TDateTimeParts p;
    TimeCodeToDateTime(p, TimeCodeFromFields(12, 0, 0, 0, 6, 15, yy, 51), 51);
    return p.fullYear;
}
int SurfaceImport(int yy) {
    TDateTimeParts p;
    TimeCodeToDateTime(p, TimeCodeFromDate(yy, 5, 15, 12, 0, 0, 81), 81);
    return p.fullYear;
}
int BaseYear(int yy) {
    // Codes of base 94 counted from base yy move back by the tenths from yy's first day on.
    return YearOf(-BaseYearShift(94, yy) / 10, k1994);
}

TEST(TwoDigitYears, EveryFormatTurnsAtItsPivot) {
    const struct {
        const char* format;
        Reader read;
        int yy, year;
    } cases[] = {
        // Settings and the GPS tools' seconds: 51-80 never written, so refused.
        {"seconds scale", SecondsScale, 50, 2050},
        {"seconds scale", SecondsScale, 51, kRefused},
        {"seconds scale", SecondsScale, 80, kRefused},
        {"seconds scale", SecondsScale, 81, 1981},
        // The interpolator's logger stamps: its count starts in 1970.
        {"interpolator", Interpolator, 50, 2050},
        {"interpolator", Interpolator, 51, kRefused},
        {"interpolator", Interpolator, 69, kRefused},
        {"interpolator", Interpolator, 70, 1970},
        // Column and prefixed readers: the documents hold 1994-2129.
        {"prefixed", Prefixed, 0, 2000},
        {"prefixed", Prefixed, 50, 2050},
        {"prefixed", Prefixed, 51, kRefused},
        {"prefixed", Prefixed, 94, 1994},
        {"surfer", Surfer, 50, 2050},
        {"surfer", Surfer, 51, kRefused},
        {"surfer", Surfer, 94, 1994},
        {"quenda", Quenda, 50, 2050},
        {"quenda", Quenda, 51, kRefused},
        {"quenda", Quenda, 94, 1994},
        // Dates from GPS receivers.
        {"rbs", Rbs, 69, 2069},
        {"rbs", Rbs, 70, 1970},
        {"sarvo file name", SarvoFileName, 69, 2069},
        // Before the base year no whole years are counted: the day falls in 1994, not 2070.
        {"sarvo file name", SarvoFileName, 70, 1994},
        {"sarvo file name", SarvoFileName, 95, 1995},
        // Station lines and the documents' base years.
        {"station fields", StationFields, 50, 2050},
        {"station fields", StationFields, 51, 1951},
        {"base year", BaseYear, 50, 2050},
        {"base year", BaseYear, 51, 1951},
        {"surface import", SurfaceImport, 80, 2080},
        {"surface import", SurfaceImport, 81, 1981},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.read(c.yy), c.year) << c.format << " reading " << Date(c.yy);
}

}  // namespace
}  // namespace tarvex
