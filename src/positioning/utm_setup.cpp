/*
 * Moves a coordinate-system set-up between a form's working copy and the global settings, and
 * supplies the calculations and texts the forms need. FromSettings starts an edit and Commit ends
 * it. A catalogue entry becomes a "+init=" definition in the same way for the commit, the validity
 * check and the geographic test, so all three judge the same string. Parsing typed coordinates
 * stands apart and touches no settings.
 */
#include "positioning/utm_setup.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/dialog_number_text.h"
#include "platform/message_box.h"
#include "positioning/gps_datum.h"
#include "positioning/proj_library.h"

namespace tarvex {

TUtmSetupValues TUtmSetupValues::FromSettings() {
    TUtmSetupValues v;
    v.cs = g_CsSettings;
    v.userA = g_Ellipsoids[kUserEllipsoid].a;
    v.userInverseFlattening = g_Ellipsoids[kUserEllipsoid].inverseFlattening;
    return v;
}

// For the user's row the table may lag behind the working copy, which reaches it only at Commit.
double TUtmSetupValues::ShownA() const {
    return cs.m_nEllipsoid == kUserEllipsoid ? userA : EllipsoidOf(cs).a;
}

double TUtmSetupValues::ShownInverseFlattening() const {
    return cs.m_nEllipsoid == kUserEllipsoid ? userInverseFlattening
                                             : EllipsoidOf(cs).inverseFlattening;
}

// Choices 0 and 1 both clear the definition and m_bUseProj, so the settings alone do not tell them
// apart; the caller has to keep the choice.
void TUtmSetupValues::Commit() const {
    g_CsSettings.m_dCentralMeridian = cs.m_dCentralMeridian;
    g_CsSettings.m_dFalseEasting = cs.m_dFalseEasting;
    g_CsSettings.m_dFalseNorthing = cs.m_dFalseNorthing;
    g_CsSettings.m_nEllipsoid = cs.m_nEllipsoid;
    g_CsSettings.m_dScale = cs.m_dScale;
    g_CsSettings.m_bSouth = cs.m_bSouth;
    g_Ellipsoids[kUserEllipsoid].a = userA;
    g_Ellipsoids[kUserEllipsoid].inverseFlattening = userInverseFlattening;
    // Choice 3 gives index 1. For 0 or 1 the cast wraps to a huge size_t, which the choice >= 2
    // test keeps from being used.
    const size_t index = static_cast<size_t>(choice - 2);
    if (choice >= 2 && index < projList.size()) {
        g_CsSettings.m_strProjDef = "+init=" + CatalogCodeOf(projList[index]);
        g_CsSettings.m_bUseProj = 1;
    } else {
        g_CsSettings.m_strProjDef.clear();
        g_CsSettings.m_bUseProj = 0;
    }
}

std::array<std::string, 2> FixedCsChoices() {
    if (GetUseWgs84())
        return {"No projection (Latitude/Longitude, WGS84)", "Standard UTM WGS84, meters"};
    return {"No projection (Latitude/Longitude, Your Datum)", "Standard UTM, your Datum, meters)"};
}

std::string CheckCsEntry(const std::string& entry) {
    if (projlib::Crs::Create("+init=" + CatalogCodeOf(entry), nullptr)) return "";
    return "Selected projection string:\n\n" + entry +
           "\n\nis not valid. CS has been removed from the data base.\nPlease select different CS!";
}

bool IsLatLongEntry(const std::string& entry) {
    // An entry that does not resolve also gives false, so false alone does not prove a projected
    // system.
    auto crs = projlib::Crs::Create("+init=" + CatalogCodeOf(entry), nullptr);
    return crs && crs->IsLatLong();
}

// A mean longitude of 15.5 gives (15.5 + 180) / 6 = 32.58, cut to 32, and 6 * 32 - 180 + 3 = 15;
// 200 is first brought to -160 and gives -159.
bool AutosetUtm(double meanLongitude, double meanLatitude, TCsInfo& cs) {
    cs.m_dScale = 0.9996;
    cs.m_dFalseEasting = 0;
    cs.m_dFalseNorthing = 0;
    double L = meanLongitude;
    int steps = 0;
    while (L >= 180 && steps <= 100) L -= 360, ++steps;
    while (L <= -180 && steps <= 100) L += 360, ++steps;
    // The step cap ends the loops for infinite or absurdly large input; NaN passes both loops
    // untouched and is caught by isfinite. The meridian and hemisphere then keep their old values.
    if (steps > 100 || !std::isfinite(L) || !std::isfinite(meanLatitude)) {
        ShowMessage("Can not autoset parameters. Check you data!", MsgIcon::Warning);
        return false;
    }
    // The middle of the 6° zone.
    cs.m_dCentralMeridian = 6 * std::trunc((L + 180) / 6) - 180 + 3;
    cs.m_bSouth = meanLatitude < 0 ? 1 : 0;
    return true;
}

bool UtmParametersFit(const TCsInfo& cs, double meanLongitude, double meanLatitude) {
    if (std::fabs(cs.m_dCentralMeridian - meanLongitude) > 3) return false;
    return (meanLatitude < 0) == (cs.m_bSouth != 0);
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// toupper is undefined for most negative values, which a plain char may hold for non-ASCII text;
// hence the cast.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// The largest coordinate of the kind the letter reads: 90 for latitudes, 180 for longitudes.
double LatLonLimit(char negativeLetter) { return Upper(negativeLetter) == 'S' ? 90.0 : 180.0; }

}  // namespace

std::optional<double> ParseLatLonText(const std::string& text, char negativeLetter) {
    const char negative = Upper(negativeLetter);
    const char positive = negative == 'S' ? 'N' : 'E';
    std::string_view rest(text);
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
    // One hemisphere letter of the coordinate's own kind, before or after the numbers.
    char hemisphere = 0;
    const auto isHemisphere = [&](char c) { return Upper(c) == negative || Upper(c) == positive; };
    // At most one letter is taken, the front one first; any other stays in the text and meets the
    // number parser.
    if (!rest.empty() && isHemisphere(rest.front())) {
        hemisphere = Upper(rest.front());
        rest.remove_prefix(1);
    } else if (!rest.empty() && isHemisphere(rest.back())) {
        hemisphere = Upper(rest.back());
        rest.remove_suffix(1);
    }
    // Degrees, then minutes and seconds, apart by blanks.
    double parts[3] = {0, 0, 0};
    int count = 0;
    while (true) {
        while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
        if (rest.empty()) break;
        size_t end = 0;
        while (end < rest.size() && !IsBlank(rest[end])) ++end;
        // Each number read whole, as a typed field is: no "nan", "inf" or value beyond a double.
        const std::optional<double> part =
            count < 3 ? ParseWholeNumber(rest.substr(0, end)) : std::nullopt;
        // A fourth number ends here too, before it could be stored past the end of parts.
        if (!part) return std::nullopt;
        parts[count++] = *part;
        rest.remove_prefix(end);
    }
    if (count == 0) return std::nullopt;
    // Minutes and seconds count sixty to the next; 75 minutes is no coordinate.
    if (std::fabs(parts[1]) >= 60 || std::fabs(parts[2]) >= 60) return std::nullopt;
    // Magnitudes are added and the sign comes last, so "-45 30" is 45 + 30 / 60 = 45.5 and then
    // -45.5, not -44.5.
    const double value =
        std::fabs(parts[0]) + std::fabs(parts[1]) / 60 + std::fabs(parts[2]) / 3600;
    // Tests the sum, so "90" passes as a latitude and "90 0 1" does not.
    if (value > LatLonLimit(negativeLetter)) return std::nullopt;
    // The degrees' own sign counts even on zero: "-0 30" is half a degree south or west.
    const bool south = hemisphere ? hemisphere == negative : std::signbit(parts[0]);
    return south ? -value : value;
}

// The limits and samples in these texts must stay in step with LatLonLimit and ParseLatLonText.
std::string LatLonFieldWants(const std::string& field, char negativeLetter) {
    const bool latitude = Upper(negativeLetter) == 'S';
    return "\"" + field + "\" must be " +
           (latitude
                ? "a latitude from -90 to 90 degrees: \"52.25\", \"52 15\" or \"52 15 0 S\"."
                : "a longitude from -180 to 180 degrees: \"15.5\", \"15 30\" or \"15 30 0 W\".");
}

}  // namespace tarvex
