// "Set Vertical Scaling": the value range shown by a plot, with "Restore Default" for the
// data's own range; the colour and shading choices serve the contour and 3-D view.
#pragma once

#include <wx/dialog.h>

#include "gui/spin_number_field.h"

class wxButton;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

namespace tarvex {

class CFieldVertScale : public wxDialog {
public:
    explicit CFieldVertScale(wxWindow* parent);

    bool TransferDataToWindow() override;
    // False (with a message naming the field) when a value is not a number or the colour
    // count is outside 1..198.
    bool TransferDataFromWindow() override;

    void OnRestoreDefault();
    void OnEqualize();
    void OnShadedRelief();

    int m_bDisableColours = 0;
    double m_dDefaultMin = 0.0;
    double m_dDefaultMax = 0.0;
    int m_bShowRevert = 0;
    int m_bShadedRelief = 1;
    double m_dAzimuth = 45.0;
    double m_dElevation = 45.0;
    double m_dReliefScale = 0.01;
    int m_bRevertColours = 0;
    float m_fMaxField = 0.0f;
    float m_fMinField = 0.0f;
    int m_bEqualize = 0;
    int m_nColours = 10;

    wxTextCtrl* MaxEdit() const { return m_pMax; }
    wxTextCtrl* MinEdit() const { return m_pMin; }

private:
    void EnableControls();

    wxTextCtrl* m_pMax = nullptr;
    wxTextCtrl* m_pMin = nullptr;
    wxCheckBox* m_pRevert = nullptr;
    wxCheckBox* m_pEqualize = nullptr;
    SpinNumberField* m_pColours = nullptr;
    wxStaticText* m_pColoursLabel = nullptr;
};

}  // namespace tarvex
