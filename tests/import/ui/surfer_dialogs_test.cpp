// "Data file definition", "Advanced import" and "Select channel to add:" on small files the
// tests write: the first guess from the column names, the enabling rules and the refusals.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "import/surfer/surfer_import_settings.h"
#include "import/ui/import_ui.h"
#include "import/ui/surfer_adv_dlg.h"
#include "import/ui/surfer_channel_dlg.h"
#include "import/ui/surfer_import_dlg.h"
#include "settings/import_settings.h"
#include "settings/settings.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using SurferDlg = CSurferImportDlg;

// Drives the column file dialog without showing it modally: a test writes a small file, has its
// column names read, initialises the dialog, then changes controls and checks what is enabled,
// refused or stored. The import settings are shared by the whole program, so they are put back to
// their defaults before and after each test. The helpers Selected, Checked, Check, Choose and
// Enabled work on m_dialog, which must be set first, either by Open or by the test itself.
class SurferDialogs : public ::testing::Test {
protected:
    SurferDialogs() { ResetSettings(); }
    ~SurferDialogs() override {
        // Null in tests that build their dialog elsewhere, such as those of the advanced and
        // channel dialogs, which destroy their own.
        if (m_dialog) m_dialog->Destroy();
        ResetSettings();
        // RunColumnFileDialog writes its answer into these shared settings, so the next test would
        // otherwise start from the last one's columns.
        SurferImportSettings() = TSurferImportSettings{};
    }
    // A dialog on a file with this text, initialised as when it opens.
    SurferDlg& Open(const std::string& text) {
        // Owned through m_dialog and destroyed with the fixture. A second Open in one test would
        // overwrite the pointer and leave the first dialog undestroyed.
        m_dialog = new SurferDlg(nullptr);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function
        // returns a reference.
        EXPECT_EQ(m_dialog->ReadColumnNames(m_dir.Write("data.csv", text).string()), 1);
        m_dialog->InitDialog();
        return *m_dialog;
    }
    // An empty string means that nothing is selected, which is how the tests check that a column
    // was not guessed.
    wxString Selected(int id) { return m_dialog->combo(id)->GetStringSelection(); }
    bool Checked(int id) { return static_cast<wxCheckBox*>(m_dialog->FindWindow(id))->GetValue(); }
    void Check(int id, bool on) {
        // SetValue sends no event, so the enabling rules are applied by the UpdateControls call
        // that follows.
        static_cast<wxCheckBox*>(m_dialog->FindWindow(id))->SetValue(on);
        m_dialog->UpdateControls();
    }
    // The selection counts from 0, and -1 clears it. Like SetValue, SetSelection sends no event.
    void Choose(int id, int selection) {
        m_dialog->combo(id)->SetSelection(selection);
        m_dialog->UpdateControls();
    }
    bool Enabled(int id) { return m_dialog->FindWindow(id)->IsEnabled(); }

    test::TempDir m_dir{true};
    test::ScriptedMessages m_messages;
    SurferDlg* m_dialog = nullptr;
};

TEST_F(SurferDialogs, TimeDateXAndYColumnsAreGuessedFromTheirNames) {
    SurferDlg& d = Open("Time,Date,X,Y,Field\r\n10:00:00,05/12/10,1,2,3\r\n");
    // Labels count from 1 while selections and stored columns count from 0: "3:  X" is index 2.
    EXPECT_EQ(d.m_astrColumns,
              (std::vector<std::string>{"1:  Time", "2:  Date", "3:  X", "4:  Y", "5:  Field"}));
    EXPECT_EQ(Selected(SurferDlg::kIdTime), "1:  Time");
    EXPECT_EQ(Selected(SurferDlg::kIdDate), "2:  Date");
    EXPECT_EQ(Selected(SurferDlg::kIdX), "3:  X");
    EXPECT_EQ(Selected(SurferDlg::kIdY), "4:  Y");
    EXPECT_FALSE(Checked(SurferDlg::kIdNoTimeStamps));
    // No column is named Line, so nothing is selected and the "no lines" box starts ticked.
    EXPECT_EQ(Selected(SurferDlg::kIdLine), "");
    EXPECT_TRUE(Checked(SurferDlg::kIdNoLines));
    EXPECT_FALSE(Enabled(wxID_OK)) << "no channel yet";
    EXPECT_EQ(static_cast<wxTextCtrl*>(d.FindWindow(SurferDlg::kIdFileName))->GetValue(),
              (m_dir / "data.csv").string());
}

