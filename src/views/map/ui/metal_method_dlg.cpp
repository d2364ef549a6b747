/*
 * Shows one choice with two entries and carries the method between it and m_nMethod. The
 * constructor fills the choice from the field, and after OK the caller reads the field back.
 */
#include "views/map/ui/metal_method_dlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace tarvex {

CMetalMethodDlg::CMetalMethodDlg(wxWindow* parent, int method, bool locked)
    : wxDialog(parent, wxID_ANY, "Aurix"), m_nMethod(method) {
    const wxString methods[] = {"Original readings (intact)",
                                "Remove median & take abs(ch1)+abs(ch2)"};
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Method"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    m_pMethod = new wxChoice(this, kIdMethod, wxDefaultPosition, wxDefaultSize, 2, methods);
    m_pMethod->Enable(!locked);
    sizer->Add(m_pMethod, 0, wxALL | wxEXPAND, 10);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
    SetSizerAndFit(sizer);
    TransferDataToWindow();
}

bool CMetalMethodDlg::TransferDataToWindow() {
    // A method other than 1 selects the first entry, so the choice is never left blank.
    m_pMethod->SetSelection(m_nMethod == 1 ? 1 : 0);
    return true;
}

bool CMetalMethodDlg::TransferDataFromWindow() {
    // No selection, which wxChoice reports as -1, also becomes 0.
    m_nMethod = m_pMethod->GetSelection() == 1 ? 1 : 0;
    return true;
}

}  // namespace tarvex
