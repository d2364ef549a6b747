// File > "Destripe data wizard..." and File > Utilities > "Compare lines..." driven through
// the main window's menu, the way a user reaches them.
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/doc_manager.h"
#include "app/ui/main_frame.h"
#include "gui/command_ids.h"
#include "processing/destripe/column_text.h"
#include "processing/ui/compare_lines_dlg.h"
#include "processing/ui/destripe_commands.h"
#include "processing/ui/destripe_wizard.h"
#include "settings/processing_settings.h"
#include "settings/settings.h"
#include "settings/shell_settings.h"
#include "support/scripted_messages.h"
#include "support/striped_survey.h"
#include "support/temp_dir.h"
#include "support/ui/flush_windows.h"
#include "support/ui/menu_choice.h"
#include "support/ui/press_button.h"
#include "support/ui/shown_whole.h"
#include "support/ui/when_shown.h"

namespace tarvex {
namespace {

using test::WhenShown;

// Runs the button's handlers at once by handing the dialog a click event; no mouse or focus is
// involved, and a disabled button would still be obeyed. A missing button fails the test but
// returns only from this helper, so the caller carries on.
void Press(wxWindow& dialog, int id) {
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, id);
    // wxWizard tells Next from Back by the object of the event, not by its id, so the event must
    // carry the button.
    click.SetEventObject(button);
    dialog.ProcessWindowEvent(click);
}

// Each test gets a new fixture with default settings, a main window whose menu has the destripe
// commands, its own folder and a message recorder. Tests arm a callback with WhenShown and then
// call Choose: the window stays open inside Choose, and the callback is what drives and closes it.
class DestripeMenus : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings are shared by the whole process, so values left by an earlier test must go
        // before the frame is built.
        ResetSettings();
        frame = new CMainFrame(&manager, "Tarvex");
        InstallDestripeCommands(*frame);
        // The menu bar is built again once the commands are installed, so that Choose finds their
        // items on it.
        frame->RebuildMenuBar();
    }
    void TearDown() override {
        // The frame was given the address of manager, so it is destroyed here, while the fixture's
        // members still exist. Resetting the settings comes second, so that anything stored while
        // the frame goes away is cleared too.
        test::DestroyAndFlush(frame);
        ResetSettings();
    }
    // Returns once the window opened by the command has closed, which is why results can be
    // checked right after it.
    void Choose(int id, const char* label) { test::ChooseMenuItem(*frame, id, label); }
    // Fills the first page and moves on to the destriping page.
    static void WalkToDestripePage(CDestripeDlg& wizard, const test::TempDir& dir) {
        wizard.m_input->SetValue(wxString::FromUTF8((dir / "survey.dat").string()));
        wizard.m_output->SetValue(wxString::FromUTF8((dir / "output.dat").string()));
        Press(wizard, wxID_FORWARD);
        // An ASSERT in this helper leaves only the helper, not the callback that called it, so a
        // caller still needs page checks of its own.
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_fileParams);
        // The line column is a proposal made from the file's titles: nothing has chosen it before
        // this check.
        EXPECT_EQ(wizard.m_lineCombo->GetStringSelection(), "4:   LINE");
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_destripe);
        // Both later pages repeat the names chosen on the first.
        for (auto* copies : {&wizard.m_dataFileCopies, &wizard.m_outputFileCopies})
            ASSERT_EQ(copies->size(), 2u);
        // GetLabelText leaves out mnemonic marks, so the label can be compared with the plain path
        // in the field.
        for (wxStaticText* copy : wizard.m_dataFileCopies)
            EXPECT_EQ(copy->GetLabelText(), wizard.m_input->GetValue());
        for (wxStaticText* copy : wizard.m_outputFileCopies)
            EXPECT_EQ(copy->GetLabelText(), wizard.m_output->GetValue());
    }

    // A field and a control file of line 7, their data half a unit apart, chosen in the
    // settings as the Compare lines window shows them.
    void WriteCompareFiles() {
        // Station i has the field value 2i and the control value 2i + 1, so at x = 4 they are 8
        // and 9 and the lines differ by 1 everywhere. The deviation of 0.707 that the tests expect
        // is 1 divided by the square root of 2.
        std::string field = "X Y T LINE\n", control = "X Y T LINE\n";
        for (int i = 0; i <= 10; ++i) {
            field += std::to_string(i) + " 0 " + std::to_string(2 * i) + " 7\n";
            control += std::to_string(i) + " 0 " + std::to_string(2 * i + 1) + " 7\n";
        }
        Settings& s = AppSettings();
        s.processing.m_strCmpFieldFile = dir.Write("field.dat", field).string();
        s.processing.m_strCmpControlFile = dir.Write("control.dat", control).string();
        // These columns are stored counting from 0: in "X Y T LINE", 2 is T and 3 is LINE, which
        // the window shows as "4: LINE". The destripe line column differs, being stored as the 4
        // that its list shows.
        s.processing.m_nCmpFieldDataColumn = s.processing.m_nCmpControlDataColumn = 2;
        s.processing.m_nCmpFieldLineColumn = s.processing.m_nCmpControlLineColumn = 3;
        s.processing.m_strCmpFieldLine = s.processing.m_strCmpControlLine = "7";
    }

    CTarvex96DocManager manager;
    // Made in SetUp and given up to DestroyAndFlush in TearDown; the fixture's destructor does not
    // delete it.
    CMainFrame* frame = nullptr;
    test::TempDir dir;
    // Records the messages the windows give, so that tests can compare their texts and nobody has
    // to answer them.
    test::ScriptedMessages messages;
};

