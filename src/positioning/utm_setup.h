// The values behind the coordinate-system set-up (dialog and wizard page alike): a
// working copy of g_CsSettings and the user ellipsoid, the choice among "no projection",
// the built-in UTM series and the PROJ systems the user keeps, and the helpers both
// forms share.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "positioning/cs_catalog.h"
#include "settings/cs_info.h"

namespace tarvex {

struct TUtmSetupValues {
    TCsInfo cs;                // m_bUseProj and m_strProjDef are set on commit
    double userA = 6378137.0;  // "User defined" ellipsoid (row 12)
    double userInverseFlattening = 298.257223563;
    int choice = 0;                     // 0 none, 1 UTM series, 2… projList[choice − 2]
    std::vector<std::string> projList;  // catalogue entries, combo entries 2…

    // Working copy of g_CsSettings and row 12 of g_Ellipsoids.
    static TUtmSetupValues FromSettings();

    // a and 1/f shown for the selected row (the user's own for row 12).
    double ShownA() const;
    double ShownInverseFlattening() const;

    // Copies the parameters and the user ellipsoid into g_CsSettings and row 12; with a
    // PROJ choice also "+init=" + its code as the definition, else no definition.
    void Commit() const;
};

// The two entries every coordinate-system combo starts with, by the GPS datum setting.
std::array<std::string, 2> FixedCsChoices();

// "" when the library resolves "+init=" + the entry's code, else the message that goes
// with removing the entry from the list.
std::string CheckCsEntry(const std::string& entry);

// True when the entry's code names a geographic system.
bool IsLatLongEntry(const std::string& entry);

// UTM parameters from the survey's mean longitude and latitude: scale 0.9996, no false
// origin, the central meridian of the 6° zone and the hemisphere. False (with the message
// shown) when the longitude is absurd; the scale and offsets are set all the same.
bool AutosetUtm(double meanLongitude, double meanLatitude, TCsInfo& cs);

// True when the UTM parameters fit the survey: central meridian within 3° of the mean
// longitude and the hemisphere flag matching the mean latitude.
bool UtmParametersFit(const TCsInfo& cs, double meanLongitude, double meanLatitude);

// Degrees from a coordinate as typed: "45.5", "45 30", "45 30 0", "45 30 S", "N45.5": up to
// three numbers apart by blanks (degrees, minutes and seconds, each below 60) and at most
// one hemisphere letter of its kind, before or after them. The letter 'S' reads a latitude
// (N or S, at most 90 degrees), 'W' a longitude (E or W, at most 180). Negative for the
// negative letter in either case, else when the degrees carry a minus sign (also "-0 30").
// Nothing for text that is not wholly such a coordinate, or one beyond its limit.
std::optional<double> ParseLatLonText(const std::string& text, char negativeLetter);
// The refusal of a coordinate field that does not read, naming the field.
std::string LatLonFieldWants(const std::string& field, char negativeLetter);

// The user's texts, e.g. of the set-up dialogs.
inline constexpr const char* kUtmMismatchQuestion =
    "Your entered UTM parameters do not match UTM specification. Please press \"Ok\" to "
    "autoset UTM patrameters or press \"Cancel\" to keep current parameters. You can always "
    "use \"Autoset\" button to correct UTM parameters";
inline constexpr const char* kCentralMeridianQuestion =
    "The distance between the central meridian and the average longitude of\nyour data is "
    "more than 3 degrees (UTM zone 6 degrees).  It is suggested that you use Auto Set\nof UTM "
    "parameters to allow the program to determine the correct central \nmeridian value for "
    "your location but you still can set this value by hand";

}  // namespace tarvex