TEST_F(SurferDialogs, ALineColumnFirstStillGivesXAndYTheirColumns) {
    Open("Line,X,Y,Mag\r\n1,500100.5,4500200.5,48000.1\r\n");
    EXPECT_EQ(Selected(SurferDlg::kIdX), "2:  X");
    EXPECT_EQ(Selected(SurferDlg::kIdY), "3:  Y");
    EXPECT_EQ(Selected(SurferDlg::kIdLine), "1:  Line");
}

// A file with the time of day and no date loads as data: the date is the file's day.
TEST_F(SurferDialogs, TimeOfDayWithoutADateIsEnough) {
    SurferDlg& d = Open("Time,Field\r\n10:00:00,48000.5\r\n");
    d.AddChannels({1});
    Choose(SurferDlg::kIdHowToLoad, 2);  // "Data ONLY"
    // Without a Date column the first guess is to assign times, so the box is cleared and the Time
    // column chosen by hand.
    Check(SurferDlg::kIdNoTimeStamps, false);
    Choose(SurferDlg::kIdTime, 0);
    EXPECT_EQ(Selected(SurferDlg::kIdDate), "");
    EXPECT_TRUE(Enabled(wxID_OK));
    ASSERT_TRUE(d.Accept()) << m_messages.last();
    TSurferImportSettings settings;
    d.StoreInto(settings, AppImportSettings());
    EXPECT_EQ(settings.iTimeColumn, 0);
    // -1 stands for no column; the 0 above is a real one, the first.
    EXPECT_EQ(settings.iDateColumn, -1);
    EXPECT_EQ(settings.bNoTimeStamps, 0);
}

TEST_F(SurferDialogs, WithoutADateColumnTimesAreAssigned) {
    Open("Time X Y Line Field\n");
    // The header does name a Time column, but with no Date beside it the guess leaves it
    // unselected.
    EXPECT_EQ(Selected(SurferDlg::kIdTime), "");
    EXPECT_EQ(Selected(SurferDlg::kIdDate), "");
    EXPECT_TRUE(Checked(SurferDlg::kIdNoTimeStamps));
    EXPECT_FALSE(Enabled(SurferDlg::kIdTime));
    EXPECT_EQ(Selected(SurferDlg::kIdLine), "4:  Line");
    EXPECT_FALSE(Checked(SurferDlg::kIdNoLines));
}

