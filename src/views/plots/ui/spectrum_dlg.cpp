/*
 * Edits the setup of a spectrum window through public members: the caller fills them,
 * TransferDataToWindow loads the controls, and TransferDataFromWindow reads most of them back on
 * OK. The chosen spectrum type decides which of the other controls can be used. Two buttons open
 * further dialogs whose results are kept as soon as those dialogs end with OK: the model
 * parameters go into this dialog's members, while modified slopes go straight into the spectral
 * model behind m_pSpectralModel. Cancelling this dialog afterwards does not take either back.
 */
#include "views/plots/ui/spectrum_dlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "model/ui/kvr_solbry_dlg.h"
#include "model/ui/spectra_model_dlg.h"
#include "views/plots/ui/reading_view.h"
#include "views/plots/ui/set_freq_dlg.h"

namespace tarvex {

CSpectrumDlg::CSpectrumDlg(wxWindow* parent, const std::vector<std::string>& channelNames)
    : wxDialog(parent, wxID_ANY, "One-dimensional Spectral Display Setup") {
    // The same names fill the variable list and the X and Y choices, so a row number means the
    // same channel in the three of them.
    wxArrayString names;
    for (const std::string& n : channelNames) names.Add(wxString::FromUTF8(n));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Select Variable:"), 0, wxLEFT | wxTOP | wxRIGHT, 8);
    m_pChannels =
        new wxListBox(this, kIdChannels, wxDefaultPosition, wxSize(260, 120), names, wxLB_SINGLE);
    top->Add(m_pChannels, 0, wxEXPAND | wxALL, 8);

    auto* marks = new wxBoxSizer(wxHORIZONTAL);
    marks->Add(new wxStaticText(this, wxID_ANY, "Range of Fiducial: From"), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_pFrom = new wxTextCtrl(this, kIdFrom);
    marks->Add(m_pFrom, 0, wxRIGHT, 6);
    marks->Add(new wxStaticText(this, wxID_ANY, "To"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // Both rows end in "To": a refusal names the row too, or the user could not tell which.
    m_pTo = new wxTextCtrl(this, kIdTo, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                           "Range of Fiducial: To");
    marks->Add(m_pTo);
    top->Add(marks, 0, wxLEFT | wxRIGHT, 8);
    m_pAvailable = new wxStaticText(this, kIdAvailable, "");
    top->Add(m_pAvailable, 0, wxALL, 8);

    auto* freq = new wxBoxSizer(wxHORIZONTAL);
    freq->Add(new wxStaticText(this, wxID_ANY, "Display Frequency: From"), 0,
              wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_pFreqMin = new wxTextCtrl(this, kIdFreqMin);
    freq->Add(m_pFreqMin, 0, wxRIGHT, 6);
    freq->Add(new wxStaticText(this, wxID_ANY, "To"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_pFreqMax = new wxTextCtrl(this, kIdFreqMax, "", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "Display Frequency: To");
    freq->Add(m_pFreqMax);
    top->Add(freq, 0, wxLEFT | wxRIGHT, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "( available frequency range from 0.0 to 0.5 )"), 0,
             wxALL, 8);

    auto* type = new wxBoxSizer(wxHORIZONTAL);
    type->Add(new wxStaticText(this, wxID_ANY, "Spectrum type:"), 0,
              wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // The row number is stored as m_nSpectrumType, and EnableControls relies on this order: rows 1
    // and 3 compute a model, rows 2 and 3 are distance based.
    const wxString types[] = {"Time based, no model", "Time based, compute model",
                              "Distance based, no model", "Distance based, compute model"};
    m_pType = new wxChoice(this, kIdType, wxDefaultPosition, wxDefaultSize, 4, types);
    type->Add(m_pType, 0, wxRIGHT, 6);
    m_pModel = new wxButton(this, kIdModelParameters, "Model parameters...");
    type->Add(m_pModel);
    top->Add(type, 0, wxLEFT | wxRIGHT, 8);

    auto* xy = new wxBoxSizer(wxHORIZONTAL);
    xy->Add(new wxStaticText(this, wxID_ANY, "X:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_pX = new wxChoice(this, kIdX, wxDefaultPosition, wxDefaultSize, names);
    xy->Add(m_pX, 0, wxRIGHT, 12);
    xy->Add(new wxStaticText(this, wxID_ANY, "Y:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_pY = new wxChoice(this, kIdY, wxDefaultPosition, wxDefaultSize, names);
    xy->Add(m_pY);
    top->Add(xy, 0, wxALL, 8);

    auto* slopes = new wxBoxSizer(wxHORIZONTAL);
    m_pModifySlopes = new wxButton(this, kIdModifySlopes, "Modify slopes...");
    slopes->Add(m_pModifySlopes, 0, wxRIGHT, 12);
    m_pShowSlopes = new wxCheckBox(this, kIdShowSlopes, "Show model slopes");
    slopes->Add(m_pShowSlopes, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(slopes, 0, wxLEFT | wxRIGHT, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    m_pModel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnModelParameters(); });
    m_pType->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnTypeChanged(); });
    m_pModifySlopes->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnModifySlopes(); });
}

// The mark limits, the stored channels and m_pSpectralModel must be set before this runs. A
// channel number outside the list, such as the initial -1, leaves that control's selection alone.
// EnableControls comes last because it reads the type from the control just filled.
bool CSpectrumDlg::TransferDataToWindow() {
    const int count = static_cast<int>(m_pChannels->GetCount());
    if (m_nChannel >= 0 && m_nChannel < count) m_pChannels->SetSelection(m_nChannel);
    m_pFrom->ChangeValue(wxString::Format("%d", m_nFrom));
    m_pTo->ChangeValue(wxString::Format("%d", m_nTo));
    m_pAvailable->SetLabel(
        wxString::Format("( available fiducial no. %d - %d )", m_nMinMark, m_nMaxMark));
    m_pFreqMin->ChangeValue(FrequencyText(m_fFreqMin));
    m_pFreqMax->ChangeValue(FrequencyText(m_fFreqMax));
    // A stored type outside the four rows shows as the nearest one, for example 7 as row 3.
    m_pType->SetSelection(std::clamp(m_nSpectrumType, 0, 3));
    if (m_nXChannel >= 0 && m_nXChannel < count) m_pX->SetSelection(m_nXChannel);
    if (m_nYChannel >= 0 && m_nYChannel < count) m_pY->SetSelection(m_nYChannel);
    m_pShowSlopes->SetValue(m_bShowSlopes != 0);
    EnableControls();
    return true;
}

// The marks and frequencies are read into locals first, so a refused entry leaves the members
// unchanged and the dialog open.
bool CSpectrumDlg::TransferDataFromWindow() {
    int from = 0, to = 0;
    // To is read before From because it becomes From's upper limit. With marks 1 to 500 and To at
    // 200, a From of 300 is refused although the mark exists.
    if (!ReadRangedInt(m_pTo, m_nMinMark, m_nMaxMark, to)) return false;
    if (!ReadRangedInt(m_pFrom, m_nMinMark, to, from)) return false;
    float fmin = 0, fmax = 0;
    if (!ReadFrequencyRange(m_pFreqMin, m_pFreqMax, fmin, fmax)) return false;
    m_nFrom = from;
    m_nTo = to;
    m_fFreqMin = fmin;
    m_fFreqMax = fmax;
    m_nChannel = m_pChannels->GetSelection();
    // No selection is reported as -1, which becomes type 0 here; the channel members keep the -1
    // as "none chosen".
    m_nSpectrumType = std::max(m_pType->GetSelection(), 0);
    m_nXChannel = m_pX->GetSelection();
    m_nYChannel = m_pY->GetSelection();
    m_bShowSlopes = m_pShowSlopes->GetValue() ? 1 : 0;
    return true;
}

// Reads the type from the control and not from m_nSpectrumType, so both callers must have the
// control up to date. Modifying slopes depends on a model being present, whatever the type.
void CSpectrumDlg::EnableControls() {
    const int type = m_pType->GetSelection();
    m_pModel->Enable(type == 1 || type == 3);
    m_pX->Enable(type == 2 || type == 3);
    m_pY->Enable(type == 2 || type == 3);
    m_pModifySlopes->Enable(m_pSpectralModel != nullptr);
}

// The member follows the choice at once, without waiting for OK, so Settings already reports the
// new type while the dialog is open.
void CSpectrumDlg::OnTypeChanged() {
    m_nSpectrumType = std::max(m_pType->GetSelection(), 0);
    EnableControls();
}

// Changes the members only; the controls show the new values at the next TransferDataToWindow.
void CSpectrumDlg::SetSettings(const TSpectrumSettings& settings) {
    m_nGeologyChoice = settings.m_nGeologyChoice;
    m_nLowFreqPoints = settings.m_nLowFreqPoints;
    m_dTailLength = settings.m_dTailLength;
    m_nTimeChoice = settings.m_nTimeChoice;
    m_nSpectrumType = settings.m_nSpectrumType;
    m_nXChannel = settings.m_nXChannel;
    m_nYChannel = settings.m_nYChannel;
}

// The counterpart of SetSettings: a setting added to one must be added to the other, or it is lost
// on the way through the dialog. The X and Y channels are those of the last accepted OK or of
// SetSettings, not the current selections.
TSpectrumSettings CSpectrumDlg::Settings() const {
    TSpectrumSettings settings;
    settings.m_nGeologyChoice = m_nGeologyChoice;
    settings.m_nLowFreqPoints = m_nLowFreqPoints;
    settings.m_dTailLength = m_dTailLength;
    settings.m_nTimeChoice = m_nTimeChoice;
    settings.m_nSpectrumType = m_nSpectrumType;
    settings.m_nXChannel = m_nXChannel;
    settings.m_nYChannel = m_nYChannel;
    return settings;
}

// The inner dialog works on values taken from the model, and the model is written only after its
// OK. The test for no model repeats what the disabled button expresses, as this method is public.
void CSpectrumDlg::OnModifySlopes() {
    if (!m_pSpectralModel) return;
    CKVRSolbryDlg dialog(this, "Computed model parameters");
    dialog.SetFromModel(*m_pSpectralModel);
    if (RunPlotDialog(dialog) != wxID_OK) return;
    dialog.StoreInModel(*m_pSpectralModel);
}

// These four values have no control in this window, so they travel through the members alone:
// copied in before the inner dialog runs and copied out only on its OK.
void CSpectrumDlg::OnModelParameters() {
    CSpectraModelDlg dialog(this);
    dialog.m_nGeologyChoice = m_nGeologyChoice;
    dialog.m_nLowFreqPoints = m_nLowFreqPoints;
    dialog.m_dTailLength = m_dTailLength;
    dialog.m_nTimeChoice = m_nTimeChoice;
    if (RunPlotDialog(dialog) != wxID_OK) return;
    m_nGeologyChoice = dialog.m_nGeologyChoice;
    m_nLowFreqPoints = dialog.m_nLowFreqPoints;
    m_dTailLength = dialog.m_dTailLength;
    m_nTimeChoice = dialog.m_nTimeChoice;
}

}  // namespace tarvex
