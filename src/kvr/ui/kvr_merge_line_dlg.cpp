/*
 * Shows the lines of a KVR database and joins the chosen one to the line after it. The constructor
 * reads the lines once, and list rows keep the order of m_lines, so a row index also finds the
 * line's number. ShowModal first asks RefusedAtStart, and OnOk ends the dialog with OK only after
 * the merge has succeeded.
 */
#include "kvr/ui/kvr_merge_line_dlg.h"

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "gui/dialog_helpers.h"
#include "kvr/kvr_old_format.h"
#include "kvr/line_edits/kvr_merge_lines.h"
#include "platform/message_box.h"

namespace tarvex {

CKVRMergeLineDlg::CKVRMergeLineDlg(wxWindow* parent, const std::string& databasePath)
    : wxDialog(parent, wxID_ANY, "Merge Lines"),
      m_path(databasePath),
      m_lines(kvr::WalkKvrLines(databasePath, false)) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY,
                              "Select the line in the following list and the next line will be "
                              "concatenated:"),
             0, wxALL, 6);
    m_list = new wxListBox(this, kIdLineList, wxDefaultPosition, wxSize(260, 200));
    for (const kvr::KvrLine& line : m_lines.lines)
        m_list->Append(wxString::FromUTF8(kvr::ListedLineText(line)));
    top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);
    if (m_list->GetCount() > 0) m_list->SetSelection(0);
    Bind(wxEVT_BUTTON, &CKVRMergeLineDlg::OnOk, this, wxID_OK);
}

bool CKVRMergeLineDlg::RefusedAtStart() {
    // With no lines at all the dialog does open, and OnOk then returns because nothing is
    // selected.
    if (m_lines.lines.size() != 1) return false;
    if (!m_bRefusalShown) ShowMessage("Only one line found!");
    m_bRefusalShown = true;
    return true;
}

int CKVRMergeLineDlg::ShowModal() {
    if (RefusedAtStart()) return wxID_CANCEL;
    return wxDialog::ShowModal();
}

void CKVRMergeLineDlg::OnOk(wxCommandEvent&) {
    m_nSelected = m_list->GetSelection();
    if (m_nSelected == wxNOT_FOUND) return;
    // The last row has no line after it: of rows 0 to 4, row 4 is refused, and the dialog stays
    // open for another choice.
    if (m_nSelected == static_cast<int>(m_list->GetCount()) - 1) {
        ShowMessage("CANNOT MERGE THE LAST LINE");
        return;
    }
    // The order matters: when the format step fails, the merge is not tried and the dialog ends as
    // cancelled.
    if (!kvr::EnsureNewFormat(m_path, kvr::ConversionAsker::CurrentFile) ||
        !kvr::MergeKvrLines(m_path, m_lines.lines[m_nSelected].number)) {
        FinishDialog(*this, wxID_CANCEL);
        return;
    }
    FinishDialog(*this, wxID_OK);
}

}  // namespace tarvex
