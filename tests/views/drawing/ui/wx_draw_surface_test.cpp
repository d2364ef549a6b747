/*
 * Draws a labelled grid through WxDrawSurface onto a white bitmap in memory, then reads pixels
 * back to see whether lines and labels landed where they belong. The memory context lives in an
 * inner block because it must release the bitmap before the bitmap is converted to an image.
 */
#include "views/drawing/ui/wx_draw_surface.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "views/drawing/draw_labelled_grid.h"

namespace tarvex {
namespace {

bool Dark(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128 && image.GetBlue(x, y) < 128;
}

TEST(WxDrawSurface, LabelledGridLandsOnTheBitmap) {
    wxBitmap bitmap(300, 200, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetTextForeground(*wxBLACK);
        WxDrawSurface surface(dc);
        // World x from 0 to 100 spans device x from 50 to 250, two pixels per unit, so the step of
        // 25 puts lines at 100, 150 and 200.
        DrawLabelledGrid(surface, 50, 40, 250, 160, 0, 0, 100, 60, 25, 1000, 1, 0, 1, 0);
    }
    const wxImage image = bitmap.ConvertToImage();
    // Vertical lines at x = 100, 150, 200, nothing between them.
    for (int x : {100, 150, 200}) EXPECT_TRUE(Dark(image, x, 100)) << x;
    EXPECT_FALSE(Dark(image, 125, 100));
    // Some label ink above the rectangle near the first line.
    bool ink = false;
    // Text shape depends on the font, so any dark pixel in the area will do.
    for (int x = 80; x < 120; ++x)
        for (int y = 20; y < 40; ++y) ink |= Dark(image, x, y);
    EXPECT_TRUE(ink);
}

}  // namespace
}  // namespace tarvex
