// "Data position interpolation": the wizard that collects the files and options of a GPS
// position interpolation (FILES, additional files, coordinate system) and runs it on its
// last page with a progress display.
#pragma once

#include <string>

#include <wx/wizard.h>

#include "gui/spin_number_field.h"
#include "positioning/gps_interpolation/formatted_interpolator.h"
#include "positioning/gps_interpolation/interpolator_values.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxGauge;
class wxStaticText;
class wxTextCtrl;

namespace tarvex {

class CAuxGpsWizardFilesPage;
class CGps_interpolatorDlg;
class CUTMSetupPage;

// The run page is the engine itself: it reports progress and errors in its controls and
// message boxes, and stops after the block being written when Stop was pressed.
class CRunPage : public wxWizardPageSimple, public CFormattedInterpolator {
public:
    static constexpr int kIdProgress = 31015, kIdStart = 31016, kIdStop = 31017, kIdPercent = 31018,
                         kIdRead = 31019, kIdInterpolated = 31020, kIdRatio = 31021,
                         kIdElapsed = 31023, kIdLeft = 31024, kIdLeftOut = 31026;
    static constexpr int kBlockSize = 32768;

    explicit CRunPage(CGps_interpolatorDlg* sheet);

    // One interpolation with the wizard's current values.
    void RunInterpolation();

    int m_nRuns = 0;  // runs finished since the page was entered
    bool m_bCancel = false;
    bool m_bRunning = false;

protected:
    int OnWriteBlock(const TBlock& block) override;
    int OnProgress(double fraction, int recordsRead, int interpolated) override;
    void OnError(const std::string& message) override;
    void OnNotice(const std::string& message) override;

private:
    void EnableSheet(bool enable);

    CGps_interpolatorDlg* m_sheet;
    wxGauge* m_progress;
    wxButton *m_start, *m_stop;
    wxStaticText *m_percent, *m_read, *m_interpolated, *m_ratio, *m_elapsed, *m_left, *m_leftOut;
    double m_startTime = 0;
};

class CGps_interpolatorDlg : public wxWizard {
public:
    // FILES page controls.
    static constexpr int kIdData = 31001, kIdDataBrowse = 31000, kIdGps = 31003,
                         kIdGpsBrowse = 31002, kIdLine = 31005, kIdLineBrowse = 31004,
                         kIdIgnoreLine = 31007, kIdBinary = 31006, kIdMaxGap = 31014,
                         kIdOutput = 31008, kIdOutputBrowse = 31009, kIdFormat = 31022,
                         kIdDigits = 31025;

    CGps_interpolatorDlg(wxWindow* parent, const std::string& title,
                         const InterpolatorWizardValues& values);

    // Runs modally; true when it ended with Finish (m_values then holds the choices).
    bool Run();

    // Reads the FILES page into m_values; false (with a message) on a bad number.
    bool ReadFilesPage();
    // The values of every page as they stand.
    void CollectValues();
    // Enabling of the FILES page's controls and the page order that the binary flag sets.
    void UpdateFilesPage();

    InterpolatorWizardValues m_values;
    wxWizardPageSimple* m_filesPage = nullptr;
    CAuxGpsWizardFilesPage* m_auxPage = nullptr;
    CUTMSetupPage* m_utmPage = nullptr;
    CRunPage* m_runPage = nullptr;
    wxTextCtrl *m_data = nullptr, *m_gps = nullptr, *m_line = nullptr, *m_output = nullptr,
               *m_maxGap = nullptr;
    wxButton* m_lineBrowse = nullptr;
    wxCheckBox *m_ignoreLine = nullptr, *m_binary = nullptr;
    wxChoice* m_format = nullptr;
    SpinNumberField* m_digits = nullptr;

private:
    void BuildFilesPage();
    void ShowFilesPage();
    void Browse(wxTextCtrl* edit, const char* title, bool save);
};

}  // namespace tarvex
