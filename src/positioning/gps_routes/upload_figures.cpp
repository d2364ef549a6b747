/*
 * Formats a plan's distance and area for display and finds the receiver's folder on the removable
 * drives. The two text functions take metres and square metres whatever the unit and convert the
 * value themselves; an unknown unit is shown as metric. FindReceiverFolder is independent of them
 * and looks at the file system.
 */
#include "positioning/gps_routes/upload_figures.h"

#include <cstdio>
#include <filesystem>

#include "platform/removable_drives.h"
#include "positioning/gps_routes/survey_plan.h"

namespace tarvex {
namespace {

constexpr double kFeet = 0.3048, kMile = 1609.344, kNauticalMile = 1852.0;
constexpr double kAcre = 4046.8564224, kSquareMile = 2589988.110336,
                 kSquareNauticalMile = 3429904.0;

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::string RouteDistanceText(int units, double metres) {
    switch (units) {
        case kUnitFeet:
            // The limit itself stays in feet: 5280 feet give "5280.0 f", while 5281 feet give
            // "1.00 m", counted in miles.
            return metres / kFeet <= 5280.0 ? Format("%.1lf f", metres / kFeet)
                                            : Format("%.2lf m", metres / kMile);
        case kUnitKm:
            return Format("%.2lf km", metres / 1000.0);
        case kUnitMiles:
            return Format("%.2lf m", metres / kMile);
        case kUnitNauticalMiles:
            return Format("%.2lf n.m.", metres / kNauticalMile);
        default:
            // 10000 m stays "10000.0 m", and 12500 m becomes "12.50 km".
            return metres <= 10000.0 ? Format("%.1lf m", metres)
                                     : Format("%.2lf km", metres / 1000.0);
    }
}

std::string SurveyAreaText(int units, double squareMetres) {
    // Catches NaN as well as zero, the area BuildRoutes sets when no parallel routes are wanted.
    if (!(squareMetres > 0)) return "N/A";
    switch (units) {
        case kUnitFeet:
            return Format("%.12f acr", squareMetres / kAcre);
        case kUnitKm:
            return Format("%.3lf sq.km", squareMetres / 1e6);
        case kUnitMiles:
            return Format("%.3lf sq.m", squareMetres / kSquareMile);
        case kUnitNauticalMiles:
            return Format("%.3lf sq.n.m", squareMetres / kSquareNauticalMile);
        default:
            return squareMetres < 1e7 ? Format("%.1lf sq.m", squareMetres)
                                      : Format("%.3lf sq.km", squareMetres / 1e6);
    }
}

std::string FindReceiverFolder(const std::string& deviceFolder) {
    std::vector<std::string> roots;
    if (!RemovableDrives() || RemovableDrives()(roots) != 0) return {};
    for (const std::string& root : roots) {
        std::error_code ec;
        // The first drive that has the folder wins. The parts are joined without a separator, so a
        // root has to end in one. With the error code, a drive that cannot be read counts as not
        // having the folder instead of throwing.
        if (std::filesystem::is_directory(root + deviceFolder, ec)) return root + deviceFolder;
    }
    return {};
}

}  // namespace tarvex
