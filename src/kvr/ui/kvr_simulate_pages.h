// The five pages of "Create KVR synthetic data set": the field profile, the base station's
// time variation, its time window and the slave noise model, the boat's speed, and the
// page that runs the synthesis.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/panel.h>

#include "gui/spin_number_field.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxDatePickerCtrl;
class wxGauge;
class wxSpinButton;
class wxStaticText;
class wxTextCtrl;
class wxTimePickerCtrl;

namespace tarvex {

struct KvrSettings;

// The fields of line `lineNumber` (1-based; 0 reads the first) of a column file; empty
// when it cannot be read.
std::vector<std::string> ReadColumnFields(const std::string& path, int lineNumber);

// Fills column lists with "%d: %s" of each field and keeps their selections where they
// still are a column (0 otherwise). With time and date lists, the last field holding
// "TIME"/"time" and "DATE"/"date" is selected in them.
void FillColumnLists(const std::vector<std::string>& fields, const std::vector<wxChoice*>& lists,
                     wxChoice* timeList = nullptr, wxChoice* dateList = nullptr);

class CKvrProfileDataPage : public wxPanel {
public:
    explicit CKvrProfileDataPage(wxWindow* parent);
    void Load(const KvrSettings& s);
    bool Store(KvrSettings& s);
    void ReadColumns();

    wxTextCtrl* m_file = nullptr;  // 1584
    wxChoice* m_column = nullptr;  // 1586
};

class CKvrBaseStationPage : public wxPanel {
public:
    explicit CKvrBaseStationPage(wxWindow* parent);
    void Load(const KvrSettings& s);
    bool Store(KvrSettings& s);
    void ReadColumns();

    wxTextCtrl* m_file = nullptr;         // 1584
    SpinNumberField* m_header = nullptr;  // 1590
    wxSpinButton* m_spin = nullptr;       // 1303
    wxChoice* m_field = nullptr;          // 1586
    wxChoice* m_time = nullptr;           // 1587
    wxChoice* m_date = nullptr;           // 1589
    wxTextCtrl* m_noValue = nullptr;      // 1591
    wxChoice* m_format = nullptr;         // 1593
    wxTextCtrl* m_dataString = nullptr;   // 1592
};

class CKvrSimTimePage : public wxPanel {
public:
    explicit CKvrSimTimePage(wxWindow* parent);
    void Load(const KvrSettings& s);
    bool Store(KvrSettings& s);
    void UpdateEnabling();
    // The pickers' values now (seconds since 1970).
    std::int64_t StartDate() const;
    std::int64_t StartTime() const;
    std::int64_t StopDate() const;
    std::int64_t StopTime() const;
    // The sheet's OK commits the pickers; only committed values reach the settings.
    void Commit();

    wxCheckBox* m_useAll = nullptr;           // 1603
    wxDatePickerCtrl* m_startDate = nullptr;  // 1605
    wxTimePickerCtrl* m_startTime = nullptr;  // 1604
    wxDatePickerCtrl* m_stopDate = nullptr;   // 1607
    wxTimePickerCtrl* m_stopTime = nullptr;   // 1606
    wxCheckBox* m_addNoise = nullptr;         // 1611
    wxTextCtrl* m_dc = nullptr;               // 1608
    wxTextCtrl* m_amplitude = nullptr;        // 1609
    wxTextCtrl* m_period = nullptr;           // 1610
    wxTextCtrl* m_upward = nullptr;           // 1612
    std::int64_t m_committed[4] = {};         // start date, start time, stop date, stop time
};

class CKvrSpeedPage : public wxPanel {
public:
    explicit CKvrSpeedPage(wxWindow* parent);
    void Load(const KvrSettings& s);
    bool Store(KvrSettings& s);
    void ReadColumns();
    void UpdateEnabling();

    wxCheckBox* m_constant = nullptr;   // 1593
    wxTextCtrl* m_speed = nullptr;      // 1595
    wxChoice* m_units = nullptr;        // 1594
    wxTextCtrl* m_file = nullptr;       // 1596
    wxButton* m_browse = nullptr;       // 1585
    wxChoice* m_speedColumn = nullptr;  // 1597
    wxChoice* m_timeColumn = nullptr;   // 1598
    wxChoice* m_dateColumn = nullptr;   // 1599
    wxChoice* m_format = nullptr;       // 1601
};

class CKvrSimExecutePage : public wxPanel {
public:
    explicit CKvrSimExecutePage(wxWindow* parent);
    void Load(const KvrSettings& s);
    bool Store(KvrSettings& s);

    wxTextCtrl* m_output = nullptr;      // 1169
    wxTextCtrl* m_rate = nullptr;        // 1587
    wxTextCtrl* m_separation = nullptr;  // 1588
    wxGauge* m_gauge = nullptr;          // 1600
    wxStaticText* m_status = nullptr;    // 29035
    wxButton* m_create = nullptr;        // 1601
};

}  // namespace tarvex
