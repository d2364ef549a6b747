/*
 * Asks how a pseudosection is laid out: its orientation, a path file, the log scale and optionally
 * which lines to use. The caller fills the members before showing the dialog and reads them after
 * OK. "Inspect lines..." opens the line geometry dialog on top, and its OK replaces the choice of
 * lines here. The path controls follow the orientation shown in the list.
 */
#include "export/ui/pseudo_orient_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "export/resistivity/path_file_check.h"
#include "export/ui/path_file_row.h"
#include "export/ui/resv_geometry_dlg.h"
#include "model/document/survey_doc.h"

namespace tarvex {
// The document may be null, in which case "Inspect lines..." does nothing.
CPseudoOrientDlg::CPseudoOrientDlg(wxWindow* parent, SurveyDoc* doc)
    : wxDialog(parent, wxID_ANY, "Pseudosection orientaion"), m_pDoc(doc) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 6, 6);
    grid->Add(new wxStaticText(this, wxID_ANY, "Orientation:"), 0, wxALIGN_CENTER_VERTICAL);
    // The order must match EOrientation, since the list position is used directly as the
    // orientation value.
    const wxString orientations[] = {"Along  X  axis", "Along  Y  axis", "Along straight line",
                                     "Along path (from file)"};
    m_orientation =
        new wxChoice(this, kIdOrientation, wxDefaultPosition, wxDefaultSize, 4, orientations);
    grid->Add(m_orientation, 1, wxEXPAND);
    const PathFileRow pathRow = AddPathFileRow(this, grid, kIdPath, kIdBrowse);
    m_path = pathRow.edit;
    m_browse = pathRow.browse;
    top->Add(grid, 0, wxALL | wxEXPAND, 8);
    m_log10 = new wxCheckBox(this, kIdLog10, "Use Log10 scale");
    top->Add(m_log10, 0, wxLEFT | wxRIGHT, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kIdInspect, "Inspect lines..."), 0, wxALL, 6);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 6);
    top->Add(buttons, 0, wxEXPAND);
    SetSizerAndFit(top);

    m_orientation->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdatePathControls(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnInspectLines(); }, kIdInspect);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // Returning without EndModal keeps the dialog open. The path file is checked only for
            // the orientation that uses it, so a leftover unreadable name does not block the other
            // three.
            if (!TransferDataFromWindow()) return;
            if (m_iOrientation == kAlongPath && !CheckPathFileReadable(m_strPathFile)) return;
            EndModal(wxID_OK);
        },
        wxID_OK);
}

bool CPseudoOrientDlg::TransferDataToWindow() {
    // A value outside 0 to 3 falls back to the X axis; 4, for example, selects entry 0.
    m_orientation->SetSelection(m_iOrientation >= 0 && m_iOrientation <= 3 ? m_iOrientation : 0);
    m_log10->SetValue(m_bLog10 != 0);
    m_path->SetValue(m_strPathFile);
    // Needed because setting the selection from code sends no choice event, so the handler bound
    // in the constructor does not run.
    UpdatePathControls();
    return true;
}

bool CPseudoOrientDlg::TransferDataFromWindow() {
    m_iOrientation = m_orientation->GetSelection();
    m_bLog10 = m_log10->GetValue() ? 1 : 0;
    m_strPathFile = m_path->GetValue().ToStdString();
    return true;
}

// Reads the list and not m_iOrientation, which is brought up to date only by
// TransferDataFromWindow.
void CPseudoOrientDlg::UpdatePathControls() {
    const bool path = m_orientation->GetSelection() == kAlongPath;
    m_path->Enable(path);
    m_browse->Enable(path);
}

void CPseudoOrientDlg::OnInspectLines() {
    if (!m_pDoc) return;
    CResvGeomtryDlg lines(this, *m_pDoc);
    lines.m_bSelectPositions = 0;
    lines.m_bFreeRows = 0;
    // The rows are lent to the line dialog by move and taken back right after it closes. Taking
    // them back has to come before the test for OK, or a cancelled inspection would lose the list
    // for the next one.
    lines.m_aKeep = std::move(m_aInspectedRows);
    lines.m_dSampleInterval = m_pDoc->m_dSampleInterval;
    const bool ok = lines.ShowModal() == wxID_OK;
    m_aInspectedRows = std::move(lines.m_aKeep);
    if (!ok) return;
    // Notes and receivers are parallel: entry i of both names one line to draw. Clearing
    // m_bUseAllLines makes the caller use these lists even if they are empty.
    m_aNotes = lines.m_choice.notes;
    m_aReceivers = lines.m_choice.receivers;
    m_bUseAllLines = 0;
    // Goes to the document as soon as the line dialog is accepted, without waiting for OK in this
    // one.
    m_pDoc->m_dSampleInterval = lines.m_dSampleInterval;
}

}  // namespace tarvex
