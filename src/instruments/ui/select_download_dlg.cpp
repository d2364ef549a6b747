/*
 * Offers the four kinds of download as one radio group and keeps the pick in m_nSelection as the
 * button's index, which clicks update through Choose and which closing with OK reads again from
 * the buttons.
 */
#include "instruments/ui/select_download_dlg.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

namespace tarvex {

CSelectDownloadDlg::CSelectDownloadDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Select Download Data Type") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    const int ids[4] = {kIdT430, kIdT410, kIdAscii, kIdRbs};
    const char* labels[4] = {"T-430/431", "T-410", "T-420 / ASCII ", "RBS data"};
    for (int i = 0; i < 4; ++i) {
        // wxRB_GROUP on the first button starts the group; the other three join it, so setting one
        // clears the rest.
        m_buttons[i] = new wxRadioButton(this, ids[i], labels[i], wxDefaultPosition, wxDefaultSize,
                                         i == 0 ? wxRB_GROUP : 0);
        top->Add(m_buttons[i], 0, wxLEFT | wxRIGHT | wxTOP, 10);
        m_buttons[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { Choose(i); });
    }
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
}

void CSelectDownloadDlg::Choose(int selection) {
    m_bAsciiChosen = selection == 2 ? 1 : 0;
    m_nSelection = selection;
}

void CSelectDownloadDlg::EnableChoice(int selection, bool enable) {
    if (selection >= 0 && selection < 4) m_buttons[selection]->Enable(enable);
}

bool CSelectDownloadDlg::TransferDataToWindow() {
    if (m_nSelection >= 0 && m_nSelection < 4) m_buttons[m_nSelection]->SetValue(true);
    return true;
}

bool CSelectDownloadDlg::TransferDataFromWindow() {
    // If no button is set, m_nSelection keeps its earlier value, which may be -1.
    for (int i = 0; i < 4; ++i)
        if (m_buttons[i]->GetValue()) m_nSelection = i;
    return true;
}

}  // namespace tarvex
