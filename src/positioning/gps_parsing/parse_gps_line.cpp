/*
 * Matches a line against the gps patterns and turns the named groups of the one that hits into a
 * fix. A hit then has to pass the optional checksum test, the status test and the reading of both
 * coordinates, in that order, before the time and date groups are looked at. The pattern set is
 * shared state: a parse that runs to its end can lock in the pattern that matched, and later lines
 * are tried against that one alone until the choice is reset.
 */
#include "positioning/gps_parsing/parse_gps_line.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/seconds_date_text.h"
#include "platform/token_numbers.h"
#include "positioning/gps_parsing/app_regex_patterns.h"
#include "positioning/gps_parsing/c_numbers.h"
#include "positioning/gps_parsing/nmea_checksum.h"
#include "positioning/gps_parsing/regex_pattern_set.h"
#include "settings/positioning_settings.h"

namespace tarvex {
namespace {

// Null means the map has no such group, which callers keep apart from a group that matched empty
// text; the pointer lasts as long as the map entry.
const std::string* Group(const TNamedGroupMap& groups, const char* name) {
    auto it = groups.find(name);
    return it == groups.end() ? nullptr : &it->second;
}

// A status that marks the fix as invalid (exact, case-sensitive).
bool IsInvalidStatus(const std::string& s) {
    return s == "0" || s == "N" || s == "S" || s == "_" || s == "V";
}

double QualityFromStatus(const std::string& s) {
    if (s == "A" || s == "G" || s == "g") return 1;
    if (s == "D" || s == "d") return 2;
    return CNumber(s);
}

double QualityFromGpsStatus(const std::string& s) {
    if (s == "A" || s == "E" || s == "e" || s == "V" || s == "v") return 1;
    if (s == "D" || s == "d") return 2;
    return CNumber(s);
}

// Degrees x 100 from the degree, minute and minute-decimals groups of one axis; false
// without the degrees. With minutes the groups hold dddmm.mmmm, which is converted.
bool Coordinate(const TNamedGroupMap& groups, const char* deg, const char* min,
                const char* decimals, double& value) {
    // A degree or minute field that is not a number gives no coordinate, never a 0.
    const std::string* d = Group(groups, deg);
    const std::optional<double> degrees = d ? FileNumber(*d) : std::nullopt;
    if (!degrees) return false;
    double v = *degrees * 100.0;
    bool nmea = false;
    if (const std::string* m = Group(groups, min)) {
        const std::optional<double> minutes = FileNumber(*m);
        if (!minutes) return false;
        v += *minutes;
        nmea = true;
    }
    if (const std::string* f = Group(groups, decimals); f && !f->empty()) {
        // The group holds only the digits after the point, so the prefix keeps leading zeros:
        // "038" becomes 0.038, not 38.
        const std::optional<double> fraction = FileNumber("0." + *f);
        if (!fraction) return false;
        v += *fraction;
    }
    // Worked through for 48, 07 and 038: v is 4807.038, less 48 x 40 gives 2887.038, and divided
    // by 0.6 gives 4811.73, which is 48.1173 degrees x 100.
    if (nmea) v = (v - std::trunc(v / 100.0) * 40.0) / 0.6;
    value = v;
    return true;
}

bool Negates(const TNamedGroupMap& groups, const char* hemisphere, char upper) {
    const std::string* h = Group(groups, hemisphere);
    return h && h->size() == 1 && ((*h)[0] == upper || (*h)[0] == upper + ('a' - 'A'));
}

// True when the nmea patterns allow the line: no nmea pattern gives both groups, checking
// is off, or the checksum is right. A wrong one is counted.
bool ChecksumAccepted(const CRegExPatternSet& patterns, const std::string& line) {
    PositioningSettings& s = AppPositioningSettings();
    if (!s.m_bCheckNmeaChecksum) return true;
    TNamedGroupMap nmea;
    if (!patterns.Match(1, line, nmea)) return true;
    const std::string* body = Group(nmea, "nmea_string");
    const std::string* given = Group(nmea, "checksum");
    if (!body || !given) return true;
    // The pattern delivers the body and the checksum apart, so the sentence is put together again
    // around its "*" before it is validated.
    return ValidateNmeaSentence(*body + '*' + *given) != 0;
}

std::string RightTrimmed(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(0, end));
}

}  // namespace

