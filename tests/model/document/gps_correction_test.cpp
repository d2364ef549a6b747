// The GPS correction table of a T-430 cascade open.
#include "doc_fixture.h"

#include "app/settings.h"

namespace tarvex {
class CGpsDiff {};
}  // namespace tarvex

namespace tarvex::test {
namespace {

bool g_loadSucceeds = true;
std::string g_loadedWith;

std::shared_ptr<CGpsDiff> StubLoad(const std::string& path, int hours, int ms, int track) {
    g_loadedWith = path + " " + std::to_string(hours) + " " + std::to_string(ms) + " " +
                   std::to_string(track);
    return g_loadSucceeds ? std::make_shared<CGpsDiff>() : nullptr;
}

class GpsCorrection : public DocTest {
protected:
    GpsCorrection() {
        Services().LoadGpsCorrection = StubLoad;
        AppSettings().m_strGpsCorrectionCsv = "/data/gps/base.corr";
        OpenState().g_bCascadeOpen = 1;
        AppSettings().m_nLocalToUtcHours = 2;
        ui.gpsOk = true;
        ui.gpsAnswer.hours = 3;
        ui.gpsAnswer.milliseconds = 500;
    }
};

TEST_F(GpsCorrection, ALoadedTableMakesThePositionsMetric) {
    auto doc = Open(1);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(ui.gpsShown, 1);
    EXPECT_EQ(g_loadedWith, "/data/gps/base.corr 3 500 1");
    EXPECT_NE(doc->m_pGpsDiff, nullptr);
    EXPECT_EQ(doc->m_bGpsCorrected, 1);
    EXPECT_EQ(doc->m_dCoordScale, 100.0);  // a GPS log would be in degrees without it
    EXPECT_EQ(AppSettings().m_nLocalToUtcHours, 3);
}

TEST_F(GpsCorrection, AFailedLoadIsReportedAndTheOpenGoesOn) {
    g_loadSucceeds = false;
    auto doc = Open(1);
    g_loadSucceeds = true;
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"GPS correction load failed!"});
    EXPECT_EQ(doc->m_pGpsDiff, nullptr);
    EXPECT_EQ(doc->m_dCoordScale, 10000000.0);
}

TEST_F(GpsCorrection, NoDialogForANameWithoutFolderOrWithoutACascade) {
    AppSettings().m_strGpsCorrectionCsv = "base.corr";
    EXPECT_NE(Open(1), nullptr);
    AppSettings().m_strGpsCorrectionCsv = "/data/base.corr";
    OpenState().g_bCascadeOpen = 0;
    EXPECT_NE(Open(1), nullptr);
    EXPECT_EQ(ui.gpsShown, 0);
}

}  // namespace
}  // namespace tarvex::test
