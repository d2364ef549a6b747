// A 640 x 480 chart window in a frame of its own, showing the plane z = x on 6 x 5 nodes.
#pragma once

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "platform/chart/chart_test_grids.h"
#include "platform/chart/ui/chart_window.h"
#include "support/ui/flush_windows.h"

namespace tarvex::chart::test {

class ChartWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "chart");
        frame->SetClientSize(640, 480);
        frame->Show();
        window = ChartWindow::Create(frame, wxPoint(0, 0), wxSize(640, 480));
        ASSERT_NE(window, nullptr);
        window->Model().SetData(PlaneZEqualsX(6, 5));
    }
    void TearDown() override { tarvex::test::DestroyAndFlush(frame); }

    wxFrame* frame = nullptr;
    ChartWindow* window = nullptr;
};

}  // namespace tarvex::chart::test
