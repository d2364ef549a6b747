/*
 * Lets the user pick an inversion format and an orientation, and a path file where the orientation
 * needs one. The caller sets the public members before showing the dialog and reads them after OK;
 * the Transfer methods move them to and from the controls. The two choice handlers adjust each
 * other's control as the user clicks, and OnOk tests the final pair again because they let one
 * unsupported pair through.
 */
#include "export/ui/resv_export_type_dlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "export/resistivity/inversion_export.h"
#include "export/resistivity/path_file_check.h"
#include "export/ui/path_file_row.h"
#include "platform/message_box.h"

namespace tarvex {

CResvExportType::CResvExportType(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Choose export type") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Output format:"), 0, wxLEFT | wxTOP, 8);
    // The position in this list is used directly as m_iFormat and compared with the format
    // constants, so the order must not change. The orientations below work the same way.
    const wxString formats[] = {"Interpex", "RES2DINV", "RES3DINV"};
    // Room for its three rows and the frame round them: a list lower than that (the toolkit's
    // own best height is) leaves its scroll bar less room than the bar needs, and the toolkit
    // complains on the terminal each time the dialog opens.
    m_format =
        new wxListBox(this, kIdFormat, wxDefaultPosition,
                      wxSize(220, std::max(100, 6 * GetCharHeight())), 3, formats, wxLB_SINGLE);
    top->Add(m_format, 0, wxALL | wxEXPAND, 8);
    auto* grid = new wxFlexGridSizer(2, 6, 6);
    grid->Add(new wxStaticText(this, wxID_ANY, "Orientation:"), 0, wxALIGN_CENTER_VERTICAL);
    const wxString orientations[] = {"Average direction", "Along path"};
    m_orientation =
        new wxChoice(this, kIdOrientation, wxDefaultPosition, wxDefaultSize, 2, orientations);
    grid->Add(m_orientation, 1, wxEXPAND);
    const PathFileRow pathRow = AddPathFileRow(this, grid, kIdPath, kIdBrowse);
    m_path = pathRow.edit;
    m_browse = pathRow.browse;
    top->Add(grid, 0, wxALL | wxEXPAND, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
    SetSizerAndFit(top);

    m_format->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnFormatChosen(); });
    m_orientation->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnOrientationChosen(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

bool CResvExportType::TransferDataToWindow() {
    // A format outside 0 to 2 falls back to the first row, so a format of 7 shows as Interpex.
    m_format->SetSelection(m_iFormat >= 0 && m_iFormat <= 2 ? m_iFormat : 0);
    m_orientation->SetSelection(m_iOrientation == kResvAlongPathFile ? 1 : 0);
    m_path->SetValue(m_strPathFile);
    // Setting a selection from code sends no event, so the handlers do not run and the path
    // controls must be matched to the orientation here.
    UpdatePathControls();
    return true;
}

bool CResvExportType::TransferDataFromWindow() {
    // With no row selected the toolkit returns -1, which is stored as 0.
    m_iFormat = m_format->GetSelection() < 0 ? 0 : m_format->GetSelection();
    m_iOrientation = m_orientation->GetSelection() < 0 ? 0 : m_orientation->GetSelection();
    m_strPathFile = m_path->GetValue().ToStdString();
    return true;
}

void CResvExportType::OnFormatChosen() {
    // The control just clicked wins and the other gives way. Interpex with a path is left standing
    // here and is turned down in OnOk.
    if (m_format->GetSelection() == kResvRes3dinv &&
        m_orientation->GetSelection() == kResvAlongPathFile)
        m_orientation->SetSelection(kResvAverageDirection);
    UpdatePathControls();
}

void CResvExportType::OnOrientationChosen() {
    if (m_orientation->GetSelection() == kResvAlongPathFile &&
        m_format->GetSelection() == kResvRes3dinv)
        m_format->SetSelection(kResvRes2dinv);
    UpdatePathControls();
}

void CResvExportType::OnOk() {
    TransferDataFromWindow();
    if (m_iOrientation == kResvAlongPathFile) {
        // Reached, for example, with format 0 and orientation 1. The return leaves the dialog open
        // with the user's choices still in the controls.
        if (m_iFormat != kResvRes2dinv) {
            ShowMessage(
                "Program does not support selected format\nto export along the path.\nPlease "
                "select "
                "RES2DINV",
                MsgIcon::Information);
            return;
        }
        // The path file is checked only when a path is to be followed; a name left over under
        // "Average direction" does not block OK.
        if (!CheckPathFileReadable(m_strPathFile)) return;
    }
    EndModal(wxID_OK);
}

void CResvExportType::UpdatePathControls() {
    const bool path = m_orientation->GetSelection() == kResvAlongPathFile;
    // Disabling keeps the text, so switching the orientation back and forth does not lose the
    // path.
    m_path->Enable(path);
    m_browse->Enable(path);
}

}  // namespace tarvex
