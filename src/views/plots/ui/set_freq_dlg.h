// "Set Frequency Range": the frequencies a spectrum window shows, 0 to 0.5 cycles per sample.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

namespace tarvex {

class CSetFreqDlg : public wxDialog {
public:
    static constexpr int kIdMin = 1395;
    static constexpr int kIdMax = 1405;
    static constexpr int kIdRestore = 1406;

    explicit CSetFreqDlg(wxWindow* parent);
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void OnRestoreDefault();

    float m_fFreqMax = 0.5f;
    float m_fFreqMin = 0.0f;

    wxTextCtrl* MinEdit() const { return m_pMin; }
    wxTextCtrl* MaxEdit() const { return m_pMax; }

private:
    wxTextCtrl* m_pMin = nullptr;
    wxTextCtrl* m_pMax = nullptr;
};

// The two frequency fields of the spectrum dialogs: minimum in 0..maximum, maximum in
// minimum..0.5. False (message shown) when either is refused.
bool ReadFrequencyRange(wxTextCtrl* minEdit, wxTextCtrl* maxEdit, float& fmin, float& fmax);
wxString FrequencyText(float f);

}  // namespace tarvex
