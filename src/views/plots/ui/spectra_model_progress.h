// "Computing spectrum model": the modeless window a spectral fit reports to. It shows the
// iteration and the fit, offers "Stop Fit" (and, for runs over many lines, Cancel with a
// line bar), and keeps its owner disabled while it lives so no other command can start and
// re-enter the fit. Only UI and input events are let through while the fit runs.
#pragma once

#include <string>

#include <wx/dialog.h>
#include <wx/weakref.h>

#include "processing/spectral_estimate.h"

class wxGauge;
class wxStaticText;
class wxButton;

namespace tarvex {

class CSpectraModelProgress final : public SpectralFitProgress {
public:
    static constexpr int kIdIteration = 1569;
    static constexpr int kIdFit = 1570;
    static constexpr int kIdStopFit = 2;
    static constexpr int kIdCancel = 31017;
    static constexpr int kIdLineBar = 31015;
    static constexpr int kIdLine = 1445;

    CSpectraModelProgress() = default;
    ~CSpectraModelProgress() override;
    CSpectraModelProgress(const CSpectraModelProgress&) = delete;
    CSpectraModelProgress& operator=(const CSpectraModelProgress&) = delete;

    // Disables the owner's top-level window (the main window without a parent) when it is
    // enabled and shows the window. 1 on success; 0 with the owner enabled again.
    int Create(wxWindow* parent);
    // Enables the owner again when this window disabled it, and destroys the window.
    void Destroy();

    int Report(int iteration, double discrepancy) override;
    void SetRange(int low, int high);
    // Moves the line bar, shows "Line %d" and returns the cancel flag.
    int StepLine(int position, int line);

    wxDialog* Window() const { return m_pWindow.get(); }
    wxWindow* Owner() const { return m_pOwner.get(); }

    int m_bStopFit = 0;
    int m_bCancel = 0;
    int m_bLineProgress = 0;  // set before Create to show Cancel and the line bar
    int m_nLow = 0, m_nHigh = 100;
    std::string m_strCaption;

private:
    void Pump();

    wxWeakRef<wxWindow> m_pOwner;
    wxWeakRef<wxDialog> m_pWindow;
    wxStaticText* m_pIteration = nullptr;
    wxStaticText* m_pFit = nullptr;
    wxStaticText* m_pLine = nullptr;
    wxGauge* m_pBar = nullptr;
    bool m_bOwnerDisabled = false;
};

}  // namespace tarvex
