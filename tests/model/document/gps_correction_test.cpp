// The GPS correction table of a T-430 cascade open.
#include "doc_fixture.h"

#include "settings/settings.h"
#include "model/document/open_context.h"
#include "positioning/gps_time/gps_diff.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

class GpsCorrection : public DocTest {
protected:
    GpsCorrection() {
        InstallGpsCorrectionTable();
        csv = dir.Write("base.corr", "03/15/2024,10:00:00,5123.25,-9.5\n").string();
        OpenState().m_strGpsCorrectionCsv = csv;
        OpenState().g_bCascadeOpen = 1;
        AppSettings().m_nLocalToUtcHours = 2;
        ui.gpsOk = true;
        ui.gpsAnswer.hours = 3;
        ui.gpsAnswer.seconds = 500;
    }
    ~GpsCorrection() override { Services().LoadGpsCorrection = nullptr; }

    TempDir dir;
    std::string csv;
};

TEST_F(GpsCorrection, ALoadedTableMakesThePositionsMetric) {
    auto doc = Open(1);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(ui.gpsShown, 1);
    ASSERT_NE(doc->m_pGpsDiff, nullptr);
    // The dialog's hours and seconds move the record (day 1, 10:00:00) as they are given.
    ASSERT_EQ(doc->m_pGpsDiff->Count(), 1);
    EXPECT_EQ(doc->m_pGpsDiff->TimeAt(0), ((24 + 10 + 3) * 3600 + 500) * 1000LL);
    EXPECT_TRUE(doc->m_pGpsDiff->TrackDays());
    EXPECT_EQ(doc->m_bGpsCorrected, 1);
    EXPECT_EQ(doc->m_dCoordScale, 100.0);  // a GPS log would be in degrees without it
    EXPECT_EQ(AppSettings().m_nLocalToUtcHours, 3);
    EXPECT_EQ(AppSettings().m_nLocalToUtcSeconds, 500);
}

TEST_F(GpsCorrection, AFailedLoadIsReportedAndTheOpenGoesOn) {
    OpenState().m_strGpsCorrectionCsv = (dir / "missing.corr").string();
    auto doc = Open(1);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"GPS correction load failed!"});
    EXPECT_EQ(doc->m_pGpsDiff, nullptr);
    EXPECT_EQ(doc->m_dCoordScale, 10000000.0);
}

TEST_F(GpsCorrection, NoDialogForANameWithoutFolderOrWithoutACascade) {
    OpenState().m_strGpsCorrectionCsv = "base.corr";
    EXPECT_NE(Open(1), nullptr);
    OpenState().m_strGpsCorrectionCsv = "/data/base.corr";
    OpenState().g_bCascadeOpen = 0;
    EXPECT_NE(Open(1), nullptr);
    EXPECT_EQ(ui.gpsShown, 0);
}

}  // namespace
}  // namespace tarvex::test
