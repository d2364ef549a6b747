// What the profile window and the time-plot windows do alike: they hold a view core with the
// same layout, zoom and hover members, hand its layout to the plot base view, paint through an
// off-screen picture, zoom, fit, print and ask for the hand-set value range and the spline
// smoothing in the same way. Each window says only what is its own: its picture, its menus,
// its commands and the tools it offers beyond zoom.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include <wx/bitmap.h>

#include "gui/command_table.h"
#include "gui/main_window.h"
#include "views/plots/profile_view_core.h"
#include "views/plots/readings_edit_engine.h"
#include "views/plots/time_view_core.h"
#include "views/plots/ui/plot_context_menu.h"
#include "views/ui/plot_view.h"

class wxMenu;

namespace tarvex {

template <class ViewCore>
class PlotWindowBase : public CTXView, public IStatusPaneSource {
public:
    template <class... Args>
    explicit PlotWindowBase(Args&&... args) : m_core(std::forward<Args>(args)...) {}

    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC* dc) override;
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;

    // ---- the plot operations of the base view
    wxSize GetPlotSize() const override { return {m_core.m_layout.cx, m_core.m_layout.cy}; }
    void SetPlotSize(int cx, int cy) override;
    int WorldToDeviceX(std::int32_t x) const override { return m_core.m_layout.WorldToDeviceX(x); }
    int WorldToDeviceY(std::int32_t y) const override { return m_core.m_layout.WorldToDeviceY(y); }
    void OnDataChanged() override { Refresh(true); }
    int GetFirstReading() const override { return m_core.GetFirstIndex(); }
    int GetLastReading() const override { return m_core.GetLastIndex(); }
    void FormatAxisLabel(std::string& text, const std::string& format, double value,
                         double lineValue) override;
    void ZoomInXY(int x, int y) override { ZoomAt(ProfileZoom::InXY, x, y); }
    void ZoomOutXY(int x, int y) override { ZoomAt(ProfileZoom::OutXY, x, y); }
    void ZoomInX(int x, int y) override { ZoomAt(ProfileZoom::InX, x, y); }
    void ZoomInY(int x, int y) override { ZoomAt(ProfileZoom::InY, x, y); }
    void ZoomOutX(int x, int y) override { ZoomAt(ProfileZoom::OutX, x, y); }
    void ZoomOutY(int x, int y) override { ZoomAt(ProfileZoom::OutY, x, y); }
    void GetMargins(int& mx, int& my) const override;
    // The zoom tools follow the core's enables; the others are the window's own.
    bool IsToolEnabled(ViewTool tool) const override;

    ViewCore& Core() { return m_core; }
    wxScrolledCanvas* Canvas() const { return GetCanvas(); }

    // What the document runs after its data changed, and the Scale menu's fit.
    void ComputeSensorRanges();
    void RecalcLayout();
    void FitInWindow();
    // After the readings changed: new ranges and layout, repainted.
    void ShowChangedReadings();
    // A resize: keeps a window zoom, else refits when Always Fit is on.
    void AdaptToWindowSize();
    void OnCanvasSize(wxSizeEvent& event) override;

    // The whole picture as the window shows it, at full plot size.
    wxBitmap RenderToBitmap();
    // Lays the picture out for a printer page of the DC's size, draws it, and restores the
    // screen layout.
    void PrintPage(wxDC& dc);
    // The context menu as it pops up at (x, y) in client coordinates; null in the title area
    // (the title dialog takes it).
    std::unique_ptr<wxMenu> ContextMenuAt(int x, int y);

    void OnAlwaysFit();

protected:
    // The menus the window's frame carries.
    virtual WindowKind CarriedMenus() const = 0;
    // The window's word in its title where it differs from its kind's; nullptr for the kind's.
    virtual const char* TitleWord() const { return nullptr; }
    virtual PlotMenuMode ContextMenuMode() const = 0;
    // What both plot windows answer alike (fit, always fit, the greyed grids, the status
    // panes), then the base view's tools: the end of each plot window's table.
    static ViewCommands<CTXView> SharedCommands();
    // The picture (frame, curves, flags, grid lines) onto a DC in whole-plot coordinates.
    virtual void PaintPicture(wxDC& dc, bool printing, wxSize total) = 0;
    // What is drawn over the shown picture after each paint.
    virtual void PaintOverlay(wxDC& /*dc*/) {}
    virtual bool IsOwnToolEnabled(ViewTool /*tool*/) const { return false; }

    TextMetrics Metrics();
    // Hands the layout to the base view: scroll size and world rectangle.
    void SyncLayout();
    void ZoomAt(ProfileZoom step, int x, int y);
    // The value-range dialog, asked again while the user's range is refused; false when
    // cancelled.
    bool AskFieldRange(const FieldRangeDefaults& defaults, float& minimum, float& maximum,
                       FieldRangeVerdict& verdict);
    // Spline smoothing of the chosen channels: with the dialog (Preview, Accept, Remove), or
    // without it as a Preview with the stored degree.
    void SmoothWith(const ReadingsEditSetup& setup, const SmoothingState& state, bool showDialog);
    // The Scale Data Channel dialog, applied to the readings first..last of the chosen channel.
    void ScaleChannelBetween(int first, int last);

    ViewCore m_core;
    bool m_bInitialised = false;
};

extern template class PlotWindowBase<ProfileViewCore>;
extern template class PlotWindowBase<TimeViewCore>;

}  // namespace tarvex