TEST_F(DestripeMenus, TheWizardScansProposesAndFinishWritesTheOutput) {
    dir.Write("survey.dat", test::StripedSurveyText({}));
    // Stays false if the callback does not run or if one of its ASSERTs ends it early, since such
    // an ASSERT leaves only the lambda. The check after Choose catches both.
    bool walked = false;
    WhenShown<CDestripeDlg>([&](CDestripeDlg& wizard) {
        WalkToDestripePage(wizard, dir);
        EXPECT_EQ(wizard.m_linesFound->GetLabel(), "10");
        // The default azimuth is 90, so a 0 here can only have come from the scan of the survey.
        EXPECT_EQ(wizard.m_azimuth->GetValue(), "0");
        EXPECT_EQ(wizard.m_cellSize->GetValue(), "1");
        EXPECT_EQ(wizard.m_xCells->GetLabel(), "100");
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_smooth);
        // With smoothing off the page's range is not checked, and the stored low-pass setting must
        // end as 0.
        wizard.m_smoothCheck->SetValue(false);
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_run);
        walked = true;
        Press(wizard, wxID_FORWARD);  // Finish without a run: runs once, then ends
    });
    Choose(cmd::kDestripeWizard, "Destripe data wizard...");
    EXPECT_TRUE(walked);
    EXPECT_TRUE(messages.texts().empty());
    std::ifstream out(dir / "output.dat");
    std::string first;
    ASSERT_TRUE(ReadWholeLine(out, first));
    // CONST_CORR stands between the data column and the line column. The whole title line is
    // compared, so its spacing counts as well.
    EXPECT_EQ(first, "X          Y          T   CONST_CORR  LINE");
    const Settings& s = AppSettings();
    EXPECT_EQ(s.processing.m_strDestripeInputFile, (dir / "survey.dat").string());
    EXPECT_EQ(s.processing.m_nDestripeLineColumn, 4);
    // A negative separation is how the settings record that lines are told apart by their column
    // and not by a distance.
    EXPECT_LT(s.processing.m_dDestripeLineSeparation, 0) << "lines by the line column";
    EXPECT_EQ(s.processing.m_dDestripeAzimuth, 0.0);
    EXPECT_EQ(s.processing.m_bDestripeLowPass, 0);
}

TEST_F(DestripeMenus, CancelKeepsWhatWasEnteredAndWritesNothing) {
    dir.Write("survey.dat", test::StripedSurveyText({}));
    // The default has to differ from the 0 that the scan proposes; if they were equal, the azimuth
    // check at the end would prove nothing.
    ASSERT_EQ(AppProcessingSettings().m_dDestripeAzimuth, 90.0);
    WhenShown<CDestripeDlg>([&](CDestripeDlg& wizard) {
        WalkToDestripePage(wizard, dir);
        Press(wizard, wxID_CANCEL);
    });
    Choose(cmd::kDestripeWizard, "Destripe data wizard...");
    const Settings& s = AppSettings();
    EXPECT_EQ(s.processing.m_strDestripeInputFile, (dir / "survey.dat").string());
    EXPECT_EQ(s.processing.m_strDestripeOutputFile, (dir / "output.dat").string());
    EXPECT_EQ(s.processing.m_nDestripeLineColumn, 4);
    EXPECT_LT(s.processing.m_dDestripeLineSeparation, 0) << "lines by the line column";
    EXPECT_EQ(s.processing.m_dDestripeAzimuth, 0.0) << "the scan's proposal";
    // The output name is stored, but the file itself appears only when the wizard runs, which
    // Cancel prevented.
    EXPECT_FALSE(std::filesystem::exists(dir / "output.dat"));
}

