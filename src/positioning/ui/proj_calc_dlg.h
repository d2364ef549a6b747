// "Projection calculator": a longitude and latitude on the GPS datum into the chosen
// system, to check a choice by hand.
#pragma once

#include <memory>
#include <string>

#include <wx/dialog.h>

class wxTextCtrl;

namespace tarvex {

class ProjCalculator;

class CProjCalcDlg : public wxDialog {
public:
    static constexpr int kIdLongitude = 1793;
    static constexpr int kIdLatitude = 1794;
    static constexpr int kIdX = 1795;
    static constexpr int kIdY = 1796;
    static constexpr int kIdConvert = 1784;

    // definition: "+init=" + catalogue code; the texts are the ones typed last.
    CProjCalcDlg(wxWindow* parent, const std::string& definition, const std::string& longitudeText,
                 const std::string& latitudeText);
    ~CProjCalcDlg() override;

    // The Convert button. Shows nothing when the system can't be made or the point can't
    // be transformed.
    void Convert();

    std::string LongitudeText() const;
    std::string LatitudeText() const;
    std::string XText() const;
    std::string YText() const;

private:
    std::unique_ptr<ProjCalculator> m_calculator;
    wxTextCtrl* m_longitude;
    wxTextCtrl* m_latitude;
    wxTextCtrl* m_x;
    wxTextCtrl* m_y;
};

}  // namespace tarvex
