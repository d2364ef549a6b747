/*
 * Exercises the map's tool state and two click helpers. Choosing the active tool again drops back
 * to None, choosing another replaces it, and Shift swaps a zoom tool only while the key is held.
 */
#include "views/map/view_tool.h"

#include <string>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(ViewToolState, CommandsToggleAndReplace) {
    ViewToolState s;
    EXPECT_FALSE(s.Choose(ViewTool::ZoomInX));
    EXPECT_EQ(s.Tool(), ViewTool::ZoomInX);
    s.Choose(ViewTool::WindowZoom);
    EXPECT_EQ(s.Tool(), ViewTool::WindowZoom);
    EXPECT_TRUE(s.UsesBand());
    s.Choose(ViewTool::WindowZoom);
    EXPECT_EQ(s.Tool(), ViewTool::None);
    // Only entering the range tool explains it; leaving says nothing.
    EXPECT_TRUE(s.Choose(ViewTool::RangeSelect));
    EXPECT_FALSE(s.Choose(ViewTool::RangeSelect));
    EXPECT_NE(std::string(kRangeDespikeInfo).find("Please specify  limits"), std::string::npos);
}

TEST(ViewToolState, ShiftSwapsOncePerPressDespiteAutoRepeat) {
    ViewToolState s;
    s.Choose(ViewTool::ZoomInXY);
    EXPECT_TRUE(s.ShiftDown());
    EXPECT_FALSE(s.ShiftDown());  // auto-repeat
    EXPECT_FALSE(s.ShiftDown());
    EXPECT_EQ(s.Tool(), ViewTool::ZoomOutXY);
    EXPECT_TRUE(s.ShiftUp());
    EXPECT_EQ(s.Tool(), ViewTool::ZoomInXY);
    EXPECT_FALSE(s.ShiftUp());
    // The key was released above, so the refusal that follows comes from this tool having no Shift
    // swap, not from the held-key guard.
    s.Choose(ViewTool::ZoomInY);
    EXPECT_FALSE(s.ShiftDown());
    EXPECT_EQ(s.Tool(), ViewTool::ZoomInY);
}

TEST(ViewToolHelpers, BandAndTitleClick) {
    EXPECT_TRUE(BandHasArea(10, 10, 20, 30));
    EXPECT_FALSE(BandHasArea(10, 10, 10, 30));
    EXPECT_FALSE(BandHasArea(10, 10, 20, 10));
    // Total width 1000: centre 500.
    EXPECT_TRUE(IsTitleClick(401, 5, 1000, 30));
    // Bounds are exclusive: 401 lies 99 from the centre and hits, 400 lies 100 away and misses,
    // and y equal to the height of 30 misses too.
    EXPECT_FALSE(IsTitleClick(400, 5, 1000, 30));
    EXPECT_FALSE(IsTitleClick(500, 30, 1000, 30));
}

}  // namespace
}  // namespace tarvex
