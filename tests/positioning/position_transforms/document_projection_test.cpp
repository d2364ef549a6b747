// A whole survey between degrees and a projected coordinate system, and the projection a
// map makes when it opens a geographic survey while the program works in UTM.
#include "positioning/document_projection.h"

#include <cmath>

#include <gtest/gtest.h>

#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "settings/cs_info.h"
#include "small_survey.h"

namespace tarvex {
namespace {

// Projection takes its meridian, ellipsoid and hemisphere from the global g_CsSettings, not from
// the document, so the fixture fixes them before each test. With the meridian at 9, longitude 9
// must land on an easting of 500000 m.
class DocumentProjection : public ::testing::Test, protected test::SmallSurvey {
protected:
    void SetUp() override {
        ResetCsSettings();
        g_CsSettings.m_dCentralMeridian = 9;
        g_CsSettings.m_nEllipsoid = 0;
    }
    // Tests set m_bSouth themselves; without this reset the global would carry the southern false
    // northing into whatever runs next.
    void TearDown() override { ResetCsSettings(); }

    // One line of three positions around (lon, lat) in degrees × 1e7, with a field note at
    // the first of them.
    std::unique_ptr<SurveyDoc> Geographic(double lon, double lat) {
        // The opened survey only supplies three position slots in metres. Their X and Y are
        // overwritten with degrees, so the scale and the geographic flag must be changed along
        // with them below.
        auto doc = OpenSurvey({{1, 0, 3}});
        TPositionArray& p = *doc->m_pPositionArray;
        for (int i = 0; i <= p.GetLastIndex(); ++i) {
            p.SetX(i, (lon + 0.001 * i) * kDegreesScale);
            p.SetY(i, (lat + 0.0005 * i) * kDegreesScale);
        }
        TFieldNote note;
        note.SetX(lon * kDegreesScale);
        note.SetY(lat * kDegreesScale);
        doc->m_pFieldNoteArray->Add(note);
        doc->m_dCoordScale = kDegreesScale;
        doc->m_bGeographic = 1;
        // The mean is simply the first position: for lon 9 the three longitudes are 9, 9.001 and
        // 9.002, whose true average is 9.001.
        doc->m_dMeanLongitude = lon;
        doc->m_dMeanLatitude = lat;
        return doc;
    }
    // Returns raw stored values, not divided by the scale, so two snapshots compare exactly only
    // while the document keeps the same system.
    static std::vector<std::pair<double, double>> Places(const SurveyDoc& doc) {
        std::vector<std::pair<double, double>> out;
        for (int i = 0; i <= doc.m_pPositionArray->GetLastIndex(); ++i)
            out.emplace_back(doc.m_pPositionArray->GetX(i), doc.m_pPositionArray->GetY(i));
        return out;
    }
};

TEST_F(DocumentProjection, TheCentralMeridianLiesAtHalfAMillionMetres) {
    auto doc = Geographic(9, 45);
    std::string error;
    ASSERT_TRUE(ProjectDocument(*doc, true, error)) << error;
    EXPECT_EQ(doc->m_dCoordScale, kMetresScale);
    const TPositionArray& p = *doc->m_pPositionArray;
    // Tolerances here are in stored units, not metres.
    EXPECT_NEAR(p.GetX(0), 500000.00 * kMetresScale, 1e-3);
    EXPECT_NEAR(p.GetY(0), 4982950.40 * kMetresScale, 1) << "45° N on WGS-84 at k0 0.9996";
    const TFieldNote note = doc->m_pFieldNoteArray->GetAt(0);
    EXPECT_EQ(note.GetX(), p.GetX(0)) << "the notes move with the positions";
    EXPECT_EQ(note.GetY(), p.GetY(0));
    EXPECT_NE(p.GetX(1), std::trunc(p.GetX(1))) << "stored without rounding";
}

TEST_F(DocumentProjection, ProjectingAndBackReturnsTheDegrees) {
    for (bool utm : {true, false}) {
        auto doc = Geographic(10.5, -33.25);
        g_CsSettings.m_bSouth = 1;
        const auto before = Places(*doc);
        std::string error;
        ASSERT_TRUE(ProjectDocument(*doc, utm, error)) << error;
        EXPECT_EQ(doc->m_dCoordScale, utm ? kMetresScale : kDegreesScale);
        // Dividing by the document's own scale gives metres in both modes. Latitude -33.25 lies
        // roughly 3.7 million metres south of the equator, so the northing is near 6.3 million
        // with the false northing and negative without it.
        const double northing = doc->m_pPositionArray->GetY(0) / doc->m_dCoordScale;
        EXPECT_GT(northing, 6000000.0) << "the southern false northing";
        EXPECT_LT(northing, 10000000.0);
        ASSERT_TRUE(UnprojectDocument(*doc, error)) << error;
        EXPECT_EQ(doc->m_dCoordScale, kDegreesScale);
        const auto after = Places(*doc);
        for (std::size_t i = 0; i < before.size(); ++i) {
            // One stored unit is 1e-7 degree, about a centimetre on the ground.
            EXPECT_NEAR(after[i].first, before[i].first, 1.0) << i;
            EXPECT_NEAR(after[i].second, before[i].second, 1.0) << i;
        }
    }
}

TEST_F(DocumentProjection, TheSouthernHemisphereAddsTenThousandKilometres) {
    auto north = Geographic(9, -20);
    auto south = Geographic(9, -20);
    std::string error;
    ASSERT_TRUE(ProjectDocument(*north, true, error));
    // Must come after the first projection: the flag is read when projecting, and the difference
    // between two equal surveys then shows the false northing alone.
    g_CsSettings.m_bSouth = 1;
    ASSERT_TRUE(ProjectDocument(*south, true, error));
    EXPECT_NEAR(south->m_pPositionArray->GetY(0) - north->m_pPositionArray->GetY(0),
                1e7 * kMetresScale, 1e-3);
}

TEST_F(DocumentProjection, ProjectionDropsTheUndoThatWouldRestoreTheOtherSystem) {
    auto doc = Geographic(9, 45);
    ASSERT_EQ(doc->SaveUndo("Shift Line By", 1), 1);
    ASSERT_EQ(doc->m_bUndoAvailable, 1);
    std::string error;
    ASSERT_TRUE(ProjectDocument(*doc, true, error));
    EXPECT_EQ(doc->m_bUndoAvailable, 0);
    // The saved copy held degrees; restoring it under the metre scale would misplace every
    // position.
    EXPECT_EQ(doc->Undo(), 0);
    EXPECT_EQ(doc->m_dCoordScale, kMetresScale);
    ASSERT_EQ(doc->SaveUndo("Shift Line By", 1), 1);
    ASSERT_TRUE(UnprojectDocument(*doc, error));
    EXPECT_EQ(doc->m_bUndoAvailable, 0);
}

TEST_F(DocumentProjection, ASurveyProjectedWhenOpenedIsNeverProjectedAgain) {
    auto doc = Geographic(9, 45);
    doc->m_bGpsCorrected = 1;
    const auto before = Places(*doc);
    std::string error;
    // Skipping counts as success: the call returns true and leaves coordinates and scale alone.
    EXPECT_TRUE(ProjectDocument(*doc, true, error));
    EXPECT_EQ(Places(*doc), before);
    EXPECT_EQ(doc->m_dCoordScale, kDegreesScale);
}

TEST_F(DocumentProjection, OpeningInUtmModeProjectsOnlySurveysInTheZone) {
    std::string error;
    // A UTM zone reaches 3 degrees either side of its meridian, here 6 to 12, so 11.5 is inside
    // and 12.5 below is outside.
    auto inZone = Geographic(11.5, 45);
    inZone->m_bUtmMode = 1;
    EXPECT_TRUE(AutoProjectAtOpen(*inZone, error));
    EXPECT_EQ(inZone->m_dCoordScale, kMetresScale);
    EXPECT_EQ(inZone->m_bProjected, 1);
    EXPECT_EQ(inZone->m_bUtmMode, 1);

    auto outside = Geographic(12.5, 45);
    outside->m_bUtmMode = 1;
    const auto before = Places(*outside);
    EXPECT_FALSE(AutoProjectAtOpen(*outside, error));
    // The mode is switched off so that the document does not claim UTM while still holding
    // degrees.
    EXPECT_EQ(outside->m_bUtmMode, 0);
    EXPECT_EQ(Places(*outside), before);

    // Longitude 9 is inside the zone, so only the m_bKvrDatabase flag can cause this refusal.
    auto kvr = Geographic(9, 45);
    kvr->m_bUtmMode = 1;
    kvr->m_bKvrDatabase = 1;
    EXPECT_FALSE(AutoProjectAtOpen(*kvr, error));
    EXPECT_EQ(kvr->m_dCoordScale, kDegreesScale);
}

}  // namespace
}  // namespace tarvex
