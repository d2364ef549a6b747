#include <gtest/gtest.h>
#include <wx/checkbox.h>

#include "instruments/ui/unspool_dlg.h"

namespace tarvex {
namespace {

wxCheckBox* Box(wxWindow& dlg, int id) { return static_cast<wxCheckBox*>(dlg.FindWindow(id)); }

TEST(UnspoolDlg, OutputAllDataGreysTheTypeBoxes) {
    CUnspoolDlg dlg(nullptr);
    dlg.TransferDataToWindow();
    const int ids[] = {CUnspoolDlg::kIdReadings, CUnspoolDlg::kIdMarks, CUnspoolDlg::kIdDiscontinuities,
                       CUnspoolDlg::kIdPauses,   CUnspoolDlg::kIdUnpauses, CUnspoolDlg::kIdFieldNotes,
                       CUnspoolDlg::kIdSerial,   CUnspoolDlg::kIdQlx};
    EXPECT_TRUE(Box(dlg, CUnspoolDlg::kIdOutputAll)->GetValue());
    for (int id : ids) EXPECT_FALSE(Box(dlg, id)->IsEnabled()) << id;
    Box(dlg, CUnspoolDlg::kIdOutputAll)->SetValue(false);
    dlg.OnOutputAll();
    for (int id : ids) EXPECT_TRUE(Box(dlg, id)->IsEnabled()) << id;
    EXPECT_FALSE(dlg.m_choices.outputAll);
}

TEST(UnspoolDlg, QlxClearsReadings) {
    CUnspoolDlg dlg(nullptr);
    dlg.m_choices.outputAll = false;
    dlg.TransferDataToWindow();
    Box(dlg, CUnspoolDlg::kIdQlx)->SetValue(true);
    dlg.OnQlx();
    EXPECT_FALSE(Box(dlg, CUnspoolDlg::kIdReadings)->GetValue());
    Box(dlg, CUnspoolDlg::kIdQlx)->SetValue(false);
    dlg.OnQlx();
    EXPECT_TRUE(Box(dlg, CUnspoolDlg::kIdReadings)->GetValue());
}

}  // namespace
}  // namespace tarvex
