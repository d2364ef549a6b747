/*
 * Shows the progress of a long fit and carries the user's wish to stop back to it. Create disables
 * the owner and opens the window; the fit then calls Report or StepLine, which repaint the labels,
 * let waiting input through and return a flag set by the buttons. Nothing interrupts the fit by
 * force: it ends early only if its caller acts on the returned value. Destroy undoes what Create
 * did, and the destructor calls it as well.
 */
#include "views/plots/ui/spectra_model_progress.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace tarvex {

CSpectraModelProgress::~CSpectraModelProgress() { Destroy(); }

int CSpectraModelProgress::Create(wxWindow* parent) {
    wxWindow* owner =
        parent ? wxGetTopLevelParent(parent) : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    m_pOwner = owner;
    // Only an owner found enabled is disabled and noted, so Destroy does not enable a window that
    // something else had disabled before.
    if (owner && owner->IsEnabled()) {
        owner->Disable();
        m_bOwnerDisabled = true;
    }
    // Creation in two steps lets a failure be seen. The owner is already disabled by then, so this
    // path must enable it again before returning 0.
    auto* dialog = new wxDialog();
    if (!dialog->Create(owner, wxID_ANY, "Computing spectrum model")) {
        delete dialog;
        if (m_bOwnerDisabled && owner) owner->Enable();
        m_bOwnerDisabled = false;
        return 0;
    }
    if (!m_strCaption.empty()) dialog->SetTitle(wxString::FromUTF8(m_strCaption));
    auto* grid = new wxFlexGridSizer(2, 6, 12);
    grid->Add(new wxStaticText(dialog, wxID_ANY, "Iteration:"));
    m_pIteration = new wxStaticText(dialog, kIdIteration, "", wxDefaultPosition, wxSize(120, -1));
    grid->Add(m_pIteration);
    grid->Add(new wxStaticText(dialog, wxID_ANY, "Fit:"));
    m_pFit = new wxStaticText(dialog, kIdFit, "", wxDefaultPosition, wxSize(120, -1));
    grid->Add(m_pFit);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    m_pLine = new wxStaticText(dialog, kIdLine, "");
    top->Add(m_pLine, 0, wxLEFT | wxRIGHT, 10);
    m_pBar = new wxGauge(dialog, kIdLineBar, 100, wxDefaultPosition, wxSize(240, -1));
    top->Add(m_pBar, 0, wxEXPAND | wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* stop = new wxButton(dialog, kIdStopFit, "Stop Fit");
    auto* cancel = new wxButton(dialog, kIdCancel, "Cancel");
    buttons->Add(stop, 0, wxRIGHT, 8);
    buttons->Add(cancel);
    top->Add(buttons, 0, wxALIGN_CENTER | wxALL, 10);
    dialog->SetSizerAndFit(top);
    stop->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_bStopFit = 1; });
    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_bCancel = 1; });
    // Closing the window asks the fit to stop rather than destroying it under the fit.
    dialog->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { m_bStopFit = 1; });
    const bool lines = m_bLineProgress != 0;
    m_pLine->Show(lines);
    m_pBar->Show(lines);
    cancel->Show(lines);
    dialog->Layout();
    // Must be set before SetRange, which hands the stored limits to the bar only when a window
    // exists.
    m_pWindow = dialog;
    SetRange(m_nLow, m_nHigh);
    dialog->Show();
    dialog->Update();
    return 1;
}

// Can run twice, as the destructor repeats an explicit call: the emptied window reference and the
// cleared flag leave the second run nothing to do. The label and bar pointers stay set, so their
// users test m_pWindow first.
void CSpectraModelProgress::Destroy() {
    if (wxDialog* dialog = m_pWindow.get()) dialog->Destroy();
    m_pWindow = nullptr;
    if (m_bOwnerDisabled)
        if (wxWindow* owner = m_pOwner.get()) owner->Enable();
    m_bOwnerDisabled = false;
}

void CSpectraModelProgress::Pump() {
    // UI and input only: a timer, socket or other deferred event could start a command
    // that reaches the fit again.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
}

int CSpectraModelProgress::Report(int iteration, double discrepancy) {
    if (m_pWindow) {
        m_pFit->SetLabel(wxString::Format("%.5lg", discrepancy));
        m_pIteration->SetLabel(wxString::Format("%d", iteration));
        m_pWindow->Update();
        Pump();
    }
    // Read after the events were let through, so a click handled during this call already counts.
    return m_bStopFit;
}

// The bar counts from 0, so it gets the span: limits 10 and 40 give 30. Equal limits give 1, which
// keeps the range above zero.
void CSpectraModelProgress::SetRange(int low, int high) {
    m_nLow = low;
    m_nHigh = high;
    if (m_pWindow && m_pBar) m_pBar->SetRange(std::max(high - low, 1));
}

int CSpectraModelProgress::StepLine(int position, int line) {
    if (m_pWindow) {
        // With a low limit of 10, position 25 fills 15 steps; positions outside the limits stop at
        // the bar's ends.
        m_pBar->SetValue(std::clamp(position - m_nLow, 0, m_pBar->GetRange()));
        m_pLine->SetLabel(wxString::Format("Line %d", line));
        m_pWindow->Update();
        Pump();
    }
    return m_bCancel;
}

}  // namespace tarvex