TEST_F(SurferDialogs, EnablingFollowsHowToLoad) {
    // The later steps clear Date and then Time, so they rest on these upper-case names having been
    // guessed.
    Open("X Y TIME DATE LINE\n");
    Choose(SurferDlg::kIdHowToLoad, 1);  // "Positions ONLY"
    for (int id :
         {SurferDlg::kIdChannels, SurferDlg::kIdAdd, SurferDlg::kIdRemove, SurferDlg::kIdRemoveAll})
        EXPECT_FALSE(Enabled(id)) << id;
    // No channel has been added: loading positions alone does not need one.
    EXPECT_TRUE(Enabled(wxID_OK));
    Choose(SurferDlg::kIdDate, -1);
    EXPECT_TRUE(Enabled(wxID_OK)) << "a time of day is read on the file's day";
    Choose(SurferDlg::kIdTime, -1);
    EXPECT_FALSE(Enabled(wxID_OK)) << "time stamps need a time column";

    Choose(SurferDlg::kIdHowToLoad, 3);  // base station: no position or line controls
    for (int id : {SurferDlg::kIdX, SurferDlg::kIdY, SurferDlg::kIdLonLat, SurferDlg::kIdLine,
                   SurferDlg::kIdSplit, SurferDlg::kIdSplitDistance, SurferDlg::kIdNoLines})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(SurferDlg::kIdAdd));

    Choose(SurferDlg::kIdHowToLoad, 0);
    // Splitting by distance takes the place of a line column, so the distance opens and the line
    // choice closes.
    Check(SurferDlg::kIdSplit, true);
    EXPECT_TRUE(Enabled(SurferDlg::kIdSplitDistance));
    EXPECT_FALSE(Enabled(SurferDlg::kIdLine));
    // "No lines" wins over the split box, which is still ticked but now disabled along with its
    // distance.
    Check(SurferDlg::kIdNoLines, true);
    EXPECT_FALSE(Enabled(SurferDlg::kIdSplitDistance));
    EXPECT_FALSE(Enabled(SurferDlg::kIdSplit));
    EXPECT_FALSE(Enabled(SurferDlg::kIdAdvanced));
}

TEST_F(SurferDialogs, DateAndTimeAreNoChannelsWhileTimeStampsAreUsed) {
    SurferDlg& d = Open("Time,Date,X,Y,Field\n");
    // The refused entries do not stop the rest: 0 and 1 each give a message, and 4 goes in twice,
    // leaving two channels.
    d.AddChannels({0, 1, 4, 4});
    EXPECT_EQ(m_messages.texts(),
              (std::vector<std::string>{"You can not select time as a data channel. Skipped",
                                        "You can not select date as a data channel. Skipped."}));
    ASSERT_EQ(d.channelList()->GetCount(), 2u);  // duplicates are allowed
    EXPECT_EQ(d.channelList()->GetString(0), "5:  Field");
    EXPECT_TRUE(Enabled(wxID_OK));

    // With time stamps off, the Date column is free to be a channel, so the count goes from 2 to 3
    // without a message.
    Check(SurferDlg::kIdNoTimeStamps, true);
    m_messages.Clear();
    d.AddChannels({1});
    EXPECT_TRUE(m_messages.texts().empty());
    EXPECT_EQ(d.channelList()->GetCount(), 3u);
}

TEST_F(SurferDialogs, OkRefusals) {
    SurferDlg& d = Open("Time,Date,X,Y,Field\n");
    d.AddChannels({4});
    Check(SurferDlg::kIdNoTimeStamps, true);
    Choose(SurferDlg::kIdHowToLoad, 2);  // "Data ONLY"
    EXPECT_FALSE(d.Accept());
    // rfind from position 0 can only match at the start, so this checks the beginning of the
    // message and lets more text follow.
    EXPECT_EQ(
        m_messages.last().rfind(
            "Cannot use automatic time except \"No time stamps, assignd default\" mode. Please "
            "assign valid time information\n\nUncheck \"No time stamps\" and choose the Time "
            "column",
            0),
        0u)
        << m_messages.last();

    // The Time and Date columns guessed at opening serve again once the box is cleared. The file
    // has no Line column, so the next refusal is about the line.
    Check(SurferDlg::kIdNoTimeStamps, false);
    Check(SurferDlg::kIdNoLines, false);
    EXPECT_FALSE(d.Accept());
    EXPECT_EQ(m_messages.last(),
              "No line field selected. Please select LINE or disable line usage box");

    static_cast<wxTextCtrl*>(d.FindWindow(SurferDlg::kIdSplitDistance))->ChangeValue("2000000");
    // Splitting removes the need for a line column, so Accept now gets as far as the distance,
    // 2000000, which is above the limit.
    Check(SurferDlg::kIdSplit, true);
    EXPECT_FALSE(d.Accept());
    EXPECT_EQ(m_messages.last(), "\"Split distance\" must be a number from 0 to 1000000.");

    static_cast<wxTextCtrl*>(d.FindWindow(SurferDlg::kIdSplitDistance))->ChangeValue("250");
    ASSERT_TRUE(d.Accept());
    TSurferImportSettings settings;
    d.StoreInto(settings, AppImportSettings());
    EXPECT_EQ(settings.iLoadMode, 2);
    EXPECT_EQ(settings.iTimeColumn, 0);
    EXPECT_EQ(settings.iDateColumn, 1);
    EXPECT_EQ(settings.iLineColumn, -1);
    EXPECT_EQ(settings.iMarkColumn, -1);
    // Lines are in use although iLineColumn is -1, because they come from the split distance.
    EXPECT_EQ(settings.bUseLines, 1);
    EXPECT_EQ(settings.bSplitByDistance, 1);
    EXPECT_DOUBLE_EQ(settings.dSplitDistance, 250.0);
    EXPECT_EQ(settings.astrChannels, (std::vector<std::string>{"5:  Field"}));
}

