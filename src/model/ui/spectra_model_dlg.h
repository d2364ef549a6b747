// "Spectrum model parameters": how many geology and time slopes the spectral model has and
// the two values that help the fit start (low-frequency points, tail length). The spectrum
// window and the field reconstruction both show it, so it sits with the document's windows.
#pragma once

#include <wx/dialog.h>

#include "gui/spin_number_field.h"

class wxChoice;
class wxSpinButton;
class wxTextCtrl;

namespace tarvex {

class CSpectraModelDlg : public wxDialog {
public:
    static constexpr int kIdGeology = 1562;
    static constexpr int kIdTime = 1563;
    static constexpr int kIdPoints = 1564;
    static constexpr int kIdTail = 1565;
    static constexpr int kIdDefaults = 1566;
    static constexpr int kIdSpin = 1303;

    explicit CSpectraModelDlg(wxWindow* parent);
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void OnSetDefaults();

    int m_nGeologyChoice = 0;
    int m_nLowFreqPoints = 20;
    double m_dTailLength = 5.0;
    int m_nTimeChoice = 0;

    wxTextCtrl* PointsEdit() const { return m_pPoints; }
    wxTextCtrl* TailEdit() const { return m_pTail; }

private:
    wxChoice* m_pGeology = nullptr;
    wxChoice* m_pTime = nullptr;
    SpinNumberField* m_pPoints = nullptr;
    wxTextCtrl* m_pTail = nullptr;
    wxSpinButton* m_pSpin = nullptr;
};

}  // namespace tarvex
