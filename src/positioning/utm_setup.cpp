#include "positioning/utm_setup.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/message_box.h"
#include "platform/c_locale.h"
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

double TUtmSetupValues::ShownA() const {
    return cs.m_nEllipsoid == kUserEllipsoid ? userA : EllipsoidOf(cs).a;
}

double TUtmSetupValues::ShownInverseFlattening() const {
    return cs.m_nEllipsoid == kUserEllipsoid ? userInverseFlattening
                                             : EllipsoidOf(cs).inverseFlattening;
}

void TUtmSetupValues::Commit() const {
    g_CsSettings.m_dCentralMeridian = cs.m_dCentralMeridian;
    g_CsSettings.m_dFalseEasting = cs.m_dFalseEasting;
    g_CsSettings.m_dFalseNorthing = cs.m_dFalseNorthing;
    g_CsSettings.m_nEllipsoid = cs.m_nEllipsoid;
    g_CsSettings.m_dScale = cs.m_dScale;
    g_CsSettings.m_bSouth = cs.m_bSouth;
    g_Ellipsoids[kUserEllipsoid].a = userA;
    g_Ellipsoids[kUserEllipsoid].inverseFlattening = userInverseFlattening;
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
    return {"No projection (Latitude/Longitude, Your Datum)",
            "Standard UTM, your Datum, meters)"};
}

std::string CheckCsEntry(const std::string& entry) {
    if (projlib::Crs::Create("+init=" + CatalogCodeOf(entry), nullptr)) return "";
    return "Selected projection string:\n\n" + entry +
           "\n\nis not valid. CS has been removed from the data base.\nPlease select different CS!";
}

bool IsLatLongEntry(const std::string& entry) {
    auto crs = projlib::Crs::Create("+init=" + CatalogCodeOf(entry), nullptr);
    return crs && crs->IsLatLong();
}

bool AutosetUtm(double meanLongitude, double meanLatitude, TCsInfo& cs) {
    cs.m_dScale = 0.9996;
    cs.m_dFalseEasting = 0;
    cs.m_dFalseNorthing = 0;
    double L = meanLongitude;
    int steps = 0;
    while (L >= 180 && steps <= 100) L -= 360, ++steps;
    while (L <= -180 && steps <= 100) L += 360, ++steps;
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

double ParseLatLonText(const std::string& text, char negativeLetter) {
    static const char* kNumberChars = "-0123456789.EeDd+";
    double parts[3] = {0, 0, 0};
    size_t pos = 0;
    CLocaleScope c;
    for (double& part : parts) {
        pos = text.find_first_of("-0123456789.", pos);
        if (pos == std::string::npos) break;
        size_t end = text.find_first_not_of(kNumberChars, pos);
        if (end == std::string::npos) end = text.size();
        part = std::strtod(text.substr(pos, end - pos).c_str(), nullptr);
        pos = end;
    }
    const double value = std::fabs(parts[0]) + std::fabs(parts[1]) / 60 + std::fabs(parts[2]) / 3600;
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(negativeLetter)));
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(negativeLetter)));
    // The degrees' own sign counts even on zero: "-0 30" is half a degree south or west.
    const bool negative = text.find(upper) != std::string::npos ||
                          text.find(lower) != std::string::npos || std::signbit(parts[0]);
    return negative ? -value : value;
}

}  // namespace tarvex
