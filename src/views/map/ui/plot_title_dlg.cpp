/*
 * Shows a one-line edit filled with the current title; OK stores the edited text in m_strTitle as
 * UTF-8, where the caller reads it, and Cancel leaves the title given at construction.
 */
#include "views/map/ui/plot_title_dlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tarvex {

CPlotTitleDlg::CPlotTitleDlg(wxWindow* parent, const std::string& title)
    : wxDialog(parent, wxID_ANY, "Plot title"), m_strTitle(title) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Enter new plot title:"), 0, wxALL, 8);
    m_edit = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(title), wxDefaultPosition,
                            wxSize(360, -1));
    sizer->Add(m_edit, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 8);
    SetSizerAndFit(sizer);
}

bool CPlotTitleDlg::TransferDataFromWindow() {
    // The text is taken as typed, an empty title included.
    m_strTitle = m_edit->GetValue().utf8_string();
    return true;
}

}  // namespace tarvex
