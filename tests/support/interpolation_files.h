// Small files for interpolation tests: GPS logs of GGA sentences stamped with the logger's
// date and time, and survey data records "values date time", at whole-second steps.
#pragma once

#include <cstdio>
#include <string>

#include "support/nmea_text.h"

namespace tarvex::test {

// "hh:mm:ss" plus the fraction text (e.g. ".50") of a second of the day 31 Dec 2019.
inline std::string ClockText(int secondOfDay, const char* fraction = "") {
    char text[32];
    std::snprintf(text, sizeof text, "%2.2d:%2.2d:%2.2d%s", secondOfDay / 3600,
                  secondOfDay / 60 % 60, secondOfDay % 60, fraction);
    return text;
}

// Seconds since 1970 of that second of 31 Dec 2019.
inline double Epoch(double secondOfDay) { return 1577750400.0 + secondOfDay; }

// A GGA fix at latitude/longitude (degrees, north/east positive) stamped "12/31/19 <time>".
inline std::string GgaLine(int secondOfDay, double lat, double lon, double height,
                           int quality = 1) {
    char body[160];
    const double alat = lat < 0 ? -lat : lat, alon = lon < 0 ? -lon : lon;
    const int dlat = static_cast<int>(alat), dlon = static_cast<int>(alon);
    std::snprintf(body, sizeof body,
                  "GPGGA,%02d%02d%02d.00,%02d%07.4f,%c,%03d%07.4f,%c,%d,08,0.9,%.1f,M,0.0,M,,",
                  secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60, dlat,
                  (alat - dlat) * 60.0, lat < 0 ? 'S' : 'N', dlon, (alon - dlon) * 60.0,
                  lon < 0 ? 'W' : 'E', quality, height);
    return Nmea(body) + " 12/31/19 " + ClockText(secondOfDay);
}

// Fixes every second from `first` to `last` (descending when last < first): latitude
// 52 + 0.01 per second, longitude 15.5 + 0.01 per second, height 100 + 1 per second,
// counted from second 36670 (10:11:10).
inline std::string GpsLog(int first, int last) {
    std::string text;
    const int step = last >= first ? 1 : -1;
    for (int s = first;; s += step) {
        const double k = s - 36670;
        text += GgaLine(s, 52.0 + 0.01 * k, 15.5 + 0.01 * k, 100.0 + k) + "\r\n";
        if (s == last) break;
    }
    return text;
}

// One data record: four numbers, then the date and the time with ".50".
inline std::string DataLine(int secondOfDay, double v1 = 1.5) {
    char text[96];
    std::snprintf(text, sizeof text, "%g 2 3 4 12/31/19 %s", v1,
                  ClockText(secondOfDay, ".50").c_str());
    return text;
}

}  // namespace tarvex::test

#include <filesystem>
#include <memory>

#include "platform/app_pcre.h"
#include "platform/folders.h"
#include "positioning/gps_parsing/app_regex_patterns.h"
#include "positioning/gps_parsing/parse_gps_line.h"
#include "settings/positioning_settings.h"

namespace tarvex::test {

// A file opened for reading in binary mode, closed when the handle goes.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using ReadFile = std::unique_ptr<std::FILE, FileCloser>;
inline ReadFile OpenRead(const std::filesystem::path& p) {
    return ReadFile(std::fopen(p.c_str(), "rb"));
}

// GPS lines read by comma position (the default of these tests) or through the program's
// shipped parsing patterns. False when the patterns cannot be had (no PCRE2 library).
inline bool UseGpsPatterns(bool on) {
    AppPositioningSettings().m_bUseRegexForGps = on ? 1 : 0;
    ResetGpsPatternChoice();
    if (!on) return true;
    if (AppPcre().Load(kPcre2LibraryName) != 1) return false;
    CRegExPatternSet& set = AppRegexPatterns();
    set.RemoveAll();
    std::string report;
    return set.LoadPatternFile((DataFolder() / "regexp.dat").string()) > 0 &&
           set.CompileAll(report) == 0;
}

}  // namespace tarvex::test