// The first defaults name no folder: they are shown in the data folder (the one File > Open
// last chose), the output beside the data file, so nothing lands where the program started.
TEST_F(DestripeMenus, DefaultNamesGoBesideTheDataFile) {
    // The settings still hold their default file names at this point, so the folder shown in the
    // wizard has to come from this path.
    AppShellSettings().g_strOpenPath = dir.path().string();
    WhenShown<CDestripeDlg>([&](CDestripeDlg& wizard) {
        EXPECT_EQ(wizard.m_input->GetValue().utf8_string(), (dir / "data.dat").string());
        EXPECT_EQ(wizard.m_output->GetValue().utf8_string(), (dir / "output.dat").string());
        Press(wizard, wxID_CANCEL);
    });
    Choose(cmd::kDestripeWizard, "Destripe data wizard...");
    // A name the user gave with its folder stays as it was.
    AppProcessingSettings().m_strDestripeInputFile = "/survey/day1/grid.dat";
    // Cancel stores the names the wizard showed, so both are replaced before it is opened a second
    // time.
    AppProcessingSettings().m_strDestripeOutputFile = "/elsewhere/out.dat";
    WhenShown<CDestripeDlg>([&](CDestripeDlg& wizard) {
        EXPECT_EQ(wizard.m_input->GetValue().utf8_string(), "/survey/day1/grid.dat");
        EXPECT_EQ(wizard.m_output->GetValue().utf8_string(), "/elsewhere/out.dat");
        Press(wizard, wxID_CANCEL);
    });
    Choose(cmd::kDestripeWizard, "Destripe data wizard...");
}

