// File > "Destripe data wizard..." and File > Utilities > "Compare lines..." driven through
// the main window's menu, the way a user reaches them.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fstream>
#include <functional>

#include "app/settings.h"
#include "app/ui/command_ids.h"
#include "app/ui/doc_manager.h"
#include "app/ui/main_frame.h"
#include "processing/destripe/column_text.h"
#include "processing/ui/compare_lines_dlg.h"
#include "processing/ui/destripe_commands.h"
#include "processing/ui/destripe_wizard.h"
#include "support/scripted_messages.h"
#include "support/striped_survey.h"
#include "support/temp_dir.h"
#include "support/ui/menu_choice.h"
#include "support/ui/press_button.h"
#include "support/ui/when_shown.h"

namespace tarvex {
namespace {

using test::WhenShown;

void Press(wxWindow& dialog, int id) {
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    dialog.ProcessWindowEvent(click);
}

class DestripeMenus : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSettings();
        frame = new CMainFrame(&manager, "Tarvex");
        InstallDestripeCommands(*frame);
    }
    void TearDown() override {
        frame->Destroy();
        ResetSettings();
    }
    void Choose(int id, const char* label) { test::ChooseMenuItem(*frame, id, label); }
    // Fills the first page and moves on to the destriping page.
    static void WalkToDestripePage(CDestripeDlg& wizard, const test::TempDir& dir) {
        wizard.m_input->SetValue(wxString::FromUTF8((dir / "survey.dat").string()));
        wizard.m_output->SetValue(wxString::FromUTF8((dir / "output.dat").string()));
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_fileParams);
        EXPECT_EQ(wizard.m_lineCombo->GetStringSelection(), "4:   LINE");
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_destripe);
        // Both later pages repeat the names chosen on the first.
        for (auto* copies : {&wizard.m_dataFileCopies, &wizard.m_outputFileCopies}) ASSERT_EQ(copies->size(), 2u);
        for (wxStaticText* copy : wizard.m_dataFileCopies)
            EXPECT_EQ(copy->GetLabelText(), wizard.m_input->GetValue());
        for (wxStaticText* copy : wizard.m_outputFileCopies)
            EXPECT_EQ(copy->GetLabelText(), wizard.m_output->GetValue());
    }

    CTarvex96DocManager manager;
    CMainFrame* frame = nullptr;
    test::TempDir dir;
    test::ScriptedMessages messages;
};

TEST_F(DestripeMenus, TheWizardScansProposesAndFinishWritesTheOutput) {
    dir.Write("survey.dat", test::StripedSurveyText({}));
    bool walked = false;
    WhenShown<CDestripeDlg>([&](CDestripeDlg& wizard) {
        WalkToDestripePage(wizard, dir);
        EXPECT_EQ(wizard.m_linesFound->GetLabel(), "10");
        EXPECT_EQ(wizard.m_azimuth->GetValue(), "0");
        EXPECT_EQ(wizard.m_cellSize->GetValue(), "1");
        EXPECT_EQ(wizard.m_xCells->GetLabel(), "100");
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_smooth);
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
    EXPECT_EQ(first, "X          Y          T   CONST_CORR  LINE");
    const Settings& s = AppSettings();
    EXPECT_EQ(s.m_strDestripeInputFile, (dir / "survey.dat").string());
    EXPECT_EQ(s.m_nDestripeLineColumn, 4);
    EXPECT_LT(s.m_dDestripeLineSeparation, 0) << "lines by the line column";
    EXPECT_EQ(s.m_dDestripeAzimuth, 0.0);
    EXPECT_EQ(s.m_bDestripeLowPass, 0);
}

TEST_F(DestripeMenus, CancelLeavesTheSettingsAsTheyWere) {
    dir.Write("survey.dat", test::StripedSurveyText({}));
    const Settings before = AppSettings();
    WhenShown<CDestripeDlg>([&](CDestripeDlg& wizard) {
        WalkToDestripePage(wizard, dir);
        Press(wizard, wxID_CANCEL);
    });
    Choose(cmd::kDestripeWizard, "Destripe data wizard...");
    EXPECT_EQ(AppSettings().m_strDestripeInputFile, before.m_strDestripeInputFile);
    EXPECT_EQ(AppSettings().m_dDestripeAzimuth, before.m_dDestripeAzimuth);
    EXPECT_EQ(AppSettings().m_dDestripeLineSeparation, before.m_dDestripeLineSeparation);
    EXPECT_FALSE(std::filesystem::exists(dir / "output.dat"));
}

TEST_F(DestripeMenus, CompareLinesAddsARowAndSavesTheList) {
    std::string field = "X Y T LINE\n", control = "X Y T LINE\n";
    for (int i = 0; i <= 10; ++i) {
        field += std::to_string(i) + " 0 " + std::to_string(2 * i) + " 7\n";
        control += std::to_string(i) + " 0 " + std::to_string(2 * i + 1) + " 7\n";
    }
    Settings& s = AppSettings();
    s.m_strCmpFieldFile = dir.Write("field.dat", field).string();
    s.m_strCmpControlFile = dir.Write("control.dat", control).string();
    s.m_nCmpFieldDataColumn = s.m_nCmpControlDataColumn = 2;
    s.m_nCmpFieldLineColumn = s.m_nCmpControlLineColumn = 3;
    s.m_strCmpFieldLine = s.m_strCmpControlLine = "7";
    const std::string list = (dir / "list.dat").string();
    WhenShown<CCompareLinesDlg>([&](CCompareLinesDlg& dialog) {
        dialog.m_chooseFile = [&](bool, const std::string&) { return list; };
        ASSERT_TRUE(test::PressButtonLabelled(dialog, "Compute line deviation"));
        ASSERT_EQ(dialog.m_list->GetItemCount(), 1);
        EXPECT_EQ(dialog.m_list->GetItemText(0, 1), "0.707");
        EXPECT_EQ(dialog.m_list->GetItemText(0, 2), "field.dat");
        EXPECT_FALSE(dialog.m_list->IsItemChecked(0));
        dialog.m_fieldSide.lineName->SetValue("8");
        ASSERT_TRUE(test::PressButtonLabelled(dialog, "Compute line deviation"));
        EXPECT_EQ(messages.last(), "No line 8 found in the file " + s.m_strCmpFieldFile);
        EXPECT_EQ(dialog.m_list->GetItemCount(), 1);
        ASSERT_TRUE(test::PressButtonLabelled(dialog, "Save..."));
        Press(dialog, wxID_OK);
    });
    Choose(cmd::kCompareLines, "Compare lines...");
    std::ifstream in(list);
    std::string first;
    ASSERT_TRUE(ReadWholeLine(in, first));
    EXPECT_EQ(first, "# Deviation File(field) Coord(field) DataCol(field) LineCol(field) Line(field) "
                     "File(ctrl) Coord(ctrl) DataCol(ctrl) LineCol(ctrl) Line(ctrl) ");
    EXPECT_EQ(AppSettings().m_strCmpFieldLine, "8") << "OK keeps what the dialog shows";
}

}  // namespace
}  // namespace tarvex
