/*
 * Adapts the program's GPS line parser to the plain function hooks held by GpsPatterns(), which
 * have no effect from here until InstallGpsLineHooks runs.
 */
#include "app/gps_line_hooks.h"

#include "instruments/station/t430_records.h"
#include "positioning/gps_parsing/parse_gps_line.h"

namespace tarvex {
namespace {

int ParseLongitudeLatitude(std::string_view text, double* longitude100, double* latitude100,
                           double* altitude) {
    TGpsFix fix;
    // A failed parse returns before any output is written, so the caller's values stay as they
    // were.
    if (!ParseGpsLine(text, fix, TGpsFix::kLongitude | TGpsFix::kLatitude | TGpsFix::kAltitude))
        return 0;
    *longitude100 = fix.longitude;
    *latitude100 = fix.latitude;
    *altitude = fix.altitude;
    return 1;
}

}  // namespace

void InstallGpsLineHooks() {
    GpsPatterns().isGpsLine = IsGpsLine;
    GpsPatterns().parseGpsLine = ParseLongitudeLatitude;
}

}  // namespace tarvex
