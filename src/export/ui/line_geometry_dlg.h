// "Line(s) geometry parameters": one set of resistivity array lengths F, P, S, C (metres,
// 0 to 10,000,000; the dipoles P and C above 0), and for a new geometry the number of the
// line it belongs to.
#pragma once

#include <string>

#include <wx/dialog.h>

namespace tarvex {

class CLineGeometry : public wxDialog {
public:
    enum : int {
        kIdF = 1400,
        kIdP = 1401,
        kIdS = 1402,
        kIdC = 1403,
        kIdLine = 1404,
        kIdLineSpin = 1405,
        kIdLineLabel = 1406,
        kIdWarning = 1613
    };
    static constexpr double kMaxLength = 10000000.0;

    explicit CLineGeometry(wxWindow* parent,
                           const std::string& title = "Line(s) geometry parameters");

    double m_dF = 0, m_dP = 0, m_dS = 0, m_dC = 0;
    int m_nLine = 0;
    std::string m_strWarning;
    int m_bShowLine = 0;  // shows the line-number field

    int ShowModal() override;
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
};

}  // namespace tarvex
