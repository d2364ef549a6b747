// "Remote Base station (RBS) data": how an RBS log is used (base station or rover), the
// time zone its UTC stamps move to, and whether records with error flags are repaired.
#pragma once

#include <vector>

#include <wx/dialog.h>

#include "instruments/rbs/rbs_time_zones.h"

class wxCheckBox;
class wxChoice;
class wxStaticText;

namespace tarvex {

class CRbsLog;

class CRBSImportDlg : public wxDialog {
public:
    enum : int {
        kIdRole = 1771,
        kIdAdjustTime = 1772,
        kIdTimeZone = 1773,
        kIdCorrectErrors = 1776,
    };
    // Label and count of each error category, in category order.
    static constexpr int kErrorLabelIds[4][2] = {
        {1774, 1775}, {1777, 1778}, {1779, 1780}, {1781, 1782}};

    CRBSImportDlg(wxWindow* parent, CRbsLog* log);

    CRbsLog* m_pLog;
    std::vector<TTimeZoneEntry> m_aZones;
    int m_nRole = 0;
    int m_bAdjustTime = 0;
    int m_bCorrectErrors = 0;
    int m_nTimeZone = 0;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    void OnOk(wxCommandEvent& event);

    wxChoice* m_role;
    wxCheckBox* m_adjust;
    wxChoice* m_zone;
    wxCheckBox* m_correct;
    wxStaticText* m_errorTexts[4][2];
};

}  // namespace tarvex