TEST_F(SurferDialogs, IagaPresetOffersItsDataColumn) {
    ColumnDialogPreset preset;
    preset.iaga = true;
    // Counted from 0 over the column names: DATE is 0 and F is 6, shown as "7:  F".
    preset.dataEntry = 6;
    ImportSettings reading;
    reading.m_bSurferAdvanced = 1;
    // One header line skips "Format IAGA-2002" and the "#" mark drops the comment line, even with
    // a space before it, so the names come from the DATE line.
    reading.m_nSurferHeaderLines = 1;
    reading.m_strSurferComments = "#";
    const std::string path = m_dir
                                 .Write("day.min",
                                        "Format IAGA-2002\n # comment\n"
                                        "DATE TIME DOY X Y Z F |\n")
                                 .string();
    wxString channel, how;
    // The callback takes the place of showing the dialog: it initialises it, notes what it offers,
    // and returns the button the user would have pressed.
    const ColumnDialogAnswer answer = RunColumnFileDialog(path, preset, reading, [&](SurferDlg& d) {
        d.InitDialog();
        channel = d.channelList()->GetCount() ? d.channelList()->GetString(0) : "";
        how = d.combo(SurferDlg::kIdHowToLoad)->GetStringSelection();
        return d.Accept() ? wxID_OK : wxID_CANCEL;
    });
    EXPECT_EQ(channel, "7:  F");
    EXPECT_EQ(how, "Use as base station");
    ASSERT_EQ(answer, ColumnDialogAnswer::Ok) << m_messages.last();
    EXPECT_EQ(SurferImportSettings().iLoadMode, 3);
    EXPECT_EQ(SurferImportSettings().astrChannels, (std::vector<std::string>{"7:  F"}));
    EXPECT_EQ(SurferImportSettings().iDateColumn, 0);
    EXPECT_EQ(SurferImportSettings().iLineColumn, -1);  // no line refusal for a base station
}

TEST_F(SurferDialogs, UseAdvancedReadsTheColumnsAgain) {
    SurferDlg* d = new SurferDlg(nullptr);
    m_dialog = d;
    d->m_advanced.headerLines = 2;
    d->m_advanced.comments = "%";
    ASSERT_EQ(d->ReadColumnNames(m_dir.Write("t.dat", "title\n2020\n% x\nA B C\n").string()), 1);
    d->InitDialog();
    // The advanced values are set but not yet in use, so the first line of the file is taken for
    // the column names.
    EXPECT_EQ(d->combo(SurferDlg::kIdX)->GetString(0), "1:  title");
    Check(SurferDlg::kIdUseAdvanced, true);
    // Check sends no event, so the box's own is sent here to have the file read again: two header
    // lines and the "%" line go, leaving A, B and C.
    wxCommandEvent toggle(wxEVT_CHECKBOX, SurferDlg::kIdUseAdvanced);
    d->ProcessWindowEvent(toggle);
    ASSERT_EQ(d->combo(SurferDlg::kIdX)->GetCount(), 3u);
    EXPECT_EQ(d->combo(SurferDlg::kIdX)->GetString(2), "3:  C");
    EXPECT_TRUE(Enabled(SurferDlg::kIdAdvanced));
}

