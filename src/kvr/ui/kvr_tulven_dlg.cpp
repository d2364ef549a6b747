/*
 * Edits two numbers, m_fDeclination and m_nLag, through a pair of text fields. wxWidgets calls
 * TransferDataToWindow when the dialog is shown and TransferDataFromWindow on OK, so a caller sets
 * the members before ShowModal and reads them after an OK.
 */
#include "kvr/ui/kvr_tulven_dlg.h"

#include <climits>

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "platform/c_locale.h"

namespace tarvex {

CKVRTulvenDlg::CKVRTulvenDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "More TULVEN variables") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    grid->Add(new wxStaticText(this, wxID_ANY, "Declination, degrees:"), 0,
              wxALIGN_CENTER_VERTICAL);
    m_declination = new wxTextCtrl(this, kIdDeclination);
    grid->Add(m_declination);
    grid->Add(new wxStaticText(this, wxID_ANY, "Lag, samples:"), 0, wxALIGN_CENTER_VERTICAL);
    m_lag = new wxTextCtrl(this, kIdLag);
    grid->Add(m_lag);
    top->Add(grid, 0, wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

bool CKVRTulvenDlg::TransferDataToWindow() {
    m_declination->ChangeValue(FieldNumberText(m_fDeclination));
    m_lag->ChangeValue(wxString::Format("%d", m_nLag));
    return true;
}

bool CKVRTulvenDlg::TransferDataFromWindow() {
    double declination = 0;
    int lag = 0;
    // Both fields are read into locals before either member is assigned, so a refused lag also
    // leaves the old declination in place. Returning false keeps the dialog open.
    if (!ReadRangedDouble(m_declination, -180.0, 180.0, declination)) return false;
    if (!ReadRangedInt(m_lag, INT_MIN, INT_MAX, lag)) return false;
    m_fDeclination = static_cast<float>(declination);
    m_nLag = lag;
    return true;
}

}  // namespace tarvex
