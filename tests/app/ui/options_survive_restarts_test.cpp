// A setting changed in File > Options is still there after the program was closed and
// started again, twice, under Debian's umask 002 (a private group per user): the program
// must never refuse the settings file it wrote itself.
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "gui/command_ids.h"
#include "platform/folders.h"
#include "positioning/ui/options_sheet.h"
#include "settings/export_file_settings.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "support/ui/menu_choice.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

// Plays closing and starting the program inside one process: Stop saves the global settings to the
// file and Start wipes them and loads that file again. SetUp points TARVEX_INI into the temporary
// folder and sets the umask, and TearDown puts both back, since they belong to the whole process.
// The test changes one option through the real dialog, then checks the value, the silence on
// stderr and the file's permissions.
class OptionsSurviveRestarts : public test::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        m_oldMask = ::umask(002);
        if (const char* ini = std::getenv("TARVEX_INI")) m_oldIni = ini;
        ::setenv("TARVEX_INI", (dir / "config" / "tarvex" / "tarvex.ini").c_str(), 1);
    }
    void TearDown() override {
        ::setenv("TARVEX_INI", m_oldIni.c_str(), 1);
        ::umask(m_oldMask);
        ProgramFixture::TearDown();
    }
    // What the program does at its start and at its end with the user's settings file.
    bool Start() {
        // Without this the value still in memory would pass for one read from the file.
        ResetSettings();
        ini::SettingsContext context;
        context.regexLibraryLoaded = true;
        return SettingsFile(IniPath()).Load(AppSettings(), context);
    }
    bool Stop() {
        ini::SettingsContext context;
        context.regexLibraryLoaded = true;
        return SettingsFile(IniPath()).Save(AppSettings(), context);
    }
    mode_t m_oldMask = 022;
    std::string m_oldIni;
};

TEST_F(OptionsSurviveRestarts, TheDeletedMarkerSetInOptionsSurvivesTwoRestarts) {
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(Start());
    dialogs.answer = wxID_OK;
    dialogs.inspect = [](wxDialog& dialog) {
        auto* sheet = dynamic_cast<CRegExDlg*>(&dialog);
        // A failed ASSERT here leaves only the lambda; the marker check after the menu choice then
        // stops the test.
        ASSERT_NE(sheet, nullptr);
        auto* useDefault = static_cast<wxCheckBox*>(
            sheet->MiscPage()->FindWindow(CMiscSettingPage::kIdUseDefault));
        auto* marker =
            static_cast<wxTextCtrl*>(sheet->MiscPage()->FindWindow(CMiscSettingPage::kIdMarker));
        ASSERT_TRUE(useDefault && marker);
        // SetValue sends no event, so the tick is sent by hand below for the page's handler to
        // run.
        useDefault->SetValue(false);
        wxCommandEvent tick(wxEVT_CHECKBOX, CMiscSettingPage::kIdUseDefault);
        tick.SetEventObject(useDefault);
        useDefault->GetEventHandler()->ProcessEvent(tick);
        marker->ChangeValue("GONE");
        EXPECT_TRUE(sheet->TransferDataFromWindow());
    };
    test::ChooseMenuItem(*frame, cmd::kOptions, "Options...");
    // Proves the dialog changed the settings in memory before anything is saved.
    ASSERT_EQ(AppExportFileSettings().m_strDeletedMarker, "GONE");
    ASSERT_TRUE(Stop());

    // The second round reads the file saved after a load, not the one saved straight after the
    // dialog.
    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE("restart " + std::to_string(restart));
        EXPECT_TRUE(Start());
        EXPECT_EQ(AppExportFileSettings().m_strDeletedMarker, "GONE");
        EXPECT_TRUE(Stop());
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    struct stat st;
    ASSERT_EQ(::stat(IniPath().c_str(), &st), 0);
    // Umask 002 alone would turn a usual 0666 into 0664, so 0600 has to come from the save itself;
    // the 07777 drops the file type bits.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

}  // namespace
}  // namespace tarvex
