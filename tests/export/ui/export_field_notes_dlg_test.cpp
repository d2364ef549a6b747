/*
 * Checks the field-note export dialog on three notes: the order of its rows, when OK is enabled
 * and which notes it reports as selected. The dialog fills its list on construction, so the
 * document must hold its notes before the dialog is created.
 */
#include "export/ui/export_field_notes_dlg.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include "model/containers/field_note_array.h"
#include "model/document/survey_doc.h"
#include "support/scripted_messages.h"

namespace tarvex {
namespace {

TEST(ExportFieldNotesDlg, RowsSortAndOkNeedsASelection) {
    test::ScriptedMessages messages;
    SurveyDoc doc;
    doc.m_pFieldNoteArray = std::make_unique<TFieldNoteArray>();
    const char* texts[] = {"well", "Anomaly", "fence"};
    // Times run 300, 200, 100 while X runs 0, 100, 200, so text order and time order differ. The
    // stored X of 200 for "fence" is listed as 2.00.
    for (int i = 0; i < 3; ++i) {
        TFieldNote note(1, 100.0 * (3 - i), 0, 0, TPause::kNoteTag);
        note.SetText(texts[i]);
        note.SetX(100.0 * i);
        doc.m_pFieldNoteArray->Add(note);
    }
    auto* dialog = new CExportFieldNotesDlg(nullptr, doc);
    wxListCtrl* list = dialog->list();
    ASSERT_EQ(3, list->GetItemCount());
    EXPECT_EQ("Anomaly", list->GetItemText(0));  // by text, ignoring case
    EXPECT_EQ("fence", list->GetItemText(1));
    EXPECT_EQ("2.00", list->GetItemText(1, 1));
    EXPECT_FALSE(dialog->FindWindow(wxID_OK)->IsEnabled());

    wxCommandEvent selectAll(wxEVT_BUTTON, CExportFieldNotesDlg::kIdSelectAll);
    dialog->ProcessWindowEvent(selectAll);
    EXPECT_TRUE(dialog->FindWindow(wxID_OK)->IsEnabled());
    // The numbers are note indices in row order, not row numbers.
    EXPECT_EQ((std::vector<int>{1, 2, 0}), dialog->SelectedNotes());

    dialog->SortByColumn(3);  // by time: the last note is the earliest
    EXPECT_EQ("fence", list->GetItemText(0));
    EXPECT_EQ("well", list->GetItemText(2));
    dialog->Destroy();
}

}  // namespace
}  // namespace tarvex
