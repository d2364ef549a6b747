// The wait for an external KVR tool's verdict: a small window with Cancel, looking for the
// result from a timer so that the program's windows stay alive while the tool runs.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include "kvr/tools/kvr_tool_runner.h"

namespace tarvex {

class CKvrToolWaitDlg : public wxDialog {
public:
    static constexpr int kLookEveryMs = 50;

    CKvrToolWaitDlg(wxWindow* parent, const std::string& programName, kvr::KvrToolWait& wait);

    // Ends by itself once the tool's outcome is known; Cancel (or closing it) gives
    // KvrRunOutcome::Cancelled.
    int ShowModal() override;
    kvr::KvrRunOutcome Outcome() const { return m_outcome; }

private:
    void OnTimer(wxTimerEvent&);
    void Finish(kvr::KvrRunOutcome outcome);

    kvr::KvrToolWait& m_wait;
    wxTimer m_timer;
    kvr::KvrRunOutcome m_outcome = kvr::KvrRunOutcome::Cancelled;
};

// Waits for the started tool with the window above. A tool the user stopped waiting for,
// or one still running when the time is up, is ended before the outcome's message is told.
kvr::KvrRunOutcome WaitForKvrToolWindow(wxWindow* parent, kvr::KvrTool tool,
                                        const std::string& workingFolder,
                                        const kvr::KvrWaitClock& clock,
                                        const DetachedProgram& program);

}  // namespace tarvex
