// The wizard "Destripe magnetic data": file names, columns and line rule (with a scan of the
// file), destriping parameters, along-line smoothing, and the run. Every page reads and
// writes the one shared DestripeSetup; the run itself is a DestripeJob.
#pragma once

#include <vector>

#include <wx/wizard.h>

#include "processing/destripe/destripe_setup.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxGauge;
class wxStaticText;
class wxTextCtrl;

namespace tarvex {

class CDestripeDlg : public wxWizard {
public:
    // `setup` fills the pages; its extent, azimuth, cell size, step, iterations and maximum
    // change are also what the destriping page reloads on every visit (and the scan
    // replaces with its proposals).
    CDestripeDlg(wxWindow* parent, const DestripeSetup& setup);

    // Runs the wizard modally; true when it ended with Finish.
    bool Run();

    DestripeSetup m_setup;   // the sheet's values
    DestripeSetup m_stored;  // the settings the destriping page reloads

    wxWizardPageSimple* m_files = nullptr;
    wxWizardPageSimple* m_fileParams = nullptr;
    wxWizardPageSimple* m_destripe = nullptr;
    wxWizardPageSimple* m_smooth = nullptr;
    wxWizardPageSimple* m_run = nullptr;

    // Controls the tests look at.
    wxTextCtrl *m_input = nullptr, *m_output = nullptr, *m_stats = nullptr;
    wxCheckBox* m_writeStats = nullptr;
    wxChoice *m_xCombo = nullptr, *m_yCombo = nullptr, *m_fieldCombo = nullptr,
             *m_lineCombo = nullptr;
    wxCheckBox* m_byDistance = nullptr;
    wxTextCtrl* m_separation = nullptr;
    wxTextCtrl *m_xmin = nullptr, *m_xmax = nullptr, *m_ymin = nullptr, *m_ymax = nullptr;
    wxTextCtrl *m_cellSize = nullptr, *m_azimuth = nullptr, *m_iterations = nullptr;
    wxTextCtrl *m_step = nullptr, *m_maxChange = nullptr;
    wxStaticText *m_xCells = nullptr, *m_yCells = nullptr, *m_linesFound = nullptr;
    wxCheckBox* m_smoothCheck = nullptr;
    wxTextCtrl* m_dynamicRange = nullptr;
    wxGauge* m_gauge = nullptr;
    wxStaticText *m_maxCorrection = nullptr, *m_maxDisbalance = nullptr, *m_avgDisbalance = nullptr;
    wxStaticText* m_status = nullptr;
    // Pages 2 and 3 repeat the first page's input and output names; the run uses the first page's.
    std::vector<wxStaticText*> m_dataFileCopies, m_outputFileCopies;
    wxButton *m_runButton = nullptr, *m_stopButton = nullptr;

    bool running() const { return m_running; }
    int completedRuns() const { return m_completedRuns; }
    void StartRun();  // the "Run destriping" button

private:
    void BuildFilesPage();
    void BuildFileParamsPage();
    void BuildDestripePage();
    void BuildSmoothPage();
    void BuildRunPage();

    void OnPageChanging(wxWizardEvent& event);
    void OnPageChanged(wxWizardEvent& event);
    void OnCancel(wxWizardEvent& event);

    bool LeaveFiles();
    bool LeaveFileParams();
    bool LeaveDestripe();
    bool LeaveSmooth();
    void ShowFileParams();
    void ShowDestripe();
    void UpdateCellCounts();
    wxSizer* NameCopies(wxWindow* page);
    void ShowNameCopies();
    void EnableWizardButtons(bool enable);

    bool m_fileParamsVisited = false;
    bool m_running = false;
    bool m_stopPressed = false;
    bool m_finishing = false;
    int m_completedRuns = 0;
    friend class RunPageProgress;
};

}  // namespace tarvex
