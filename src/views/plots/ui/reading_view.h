// The profile window of a survey document: the readings between two positions as one
// curve per chosen channel (or a channel's spectrum), with zoom, window zoom, the channel
// dialog, the hand-set value range, printing and the reading panes of the status bar.
// What it shows and decides lives in ProfileViewCore; this class is the window around it.
// The scrolling, off-screen picture and mouse tools are its own until the plot base view
// takes them over.
#pragma once

#include <wx/bitmap.h>
#include <wx/docview.h>
#include <wx/scrolwin.h>

#include <memory>
#include <string>

#include "app/ui/main_frame.h"
#include "views/map/view_tool.h"
#include "views/plots/profile_view_core.h"

class wxMenu;

namespace tarvex {

class CTarvex96Doc;

class CReadingView : public wxView, public IStatusPaneSource {
public:
    CReadingView();
    ~CReadingView() override;

    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    bool OnClose(bool deleteWindow) override;
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    wxPrintout* OnCreatePrintout() override;
    bool StatusPaneText(int paneId, wxString& text) override;

    CTarvex96Doc* GetDocument() const;
    ProfileViewCore& Core() { return m_core; }
    const std::string& GetTitle() const { return m_strTitle; }
    wxScrolledCanvas* Canvas() const { return m_canvas; }

    // What the document runs after its data changed, and the Scale menu's fit.
    void ComputeSensorRanges();
    void RecalcLayout();
    void Refresh(bool erase = true);
    void FitInWindow();

    // The whole picture as the window shows it, at full plot size.
    wxBitmap RenderToBitmap();
    // Lays the picture out for a printer page of the DC's size, draws it, and restores
    // the screen layout.
    void PrintPage(wxDC& dc);
    // The context menu as it pops up at (x, y) in client coordinates; null when the click
    // is in the title area (the title dialog takes it).
    std::unique_ptr<wxMenu> ContextMenuAt(int x, int y);

    // Commands (also reached from tests).
    void OnPlotAllSensors();
    void OnPlotSensorsSetup();
    void OnSetMinMaxField();
    void OnNewWindow();
    void OnAlwaysFit();
    void ChooseTool(ViewTool tool);

    // Canvas events.
    void Paint(wxDC& dc);
    void OnCanvasSize();
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnFocus();

private:
    void BindCommands();
    TextMetrics Metrics();
    void UpdateScrollSizes();
    wxSize TotalSize() const;
    wxPoint ScrollOffset() const;
    void EditTitle();
    void ZoomAtPoint(ProfileZoom step, wxPoint client);

    ProfileViewCore m_core;
    std::string m_strTitle;
    wxScrolledCanvas* m_canvas = nullptr;
    bool m_bInitialised = false;
    ViewToolState m_tool;
    wxBitmap m_buffer;
    bool m_bBufferValid = false;
    bool m_bBand = false;
    wxPoint m_bandAnchor, m_bandEnd;  // logical coordinates

    wxDECLARE_DYNAMIC_CLASS(CReadingView);
};

// Runs a plot dialog modally; tests replace it to fill the dialog and press its buttons.
using PlotDialogRunner = std::function<int(wxDialog&)>;
PlotDialogRunner& PlotDialogRunnerHook();
int RunPlotDialog(wxDialog& dialog);

}  // namespace tarvex
