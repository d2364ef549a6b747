/*
 * Shows one number field and carries its value between the text control and m_dOffset. wxDialog
 * transfers to the window when it is shown and back on OK, so a caller sets m_dOffset before
 * ShowModal and reads it after wxID_OK.
 */
#include "views/map/ui/map_offset_dlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "platform/c_locale.h"

namespace tarvex {

CMapOffsetDlg::CMapOffsetDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Map Offset Setting") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* text = new wxStaticText(
        this, wxID_ANY,
        "Enter the half distance between first and second lines. The sign of this value "
        "determines the correction made on the first line:: (y offset only right now)");
    // Wrapped before SetSizerAndFit, which would otherwise size the dialog to the unwrapped
    // prompt.
    text->Wrap(320);
    top->Add(text, 0, wxALL, 10);
    m_offset = new wxTextCtrl(this, kIdOffset);
    // The prompt above is too long to name the field in a message.
    m_offset->SetName("Half distance between first and second lines");
    top->Add(m_offset, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

bool CMapOffsetDlg::TransferDataToWindow() {
    // ChangeValue, unlike SetValue, sends no text event.
    m_offset->ChangeValue(wxString::FromUTF8(FieldNumberText(m_dOffset)));
    return true;
}

bool CMapOffsetDlg::TransferDataFromWindow() { return ReadDialogDouble(m_offset, m_dOffset); }

}  // namespace tarvex
