/*
 * Describes the datum of GPS positions to PROJ as text, either plain WGS84 or an ellipsoid and its
 * shifts taken from the positioning settings at each call.
 */
#include "positioning/gps_datum.h"

#include <cstdio>

#include "platform/c_locale.h"
#include "settings/positioning_settings.h"

namespace tarvex {

int GetUseWgs84() { return AppPositioningSettings().m_bUseWgs84; }

std::string BuildProjLatLongDefinition() {
    const PositioningSettings& s = AppPositioningSettings();
    if (s.m_bUseWgs84) return "+proj=latlong +datum=WGS84";
    // The numbers need a decimal point whatever the user's locale: a decimal comma would read as
    // one more separator in the +towgs84 list.
    CLocaleScope c;
    char buf[512];
    std::string def;
    std::snprintf(buf, sizeof buf, "+proj=latlong +a=%.10lf +rf=%.10lf ", s.m_dDatumA,
                  s.m_dDatumInvFlattening);
    def += buf;
    std::snprintf(buf, sizeof buf, " +towgs84=%lg,%lg,%lg", s.m_dDatumDx, s.m_dDatumDy,
                  s.m_dDatumDz);
    def += buf;
    if (s.m_dDatumRotX != 0 || s.m_dDatumRotY != 0 || s.m_dDatumRotZ != 0 || s.m_dDatumScale != 0) {
        // The blank before the comma is harmless: PROJ reads all seven values.
        std::snprintf(buf, sizeof buf, " ,%lg,%lg,%lg,%lg", s.m_dDatumRotX, s.m_dDatumRotY,
                      s.m_dDatumRotZ, s.m_dDatumScale);
        def += buf;
    }
    return def;
}

}  // namespace tarvex
