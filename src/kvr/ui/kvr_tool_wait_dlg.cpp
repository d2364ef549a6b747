#include "kvr/ui/kvr_tool_wait_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace tarvex {

using namespace kvr;

CKvrToolWaitDlg::CKvrToolWaitDlg(wxWindow* parent, const std::string& programName,
                                 KvrToolWait& wait)
    : wxDialog(parent, wxID_ANY, "KVR Tool"), m_wait(wait), m_timer(this) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY,
                              wxString::FromUTF8("Waiting for " + programName + " to finish...")),
             0, wxALL, 12);
    top->Add(CreateStdDialogButtonSizer(wxCANCEL), 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);
    Bind(wxEVT_TIMER, &CKvrToolWaitDlg::OnTimer, this);
    // Cancel and closing the window both end the wait; WaitForKvrToolWindow then ends the tool.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(KvrRunOutcome::Cancelled); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Finish(KvrRunOutcome::Cancelled); });
}

int CKvrToolWaitDlg::ShowModal() {
    // A tool that is done before the window shows needs no window.
    if (const std::optional<KvrRunOutcome> outcome = m_wait.Look()) {
        m_outcome = *outcome;
        return wxID_OK;
    }
    m_timer.Start(kLookEveryMs);
    const int result = wxDialog::ShowModal();
    m_timer.Stop();
    return result;
}

void CKvrToolWaitDlg::OnTimer(wxTimerEvent&) {
    if (const std::optional<KvrRunOutcome> outcome = m_wait.Look()) Finish(*outcome);
}

void CKvrToolWaitDlg::Finish(KvrRunOutcome outcome) {
    m_timer.Stop();
    m_outcome = outcome;
    if (IsModal()) EndModal(outcome == KvrRunOutcome::Cancelled ? wxID_CANCEL : wxID_OK);
}

KvrRunOutcome WaitForKvrToolWindow(wxWindow* parent, KvrTool tool, const std::string& workingFolder,
                                   const KvrWaitClock& clock, const DetachedProgram& program) {
    const KvrToolInfo& info = KvrToolOf(tool);
    KvrToolWait wait(workingFolder + info.ResultFileName(), clock, EndOf(program));
    CKvrToolWaitDlg dialog(parent, info.ProgramName(), wait);
    dialog.ShowModal();
    // A tool left running would go on writing over files the caller is about to restore.
    if (dialog.Outcome() == KvrRunOutcome::Cancelled || dialog.Outcome() == KvrRunOutcome::TimedOut)
        program.Terminate();
    TellKvrOutcome(dialog.Outcome(), wait.resultPath());
    return dialog.Outcome();
}

}  // namespace tarvex
