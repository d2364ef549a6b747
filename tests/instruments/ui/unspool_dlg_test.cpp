/*
 * Drives the unspool dialog without showing it: each test fills the boxes with
 * TransferDataToWindow, changes one, calls its handler by hand and reads the other boxes back. The
 * last test needs no dialog, as it matches file names against the text of BrowseFilter.
 */
#include "instruments/ui/unspool_dlg.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>

namespace tarvex {
namespace {

// The cast is unchecked, so the id must belong to a check box of this dialog; FindWindow gives
// null for an unknown id.
wxCheckBox* Box(wxWindow& dlg, int id) { return static_cast<wxCheckBox*>(dlg.FindWindow(id)); }

TEST(UnspoolDlg, OutputAllDataGreysTheTypeBoxes) {
    CUnspoolDlg dlg(nullptr);
    dlg.TransferDataToWindow();
    const int ids[] = {CUnspoolDlg::kIdReadings,        CUnspoolDlg::kIdMarks,
                       CUnspoolDlg::kIdDiscontinuities, CUnspoolDlg::kIdPauses,
                       CUnspoolDlg::kIdUnpauses,        CUnspoolDlg::kIdFieldNotes,
                       CUnspoolDlg::kIdSerial,          CUnspoolDlg::kIdQlx};
    EXPECT_TRUE(Box(dlg, CUnspoolDlg::kIdOutputAll)->GetValue());
    for (int id : ids) EXPECT_FALSE(Box(dlg, id)->IsEnabled()) << id;
    Box(dlg, CUnspoolDlg::kIdOutputAll)->SetValue(false);
    // SetValue sends no event, so the handler has to be called directly.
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

// The first filter of each Browse dialog shows the instrument's files in either case.
TEST(UnspoolDlg, BrowseFiltersShowBothLetterCases) {
    const struct {
        bool input;
        const char* name;
        bool shown;
    } cases[] = {
        {true, "line1.bin", true},  {true, "LINE1.BIN", true},  {true, "line1.stn", false},
        {false, "line1.stn", true}, {false, "LINE1.STN", true}, {false, "line1.bin", false},
    };
    for (const auto& c : cases) {
        // A wx filter alternates description and pattern between bars, so parts[1] holds the first
        // filter's patterns, separated by semicolons; one matching pattern is enough.
        const wxArrayString parts = wxSplit(CUnspoolDlg::BrowseFilter(c.input), '|');
        ASSERT_GE(parts.size(), 2u);
        bool shown = false;
        for (const wxString& pattern : wxSplit(parts[1], ';'))
            shown |= wxMatchWild(pattern, c.name, false);
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

}  // namespace
}  // namespace tarvex
