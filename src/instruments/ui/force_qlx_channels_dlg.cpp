/*
 * Asks whether to force the number of QLX channels and to what. Zero stands for no number, and the
 * check box decides whether the field can be edited. wxDialog calls the two transfer methods on
 * opening and on OK, and OnForce handles the box in between.
 */
#include "instruments/ui/force_qlx_channels_dlg.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "gui/spin_number_field.h"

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
    auto* channels =
        new SpinNumberField(this, kIdChannels, 0, kMaxForcedChannels, 0, wxSize(70, -1));
    // Its label is the box's, which a message would not find beside the field.
    channels->SetName("Force QLX channel number");
    row->Add(channels);
    top->Add(row, 0, wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnForce(); }, kIdForce);
}

// A number other than 0 implies forcing: 4 with m_bForce 0 opens with the box ticked and 4 in the
// field.
bool CForceQLXChannelsDlg::TransferDataToWindow() {
    if (m_nChannels != 0) m_bForce = 1;
    static_cast<wxCheckBox*>(FindWindow(kIdForce))->SetValue(m_bForce != 0);
    if (!m_bForce) m_nChannels = 0;
    auto* spin = static_cast<SpinNumberField*>(FindWindow(kIdChannels));
    spin->SetNumber(m_nChannels);
    spin->Enable(m_bForce != 0);
    return true;
}

// The field is read when the box is ticked, and a refused entry returns false before either member
// changes, which keeps the dialog open. An unticked box stores 0 channels.
bool CForceQLXChannelsDlg::TransferDataFromWindow() {
    const int force = static_cast<wxCheckBox*>(FindWindow(kIdForce))->GetValue() ? 1 : 0;
    int channels = 0;
    if (force && !static_cast<SpinNumberField*>(FindWindow(kIdChannels))->Read(channels))
        return false;
    m_bForce = force;
    m_nChannels = channels;
    return true;
}

void CForceQLXChannelsDlg::OnForce() {
    // The box turns the field on and off; the field is read when the dialog is left.
    const bool force = static_cast<wxCheckBox*>(FindWindow(kIdForce))->GetValue();
    auto* spin = static_cast<SpinNumberField*>(FindWindow(kIdChannels));
    spin->Enable(force);
    // Clears the number, so ticking the box again starts from 0.
    if (!force) spin->SetNumber(0);
}

}  // namespace tarvex
