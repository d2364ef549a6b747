// "KVR field reconstruction": what the dialog shows of a document, what it refuses, and
// what its OK hands to the document and the program's settings.
#include "kvr/ui/kvr_field_reconstruction_dlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "kvr/surfer_to_kvr/columns_to_kvr.h"
#include "settings/kvr_settings.h"
#include "support/ui/kvr_window_fixture.h"

namespace tarvex {
namespace {

// Both tests work the dialog's own fields instead of sending clicks: TransferDataToWindow fills
// the controls, the test changes them, and TransferDataFromWindow checks them and stores the
// result. The survey starts as a text table converted to a KVR file, so the document comes in
// through the open filter like a file on disk.
class ReconstructionDialog : public test::KvrWindowFixture {
protected:
    // Lines 3 and 8 of three records each.
    CTarvex96Doc* Survey() {
        const auto in = dir.Write("lines.dat",
                                  "LINE X Y MAG SLAVE TIME\r\n"
                                  "3 500000 4500000 51000 51001 10:00:00\r\n"
                                  "3 500000 4500005 51002 51003 10:00:01\r\n"
                                  "3 500000 4500010 51004 51005 10:00:02\r\n"
                                  "8 500100 4500000 51000 51001 10:01:00\r\n"
                                  "8 500100 4500005 51002 51003 10:01:01\r\n"
                                  "8 500100 4500010 51004 51005 10:01:02\r\n");
        const std::string out = (dir / "lines.kvr").string();
        // One entry for each of the six columns, in the header's order, so MAG goes to 10 and
        // SLAVE to 9.
        const int mapping[] = {0, 2, 3, 10, 9, 4};
        std::string message;
        // Zero means success. EXPECT is needed here because gtest's ASSERT macros return without a
        // value and cannot be used in a function that returns a pointer.
        EXPECT_EQ(0, kvr::ConvertColumnsToKvr(in.string(), out, mapping, 6, 0, message)) << message;
        return OpenByKvrFilter(out);
    }
};

std::vector<std::string> Selected(wxListBox* list) {
    std::vector<std::string> chosen;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        if (list->IsSelected(i)) chosen.push_back(list->GetString(i).utf8_string());
    return chosen;
}

TEST_F(ReconstructionDialog, ShowsTheDocumentsChoicesAndRefusesWhatItCannotUse) {
    CTarvex96Doc* doc = Survey();
    ASSERT_NE(doc, nullptr);
    doc->m_awReconstructionLines = {8};
    doc->m_KvrReconstruction.m_nType = 3;
    doc->m_KvrReconstruction.m_bAutoSpectra = 1;
    CKVRFieldRecontructionDlg dialog(frame, *doc);
    dialog.TransferDataToWindow();
    EXPECT_EQ("KVR field reconstruction", dialog.GetTitle());
    ASSERT_EQ(2u, dialog.m_lines->GetCount());
    EXPECT_EQ((std::vector<std::string>{"line 8"}), Selected(dialog.m_lines));
    EXPECT_EQ("Position Based", dialog.m_type->GetStringSelection());
    EXPECT_EQ(static_cast<unsigned>(doc->m_nChannelCount), dialog.m_master->GetCount());
    EXPECT_EQ(9, dialog.m_master->GetSelection());
    // The fit set-up goes with the automatic model, the fixed model without it.
    EXPECT_TRUE(dialog.m_modelParameters->IsEnabled());
    EXPECT_FALSE(dialog.m_spectrumParameters->IsEnabled());
    EXPECT_FALSE(dialog.m_left->IsEnabled());
    dialog.m_margins->SetValue(true);
    dialog.m_automatic->SetValue(false);
    // Setting a wxCheckBox from code sends no event, so the enabling has to be brought up to date
    // by hand.
    dialog.UpdateEnabling();
    EXPECT_TRUE(dialog.m_left->IsEnabled());
    EXPECT_FALSE(dialog.m_modelParameters->IsEnabled());
    EXPECT_TRUE(dialog.m_spectrumParameters->IsEnabled());

    // 5 lies below the lower limit of 10. The refusal leaves the dialog usable: with 150 typed,
    // the second attempt below goes through.
    dialog.m_lag->SetValue("5");
    EXPECT_FALSE(dialog.TransferDataFromWindow());
    EXPECT_EQ("\"Master-Slave Lag, meteres\" must be a number from 10 to 1000000.",
              messages.last());
    dialog.m_lag->SetValue("150");
    dialog.m_type->SetSelection(0);
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ((std::vector<int>{8}), dialog.m_anLines);
    EXPECT_EQ(0, dialog.m_setup.m_nType);
    EXPECT_EQ(150.0, dialog.m_setup.m_dLag);
    EXPECT_EQ(1, dialog.m_setup.m_bUseMargins);
}

TEST_F(ReconstructionDialog, OkHandsTheValuesOnAndSwitchesTheChosenComponents) {
    CTarvex96Doc* doc = Survey();
    ASSERT_NE(doc, nullptr);
    doc->m_KvrReconstruction.m_nGeoSlopes = 2;
    doc->m_KvrReconstruction.m_nTimeSlopes = 0;
    // The callback takes the place of showing the dialog, and the id it returns decides whether
    // the values are handed on.
    RunReconstructField(*doc, frame, [](wxDialog& shown) {
        auto& dialog = static_cast<CKVRFieldRecontructionDlg&>(shown);
        dialog.TransferDataToWindow();
        dialog.m_lines->SetStringSelection("line 8");
        dialog.m_lag->SetValue("10");
        dialog.m_automatic->SetValue(false);
        return dialog.TransferDataFromWindow() ? wxID_OK : wxID_CANCEL;
    });
    EXPECT_EQ((std::vector<int16_t>{8}), doc->m_awReconstructionLines);
    const KvrSettings& s = AppKvrSettings();
    EXPECT_EQ(10.0, s.m_dSpecLag);
    EXPECT_EQ(0, s.m_bSpecAutoSpectra);
    // The stored 2 and 0 switch on entries 1 to 4 and leave the last one off. The document's model
    // below differs only in its first entry, which is on there and 0 here.
    EXPECT_EQ((std::array<int, 6>{0, 1, 1, 1, 1, 0}), s.m_anSpecSlopes);
    EXPECT_EQ(
        (std::vector<int>{1, 1, 1, 1, 1, 0}),
        std::vector<int>(doc->m_SpectralModel.m_aPresence, doc->m_SpectralModel.m_aPresence + 6));
    // Three records 5 m apart leave no room for a 10 m lag.
    EXPECT_EQ(
        "Line 8 can not be reconstructed. The line is not longer than the master - slave lag: "
        "fewer than two "
        "samples are left.",
        messages.last());
    // The document counts as modified even though its only chosen line was refused.
    EXPECT_TRUE(doc->IsModified());
}

}  // namespace
}  // namespace tarvex