// One wizard stays open through all the cases. A refused value keeps its page in place, so the
// next case can start from there.
TEST_F(DestripeMenus, EveryRangedFieldIsCheckedBeforeItsPageIsLeft) {
    dir.Write("survey.dat", test::StripedSurveyText({}));
    struct Case {
        // A pointer to member lets the tables be written before a wizard exists; the refused
        // lambda binds it to the open one.
        wxTextCtrl* CDestripeDlg::*field;
        const char* typed;
        const char* message;  // empty: taken
    };
    // Zero lies outside this range while 100000 lies inside; the azimuth and step ranges below
    // include both of their ends.
    const char* const interval = "\"Interval\" must be a number above 0 and at most 100000.";
    const char* const azimuth = "\"Azimuth\" must be a number from 0 to 360.";
    const char* const step = "\"Iteration step, nT\" must be a number from 0 to 10000.";
    const char* const range =
        "\"Dynamic range for smoothing, nT\" must be a number from 0.01 to 10000.";
    // Besides values just past the ends, the rows hold plain text, an empty field and nan. NaN
    // compares false with every number, so a check written as v < 0 || v > 10000 would let it
    // through.
    const Case destripePage[] = {
        {&CDestripeDlg::m_cellSize, "0", interval},
        {&CDestripeDlg::m_cellSize, "-1", interval},
        {&CDestripeDlg::m_cellSize, "100001", interval},
        {&CDestripeDlg::m_cellSize, "x", interval},
        {&CDestripeDlg::m_azimuth, "-0.5", azimuth},
        {&CDestripeDlg::m_azimuth, "360.5", azimuth},
        {&CDestripeDlg::m_azimuth, "", azimuth},
        {&CDestripeDlg::m_step, "-0.01", step},
        {&CDestripeDlg::m_step, "10000.5", step},
        {&CDestripeDlg::m_step, "nan", step},
    };
    // 0.009 lies just under the lower end of 0.01. 1e400 is beyond the largest double, about
    // 1.8e308, and must be refused like other values that are too large.
    const Case smoothPage[] = {
        {&CDestripeDlg::m_dynamicRange, "0", range},
        {&CDestripeDlg::m_dynamicRange, "0.009", range},
        {&CDestripeDlg::m_dynamicRange, "-1", range},
        {&CDestripeDlg::m_dynamicRange, "10001", range},
        {&CDestripeDlg::m_dynamicRange, "1e400", range},
    };
    bool walked = false;
    WhenShown<CDestripeDlg>([&](CDestripeDlg& wizard) {
        WalkToDestripePage(wizard, dir);
        // Types one bad value, tries to leave the page and expects to stay there with exactly one
        // message. The recorder is cleared first and its list compared whole, so a leftover or
        // second message fails the case too.
        auto refused = [&](const Case& c, wxWizardPage* page) {
            wxTextCtrl* field = wizard.*c.field;
            const wxString before = field->GetValue();
            // ChangeValue sends no text event, so the refusal has to come from reading the field
            // when Next is pressed.
            field->ChangeValue(c.typed);
            messages.Clear();
            Press(wizard, wxID_FORWARD);
            EXPECT_EQ(wizard.GetCurrentPage(), page) << c.typed;
            EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message}) << c.typed;
            // The good value goes back so that the next case has a single bad field; otherwise its
            // message could be about this one.
            field->ChangeValue(before);
        };
        for (const Case& c : destripePage) refused(c, wizard.m_destripe);
        // The ends of every range are taken.
        wizard.m_cellSize->ChangeValue("100000");
        // 360 is kept as typed and not turned into 0: the settings are expected to hold 360 at the
        // end.
        wizard.m_azimuth->ChangeValue("360");
        wizard.m_step->ChangeValue("0");
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_smooth);
        // The range cases need smoothing switched on, because Next accepts any of them without it.
        wizard.m_smoothCheck->SetValue(true);
        for (const Case& c : smoothPage) refused(c, wizard.m_smooth);
        // Without smoothing the range is not asked for.
        wizard.m_smoothCheck->SetValue(false);
        wizard.m_dynamicRange->ChangeValue("0");
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_run);
        // Back leads to the smoothing page again, where the lower end itself, 0.01, is then taken.
        Press(wizard, wxID_BACKWARD);
        wizard.m_smoothCheck->SetValue(true);
        wizard.m_dynamicRange->ChangeValue("0.01");
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_run);
        walked = true;
        Press(wizard, wxID_CANCEL);
    });
    messages.Clear();
    Choose(cmd::kDestripeWizard, "Destripe data wizard...");
    EXPECT_TRUE(walked);
    EXPECT_FALSE(std::filesystem::exists(dir / "output.dat"));
    const Settings& s = AppSettings();
    // Cancel on the last page stores the values that were accepted last, here ends of their
    // ranges, and none of the refused ones.
    EXPECT_EQ(s.processing.m_dDestripeCellSize, 100000.0);
    EXPECT_EQ(s.processing.m_dDestripeAzimuth, 360.0);
    EXPECT_EQ(s.processing.m_dDestripeStep, 0.0);
    EXPECT_EQ(s.processing.m_dDestripeFilterJump, 0.01);
}

TEST_F(DestripeMenus, CompareLinesAddsARowAndSavesTheList) {
    WriteCompareFiles();
    const Settings& s = AppSettings();
    const std::string list = (dir / "list.dat").string();
    WhenShown<CCompareLinesDlg>([&](CCompareLinesDlg& dialog) {
        // Replaces the file chooser, which would wait for a person. It is called while Choose is
        // still running, so the local name it captures by reference is still alive.
        dialog.m_chooseFile = [&](bool, const std::string&) { return list; };
        ASSERT_TRUE(test::PressButtonLabelled(dialog, "Compute line deviation"));
        ASSERT_EQ(dialog.m_list->GetItemCount(), 1);
        // Column 1 holds the deviation with three decimals, 0.7071 shown as 0.707; column 2 holds
        // the field file's name without its folder.
        EXPECT_EQ(dialog.m_list->GetItemText(0, 1), "0.707");
        EXPECT_EQ(dialog.m_list->GetItemText(0, 2), "field.dat");
        EXPECT_FALSE(dialog.m_list->IsItemChecked(0));
        dialog.m_fieldSide.lineName->SetValue("8");
        ASSERT_TRUE(test::PressButtonLabelled(dialog, "Compute line deviation"));
        EXPECT_EQ(messages.last(), "No line 8 found in the file " + s.processing.m_strCmpFieldFile);
        EXPECT_EQ(dialog.m_list->GetItemCount(), 1);
        ASSERT_TRUE(test::PressButtonLabelled(dialog, "Save..."));
        Press(dialog, wxID_OK);
    });
    Choose(cmd::kCompareLines, "Compare lines...");
    std::ifstream in(list);
    std::string first;
    ASSERT_TRUE(ReadWholeLine(in, first));
    // The expected title line ends with a space, which belongs to the format being checked.
    EXPECT_EQ(first,
              "# Deviation File(field) Coord(field) DataCol(field) LineCol(field) Line(field) "
              "File(ctrl) Coord(ctrl) DataCol(ctrl) LineCol(ctrl) Line(ctrl) ");
    EXPECT_EQ(AppProcessingSettings().m_strCmpFieldLine, "8") << "OK keeps what the dialog shows";
}

