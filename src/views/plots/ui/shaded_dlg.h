// "Shaded Relief parameters": sun azimuth and elevation, data scale and the switch that
// turns shaded relief on, with a small picture of where the sun stands.
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include "gui/spin_number_field.h"

class wxCheckBox;
class wxStaticBitmap;
class wxTextCtrl;

namespace tarvex {

class CShadedDlg : public wxDialog {
public:
    explicit CShadedDlg(wxWindow* parent);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    double m_dAzimuth = 45.0;
    double m_dScale = 0.01;
    double m_dElevation = 45.0;
    int m_bShaded = 0;

    // The 100 × 100 sun picture for the dialog's current values.
    static wxBitmap SunPicture(double azimuth, double elevation);
    // Where the sun is drawn: (50 + r sin a, 50 - r cos a), r = 50 cos(elevation).
    static wxPoint SunPoint(double azimuth, double elevation);

    wxStaticBitmap* Picture() const { return m_pPicture; }
    SpinNumberField* Azimuth() const { return m_pAzimuth; }

private:
    void EnableAndRedraw();
    void Redraw();

    SpinNumberField* m_pAzimuth = nullptr;
    SpinNumberField* m_pElevation = nullptr;
    wxTextCtrl* m_pScale = nullptr;
    wxCheckBox* m_pShaded = nullptr;
    wxStaticBitmap* m_pPicture = nullptr;
};

}  // namespace tarvex
