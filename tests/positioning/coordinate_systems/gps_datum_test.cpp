/*
 * Checks that the PROJ definition of the GPS side follows the positioning settings: plain WGS84,
 * or the user's own axis, inverse flattening and shift to WGS84.
 */
#include "positioning/gps_datum.h"

#include <gtest/gtest.h>

#include "settings/positioning_settings.h"
#include "settings/settings.h"

namespace tarvex {
namespace {

TEST(GpsDatum, DefinitionFollowsSettings) {
    ResetSettings();
    EXPECT_EQ(GetUseWgs84(), 1);
    EXPECT_EQ(BuildProjLatLongDefinition(), "+proj=latlong +datum=WGS84");

    PositioningSettings& s = AppPositioningSettings();
    s.m_bUseWgs84 = 0;
    s.m_dDatumA = 6378388;
    s.m_dDatumInvFlattening = 299.1528128;
    s.m_dDatumDx = 582;
    s.m_dDatumDy = 105.5;
    s.m_dDatumDz = -414;
    EXPECT_EQ(BuildProjLatLongDefinition(),
              "+proj=latlong +a=6378388.0000000000 +rf=299.1528128000  +towgs84=582,105.5,-414");
    // A scale or rotation that is not zero extends the shift from three parameters to seven: the
    // rotations -1.04, 0, 0 follow the offsets, and the scale 8.3 comes last.
    s.m_dDatumScale = 8.3;
    s.m_dDatumRotX = -1.04;
    EXPECT_EQ(BuildProjLatLongDefinition(),
              "+proj=latlong +a=6378388.0000000000 +rf=299.1528128000  +towgs84=582,105.5,-414 "
              ",-1.04,0,0,8.3");
    ResetSettings();
}

}  // namespace
}  // namespace tarvex
