// "More VINTAR Variables": how the sensors are relocated (the layback offset) and which
// channels the tool calculates anew.
#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

namespace tarvex {

class CKVRVintarDlg : public wxDialog {
public:
    static constexpr int kIdOffset = 1390;
    static constexpr int kIdCalcHeading = 1386;
    static constexpr int kIdCalcSpeed = 1387;
    static constexpr int kIdCalcTime = 1388;
    static constexpr int kIdAverageTime = 1391;
    static constexpr int kIdOverwriteTime = 1389;
    static constexpr int kIdCalcLayback = 1410;

    explicit CKVRVintarDlg(wxWindow* parent);

    bool TransferDataToWindow() override;
    // The offset must be positive, and so must the average time when times are calculated.
    bool TransferDataFromWindow() override;

    float m_fOffset = 5.0f;
    int m_bCalcHeading = 1, m_bCalcSpeed = 1, m_bCalcTime = 1;
    float m_fAverageTime = 5.0f;
    int m_bOverwriteTime = 0;
    int m_bCalcLayback = 1;

private:
    // The offset belongs to the layback, the average time and overwrite to calculated times.
    void UpdateEnabling();

    wxTextCtrl* m_offset = nullptr;
    wxTextCtrl* m_averageTime = nullptr;
    wxCheckBox* m_heading = nullptr;
    wxCheckBox* m_speed = nullptr;
    wxCheckBox* m_time = nullptr;
    wxCheckBox* m_overwrite = nullptr;
    wxCheckBox* m_layback = nullptr;
};

}  // namespace tarvex
