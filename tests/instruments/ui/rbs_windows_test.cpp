// RBS logs in the desktop program: opening a log as File > Open's RBS filter does, the
// import dialog, and File > Import RBS data from the menu.
#include <filesystem>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include "gui/command_ids.h"
#include "instruments/rbs/rbs_import.h"
#include "instruments/rbs/rbs_log.h"
#include "instruments/ui/rbs_import_dlg.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "platform/progress.h"
#include "platform/removable_drives.h"
#include "settings/instrument_file_settings.h"
#include "settings/processing_settings.h"
#include "support/rbs_log_lines.h"
#include "support/ui/program_fixture.h"
#include "views/map/ui/map_view.h"
#include "views/plots/ui/airborne_view.h"
#include "views/plots/ui/base_stn_view.h"

namespace tarvex {
namespace {

using test::RbsGpsLine;
using test::RbsMagLine;

// Three seconds of log, each with a GPS line followed by a magnetometer line of the same time.
// Only the middle magnetometer line carries the status 32; the others carry 0. The seconds are
// padded with one fixed "0", which works for s below 10.
std::string RoverLog() {
    std::string text;
    for (int s = 0; s < 3; ++s) {
        const std::string ss = "0" + std::to_string(s);
        text += RbsGpsLine("1000" + ss + ".00", "050610", 45.5 + s * 1e-4, -75.25);
        text += RbsMagLine(48000.5 + s, 900 + s, s == 1 ? 32 : 0, "05/06/10", "10:00:" + ss);
    }
    return text;
}

class RbsWindows : public test::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // Skipping in SetUp keeps the test body from running, but TearDown still runs, so the base
        // fixture is set up first.
        if (!patterns.loaded()) GTEST_SKIP() << "PCRE2 is not installed";
    }
    void TearDown() override {
        // RemovableDrives() is one slot for the whole program. Tests put in lambdas that capture
        // this, which must not stay there after the fixture is gone.
        RemovableDrives() = FindRemovableDrives;
        ProgramFixture::TearDown();
    }
    // Opens the log as the RBS filter of File > Open does, the dialog answered by `choose`.
    CTarvex96Doc* OpenLog(const std::string& text, std::function<void(CRBSImportDlg&)> choose) {
        dialogs.answer = wxID_OK;
        // The lambda stays in dialogs.inspect after OpenLog returns, so it takes choose by value.
        // Dialogs of other kinds are accepted without being touched.
        dialogs.inspect = [choose](wxDialog& dialog) {
            if (auto* rbs = dynamic_cast<CRBSImportDlg*>(&dialog)) choose(*rbs);
        };
        return Open(OpenRequest::UnderLine(dir.Write("rbs.txt", text).string(), "rbs"));
    }
    test::ShippedRbsPatterns patterns;
};

TEST_F(RbsWindows, ARoverLogOpensAsAnAirborneWindowAndAMapOfItsFixes) {
    // Role 1 gives the rover's windows. It is set in the member directly, with no control
    // involved.
    CTarvex96Doc* map = OpenLog(RoverLog(), [](CRBSImportDlg& dialog) { dialog.m_nRole = 1; });
    ASSERT_NE(map, nullptr);
    EXPECT_NE(dynamic_cast<CTarvex96View*>(map->GetFirstView()), nullptr);
    EXPECT_EQ(map->m_pPositionArray->GetLastIndex() + 1, 3);
    EXPECT_EQ(map->m_bGeographic, 1);
    EXPECT_EQ(map->m_bRemoteBaseStation, 1);
    // The fixes of a remote base station are never written back.
    auto* frame = dynamic_cast<wxFrame*>(map->GetFirstView()->GetFrame());
    ASSERT_NE(frame, nullptr);
    wxMenu* fileMenu = nullptr;
    wxMenuItem* save = frame->GetMenuBar()->FindItem(cmd::kFileSave, &fileMenu);
    ASSERT_NE(save, nullptr);
    // The enabled state of a menu item is brought up to date only by an update pass; without this
    // call the check could see the state from before the log was opened.
    fileMenu->UpdateUI(frame->GetEventHandler());
    EXPECT_FALSE(save->IsEnabled());
    EXPECT_FALSE(frame->GetMenuBar()->FindItem(cmd::kFileSaveAs)->IsEnabled());

    const wxList& docs = manager.GetDocuments();
    // Open returned the map, but the first document in the list is the one with the channels.
    ASSERT_EQ(docs.GetCount(), 2u);
    auto* channels =
        dynamic_cast<CTarvex96Doc*>(static_cast<wxDocument*>(docs.GetFirst()->GetData()));
    ASSERT_NE(channels, nullptr);
    EXPECT_NE(dynamic_cast<CAirborneView*>(channels->GetFirstView()), nullptr);
    EXPECT_STREQ(channels->m_aChannelNames[0], "RBS_MAG");
    EXPECT_STREQ(channels->m_aChannelNames[1], "RBS_SIGNAL");
    EXPECT_EQ(channels->m_pReadingArray->GetLastIndex() + 1, 3);
    // The role chosen in the dialog is kept in the settings after the import.
    EXPECT_EQ(AppInstrumentFileSettings().m_nRbsRole, 1);
}

