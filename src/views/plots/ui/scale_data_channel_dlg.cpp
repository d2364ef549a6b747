/*
 * Asks for a channel, a scale and a bias and holds the answer for the caller, without touching the
 * readings itself. The constructor fills the fields from the caller's values; OnOk reads them
 * back, puts them to the optional check and only then stores them. A caller that wants the check
 * must set it before showing the dialog.
 */
#include "views/plots/ui/scale_data_channel_dlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_helpers.h"
#include "platform/message_box.h"

namespace tarvex {

CScaleDataChannelDlg::CScaleDataChannelDlg(wxWindow* parent,
                                           const std::vector<std::string>& channelNames,
                                           int channel, double scale, double bias)
    : wxDialog(parent, wxID_ANY, "Scale data channel"),
      m_channelIndex(channel),
      m_scaleValue(scale),
      m_biasValue(bias) {
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    grid->Add(new wxStaticText(this, wxID_ANY, "Channel to scale:"), 0, wxALIGN_CENTER_VERTICAL);
    m_channel = new wxChoice(this, ID_CHANNEL);
    for (const std::string& name : channelNames) m_channel->Append(wxString::FromUTF8(name));
    // An index outside the list leaves nothing selected, and OnOk then takes channel 0.
    if (channel >= 0 && channel < static_cast<int>(m_channel->GetCount()))
        m_channel->SetSelection(channel);
    grid->Add(m_channel, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Scale:"), 0, wxALIGN_CENTER_VERTICAL);
    m_scale = new wxTextCtrl(this, ID_SCALE, NumberText(scale));
    grid->Add(m_scale, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Bias:"), 0, wxALIGN_CENTER_VERTICAL);
    m_bias = new wxTextCtrl(this, ID_BIAS, NumberText(bias));
    grid->Add(m_bias, 1, wxEXPAND);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL | wxEXPAND, 10);
    top->Add(new wxStaticText(this, wxID_ANY, "Note:  new data = scale*old data  + bias"), 0,
             wxLEFT | wxRIGHT, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
    SetSizerAndFit(top);
    // This handler does not skip the event, so the standard OK handling does not run and the
    // dialog closes only through FinishDialog.
    Bind(wxEVT_BUTTON, &CScaleDataChannelDlg::OnOk, this, wxID_OK);
}

void CScaleDataChannelDlg::OnOk(wxCommandEvent&) {
    double scale = 0.0, bias = 0.0;
    // A refused scale ends the test at once, so the bias is not read.
    if (!ReadNumberField(m_scale, "Scale", scale) || !ReadNumberField(m_bias, "Bias", bias)) return;
    const int channel = m_channel->GetSelection() == wxNOT_FOUND ? 0 : m_channel->GetSelection();
    if (m_check) {
        const std::string refusal = m_check(channel, scale, bias);
        if (!refusal.empty()) {
            ShowMessage(refusal, MsgIcon::Warning);
            m_scale->SetFocus();
            return;
        }
    }
    // Stored only after the fields and the check have passed: after a refusal or Cancel the
    // accessors still give the values from before.
    m_scaleValue = scale;
    m_biasValue = bias;
    m_channelIndex = channel;
    FinishDialog(*this, wxID_OK);
}

}  // namespace tarvex
