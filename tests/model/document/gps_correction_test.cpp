// The GPS correction table of a T-430 cascade open.
#include "doc_fixture.h"
#include "model/load/document_load.h"
#include "positioning/gps_time/gps_diff.h"
#include "settings/positioning_settings.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

class GpsCorrection : public DocTest {
protected:
    GpsCorrection() {
        InstallGpsCorrectionTable();
        csv = dir.Write("base.corr", "03/15/2024,10:00:00,5123.25,-9.5\n").string();
        options.gpsCorrectionFile = csv;
        options.gpsTrack = true;
        AppPositioningSettings().m_nLocalToUtcHours = 2;
        ui.gpsOk = true;
        ui.gpsAnswer.hours = 3;
        ui.gpsAnswer.seconds = 500;
    }
    ~GpsCorrection() override { Services().LoadGpsCorrection = nullptr; }

    // What the loads of a cascade open with a correction file are asked.
    std::unique_ptr<SurveyDoc> OpenDump() { return Open("t430-binary", "survey.dat", options); }

    TempDir dir;
    std::string csv;
    OpenOptions options;
};

TEST_F(GpsCorrection, ALoadedTableMakesThePositionsMetric) {
    auto doc = OpenDump();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(ui.gpsShown, 1);
    ASSERT_NE(doc->m_pGpsDiff, nullptr);
    // The dialog's hours and seconds move the record (day 1, 10:00:00) as they are given.
    ASSERT_EQ(doc->m_pGpsDiff->Count(), 1);
    EXPECT_EQ(doc->m_pGpsDiff->TimeAt(0), ((24 + 10 + 3) * 3600 + 500) * 1000LL);
    EXPECT_TRUE(doc->m_pGpsDiff->TrackDays());
    EXPECT_EQ(doc->m_bGpsCorrected, 1);
    EXPECT_EQ(doc->m_dCoordScale, 100.0);  // a GPS log would be in degrees without it
    EXPECT_EQ(AppPositioningSettings().m_nLocalToUtcHours, 3);
    EXPECT_EQ(AppPositioningSettings().m_nLocalToUtcSeconds, 500);
}

TEST_F(GpsCorrection, AFailedLoadIsReportedAndTheOpenGoesOn) {
    options.gpsCorrectionFile = (dir / "missing.corr").string();
    auto doc = OpenDump();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"GPS correction load failed!"});
    EXPECT_EQ(doc->m_pGpsDiff, nullptr);
    EXPECT_EQ(doc->m_dCoordScale, 10000000.0);
}

// Lines of the file that give no record are told to the user, the first named with why;
// a file that gives no record at all corrects nothing and leaves the survey uncorrected.
TEST_F(GpsCorrection, RefusedLinesAreToldAndNoRecordMeansNoCorrection) {
    const char* noRecord =
        "GPS correction load failed!\n\nbase.corr holds no record of a time and a position";
    const char* uncorrected = "\nThe survey is opened without GPS correction.";
    const struct {
        const char* name;
        const char* file;
        bool corrected;
        std::string message;
    } cases[] = {
        {"every line refused",
         "Date Time East North\n13/15/2024,10:00:00,5123.25,-9.5\n03/15/2024,10:00\n", false,
         std::string(noRecord) +
             ": 2 lines of base.corr were left out: they cannot be read whole; the first is "
             "line 2 "
             "\"13/15/2024,10:00:00,5123.25,-9.5\": its month is outside 1-12." +
             uncorrected},
        {"only a heading", "Date Time East North\n\n", false,
         std::string(noRecord) + "." + uncorrected},
        {"one line refused among records",
         "03/15/2024,10:00:00,5123.25,-9.5\n03/15/2024,10:00:61,5123.5,-9.5\n03/15/"
         "2024,10:00:02,5124.25,-9.5\n",
         true,
         "1 line of base.corr was left out: it cannot be read whole; the first is line 2 "
         "\"03/15/2024,10:00:61,5123.5,-9.5\": its second is "
         "outside 0-60.\nThe survey is corrected by the other 2 records."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("base.corr", c.file);
        messages.Clear();
        auto doc = OpenDump();
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(doc->m_bGpsCorrected, c.corrected ? 1 : 0);
        EXPECT_EQ(doc->m_pGpsDiff != nullptr, c.corrected);
        EXPECT_EQ(doc->m_dCoordScale, c.corrected ? 100.0 : 10000000.0);
    }
}

TEST_F(GpsCorrection, NoDialogForANameWithoutFolderOrWithoutACascade) {
    options.gpsCorrectionFile = "base.corr";
    EXPECT_NE(OpenDump(), nullptr);
    options.gpsCorrectionFile = "/data/base.corr";
    options.gpsTrack = false;
    EXPECT_NE(OpenDump(), nullptr);
    EXPECT_EQ(ui.gpsShown, 0);
}

}  // namespace
}  // namespace tarvex::test
