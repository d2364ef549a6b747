// The profile window of a survey document: the readings between two positions as one
// curve per chosen channel (or a channel's spectrum), with zoom, window zoom, the channel
// dialog, the hand-set value range, printing and the reading panes of the status bar.
// What it shows and decides lives in ProfileViewCore; the plot base view supplies the
// scrolling, the off-screen picture, the mouse tools, grid lines, title and flags.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <wx/bitmap.h>

#include "views/plots/profile_view_core.h"
#include "views/plots/ui/plot_window_base.h"

class wxDialog;
class wxMenu;

namespace tarvex {

class CReadingView : public PlotWindowBase<ProfileViewCore> {
public:
    // The window class's own commands, with their items in the menus.
    static ViewCommands<CReadingView> OwnCommands();
    // The readings edits' commands (flags, offset, scaling, smoothing).
    static ViewCommands<CReadingView> EditCommands();
    CReadingView();
    ~CReadingView() override;

    void OnUpdate(wxView* sender, wxObject* hint) override;
    wxPrintout* OnCreatePrintout() override;
    bool StatusPaneText(int paneId, wxString& text) override;

    // ---- the plot operations of the base view
    int GetPlotType() const override;
    void ZoomToRect(int x1, int y1, int x2, int y2) override;
    void GetValueRange(double& a, double& b) const override;

    // Commands (also reached from tests).
    void OnPlotAllSensors();
    void OnPlotSensorsSetup();
    void OnSetMinMaxField();
    void OnNewWindow();
    // Spectrum mode: the spectral set-up (Plot Sensors Setup), the shown frequencies and the
    // slope tool, whose two clicks (logical points) set one model component.
    void OnSpectrumSetup();
    void OnSetFrequencyRange();
    void OnDefineSlope();
    void DefineSlope(const wxPoint& first, const wxPoint& second);
    // The spectrum of a channel over readings from..to, with the fit's progress window for
    // the model types; an estimation error is shown and leaves no spectrum.
    void RunComputeSpectrum(int channel, int from, int to);
    int SlopeState() const { return m_nSlopeState; }
    // The readings edits: a user flag on the reading under the cursor, removing every flag,
    // the transformation between the first two flags and the scaling of one channel.
    void OnSetFlag();
    void OnRemoveAllFlags();
    void OnEditOffset();
    void OnScaleChannel();
    // Spline smoothing of the chosen channels: with the dialog (Preview, Accept, Remove), or
    // without it as a Preview with the stored degree.
    void SmoothReadings(int showDialog);
    // Edit > Undo: the document's undo copy back; every profile window of the document then
    // shows the restored readings, with its smoothing preview computed again.
    void OnUndo();
    // The range tool's rectangle (logical corners): range despike of the plotted channels.
    void OnRangeSelected(int x1, int y1, int x2, int y2) override;
    double ShiftOffset() const { return m_dShiftOffset; }
    double ShiftScale() const { return m_dShiftScale; }

    // Input from the canvas.
    void OnMouseMove(wxMouseEvent& event) override;
    void OnLeftDown(wxMouseEvent& event) override;

private:
    WindowKind CarriedMenus() const override { return WindowKind::Profile; }
    const char* TitleWord() const override { return m_core.m_bSpectrum ? "Spectrum" : nullptr; }
    PlotMenuMode ContextMenuMode() const override;
    const ViewCommands<CTXView>& Commands() const override;
    // After an undo of the readings: the preview again (when smoothing was used), then the
    // restored readings shown.
    void ShowUndoneReadings();
    void PaintPicture(wxDC& dc, bool printing, wxSize total) override;
    // The rubber line of the slope tool.
    void PaintOverlay(wxDC& dc) override;
    bool IsOwnToolEnabled(ViewTool tool) const override;

    // The slope tool: 0 off, 1 waiting for the first click, 2 for the second.
    int m_nSlopeState = 0;
    wxPoint m_ptSlopeStart, m_ptSlopeEnd;  // logical
    // The positions at the two ends of the stretch the window opened with: the marks the
    // spectral set-up offers lie between them.
    int m_nHitPosition1 = -1, m_nHitPosition2 = -1;
    // The last offset and scale of Edit > Offset; they belong to this window, not the settings.
    double m_dShiftOffset = 0.0, m_dShiftScale = 1.0;

    wxDECLARE_DYNAMIC_CLASS(CReadingView);
};

// The map's Line > "Plot One-dimensional Spectral Display" (KVR databases only): the
// spectral set-up over the marks between the hit line's two end positions, then a spectrum
// window on the chosen stretch. Null when cancelled or not offered.
wxView* OpenSpectrumOfLine(CTarvex96Doc& doc, int hitPosition1, int hitPosition2, wxWindow* parent);

// Runs a plot dialog modally; tests replace it to fill the dialog and press its buttons.
using PlotDialogRunner = std::function<int(wxDialog&)>;
PlotDialogRunner& PlotDialogRunnerHook();
int RunPlotDialog(wxDialog& dialog);

}  // namespace tarvex