TEST_F(RbsWindows, TheDialogShowsTheErrorCountsAndABaseStationOpensInItsOwnView) {
    // The values are copied out because the dialog is gone when they are checked. Starting at -1
    // lets a dialog that never came up be told apart from a control that is off.
    int correctEnabled = -1, correctSet = -1, zoneEnabled = -1;
    wxString firstLabel, firstCount, rowZero;
    CTarvex96Doc* base = OpenLog(RoverLog(), [&](CRBSImportDlg& dialog) {
        // Fills the controls from the dialog's members, so that the values read below are the ones
        // a user would see.
        dialog.TransferDataToWindow();
        auto* correct =
            static_cast<wxCheckBox*>(dialog.FindWindow(CRBSImportDlg::kIdCorrectErrors));
        correctEnabled = correct->IsEnabled();
        correctSet = correct->GetValue();
        firstLabel = static_cast<wxStaticText*>(dialog.FindWindow(1779))->GetLabel();
        firstCount = static_cast<wxStaticText*>(dialog.FindWindow(1780))->GetLabel();
        auto* zone = static_cast<wxChoice*>(dialog.FindWindow(CRBSImportDlg::kIdTimeZone));
        rowZero = zone->GetString(0);
        // Checking "Adjust" enables the zone list.
        auto* adjust = static_cast<wxCheckBox*>(dialog.FindWindow(CRBSImportDlg::kIdAdjustTime));
        // SetValue changes the box without sending an event, so the click is built by hand.
        // SetInt(1) gives the event the checked state that a real click would carry.
        adjust->SetValue(true);
        wxCommandEvent click(wxEVT_CHECKBOX, CRBSImportDlg::kIdAdjustTime);
        click.SetInt(1);
        click.SetEventObject(adjust);
        adjust->ProcessWindowEvent(click);
        zoneEnabled = zone->IsEnabled();
        zone->SetSelection(19);
        // Carries the selected zone back into the dialog's members, since selecting a row in code
        // only changes the control.
        dialog.TransferDataFromWindow();
    });
    EXPECT_EQ(correctEnabled, 1);
    EXPECT_EQ(correctSet, 1);
    EXPECT_EQ(firstLabel, "1PPS pulse is not being received");
    // One of the three records has the status 32, hence a count of 1.
    EXPECT_EQ(firstCount, "1");
    EXPECT_EQ(zoneEnabled, 1);
    EXPECT_TRUE(rowZero.StartsWith("Your current")) << rowZero;
    ASSERT_NE(base, nullptr);
    EXPECT_NE(dynamic_cast<CBaseStnView*>(base->GetFirstView()), nullptr);
    EXPECT_EQ(manager.GetDocuments().GetCount(), 1u);
    // The repaired middle record keeps its reading; the zone moved every time.
    EXPECT_EQ(base->m_pReadingArray->GetLastIndex() + 1, 3);
    // The bias is in tenths of a second, 36000 to the hour: zone row 19 stands for 3.5 hours here,
    // so the expected value is -126000.
    EXPECT_DOUBLE_EQ(base->m_pReadingArray->m_dClockBias, -3.5 * 36000);
    EXPECT_EQ(AppInstrumentFileSettings().m_nRbsTimeZone, 19);
    // The zone is kept twice, with the import's own settings and as the base station zone used in
    // processing.
    EXPECT_EQ(AppProcessingSettings().g_iBaseTimeZone, 19);
}

