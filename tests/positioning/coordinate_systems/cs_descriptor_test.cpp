/*
 * Checks how a coordinate system record is written as text and read back. ToDescriptor gives
 * either six numbers in UTM{...} or a definition in PROJ{...}; FromDescriptor finds such a group
 * inside longer text, returning 1 when it fills the record and -1 when it finds nothing usable.
 * The last tests cover the ellipsoid table and the global settings, which are shared state and are
 * therefore reset where they are used.
 */
#include <gtest/gtest.h>

#include "settings/cs_info.h"

namespace tarvex {
namespace {

TEST(CsDescriptor, DefaultRecordFormatsAsUtm) {
    EXPECT_EQ(TCsInfo().ToDescriptor(), " UTM{0.000000000 0 0.00000 0.00000 0.999600000 0}");
}

TEST(CsDescriptor, ProjFormRoundTripsVerbatim) {
    TCsInfo cs;
    ASSERT_EQ(cs.FromDescriptor(" PROJ{+init=epsg:32633}"), 1);
    EXPECT_EQ(cs.m_bUseProj, 1);
    EXPECT_EQ(cs.m_strProjDef, "+init=epsg:32633");
    EXPECT_EQ(cs.ToDescriptor(), " PROJ{+init=epsg:32633}");

    // Blanks inside the braces belong to the definition.
    ASSERT_EQ(cs.FromDescriptor("# CS information:  PROJ{ +init=nad83:3001 }"), 1);
    EXPECT_EQ(cs.m_strProjDef, " +init=nad83:3001 ");
}

TEST(CsDescriptor, UtmRoundTripsThroughText) {
    TCsInfo cs;
    cs.m_dCentralMeridian = -177;
    cs.m_nEllipsoid = 10;
    cs.m_dFalseEasting = 12.5;
    cs.m_dFalseNorthing = -3;
    cs.m_dScale = 1;
    cs.m_bSouth = 1;
    const std::string text = cs.ToDescriptor();
    EXPECT_EQ(text, " UTM{-177.000000000 10 12.50000 -3.00000 1.000000000 1}");
    TCsInfo back;
    ASSERT_EQ(back.FromDescriptor("header " + text + " trailer"), 1);
    EXPECT_EQ(back, cs);
}

TEST(CsDescriptor, MissingDescriptorOrBraceLeavesRecordUnchanged) {
    TCsInfo cs;
    cs.m_dCentralMeridian = 21;
    const TCsInfo before = cs;
    // One record goes through the whole loop, so a text that altered it would also fail the later
    // rounds. The first and third texts lack the closing brace, and the fourth has its tag in
    // lower case.
    for (const char* text :
         {"abc UTM{9.0 0 0 0 0.9996 1", "nothing here", "PROJ{+init=epsg:1", "utm{9 0}", ""}) {
        EXPECT_EQ(cs.FromDescriptor(text), -1) << text;
        EXPECT_EQ(cs, before) << text;
    }
}

TEST(CsDescriptor, PartialUtmKeepsUnscannedFields) {
    TCsInfo cs;
    cs.m_dFalseEasting = 7;
    cs.m_dFalseNorthing = 8;
    cs.m_dScale = 0.5;
    cs.m_bSouth = 1;
    // Two of the six numbers are given. The four preset fields differ from the defaults, so a
    // parser that reset the record first would be noticed.
    ASSERT_EQ(cs.FromDescriptor("UTM{9.0 3}"), 1);
    EXPECT_EQ(cs.m_dCentralMeridian, 9.0);
    EXPECT_EQ(cs.m_nEllipsoid, 3);
    EXPECT_EQ(cs.m_dFalseEasting, 7);
    EXPECT_EQ(cs.m_dFalseNorthing, 8);
    EXPECT_EQ(cs.m_dScale, 0.5);
    EXPECT_EQ(cs.m_bSouth, 1);
}

TEST(CsDescriptor, UtmWinsOverProjWhenBothPresent) {
    TCsInfo cs;
    // The UTM group stands second here, so the kind of group decides and not its position.
    ASSERT_EQ(cs.FromDescriptor(" PROJ{+init=epsg:32633} UTM{15 1}"), 1);
    EXPECT_EQ(cs.m_bUseProj, 0);
    EXPECT_EQ(cs.m_strProjDef, "");
    EXPECT_EQ(cs.m_dCentralMeridian, 15);
    EXPECT_EQ(cs.m_nEllipsoid, 1);
}

TEST(CsDescriptor, EllipsoidRowOutsideTableIsNotTaken) {
    TCsInfo cs;
    cs.m_nEllipsoid = 4;
    // Row 99 is skipped without ending the scan: the 1 after it still lands in the false easting.
    ASSERT_EQ(cs.FromDescriptor("UTM{9 99 1 2}"), 1);
    EXPECT_EQ(cs.m_nEllipsoid, 4);
    EXPECT_EQ(cs.m_dFalseEasting, 1);
    cs.m_nEllipsoid = -3;
    EXPECT_STREQ(EllipsoidOf(cs).name, "WGS-84");
}

TEST(CsSettings, StartValuesAndReset) {
    ResetCsSettings();
    EXPECT_EQ(g_CsSettings, TCsInfo());
    EXPECT_EQ(g_CsSettings.m_dScale, 0.9996);
    EXPECT_STREQ(g_Ellipsoids[10].name, "Bessel");
    EXPECT_EQ(g_Ellipsoids[10].a, 6377397.155);
    EXPECT_EQ(g_Ellipsoids[kUserEllipsoid].inverseFlattening, 298.257223563);
    // Both globals are altered so that the second reset has something to restore.
    g_Ellipsoids[kUserEllipsoid].a = 1;
    g_CsSettings.m_bUseProj = 1;
    ResetCsSettings();
    EXPECT_EQ(g_Ellipsoids[kUserEllipsoid].a, 6378137.0);
    EXPECT_EQ(g_CsSettings.m_bUseProj, 0);
}

}  // namespace
}  // namespace tarvex
