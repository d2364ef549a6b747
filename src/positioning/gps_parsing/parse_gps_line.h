// One text line -> one GPS fix, through the gps patterns of the program's pattern set, with
// an optional NMEA checksum test through its nmea patterns. Importers of every kind of GPS
// text call this when pattern-based GPS parsing is on.
#pragma once

#include <string>
#include <string_view>

namespace tarvex {

class CRegExPatternSet;

// The values a parse can give. Only the values the caller asks for (see Want) are written:
// first their start values, then what the line holds.
struct TGpsFix {
    enum Want : unsigned {
        kLongitude = 1u << 0,
        kLatitude = 1u << 1,
        kAltitude = 1u << 2,
        kQuality = 1u << 3,
        kHdop = 1u << 4,
        kTime = 1u << 5,           // hour, minute, second together
        kGpsDate = 1u << 6,        // GPS month, day, year together
        kDateTimeTexts = 1u << 7,  // date text and time text together
        kAll = 0xFFu,
    };

    double longitude = 0;  // degrees x 100, east positive
    double latitude = 0;   // degrees x 100, north positive
    double altitude = 0;   // as written in the line, no unit conversion
    double quality = 1;    // 1 plain, 2 differential, else the number the line gives
    double hdop = 1;
    int hour = 0, minute = 0;
    double second = 0;
    int gpsMonth = 0, gpsDay = 0, gpsYear = 0;
    // "mm/dd/yy" and "hh:mm:ss.sss" when the line carries a full date and time, else empty.
    // Wide fields (a year 1900, seconds of 100 or more) give longer texts.
    std::string dateText;
    std::string timeText;
};

// 1 when the line is a valid fix, else 0 (no gps pattern matches or the option is off,
// a wrong NMEA checksum (counted), an invalid status, no longitude or latitude degrees).
// Values written before a failure stay; callers ignore them on 0.
int ParseGpsLine(CRegExPatternSet& patterns, std::string_view text, TGpsFix& fix,
                 unsigned want = TGpsFix::kAll);
// The same on the program's pattern set.
int ParseGpsLine(std::string_view text, TGpsFix& fix, unsigned want = TGpsFix::kAll);

// 1 when an enabled gps pattern matches the line; nothing is remembered.
int IsGpsLine(std::string_view text);
// 1 when the first n bytes of the text match a gps pattern that yields all six date and
// time groups, each non-empty.
int GpsLineHasDateTime(std::string_view text, std::size_t n);
// Forgets the gps pattern the previous file locked in; importers call it before each file.
void ResetGpsPatternChoice();

}  // namespace tarvex
