// The coordinate scale an open leaves, and the mean position of geographic data.
#include "doc_fixture.h"
#include "model/document/importer_registry.h"

namespace tarvex::test {
namespace {

// Runs opens whose importer read is replaced by a test function, then checks the coordinate scales
// and mean position left on the document. The flag cases travel from the parameter through g_case
// into the importer, because the registered read is a plain function and cannot carry a case of
// its own. Two later tests look at what a second open inherits from the first: neither the
// geographic choice nor a mean may carry over.
struct ScaleCase {
    int geographic, cascade, openGeographic, projected, metric, gpsCorrected;
    double scale;
    double undoScale;
};

class OpenScale : public DocTest, public ::testing::WithParamInterface<ScaleCase> {};

// An importer that sets the document's own flags from the case.
const ScaleCase* g_case = nullptr;
// The flags go in after the stub has run, so they overwrite whatever it left in these three
// fields. g_case is read without a null check and must be set before the open starts.
int FlagSettingImporter(SurveyDoc& doc, const std::string& path, DocumentLoad& open) {
    int result = StubImporter(doc, path, open);
    doc.m_bGeographic = g_case->geographic;
    doc.m_bProjected = g_case->projected;
    doc.m_bGpsCorrected = g_case->gpsCorrected;
    return result;
}

TEST_P(OpenScale, DegreesOnlyForUnprojectedGeographicData) {
    const ScaleCase& c = GetParam();
    g_case = &c;
    ReplaceImporterRead("t410-ascii", FlagSettingImporter);
    OpenOptions options;
    options.gpsTrack = c.cascade != 0;
    options.geographic = c.openGeographic != 0;
    options.metricPositions = c.metric != 0;
    auto doc = Open("t410-ascii", "survey.dat", options);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_dCoordScale, c.scale);
    EXPECT_EQ(doc->m_dCoordScaleUndo, c.undoScale);
}

// The expected scales show the precedence. Any one of the three geographic sources gives 1e7, but
// a projected document gets 100 for both scales even with all three set. Metric positions or a GPS
// correction lower the working scale to 100 and leave the undo scale at 1e7.
INSTANTIATE_TEST_SUITE_P(
    Flags, OpenScale,
    ::testing::Values(ScaleCase{0, 0, 0, 0, 0, 0, 100, 100}, ScaleCase{1, 0, 0, 0, 0, 0, 1e7, 1e7},
                      ScaleCase{0, 1, 0, 0, 0, 0, 1e7, 1e7}, ScaleCase{0, 0, 1, 0, 0, 0, 1e7, 1e7},
                      ScaleCase{1, 1, 1, 1, 0, 0, 100, 100}, ScaleCase{1, 0, 0, 0, 1, 0, 100, 1e7},
                      ScaleCase{0, 1, 0, 0, 0, 1, 100, 1e7},
                      ScaleCase{0, 0, 0, 0, 1, 1, 100, 100}));

int GeographicImporter(SurveyDoc& doc, const std::string& path, DocumentLoad& open) {
    open.options.geographic = true;  // as the column and RBS imports do
    return StubImporter(doc, path, open);
}

TEST_F(DocTest, AGeographicImportLeavesTheNextOpenMetric) {
    ReplaceImporterRead("t410-ascii", GeographicImporter);
    auto degrees = Open("t410-ascii");
    ASSERT_NE(degrees, nullptr);
    EXPECT_EQ(degrees->m_dCoordScale, 1e7);

    // The first import wrote its choice into the options of its own load. With the plain stub
    // back, a scale of 1e7 here could come only from state kept between opens.
    ReplaceImporterRead("t410-ascii", StubImporter);
    auto metric = Open("t410-ascii");
    ASSERT_NE(metric, nullptr);
    EXPECT_EQ(metric->m_dCoordScale, 100.0);
}

TEST_F(DocTest, TheMeanPositionCountsEveryPositionInDegrees) {
    // At 1e7 units to the degree the longitudes are 10 and 30, mean 20, and the latitudes 50 and
    // 70, mean 60. Leaving out either position would change both results.
    Stub().positions = {{1, 0, 1.0e8, 5.0e8, 40, 3}, {1, 1, 3.0e8, 7.0e8, 30, 2}};
    OpenOptions track;
    track.gpsTrack = true;
    auto doc = Open("t410-ascii", "survey.dat", track);
    ASSERT_NE(doc, nullptr);
    EXPECT_DOUBLE_EQ(doc->m_dMeanLongitude, 20.0);
    EXPECT_DOUBLE_EQ(doc->m_dMeanLatitude, 60.0);

    auto metric = Open("t410-ascii");  // no cascade now: no mean
    ASSERT_NE(metric, nullptr);
    EXPECT_EQ(metric->m_dMeanLongitude, 0.0);
}

}  // namespace
}  // namespace tarvex::test