TEST_F(RbsWindows, ALogWithoutMagnetometerLinesOpensNothing) {
    const auto path = dir.Write("gps.txt", RbsGpsLine("100000.00", "050610", 45.5, -75.25));
    // Calls the dispatcher itself, because the kind of result is checked here and not a document.
    EXPECT_EQ(dispatch.Open(OpenRequest::UnderLine(path.string(), "rbs")).kind,
              OpenResult::Kind::NothingOpened);
    EXPECT_EQ(
        messages.last(),
        "There was no data found in RBS file.\nPlease check data file and Tarvex installation!");
    EXPECT_EQ(manager.GetDocuments().GetCount(), 0u);
}

TEST_F(RbsWindows, ImportFromTheMenuCopiesTheLogAndOpensTheCopy) {
    std::filesystem::create_directories(dir.path() / "usb");
    dir.Write("usb/CAPTURE.TXT", RoverLog());
    // Stands in for the search for drives and reports the folder "usb" as the only one. The root
    // ends in a slash, so file names can be joined straight on to it.
    RemovableDrives() = [this](std::vector<std::string>& roots) {
        roots = {(dir.path() / "usb").string() + "/"};
        return 0;
    };
    const std::string copy = (dir.path() / "copy.txt").string();
    // Takes the place of the save dialog: it gives the path of the copy and asks for the copy to
    // be opened and the original to be removed.
    RbsSaveDialog() = [&copy](RbsSaveChoice& choice) {
        choice.path = copy;
        choice.openAfter = 1;
        choice.removeAfter = 1;
        return true;
    };
    // Although removeAfter is set, the program asks once more before it deletes, and this answer
    // wins: CAPTURE.TXT must still be there at the end.
    messages.Answer(MsgAnswer::No);  // keep the log on the drive
    dialogs.answer = wxID_OK;        // the import dialog: base station
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar->FindItem(cmd::kImportRbs), nullptr);
    // Runs the update handlers, so that the enabled state checked next is the current one.
    frame->UpdateWindowUI();
    EXPECT_TRUE(bar->IsEnabled(cmd::kImportRbs));
    wxCommandEvent menu(wxEVT_MENU, cmd::kImportRbs);
    frame->ProcessWindowEvent(menu);

    // The copy has to match the log byte for byte.
    EXPECT_EQ(test::TempDir::Read(copy), RoverLog());
    ASSERT_EQ(manager.GetDocuments().GetCount(), 1u);
    EXPECT_NE(
        std::find(dialogs.titles.begin(), dialogs.titles.end(), "Remote Base station (RBS) data"),
        dialogs.titles.end());
    EXPECT_TRUE(messages.Saw("Would you like to remove original file"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "usb/CAPTURE.TXT"));
}

TEST_F(RbsWindows, TheSaveDialogOffersTheLogAndItsCancelEndsTheImport) {
    std::filesystem::create_directories(dir.path() / "usb");
    dir.Write("usb/CAPTURE.TXT", RoverLog());
    RemovableDrives() = [this](std::vector<std::string>& roots) {
        roots = {(dir.path() / "usb").string() + "/"};
        return 0;
    };
    wxString suggested, title;
    dialogs.inspect = [&](wxDialog& dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(&dialog)) {
            suggested = files->GetFilename();
            title = files->GetMessage();  // the title of a native file dialog
        }
    };
    wxCommandEvent menu(wxEVT_MENU, cmd::kImportRbs);
    frame->ProcessWindowEvent(menu);
    // One title means that only the save dialog came up; after its cancel the import dialog is
    // never reached.
    EXPECT_EQ(dialogs.titles.size(), 1u);
    EXPECT_EQ(title, "Select RBS file to save");
    // The suggested name is built from the log's first date and hour: 05/06/10 at 10:00:00 becomes
    // 05_06_2010 and 10.
    EXPECT_EQ(suggested, "RBS_05_06_2010__10.txt");
    EXPECT_TRUE(messages.texts().empty());
    // Only the drive folder is left, so the cancelled import wrote no copy.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"usb"});
}

}  // namespace
}  // namespace tarvex