// File names typed into the fields, not chosen with Browse, load their columns as Browse does:
// the line column is the one titled LINE, and the line is found.
TEST_F(DestripeMenus, CompareLinesReadsTheColumnsOfTypedFileNames) {
    WriteCompareFiles();
    // These are copies, not references, because the reset below clears the settings that hold the
    // names.
    const std::string field = AppSettings().processing.m_strCmpFieldFile;
    const std::string control = AppSettings().processing.m_strCmpControlFile;
    // The window has to open without file names, so that its columns can only come from what is
    // typed.
    ResetSettings();
    WhenShown<CCompareLinesDlg>([&](CCompareLinesDlg& dialog) {
        // Each pair holds a pointer to one side of the dialog and a copy of its file name, so the
        // loop works on the dialog's own controls.
        for (auto [side, file] :
             {std::pair{&dialog.m_fieldSide, field}, std::pair{&dialog.m_controlSide, control}}) {
            ASSERT_EQ(side->line->GetCount(), 0u) << "no file named yet";
            // SetValue sends a text event, as typing does, while ChangeValue would not. The
            // columns must be loaded by the time it returns, since the next checks read the lists
            // at once.
            side->file->SetValue(wxString::FromUTF8(file));
            EXPECT_EQ(side->coord->GetStringSelection(), "1: X") << file;
            EXPECT_EQ(side->line->GetStringSelection(), "4: LINE") << file;
            // Selections count from 0, so 2 is the third column, T.
            side->data->SetSelection(2);
            side->lineName->SetValue("7");
        }
        ASSERT_TRUE(test::PressButtonLabelled(dialog, "Compute line deviation"));
        ASSERT_EQ(dialog.m_list->GetItemCount(), 1) << messages.last();
        EXPECT_EQ(dialog.m_list->GetItemText(0, 1), "0.707");
        Press(dialog, wxID_CANCEL);
    });
    Choose(cmd::kCompareLines, "Compare lines...");
}

// A field record cut short (one of line 7's, before its line column) is left out of the
// deviation, and the window says which file and line, after the row is added.
TEST_F(DestripeMenus, CompareLinesTellsARecordCutShortWithItsFileAndLine) {
    WriteCompareFiles();
    Settings& s = AppSettings();
    std::string field = "X Y T LINE\n";
    for (int i = 0; i <= 10; ++i)
        field += i == 4 ? "4 0 8\n" : std::to_string(i) + " 0 " + std::to_string(2 * i) + " 7\n";
    s.processing.m_strCmpFieldFile = dir.Write("field.dat", field).string();
    WhenShown<CCompareLinesDlg>([&](CCompareLinesDlg& dialog) {
        ASSERT_TRUE(test::PressButtonLabelled(dialog, "Compute line deviation"));
        ASSERT_EQ(dialog.m_list->GetItemCount(), 1);
        // The other ten stations still differ by 1, so leaving one out does not change the result.
        EXPECT_EQ(dialog.m_list->GetItemText(0, 1), "0.707");
        EXPECT_EQ(messages.last(), "1 line of " + s.processing.m_strCmpFieldFile +
                                       " was left out: it cannot be read whole; the first is "
                                       "line 6 \"4 0 8\": it is too short for the chosen columns.");
        Press(dialog, wxID_CANCEL);
    });
    Choose(cmd::kCompareLines, "Compare lines...");
}

