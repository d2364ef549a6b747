// "GPS BASE WIZARD": re-times base-station or logger text files with GPS time. The first
// page collects the input and output files, the second chooses the data, GPS and PPS
// patterns and the options, and runs the merge.
#pragma once

#include <string>
#include <vector>

#include <wx/wizard.h>

#include "positioning/gps_parsing/time_pattern_table.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxDatePickerCtrl;
class wxGauge;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

namespace tarvex {

struct Settings;

// Everything the wizard starts from and hands back on Finish.
struct GpsBaseWizardValues {
    std::vector<std::string> inputs, outputs;
    TTimePatternTable table;
    int dataType = 0, gpsMessage = 0, ppsType = 0;
    int usePps = 0, ppsAlignment = 0;
    int day = 1, month = 1, year = 2000;
    int outputContent = 0, reverse = 0, timeStamps = 0;
    double timeBias = 0;

    static GpsBaseWizardValues FromSettings(const Settings& s);
    void StoreIn(Settings& s) const;
};

class CGpsBaseWizard : public wxWizard {
public:
    CGpsBaseWizard(wxWindow* parent, const GpsBaseWizardValues& values, Settings& appSettings);

    // Runs modally; true when it ended with Finish (m_values then holds the choices).
    bool Run();

    GpsBaseWizardValues m_values;

    // The files page.
    wxWizardPageSimple* m_filesPage = nullptr;
    wxListBox *m_inputList = nullptr, *m_outputList = nullptr;
    wxButton* m_autoNames = nullptr;
    void AddInputs(const std::vector<std::string>& paths);
    void AddOutput(const std::string& path);
    void AutoNames();

    // The run page.
    wxWizardPageSimple* m_runPage = nullptr;
    wxChoice *m_dataType = nullptr, *m_gpsMessage = nullptr, *m_ppsType = nullptr;
    wxChoice *m_alignment = nullptr, *m_outputContent = nullptr;
    wxCheckBox *m_usePps = nullptr, *m_reverse = nullptr, *m_timeStamps = nullptr;
    wxDatePickerCtrl* m_date = nullptr;
    wxTextCtrl* m_timeBias = nullptr;
    wxButton *m_advanced = nullptr, *m_start = nullptr, *m_stop = nullptr;
    wxGauge* m_progress = nullptr;
    wxStaticText* m_progressText = nullptr;
    int m_nRunState = 0;  // runs since the choices last changed
    bool m_bCancel = false;
    void RunMerge();
    void UpdateRunControls();

private:
    void BuildFilesPage();
    void BuildRunPage();
    void FillCombos();
    void ShowValues();
    bool ReadRunControls();
    bool LeaveFiles();
    void EnableInputs(bool enable);
    void OnPageChanging(wxWizardEvent& event);
    void OnPageChanged(wxWizardEvent& event);
    int Report(int percent, const char* text);

    Settings& m_appSettings;
};

}  // namespace tarvex