TEST_F(SurferDialogs, UnreadableFileIsNamedAndNothingShows) {
    SurferDlg* d = new SurferDlg(nullptr);
    m_dialog = d;
    EXPECT_EQ(d->ReadColumnNames((m_dir / "gone.dat").string()), 0);
    EXPECT_EQ(m_messages.last(), "Can not open SURFER dat file.");
    ImportSettings reading;
    // The callback would answer OK, so Unreadable has to come from the failed read.
    EXPECT_EQ(RunColumnFileDialog((m_dir / "gone.dat").string(), ColumnDialogPreset{}, reading,
                                  [](SurferDlg&) { return wxID_OK; }),
              ColumnDialogAnswer::Unreadable);
}

TEST_F(SurferDialogs, AdvancedDialogShowsASampleAndChecksNumbers) {
    std::string text;
    for (int i = 0; i < 25; ++i) text += "row " + std::to_string(i) + "\r\n";
    CSurferAdvDlg* adv = new CSurferAdvDlg(nullptr);
    adv->m_strPath = m_dir.Write("s.dat", text).string();
    // The sample still begins at "row 0": header lines are not skipped in it.
    adv->m_values.headerLines = 3;
    adv->InitDialog();
    EXPECT_EQ(adv->m_strSample.substr(0, 12), "row 0\nrow 1\n");
    // The file has 25 rows, so this shows the sample stopping at 20 lines.
    EXPECT_EQ(std::count(adv->m_strSample.begin(), adv->m_strSample.end(), '\n'), 20);
    EXPECT_EQ(adv->m_strSample.find('\r'), std::string::npos);
    static_cast<wxTextCtrl*>(adv->FindWindow(CSurferAdvDlg::kIdScaleX))->ChangeValue("abc");
    EXPECT_FALSE(adv->TransferDataFromWindow());
    EXPECT_EQ(m_messages.last(), "\"Scale factor for X position\" must be a number.");
    static_cast<wxTextCtrl*>(adv->FindWindow(CSurferAdvDlg::kIdScaleX))->ChangeValue("0.5");
    static_cast<wxChoice*>(adv->FindWindow(CSurferAdvDlg::kIdSeparator))->SetSelection(1);
    ASSERT_TRUE(adv->TransferDataFromWindow());
    EXPECT_DOUBLE_EQ(adv->m_values.scaleX, 0.5);
    EXPECT_EQ(adv->m_values.headerLines, 3);
    EXPECT_EQ(adv->m_values.separator, 1);
    adv->Destroy();

    adv = new CSurferAdvDlg(nullptr);
    adv->m_strPath = (m_dir / "gone.dat").string();
    adv->InitDialog();
    EXPECT_EQ(m_messages.last(), "Cannot open data file.");
    // A file that cannot be opened also clears the path.
    EXPECT_EQ(adv->m_strPath, "");
    adv->Destroy();
}

TEST_F(SurferDialogs, ChannelDialogReturnsTheChosenEntriesInListOrder) {
    const std::vector<std::string> entries{"1:  A", "2:  B", "3:  C"};
    auto* channels = new CSurferChannelDlg(nullptr, entries);
    // Selected last entry first, to show that the result follows the list and not the order of the
    // clicks.
    channels->list()->SetSelection(2);
    channels->list()->SetSelection(0);
    channels->Accept();
    EXPECT_EQ(channels->m_anSelected, (std::vector<int>{0, 2}));
    channels->Destroy();
}

}  // namespace
}  // namespace tarvex
