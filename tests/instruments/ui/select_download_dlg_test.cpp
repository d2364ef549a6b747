// "Select Download Data Type" and the download each of its choices starts.
#include "instruments/ui/select_download_dlg.h"

#include <string>

#include <gtest/gtest.h>
#include <wx/radiobut.h>

#include "instruments/download_commands.h"

namespace tarvex {
namespace {

TEST(SelectDownloadDlg, TheAsciiButtonMarksTheAsciiDownload) {
    // The dialog is never shown; the test calls its methods directly and reads the members they
    // set.
    CSelectDownloadDlg dlg(nullptr);
    EXPECT_EQ(dlg.GetTitle(), "Select Download Data Type");
    EXPECT_EQ(static_cast<wxRadioButton*>(dlg.FindWindow(CSelectDownloadDlg::kIdAscii))->GetLabel(),
              "T-420 / ASCII ");
    // -1 stands for no choice made yet.
    EXPECT_EQ(dlg.m_nSelection, -1);
    EXPECT_EQ(dlg.m_bAsciiChosen, 0);
    // Choice 2 is the ASCII button and sets the mark; moving on to choice 3 has to take the mark
    // away again.
    dlg.Choose(2);
    EXPECT_EQ(dlg.m_bAsciiChosen, 1);
    dlg.Choose(3);
    EXPECT_EQ(dlg.m_bAsciiChosen, 0);

    dlg.m_nSelection = 1;
    dlg.TransferDataToWindow();
    // The member is spoiled between the two transfers, so the 1 can only come back from the radio
    // buttons.
    dlg.m_nSelection = -1;
    dlg.TransferDataFromWindow();
    EXPECT_EQ(dlg.m_nSelection, 1);
    dlg.EnableChoice(3, false);
    EXPECT_FALSE(dlg.FindWindow(CSelectDownloadDlg::kIdRbs)->IsEnabled());
}

TEST(SelectDownloadDlg, EachChoiceStartsItsDownload) {
    // Each slot adds its own word, so one string shows which downloads ran, in what order, and
    // that the refused call ran none.
    std::string started;
    DownloadCommands().downloadT430Data = [&] { started += "T430 "; };
    DownloadCommands().downloadT410Data = [&] { started += "T410 "; };
    DownloadCommands().downloadAsciiData = [&] { started += "ASCII "; };
    DownloadCommands().importRbsData = [&] { started += "RBS "; };
    EXPECT_TRUE(StartDownloadChoice(kDownloadT430, 0));
    EXPECT_TRUE(StartDownloadChoice(kDownloadT410, 0));
    EXPECT_TRUE(StartDownloadChoice(kDownloadRbs, 0));
    EXPECT_TRUE(StartDownloadChoice(kDownloadRbs, 1));     // the ASCII mark wins
    EXPECT_FALSE(StartDownloadChoice(kDownloadAscii, 0));  // the button without its mark
    EXPECT_EQ(started, "T430 T410 RBS ASCII ");

    // The slots are shared by the whole program and hold references to the local string, so they
    // are emptied before the test ends. An empty slot makes the start return false.
    DownloadCommands() = DownloadCommandSlots{};
    EXPECT_FALSE(StartDownloadChoice(kDownloadT430, 0));
}

}  // namespace
}  // namespace tarvex
