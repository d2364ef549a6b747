#include "positioning/gps_datum.h"

#include <cstdio>

#include "settings/settings.h"
#include "settings/positioning_settings.h"
#include "platform/c_locale.h"

namespace tarvex {

int GetUseWgs84() { return AppPositioningSettings().m_bUseWgs84; }

std::string BuildProjLatLongDefinition() {
    const Settings& s = AppSettings();
    if (s.positioning.m_bUseWgs84) return "+proj=latlong +datum=WGS84";
    CLocaleScope c;
    char buf[512];
    std::string def;
    std::snprintf(buf, sizeof buf, "+proj=latlong +a=%.10lf +rf=%.10lf ", s.positioning.m_dDatumA,
                  s.positioning.m_dDatumInvFlattening);
    def += buf;
    std::snprintf(buf, sizeof buf, " +towgs84=%lg,%lg,%lg", s.positioning.m_dDatumDx, s.positioning.m_dDatumDy,
                  s.positioning.m_dDatumDz);
    def += buf;
    if (s.positioning.m_dDatumRotX != 0 || s.positioning.m_dDatumRotY != 0 || s.positioning.m_dDatumRotZ != 0 ||
        s.positioning.m_dDatumScale != 0) {
        // The blank before the comma is harmless: PROJ reads all seven values.
        std::snprintf(buf, sizeof buf, " ,%lg,%lg,%lg,%lg", s.positioning.m_dDatumRotX, s.positioning.m_dDatumRotY,
                      s.positioning.m_dDatumRotZ, s.positioning.m_dDatumScale);
        def += buf;
    }
    return def;
}

}  // namespace tarvex
