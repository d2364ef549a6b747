#include "instruments/ui/force_qlx_channels_dlg.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

namespace tarvex {
namespace {
constexpr int kMaxForcedChannels = 10;
}

CForceQLXChannelsDlg::CForceQLXChannelsDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Force QLX channels") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxCheckBox(this, kIdForce, "Force QLX channel number:"), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(new wxSpinCtrl(this, kIdChannels, "0", wxDefaultPosition, wxSize(70, -1),
                            wxSP_ARROW_KEYS, 0, kMaxForcedChannels, 0));
    top->Add(row, 0, wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnForce(); }, kIdForce);
}

bool CForceQLXChannelsDlg::TransferDataToWindow() {
    if (m_nChannels != 0) m_bForce = 1;
    static_cast<wxCheckBox*>(FindWindow(kIdForce))->SetValue(m_bForce != 0);
    if (!m_bForce) m_nChannels = 0;
    auto* spin = static_cast<wxSpinCtrl*>(FindWindow(kIdChannels));
    spin->SetValue(m_nChannels);
    spin->Enable(m_bForce != 0);
    return true;
}

bool CForceQLXChannelsDlg::TransferDataFromWindow() {
    m_bForce = static_cast<wxCheckBox*>(FindWindow(kIdForce))->GetValue() ? 1 : 0;
    m_nChannels = m_bForce ? static_cast<wxSpinCtrl*>(FindWindow(kIdChannels))->GetValue() : 0;
    return true;
}

void CForceQLXChannelsDlg::OnForce() {
    TransferDataFromWindow();
    auto* spin = static_cast<wxSpinCtrl*>(FindWindow(kIdChannels));
    spin->Enable(m_bForce != 0);
    if (!m_bForce) spin->SetValue(0);
}

}  // namespace tarvex
