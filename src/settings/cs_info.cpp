/*
 * Keeps the current coordinate system and the working ellipsoid table, and turns a coordinate
 * system into descriptor text and back. A constant table seeds g_Ellipsoids, and the reset copies
 * the user row from it again. Writing and reading know the same two forms, UTM and PROJ, and in
 * the UTM form both convert their numbers inside a locale scope.
 */
#include "settings/cs_info.h"

#include <cstdio>

#include "platform/c_locale.h"

namespace tarvex {

namespace {
constexpr std::array<TEllipsoid, kEllipsoidCount> kEllipsoidTable = {{
    {"WGS-84", 1984, 6378137.0, 6356752.1, 298.257223563},
    {"GRS-80", 1980, 6378137.0, 6356752.3, 298.257222101},
    {"WGS-72", 1972, 6378135.0, 6356750.5, 298.26},
    {"Australian", 1965, 6378160.0, 6356774.7, 298.25},
    {"Krasovsky", 1940, 6378245.0, 6356863.0, 298.3},
    {"International", 1924, 6378388.0, 6356911.9, 297.0},
    {"Hayford-1909", 1909, 6378388.0, 6356911.9, 297.0},
    {"Clarke-1880", 1880, 6378249.145, 6356514.9, 293.465},
    {"Clarke-1866", 1866, 6378206.4, 6356583.8, 294.9786982},
    {"Airy", 1830, 6377563.396, 6356256.9, 299.3249646},
    {"Bessel", 1841, 6377397.155, 6356079.0, 299.1528128},
    {"Everest", 1830, 6377299.365, 6356098.359, 300.80172554},
    {"User defined", 1984, 6378137.0, 6356752.1, 298.257223563},
}};
}  // namespace

std::array<TEllipsoid, kEllipsoidCount> g_Ellipsoids = kEllipsoidTable;
TCsInfo g_CsSettings;

// Returns a reference into the shared table, so a later change of the user row shows through it.
const TEllipsoid& EllipsoidOf(const TCsInfo& cs) {
    if (cs.m_nEllipsoid < 0 || cs.m_nEllipsoid >= kEllipsoidCount) return g_Ellipsoids[0];
    return g_Ellipsoids[cs.m_nEllipsoid];
}

void ResetCsSettings() {
    g_CsSettings = TCsInfo();
    g_Ellipsoids[kUserEllipsoid] = kEllipsoidTable[kUserEllipsoid];
}

std::string TCsInfo::ToDescriptor() const {
    if (m_bUseProj) return " PROJ{" + m_strProjDef + "}";
    CLocaleScope c;
    char buf[512];
    std::snprintf(buf, sizeof buf, " UTM{%.9lf %d %.5lf %.5lf %.9lf %d}", m_dCentralMeridian,
                  m_nEllipsoid, m_dFalseEasting, m_dFalseNorthing, m_dScale, m_bSouth);
    return buf;
}

int TCsInfo::FromDescriptor(std::string text) {
    bool utm = true;
    auto start = text.find("UTM{");
    if (start != std::string::npos) {
        start += 4;
    } else {
        // The PROJ form is looked for only when the text has no "UTM{", so a text with both is
        // read as UTM.
        start = text.find("PROJ{");
        if (start == std::string::npos) return -1;
        start += 5;
        utm = false;
    }
    const auto close = text.find('}', start);
    if (close == std::string::npos) return -1;
    const std::string body = text.substr(start, close - start);

    if (!utm) {
        m_strProjDef = body;
        // The numeric fields keep their values here, whereas the UTM branch clears m_strProjDef.
        m_bUseProj = 1;
        return 1;
    }
    // Fields that do not scan keep their values; the scan stops at the first one.
    int ellipsoid = m_nEllipsoid;
    {
        // sscanf takes the decimal sign from the current locale; with a decimal comma, 0.9996
        // would be read as 0 and the scan would stop at the point.
        CLocaleScope c;
        std::sscanf(body.c_str(), "%lf%d%lf%lf%lf%d", &m_dCentralMeridian, &ellipsoid,
                    &m_dFalseEasting, &m_dFalseNorthing, &m_dScale, &m_bSouth);
    }
    // A row outside the table would send every later computation to foreign memory.
    if (ellipsoid >= 0 && ellipsoid < kEllipsoidCount) m_nEllipsoid = ellipsoid;
    m_strProjDef.clear();
    m_bUseProj = 0;
    return 1;
}

}  // namespace tarvex
