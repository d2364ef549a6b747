/*
 * Asks for an X and a Y offset and keeps them in public members. The caller sets m_dX and m_dY
 * before showing the dialog; they appear as text when it opens and are replaced on OK. Cancel
 * leaves them unchanged.
 */
#include "positioning/ui/utm_offset_dlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "platform/c_locale.h"

namespace tarvex {

CUTMOffset::CUTMOffset(wxWindow* parent) : wxDialog(parent, wxID_ANY, "X and Y Offsets") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* note = new wxStaticText(
        this, wxID_ANY,
        "Enter the X and Y offsets for short UTM format: (offsets will be substracted from X "
        "and Y coordinates while exporting)");
    note->Wrap(360);
    top->Add(note, 0, wxALL, 8);
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 4));
    grid->Add(new wxStaticText(this, wxID_ANY, "X offset:"), 0, wxALIGN_CENTER_VERTICAL);
    m_x = new wxTextCtrl(this, kIdX);
    grid->Add(m_x, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Y offset:"), 0, wxALIGN_CENTER_VERTICAL);
    m_y = new wxTextCtrl(this, kIdY);
    grid->Add(m_y, 1, wxEXPAND);
    top->Add(grid, 0, wxEXPAND | wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

bool CUTMOffset::TransferDataToWindow() {
    m_x->ChangeValue(wxString::FromUTF8(FieldNumberText(m_dX)));
    m_y->ChangeValue(wxString::FromUTF8(FieldNumberText(m_dY)));
    return true;
}

bool CUTMOffset::TransferDataFromWindow() {
    double x = 0, y = 0;
    // Both fields go into locals first, so a bad Y can't leave a new X beside the old Y. A failing
    // X stops before Y is read, and returning false keeps the dialog open.
    if (!ReadDialogDouble(m_x, x) || !ReadDialogDouble(m_y, y)) return false;
    m_dX = x;
    m_dY = y;
    return true;
}

}  // namespace tarvex
