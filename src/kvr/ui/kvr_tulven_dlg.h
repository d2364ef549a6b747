// "More TULVEN variables": the magnetic declination and the sensor lag the heading
// coefficients are computed with.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

namespace tarvex {

class CKVRTulvenDlg : public wxDialog {
public:
    static constexpr int kIdDeclination = 1373;
    static constexpr int kIdLag = 1374;

    explicit CKVRTulvenDlg(wxWindow* parent);

    bool TransferDataToWindow() override;
    // The declination lies within -180..180 degrees; the lag is a whole number of samples.
    bool TransferDataFromWindow() override;

    float m_fDeclination = 0.0f;
    int m_nLag = 0;

private:
    wxTextCtrl* m_declination = nullptr;
    wxTextCtrl* m_lag = nullptr;
};

}  // namespace tarvex
