/*
 * Keeps the current mouse tool and whether Shift is held. ShiftDown and ShiftUp act only when the
 * held state really changes, then both go through SwapZoomDirection, so the release undoes the
 * swap of the press. Only the two-axis zooms swap; with another tool Shift is recorded but the
 * tool stays.
 */
#include "views/map/view_tool.h"

namespace tarvex {

const char* const kRangeDespikeInfo =
    "Please specify  limits by selecting rectangular area\n"
    "with the mouse. Readings above maximum value and below\n"
    "minimum value will be deleted from the data. Readings inside\n"
    "selected area are not changed.";

bool ViewToolState::Choose(ViewTool tool) {
    if (tool_ == tool) {
        tool_ = ViewTool::None;
        return false;
    }
    tool_ = tool;
    return tool == ViewTool::RangeSelect;
}

bool ViewToolState::SwapZoomDirection() {
    if (tool_ == ViewTool::ZoomInXY) {
        tool_ = ViewTool::ZoomOutXY;
        return true;
    }
    if (tool_ == ViewTool::ZoomOutXY) {
        tool_ = ViewTool::ZoomInXY;
        return true;
    }
    return false;
}

bool ViewToolState::ShiftDown() {
    if (shiftDown_) return false;
    shiftDown_ = true;
    return SwapZoomDirection();
}

bool ViewToolState::ShiftUp() {
    if (!shiftDown_) return false;
    shiftDown_ = false;
    return SwapZoomDirection();
}

}  // namespace tarvex
