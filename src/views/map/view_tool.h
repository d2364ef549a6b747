// The mouse tool modes of the plot views (the Scale menu's zoom, window-zoom and range tools)
// as a small state machine, so the views only load cursors and call the zoom operations.
#pragma once

namespace tarvex {

enum class ViewTool {
    None = 0,
    ZoomInXY = 1,
    ZoomOutXY = 2,
    ZoomInX = 3,
    ZoomInY = 4,
    ZoomOutX = 5,
    ZoomOutY = 6,
    WindowZoom = 7,
    RangeSelect = 8,
    Slope = 9,
};

extern const char* const kRangeDespikeInfo;

class ViewToolState {
public:
    ViewTool Tool() const { return tool_; }
    // A tool's command: the same tool again leaves it, another replaces it. Returns true when
    // the range tool is being entered, for which the user is told what the band does first.
    bool Choose(ViewTool tool);
    void Reset() {
        tool_ = ViewTool::None;
        shiftDown_ = false;
    }
    // Shift swaps zoom in and zoom out while it is held: once per press, whatever the
    // keyboard's auto-repeat reports. Return true when the tool changed.
    bool ShiftDown();
    bool ShiftUp();
    bool UsesBand() const {
        return tool_ == ViewTool::WindowZoom || tool_ == ViewTool::RangeSelect;
    }

private:
    bool SwapZoomDirection();
    ViewTool tool_ = ViewTool::None;
    bool shiftDown_ = false;
};

// A band counts only when its end differs from its anchor in both x and y.
inline bool BandHasArea(int ax, int ay, int ex, int ey) { return ax != ex && ay != ey; }

// The title is edited by a click in the top margin within 100 pixels of the centre.
inline bool IsTitleClick(int x, int y, int totalWidth, int marginY) {
    return y < marginY && totalWidth / 2 - 100 < x && x < totalWidth / 2 + 100;
}

}  // namespace tarvex
