// A child window showing one chart. It paints the model, zooms with Ctrl + left drag (a
// rectangle in 2-D, a magnification in 3-D), rotates the 3-D surface with a plain left drag
// (drawn from fewer nodes while dragging) and resets the view with the "r" key.
// Mouse-move events are skipped on, so the owner may bind wxEVT_MOTION on the window to
// follow the pointer (Pick gives the node under it).
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include "platform/chart/chart_model.h"

namespace tarvex::chart {

class ChartWindow : public wxWindow {
public:
    // Nullptr when the window cannot be created; the caller then goes on without a chart.
    static ChartWindow* Create(wxWindow* parent, const wxPoint& pos, const wxSize& size,
                               wxWindowID id = wxID_ANY);
    // Makes every following Create fail (tests of the callers' failure path).
    static void FailCreationForTests(bool fail);

    ChartModel& Model() { return m_model; }
    const ChartModel& Model() const { return m_model; }

    // The node under a client pixel, and the client pixel of a node (see ChartModel).
    NodeIndex Pick(int x, int y) const { return m_model.Pick(x, y); }
    Pixel Unpick(int i, int j) const { return m_model.Unpick(i, j); }

    // Draws the chart into any device context rectangle (printing, bitmaps).
    void DrawTo(wxDC& dc, const wxRect& rect) const;

private:
    ChartWindow() = default;

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnChar(wxKeyEvent& event);
    void EndDrag();
    void UpdateScreenArea();
    void MeasureTextInWindowFonts();

    enum class Drag { None, Zoom, Rotate };

    ChartModel m_model;
    Drag m_drag = Drag::None;
    wxPoint m_dragStart;
    wxPoint m_dragLast;
    wxBitmap m_snapshot;  // the chart under the zoom rectangle while it is dragged
};

}  // namespace tarvex::chart
