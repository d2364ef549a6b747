/*
 * Fills a report list with one row per field note, lets the user sort and select rows, and writes
 * the chosen notes to a SURFER data file. Each row carries its note's array index as item data, so
 * sorting moves rows without losing track of which note they show. The comparison and
 * SelectedNotes both go by that index and not by the row number. ExportFieldNotesWithDialog runs
 * the steps in order: the dialog, the file chooser, then the export and a report of its result.
 */
#include "export/ui/export_field_notes_dlg.h"

#include <strings.h>

#include <algorithm>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "export/field_notes/field_notes_export.h"
#include "gui/dialog_helpers.h"
#include "gui/exported_file.h"
#include "model/containers/field_note_array.h"
#include "model/document/survey_doc.h"
#include "model/files/save_proposal.h"

namespace tarvex {

// Keeps a reference to the document, which must outlive the dialog. The rows hold array indexes,
// so the note array must not change while the dialog is open.
CExportFieldNotesDlg::CExportFieldNotesDlg(wxWindow* parent, SurveyDoc& doc)
    : wxDialog(parent, wxID_ANY, "Select field notes to export into SURFER format"), m_doc(doc) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Please select field notes to export"), 0, wxALL, 6);
    m_list = new wxListCtrl(this, kIdList, wxDefaultPosition, wxSize(470, 240), wxLC_REPORT);
    const char* headers[] = {"Note", "X", "Y", "TIME", "DATE"};
    const int widths[] = {100, 96, 96, 80, 80};
    for (int c = 0; c < 5; ++c)
        m_list->InsertColumn(c, headers[c], wxLIST_FORMAT_CENTRE, widths[c]);
    // A document without a note array gives an empty list, where nothing can be selected and OK
    // stays disabled.
    if (const TFieldNoteArray* notes = m_doc.m_pFieldNoteArray.get()) {
        for (int i = 0; i <= notes->GetLastIndex(); ++i) {
            const TFieldNote note = notes->GetAt(i);
            const FieldNoteFields f = FormatFieldNote(m_doc, note);
            const long row = m_list->InsertItem(i, note.GetText());
            m_list->SetItem(row, 1, f.x);
            m_list->SetItem(row, 2, f.y);
            m_list->SetItem(row, 3, f.time);
            m_list->SetItem(row, 4, f.date);
            // The link from row to note. Row and index agree only until the first sort, which the
            // constructor itself runs below.
            m_list->SetItemData(row, i);
        }
    }
    top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kIdSelectAll, "Select All"), 0, wxALL, 6);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 6);
    top->Add(buttons, 0, wxEXPAND);
    SetSizerAndFit(top);

    m_list->Bind(wxEVT_LIST_COL_CLICK, &CExportFieldNotesDlg::OnColumnClick, this);
    // Both events are needed: deselecting the last row has to disable OK just as selecting the
    // first one enables it.
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateOk(); });
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateOk(); });
    Bind(wxEVT_BUTTON, &CExportFieldNotesDlg::OnSelectAll, this, kIdSelectAll);
    Bind(wxEVT_BUTTON, &CExportFieldNotesDlg::OnOk, this, wxID_OK);
    // The list opens sorted by note text. No row is selected yet, so UpdateOk then starts with OK
    // disabled.
    SortByColumn(0);
    UpdateOk();
}

// Starting from -1 makes the search begin at the first row, and -1 comes back when no selected row
// is left. If sorting left notes 2, 0, 1 in rows 0 to 2 and rows 0 and 2 are selected, the result
// is {2, 1}.
std::vector<int> CExportFieldNotesDlg::SelectedNotes() const {
    std::vector<int> notes;
    for (long row = -1;
         (row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1;)
        notes.push_back(static_cast<int>(m_list->GetItemData(row)));
    return notes;
}

namespace {

// What the comparison needs besides the two items, passed through the list control as one
// integer-sized pointer.
struct SortContext {
    const TFieldNoteArray* notes;
    int column;
};

// The list control passes the item data of two rows, here note indexes, and not their row numbers.
// The notes are fetched from the array, so numbers compare as numbers and not as the text in the
// cells.
int wxCALLBACK CompareNotes(wxIntPtr a, wxIntPtr b, wxIntPtr data) {
    const auto* context = reinterpret_cast<const SortContext*>(data);
    const TFieldNote x = context->notes->GetAt(static_cast<int>(a));
    const TFieldNote y = context->notes->GetAt(static_cast<int>(b));
    // Gives the sign and not the difference, since a difference cut to int would lose fractions:
    // 2.1 against 2.5 gives -1, where int(2.1 - 2.5) would be 0 and read as equal.
    auto order = [](double u, double v) { return u < v ? -1 : (u > v ? 1 : 0); };
    switch (context->column) {
        case 0:
            return strcasecmp(x.m_szText, y.m_szText);
        case 1:
            return order(x.GetX(), y.GetX());
        case 2:
            return order(x.GetY(), y.GetY());
        // TIME and DATE, columns 3 and 4, both end here and sort by the same GetTime value.
        default:
            return order(x.GetTime(), y.GetTime());
    }
}

}  // namespace

void CExportFieldNotesDlg::SortByColumn(int column) {
    if (!m_doc.m_pFieldNoteArray) return;
    // A local is enough because SortItems finishes all its comparisons before it returns.
    SortContext context{m_doc.m_pFieldNoteArray.get(), column};
    m_list->SortItems(CompareNotes, reinterpret_cast<wxIntPtr>(&context));
}

// Called after each change of selection, so OK is available only while at least one row is
// selected.
void CExportFieldNotesDlg::UpdateOk() {
    EnableKeepingKeys(FindWindow(wxID_OK), m_list->GetSelectedItemCount() > 0);
}

void CExportFieldNotesDlg::OnColumnClick(wxListEvent& event) { SortByColumn(event.GetColumn()); }

void CExportFieldNotesDlg::OnSelectAll(wxCommandEvent&) {
    for (long row = 0; row < m_list->GetItemCount(); ++row)
        m_list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    UpdateOk();
}

void CExportFieldNotesDlg::OnOk(wxCommandEvent&) { EndModal(wxID_OK); }

// Cancelling either dialog ends the command before anything is written.
void ExportFieldNotesWithDialog(SurveyDoc& doc) {
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    // The inner block destroys the notes dialog before the file chooser opens, so the indexes are
    // copied out of it first.
    std::vector<int> notes;
    {
        CExportFieldNotesDlg dialog(parent, doc);
        if (dialog.ShowModal() != wxID_OK) return;
        notes = dialog.SelectedNotes();
    }
    const SaveProposal proposal = ProposeExportBeside(doc.GetPathName(), "dat");
    wxFileDialog files(parent, "Select surfer output file", wxString::FromUTF8(proposal.folder),
                       wxString::FromUTF8(proposal.name), "SURFER data files (*.dat)|*.dat;*.DAT",
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (files.ShowModal() != wxID_OK) return;
    std::string path = files.GetPath().ToStdString();
    if (wxFileName(path).GetExt().empty()) path += ".dat";
    TellExported(path, ExportFieldNotes(doc, notes, path));
}

}  // namespace tarvex