// A comparison that fails after the field file was read (no control file) still tells the
// field record it left out, after the failure.
TEST_F(DestripeMenus, CompareLinesThatFailsStillTellsWhatItLeftOut) {
    WriteCompareFiles();
    Settings& s = AppSettings();
    s.processing.m_strCmpFieldFile =
        dir.Write("field.dat", "X Y T LINE\n0 0 0 7\n4 0 8\n").string();
    s.processing.m_strCmpControlFile = (dir / "gone.dat").string();
    WhenShown<CCompareLinesDlg>([&](CCompareLinesDlg& dialog) {
        ASSERT_TRUE(test::PressButtonLabelled(dialog, "Compute line deviation"));
        EXPECT_EQ(dialog.m_list->GetItemCount(), 0);
        // Comparing the whole list fixes the order of the two messages and rules out a third.
        EXPECT_EQ(messages.texts(),
                  (std::vector<std::string>{
                      "Can not open file " + s.processing.m_strCmpControlFile,
                      "1 line of " + s.processing.m_strCmpFieldFile +
                          " was left out: it cannot be read whole; the first is line 3 \"4 0 "
                          "8\": it is too short for the chosen columns."}));
        Press(dialog, wxID_CANCEL);
    });
    Choose(cmd::kCompareLines, "Compare lines...");
}

// The Compare lines window shows its result list's titles and cells whole, before any row
// and after one was added; Return at a question that would remove the results keeps them.
TEST_F(DestripeMenus, CompareLinesShowsEveryColumnWholeAndReturnKeepsTheResults) {
    WriteCompareFiles();
    std::vector<std::string> cutOnOpening, cutWithARow;
    WhenShown<CCompareLinesDlg>([&](CCompareLinesDlg& dialog) {
        cutOnOpening = test::CutColumns(*dialog.m_list);
        ASSERT_TRUE(test::PressButtonLabelled(dialog, "Compute line deviation"));
        ASSERT_EQ(dialog.m_list->GetItemCount(), 1);
        // Measured again because the cells of the new row can need more width than the titles.
        cutWithARow = test::CutColumns(*dialog.m_list);
        // The file chooser is not replaced in this test, so "Load..." has to stop at its question
        // before a file is chosen.
        for (const char* button : {"Remove all", "Load..."}) {
            // After clearing, a count of 1 means this button's own question. The ASSERT on that
            // count also protects the access to the first request below.
            messages.Clear();
            ASSERT_TRUE(test::PressButtonLabelled(dialog, button));
            ASSERT_EQ(messages.requests().size(), 1u) << button;
            EXPECT_EQ(messages.requests()[0].defaultAnswer, MsgAnswer::No) << messages.last();
            EXPECT_EQ(dialog.m_list->GetItemCount(), 1) << button;
        }
        Press(dialog, wxID_CANCEL);
    });
    Choose(cmd::kCompareLines, "Compare lines...");
    EXPECT_EQ(cutOnOpening, std::vector<std::string>{});
    EXPECT_EQ(cutWithARow, std::vector<std::string>{});
}

// Save of a list without results asks no name and leaves a saved list as it was.
TEST_F(DestripeMenus, CompareLinesSavesNoEmptyList) {
    WriteCompareFiles();
    // The file already exists under the name the replaced chooser would give, so a save that went
    // ahead would change it and fail the last check.
    const std::string list = dir.Write("list.dat", "kept results\r\n").string();
    bool asked = false;
    WhenShown<CCompareLinesDlg>([&](CCompareLinesDlg& dialog) {
        dialog.m_chooseFile = [&](bool, const std::string&) {
            asked = true;
            return list;
        };
        ASSERT_EQ(dialog.m_list->GetItemCount(), 0);
        ASSERT_TRUE(test::PressButtonLabelled(dialog, "Save..."));
        EXPECT_EQ(messages.last(), kNoResultsToSave);
        Press(dialog, wxID_CANCEL);
    });
    Choose(cmd::kCompareLines, "Compare lines...");
    EXPECT_FALSE(asked);
    EXPECT_EQ(test::TempDir::Read(list), "kept results\r\n");
}

}  // namespace
}  // namespace tarvex
