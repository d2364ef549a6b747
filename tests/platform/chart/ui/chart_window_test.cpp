/*
 * Mouse and key events are built by hand and sent straight to a real chart window, and the tests
 * then read the effect from the window's model or from a drawn picture. ProcessWindowEvent runs
 * the handlers before it returns, so no event loop is needed between a step and its check. A
 * gesture has to be sent whole and in order: press, motion, release. The surface test stops
 * between motion and release to catch the picture drawn while turning. The last test works without
 * the fixture, since it checks how creation itself fails.
 */
#include "platform/chart/ui/chart_window.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "platform/chart/chart_test_grids.h"
#include "platform/chart/ui/chart_renderer.h"
#include "platform/chart/ui/chart_window_fixture.h"
#include "support/ui/flush_windows.h"

namespace tarvex::chart {
namespace {

class ChartWindowTest : public test::ChartWindowFixture {
protected:
    // The leftDown flag is the button state after the event: true for the press and for motion
    // during a drag, false for the release.
    void Mouse(wxEventType type, int x, int y, bool ctrl, bool leftDown) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.SetControlDown(ctrl);
        event.SetLeftDown(leftDown);
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
    }
    // Passes through the midpoint first, so the window sees more than one motion event before the
    // release.
    void Drag(wxPoint from, wxPoint to, bool ctrl) {
        Mouse(wxEVT_LEFT_DOWN, from.x, from.y, ctrl, true);
        Mouse(wxEVT_MOTION, (from.x + to.x) / 2, (from.y + to.y) / 2, ctrl, true);
        Mouse(wxEVT_MOTION, to.x, to.y, ctrl, true);
        Mouse(wxEVT_LEFT_UP, to.x, to.y, ctrl, false);
    }
    void Key(int code) {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
    }
};

TEST_F(ChartWindowTest, CtrlDragZoomsThePlanAndRResets) {
    const Pixel a = window->Unpick(1, 1);
    const Pixel b = window->Unpick(3, 3);
    // The drag joins the data points (1, 3) and (3, 1), opposite corners of the square from 1 to 3
    // in both directions.
    Drag({a.x, b.y}, {b.x, a.y}, true);
    ASSERT_TRUE(window->Model().Zoomed2D());
    double x0, x1, y0, y1;
    window->Model().ZoomWindow(x0, x1, y0, y1);
    // Corners fall on whole pixels, so the window found is only close to the one asked for. The
    // plan is at most 640 pixels wide for 5 units, which makes one pixel at least 0.008 units.
    EXPECT_NEAR(x0, 1, 0.05);
    EXPECT_NEAR(x1, 3, 0.05);
    Key('r');
    EXPECT_FALSE(window->Model().Zoomed2D());
    // The pixel of node (1, 1) was taken before the zoom, so equality shows that the full view is
    // back.
    EXPECT_EQ(window->Unpick(1, 1).x, a.x);
}

TEST_F(ChartWindowTest, LeftDragTurnsTheSurfaceAndDraftsOnlyWhileDragging) {
    window->Model().SetMode(ChartMode::Surface3D);
    Mouse(wxEVT_LEFT_DOWN, 300, 200, false, true);
    EXPECT_TRUE(window->Model().Draft());
    Mouse(wxEVT_MOTION, 340, 220, false, true);
    // Released where the last motion ended, so the release adds no further turn.
    Mouse(wxEVT_LEFT_UP, 340, 220, false, false);
    EXPECT_FALSE(window->Model().Draft());
    // A pixel turns the view by half a degree: 40 pixels to the right take the azimuth from 310 to
    // 290, and 20 pixels down add 10 to the elevation.
    EXPECT_NEAR(window->Model().ViewCamera().azimuth, 290.0, 1e-9);
    EXPECT_NEAR(window->Model().ViewCamera().elevation, 25.8883 + 10, 1e-9);
    Key('R');
    EXPECT_EQ(window->Model().ViewCamera().azimuth, 310.0);
    // In the plan a plain drag turns nothing.
    window->Model().SetMode(ChartMode::Contour2D);
    Drag({300, 200}, {350, 250}, false);
    EXPECT_EQ(window->Model().ViewCamera().azimuth, 310.0);
}

TEST_F(ChartWindowTest, TheSurfaceAfterATurnIsExactlyTheOneDrawnWithoutTurning) {
    const auto grid = test::MakeGrid(
        40, 30, [](double x, double y) { return 100 + 20 * std::sin(x / 5) * std::cos(y / 4); });
    const auto setUp = [&grid](ChartModel& model) {
        model.SetData(grid);
        model.SetMode(ChartMode::Surface3D);
        model.SetLevelCount(30);
    };
    ChartModel& model = window->Model();
    setUp(model);
    // Draws the given model directly, or the window through DrawTo when passed null, and returns
    // the raw pixels. They are copied out because the image ends with the call.
    const auto picture = [this](const ChartModel* shown) {
        wxBitmap bitmap(640, 480, 24);
        {
            wxMemoryDC dc(bitmap);
            if (shown)
                DrawChart(dc, *shown, wxRect(0, 0, 640, 480));
            else
                window->DrawTo(dc, wxRect(0, 0, 640, 480));
        }
        const wxImage image = bitmap.ConvertToImage();
        return std::vector<unsigned char>(image.GetData(), image.GetData() + 640 * 480 * 3);
    };
    Mouse(wxEVT_LEFT_DOWN, 300, 200, false, true);
    Mouse(wxEVT_MOTION, 340, 220, false, true);
    // Has to be taken before the release, which ends the draft.
    const std::vector<unsigned char> whileTurning = picture(nullptr);
    Mouse(wxEVT_LEFT_UP, 340, 220, false, false);

    ChartModel turnedByHand;  // the same view, set without dragging
    setUp(turnedByHand);
    // The same turn as the drag above at half a degree per pixel; the pictures are compared byte
    // for byte, so the angles must match exactly.
    turnedByHand.Rotate(-20, 10);
    const std::vector<unsigned char> still = picture(&turnedByHand);
    EXPECT_TRUE(picture(nullptr) == still);
    // The turning frame is the cheaper draft, so the comparison above is not trivially met.
    EXPECT_FALSE(whileTurning == still);
}

TEST(ChartWindowCreation, AFailedCreationGivesNoWindow) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "chart");
    ChartWindow::FailCreationForTests(true);
    // A non-fatal check, so the switch is turned off again below even when it fails.
    EXPECT_EQ(ChartWindow::Create(frame, wxDefaultPosition, wxSize(100, 100)), nullptr);
    ChartWindow::FailCreationForTests(false);
    EXPECT_NE(ChartWindow::Create(frame, wxDefaultPosition, wxSize(100, 100)), nullptr);
    // The switch is off by now, so the missing parent alone causes this null result.
    EXPECT_EQ(ChartWindow::Create(nullptr, wxDefaultPosition, wxSize(100, 100)), nullptr);
    tarvex::test::DestroyAndFlush(frame);
}

}  // namespace
}  // namespace tarvex::chart
