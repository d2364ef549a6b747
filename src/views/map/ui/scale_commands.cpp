/*
 * Holds one constant table that gives each scale command its id, menu text and prompt, in display
 * order. It is built on the first call, and callers share it by reference for the rest of the run.
 */
#include "views/map/ui/scale_commands.h"

#include "gui/command_ids.h"

namespace tarvex {

const std::array<ScaleCommand, 14>& ScaleCommands() {
    // Ten commands and four separators fill the fourteen places. When an entry is added, the size
    // must grow here and in the header: too many entries do not compile, and too few leave
    // trailing separators with null texts.
    static const std::array<ScaleCommand, 14> commands = {{
        {cmd::kZoomInXY, "Zoom &In  X and Y", "Zoom In in both directions\nZoom In  X and Y"},
        {cmd::kZoomOutXY, "Zoom &Out  X and Y", "Zoom Out in both directions\nZoom Out  X and Y"},
        {0, "", ""},
        {cmd::kZoomInX, "Zoom In &X", "Zoom In only in the X direction\nZoom In X"},
        {cmd::kZoomOutX, "Z&oom Out  X", "Zoom Out only in the X direction\nZoom Out  X"},
        {0, "", ""},
        {cmd::kZoomInY, "Zoom In  &Y", "Zoom In only in the Y direction\nZoom In  Y"},
        {cmd::kZoomOutY, "Zoo&m Out Y", "Zoom Out only in the Y direction\nZoom Out Y"},
        {cmd::kWindowZoom, "&Window Zoom", "Press left key and drag to zoom\nZoom In window"},
        {0, "", ""},
        {cmd::kFitInWindow, "&Fit In Window",
         "The map will be scaled to fit in the window\nFit In Window"},
        {cmd::kAlwaysFit, "&Always Fit In Window",
         "The map will always be scaled to fit in the window\nAlways Fit In Window"},
        {0, "", ""},
        {cmd::kTrueCoordinates, "&True Map Coordinates",
         "Draw the map using the same scaling factor for X and Y\nTrue map coordinates"},
    }};
    return commands;
}

}  // namespace tarvex