int ParseGpsLine(CRegExPatternSet& patterns, std::string_view text, TGpsFix& fix, unsigned want) {
    auto wanted = [want](unsigned bit) { return (want & bit) != 0; };
    if (wanted(TGpsFix::kLongitude)) fix.longitude = 0;
    if (wanted(TGpsFix::kLatitude)) fix.latitude = 0;
    if (wanted(TGpsFix::kAltitude)) fix.altitude = 0;
    // Quality and dilution start at 1, not 0, so a pattern without these groups still gives a
    // plain fix.
    if (wanted(TGpsFix::kQuality)) fix.quality = 1;
    if (wanted(TGpsFix::kHdop)) fix.hdop = 1;
    if (wanted(TGpsFix::kTime)) {
        fix.hour = fix.minute = 0;
        fix.second = 0;
    }
    if (wanted(TGpsFix::kDateTimeTexts)) {
        fix.dateText.clear();
        fix.timeText.clear();
    }

    const std::string line = RightTrimmed(text);
    TNamedGroupMap g;
    // Match writes this only when it searched the list, so it stays -1 when a locked-in pattern
    // did the work.
    int scanIndex = -1;
    if (!patterns.Match(0, line, g, &scanIndex)) return 0;
    if (!ChecksumAccepted(patterns, line)) return 0;

    if (const std::string* status = Group(g, "status")) {
        if (!AppPositioningSettings().m_bAcceptInvalidGps && IsInvalidStatus(*status)) return 0;
        if (wanted(TGpsFix::kQuality)) fix.quality = QualityFromStatus(*status);
    }
    // A line without a status group still has quality 1 here, so gps_status decides only after a
    // status that gave 0 or less.
    if (wanted(TGpsFix::kQuality) && fix.quality <= 0) {
        if (const std::string* gpsStatus = Group(g, "gps_status"))
            fix.quality = QualityFromGpsStatus(*gpsStatus);
    }
    if (wanted(TGpsFix::kHdop)) {
        if (const std::string* hdop = Group(g, "hdop")) fix.hdop = CNumber(*hdop);
    }

    // Both axes are read even when the caller wants neither, because a line without them is no
    // fix.
    double lon = 0, lat = 0;
    if (!Coordinate(g, "londeg", "lonmin", "lonmindecimal", lon)) return 0;
    if (Negates(g, "lonhem", 'W')) lon = -lon;
    if (wanted(TGpsFix::kLongitude)) fix.longitude = lon;
    if (!Coordinate(g, "latdeg", "latmin", "latmindecimal", lat)) return 0;
    if (Negates(g, "lathem", 'S')) lat = -lat;
    if (wanted(TGpsFix::kLatitude)) fix.latitude = lat;

    if (wanted(TGpsFix::kAltitude)) {
        if (const std::string* alt = Group(g, "gpsalt")) fix.altitude = CNumber(*alt);
    }

    // A pattern without one of the time (or GPS date) groups still gives a fix, but the
    // parse ends there, before the pattern could be locked in.
    // A time group that is not a number makes the line no fix, never one timed 0.
    if (wanted(TGpsFix::kTime)) {
        const std::string* hh = Group(g, "hh");
        // Ends with 1 at once: the minute and second keep their 0, and the GPS date and texts
        // further down stay unfilled.
        if (!hh) return 1;
        const std::optional<int> hour = FileInteger(*hh);
        if (!hour) return 0;
        fix.hour = *hour;
        const std::string* mm = Group(g, "min");
        if (!mm) return 1;
        const std::optional<int> minute = FileInteger(*mm);
        if (!minute) return 0;
        fix.minute = *minute;
        const std::string* ss = Group(g, "ss");
        if (!ss) return 1;
        const std::optional<double> second = FileNumber(*ss);
        if (!second) return 0;
        fix.second = *second;
    }
    if (wanted(TGpsFix::kGpsDate)) {
        const std::string* month = Group(g, "gps_month");
        if (!month) return 1;
        fix.gpsMonth = CInteger(*month);
        const std::string* day = Group(g, "gps_day");
        if (!day) return 1;
        fix.gpsDay = CInteger(*day);
        const std::string* year = Group(g, "gps_year");
        if (!year) return 1;
        fix.gpsYear = CInteger(*year);
    }
    if (wanted(TGpsFix::kDateTimeTexts)) {
        const std::string* dm = Group(g, "date_month");
        const std::string* dd = Group(g, "date_day");
        const std::string* dy = Group(g, "date_year");
        const std::string* th = Group(g, "time_hh");
        const std::string* tm = Group(g, "time_mm");
        const std::string* ts = Group(g, "time_sec");
        // All six groups are needed: with one missing both texts stay empty, and the line still
        // counts as a fix.
        if (dm && dd && dy && th && tm && ts) {
            // A whole year from the sentence keeps two digits only where the logger's
            // stamp reader takes them back (1951-2050); two digits stay as they came.
            long year = CInteger(*dy);
            if (year >= 1901) year = DateTextYear(year);
            // Large enough for the widest values: two ints of 11 characters, a 64-bit long of 20
            // and two slashes take 44 bytes plus the zero, and a double can need 309 digits before
            // its point.
            char date[48], time[400];
            std::snprintf(date, sizeof date, "%2.2d/%2.2d/%2.2ld", CInteger(*dm), CInteger(*dd),
                          year);
            // Seconds are padded to six characters: 9, 5 and 7.25 give "09:05:07.250".
            std::snprintf(time, sizeof time, "%2.2d:%2.2d:%06.3f", CInteger(*th), CInteger(*tm),
                          CNumber(*ts));
            fix.dateText = date;
            fix.timeText = time;
        }
    }

    // Locks in only a match found by searching, and never pattern 0, which Match does not take as
    // a preference. A choice already made stays until it is reset.
    if (scanIndex > 0 && patterns.GetPreferred(0) < 0) patterns.SetPreferred(0, scanIndex);
    return 1;
}

int ParseGpsLine(std::string_view text, TGpsFix& fix, unsigned want) {
    return ParseGpsLine(AppRegexPatterns(), text, fix, want);
}

// Tries all enabled gps patterns, not just the locked-in one, and applies no trim and no checksum,
// status or coordinate test, so a line can give 1 here and 0 from ParseGpsLine.
int IsGpsLine(std::string_view text) {
    return AppRegexPatterns().FindMatchingPattern(0, std::string(text));
}

// Goes through Match, so once a pattern is locked in only that one is asked; n may exceed the
// text's length.
int GpsLineHasDateTime(std::string_view text, std::size_t n) {
    const std::string copy(text.substr(0, std::min(n, text.size())));
    TNamedGroupMap g;
    if (!AppRegexPatterns().Match(0, copy, g)) return 0;
    for (const char* name :
         {"date_month", "date_day", "date_year", "time_hh", "time_mm", "time_sec"}) {
        const std::string* v = Group(g, name);
        if (!v || v->empty()) return 0;
    }
    return 1;
}

// -1 makes Match search the list again; a pattern left over from another format could otherwise
// refuse the lines of the next file.
void ResetGpsPatternChoice() { AppRegexPatterns().SetPreferred(0, -1); }

}  // namespace tarvex
