#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "platform/chart/ui/chart_window.h"
#include "platform/chart/ui/chart_window_fixture.h"

namespace tarvex::chart {
namespace {

// Reads what the screen shows, so it runs alone: no other test's window may cover the chart.
using ChartWindowOnScreen = test::ChartWindowFixture;

TEST_F(ChartWindowOnScreen, PaintingTheWindowDrawsTheChart) {
    ChartModel& model = window->Model();
    model.SetHeader({"Plotting Mag Field in 2D Contours for Mag1"});
    model.SetExplicitLevels({2.5});
    model.SetStyles({{0x0000FF}, {0xFF0000}});  // red below 2.5, blue above
    frame->Raise();
    window->Refresh();
    window->Update();
    wxStopWatch watch;
    while (watch.Time() < 300) {
        wxYield();
        wxMilliSleep(10);
    }
    // Picking uses the window's own size.
    EXPECT_EQ(model.ScreenLayout().area.width, window->GetClientSize().x);
    const Pixel p = window->Unpick(5, 4);
    EXPECT_EQ(window->Pick(p.x, p.y).i, 5);

    // What the screen shows of the window. On a loaded machine the X server may show the
    // paint late, so the window is raised and the screen read again for a while until the
    // plan appears.
    const wxSize size = window->GetClientSize();
    const auto screenOfWindow = [&] {
        wxBitmap shot(size.x, size.y, 24);
        {
            wxScreenDC screen;
            wxMemoryDC memory(shot);
            const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
            memory.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y);
        }
        return shot.ConvertToImage();
    };
    const Pixel low = window->Unpick(0, 2), high = window->Unpick(5, 2);
    wxImage image = screenOfWindow();
    for (wxStopWatch settle; image.GetRed(low.x + 3, low.y) != 255 && settle.Time() < 5000;) {
        frame->Raise();
        wxYield();
        wxMilliSleep(50);
        image = screenOfWindow();
    }
    EXPECT_EQ(image.GetRed(low.x + 3, low.y), 255);
    EXPECT_EQ(image.GetBlue(low.x + 3, low.y), 0);
    EXPECT_EQ(image.GetBlue(high.x - 3, high.y), 255);
    EXPECT_EQ(image.GetRed(high.x - 3, high.y), 0);
}

}  // namespace
}  // namespace tarvex::chart
