// The time-offset dialog of the base-station, airborne and map windows: a time bias in a
// chosen unit, or a time zone for data recorded in UTC, and for base-station data a bias
// added to the diurnal magnetic values. It only gathers the choice; each caller turns it
// into its data's time offset.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "positioning/gps_time/time_zones.h"

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

namespace tarvex {

class CDiurnalSetupDlg : public wxDialog {
public:
    // Templates: base-station "Diurnal Setup", airborne "Readings time offset", map
    // "Positions time offset".
    static constexpr int kDiurnalSetup = 188;
    static constexpr int kReadingsTimeOffset = 30135;
    static constexpr int kPositionsTimeOffset = 30136;

    static constexpr int kIdDiurnalBias = 1146;
    static constexpr int kIdTimeBias = 1147;
    static constexpr int kIdUnit = 1762;
    static constexpr int kIdZone = 1763;
    static constexpr int kIdUtc = 1764;
    static constexpr int kIdLastUsed = 1765;
    static constexpr int kIdApplyToPositions = 1798;

    CDiurnalSetupDlg(wxWindow* parent, int templateId,
                     const LocalTimeZone& localZone = CurrentLocalTimeZone());

    bool TransferDataToWindow() override;
    // False, with the range message, when a bias is out of its range.
    bool TransferDataFromWindow() override;

    double m_dDiurnalBias = 0;
    double m_dTimeBias = 0;
    int m_nTimeUnit = 0;
    int m_bUtc = 0;
    int m_nTimeZone = 0;
    int m_bApplyToPositions = 1;
    std::string m_strLastUsed;
    std::vector<TTimeZoneEntry> m_aTimeZones;

    wxTextCtrl* m_diurnalBias = nullptr;  // base-station template only
    wxTextCtrl* m_timeBias;
    wxChoice* m_unit;
    wxCheckBox* m_utc;
    wxChoice* m_zone;
    wxCheckBox* m_applyToPositions = nullptr;  // airborne template only
    wxTextCtrl* m_lastUsed;

    // The choice as the callers convert it.
    TimeBiasChoice Choice() const { return {m_dTimeBias, m_nTimeUnit, m_bUtc, m_nTimeZone}; }

private:
    void UpdateEnabling();
    void OnInit(wxInitDialogEvent& event);
};

// The callers' side: shows the dialog for data whose time offset is offsetTenths, with the
// last choice remembered in `last`; on OK stores the new offset (tenths of a second) and
// the choice. False when cancelled.
bool EditTimeOffset(wxWindow* parent, int templateId, double& offsetTenths, TimeBiasChoice& last,
                    const LocalTimeZone& localZone = CurrentLocalTimeZone());

}  // namespace tarvex
