// A T-450 console log through File > Open: the load selection shows and the log opens as a
// column file with the console's layout, leaving the user's column settings as they were.
#include <algorithm>

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include "import/surfer/surfer_import_settings.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "settings/import_settings.h"
#include "settings/instrument_file_settings.h"
#include "settings/shell_settings.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

class T450Open : public test::ProgramFixture {};

TEST_F(T450Open, ALogOpensWithTheConsolesColumnsAndTheUsersSettingsStay) {
    std::string text = AppInstrumentFileSettings().m_strCsvFileHeader + "\r\n#T-450 v2.1\r\n";
    for (int i = 0; i < 6; ++i) {
        const std::string time = "10:00:" + std::to_string(10 + 10 * i);
        text += "0,1,03/12/26," + time + "," + std::to_string(i) + ",0," +
                std::to_string(48000 + i) + ".5,45.1" + std::to_string(i) + ",-75.2," + time +
                ",03/12/26,99,1,0\r\n";
    }
    const std::string path = dir.Write("console.csv", text).string();
    SurferImportSettings().iXColumn = 5;
    AppImportSettings().m_nSurferHeaderLines = 7;
    const TSurferImportSettings before = SurferImportSettings();
    dialogs.answer = wxID_OK;
    CTarvex96Doc* doc = Open(path);
    EXPECT_EQ(dialogs.titles, (std::vector<std::string>{"T-450 load selection"}));
    ASSERT_NE(doc, nullptr) << messages.last();
    // Two header lines go (the column line and the version line may count as one of them).
    EXPECT_GE(doc->m_pReadingArray->GetLastIndex(), 4);
    EXPECT_EQ(SurferImportSettings().iXColumn, before.iXColumn);
    EXPECT_EQ(SurferImportSettings().astrChannels, before.astrChannels);
    EXPECT_EQ(AppImportSettings().m_nSurferHeaderLines, 7);

    // Cancel in the load selection opens nothing and says nothing.
    dialogs.answer = wxID_CANCEL;
    messages.Clear();
    EXPECT_FALSE(dispatch.OpenDocumentFile(dir.Write("again.csv", text).string()).opened());
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
}

// A T-420 used as a gradiometer logs its sensors on alternate lines; the open pairs them in
// a temporary file. The documents that come out carry the log's own name and the
// instrument's, never the temporary file's.
TEST_F(T450Open, AGradiometerLogsDocumentsCarryItsNameAndTheInstrument) {
    std::string text = AppInstrumentFileSettings().m_strCsvFileHeader + "\r\n#T-420 v2.1\r\n";
    for (int i = 0; i < 6; ++i) {
        const std::string time = "10:00:" + std::to_string(10 + 10 * i);
        for (int sensor = 0; sensor < 2; ++sensor)
            text += "0,1,03/12/26," + time + "," + std::to_string(i) + ",0," +
                    std::to_string(48000 + i + 5 * sensor) + ".5,45.1" + std::to_string(i) +
                    ",-75.2," + time + ",03/12/26,99,1,0\r\n";
    }
    const std::string path = dir.Write("grad.csv", text).string();
    // The user takes the load selection's proposal, a gradiometer load, with OK.
    dialogs.answer = wxID_OK;
    dialogs.inspect = [](wxDialog& dialog) {
        if (dialog.GetTitle() != "T-450 load selection") return;
        dialog.InitDialog();
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(ok);
    };
    testing::internal::CaptureStderr();
    CTarvex96Doc* doc = Open(path);
    testing::internal::GetCapturedStderr();
    ASSERT_NE(doc, nullptr) << messages.last();
    ASSERT_EQ(manager.GetDocumentsVector().size(), 2u);  // the map and the readings
    for (wxDocument* d : manager.GetDocumentsVector()) {
        auto* opened = dynamic_cast<CTarvex96Doc*>(d);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->GetPathName(), path);
        EXPECT_EQ(d->GetFilename().utf8_string(), path);
        EXPECT_STREQ(opened->m_szSourceName2, "T-420");
    }
    EXPECT_EQ(AppShellSettings().m_aRecentFiles.front(), path);
    EXPECT_EQ(std::count(AppShellSettings().m_aRecentFiles.begin(),
                         AppShellSettings().m_aRecentFiles.end(), path),
              1);
}

}  // namespace
}  // namespace tarvex
