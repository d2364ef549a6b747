// One whole map picture in the layer order of the map view: background, frame and labels,
// tracks, smoothed lines, grid lines, then flags and field notes (notes first when drawn
// straight onto the target or paper). Paper gets no background and a frame in the DC's own pen.
#pragma once

#include <functional>
#include <vector>

#include <wx/dc.h>

#include "settings/mesh_settings.h"
#include "views/map/grid_ticks.h"
#include "views/map/map_frame.h"
#include "views/map/map_scene.h"

namespace tarvex {

struct MapPicture {
    wxColour background;
    wxSize total;  // total scroll area (screen only)
    MapFrame frame;
    MapScene scene;
    // The tracks of a scene kept elsewhere, drawn instead of scene's own items (field notes
    // included); scene then holds only the flags. The window's kept scene is not copied.
    const MapScene* tracks = nullptr;
    GridPicture grid;
    TMeshSettings mesh;
    bool printing = false;
    bool direct = false;  // straight onto the target, not into the picture buffer
    // Smoothed survey lines, one polyline per line, drawn yellow over the tracks.
    std::vector<std::vector<DevicePoint>> smoothed;
    bool connectFlags = false;
};

// Draws the scene's tracks straight into the target's pixels, in their place among the
// layers; false when it cannot, and the DC paints them instead.
using SceneRasteriser = std::function<bool(const MapScene& scene)>;

void PaintMapPicture(wxDC& dc, const MapPicture& picture, const SceneRasteriser& rasterise = {});

}  // namespace tarvex
