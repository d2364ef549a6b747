/*
 * Lets the user type the lowest and highest frequency a spectrum shows. The caller sets the two
 * members before showing the dialog and reads them after OK; the transfer methods carry them to
 * and from the fields. The parsing is a free function working on any two text fields, so other
 * dialogs can share its rules.
 */
#include "views/plots/ui/set_freq_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "platform/message_box.h"

namespace tarvex {

wxString FrequencyText(float f) { return wxString::Format("%g", static_cast<double>(f)); }

// The maximum is read first because it is the upper limit for the minimum: with 0.3 as maximum, a
// minimum of 0.4 is refused.
bool ReadFrequencyRange(wxTextCtrl* minEdit, wxTextCtrl* maxEdit, float& fmin, float& fmax) {
    double low = 0, high = 0;
    if (!ReadRangedDouble(maxEdit, 0.0, 0.5, high)) return false;
    if (!ReadRangedDouble(minEdit, 0.0, high, low)) return false;
    // Equal ends leave no frequency to draw: the plot would vanish until the range is
    // restored.
    if (!(low < high)) {
        ShowMessage("\"" + FieldLabel(minEdit).utf8_string() + "\" must be below \"" +
                        FieldLabel(maxEdit).utf8_string() +
                        "\": equal ends leave no frequency to show.",
                    MsgIcon::Warning);
        minEdit->SetFocus();
        return false;
    }
    // Both outputs are written together at the end, so a refusal leaves the caller's range
    // unchanged.
    fmin = static_cast<float>(low);
    fmax = static_cast<float>(high);
    return true;
}

CSetFreqDlg::CSetFreqDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Set Frequency Range") {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Display Frequency: From"), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_pMin = new wxTextCtrl(this, kIdMin);
    row->Add(m_pMin, 0, wxRIGHT, 6);
    row->Add(new wxStaticText(this, wxID_ANY, "To"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_pMax = new wxTextCtrl(this, kIdMax);
    row->Add(m_pMax);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 0, wxALL, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "( available frequency range from 0.0 to 0.5 )"), 0,
             wxLEFT | wxRIGHT, 8);
    auto* restore = new wxButton(this, kIdRestore, "Restore &Default");
    top->Add(restore, 0, wxALL, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "&OK");
    ok->SetDefault();  // Return in a field presses OK
    buttons->Add(ok, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "&Cancel"));
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
    restore->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRestoreDefault(); });
}

// ChangeValue sends no text event, unlike SetValue.
bool CSetFreqDlg::TransferDataToWindow() {
    m_pMin->ChangeValue(FrequencyText(m_fFreqMin));
    m_pMax->ChangeValue(FrequencyText(m_fFreqMax));
    return true;
}

// The standard OK handling calls this, and false keeps the dialog open for a correction.
bool CSetFreqDlg::TransferDataFromWindow() {
    return ReadFrequencyRange(m_pMin, m_pMax, m_fFreqMin, m_fFreqMax);
}

// The members change at once, before OK. After Cancel they may therefore hold the full range, so a
// caller must look at the dialog's result before using them.
void CSetFreqDlg::OnRestoreDefault() {
    m_fFreqMin = 0.0f;
    m_fFreqMax = 0.5f;
    TransferDataToWindow();
}

}  // namespace tarvex
