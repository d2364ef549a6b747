// Paints what the map's headless passes decided onto a wxDC: the survey's symbols, reading
// dots, chevrons and segments, grid lines with labels, and numbered flags. The symbols are
// drawn here in code, so nothing depends on image files.
#pragma once

#include <wx/colour.h>
#include <wx/dc.h>

#include "settings/mesh_settings.h"
#include "views/map/grid_ticks.h"
#include "views/map/map_scene.h"

namespace tarvex {

// Background of the map: olive for surveys, greens for GPS documents.
wxColour MapBackgroundColour(bool gpsDocument, bool remoteBaseStation);

// 0x00BBGGRR as stored in the settings.
wxColour ColourFromColorref(std::int32_t colorref);
std::int32_t ColorrefFromColour(const wxColour& colour);

// Tracks, symbols and dots; field notes separately, as they go over the grid and flags.
void PaintMapScene(wxDC& dc, const MapScene& scene);
void PaintFieldNotes(wxDC& dc, const MapScene& scene);
// Dotted pen, grey on the map and black on the other plots; labels in the settings' font.
void PaintGridPicture(wxDC& dc, const GridPicture& picture, const TMeshSettings& mesh,
                      bool mapPlot);
// Cross and number (flag number + 1) on white, joined by a yellow line to the previous flag
// when connectFlags is set.
void PaintFlags(wxDC& dc, const std::vector<QueuedFlag>& flags, bool connectFlags);
// One flag; `previous` is the last flag's point ((-1, -1) for none) and becomes this one's.
void PaintFlag(wxDC& dc, int x, int y, int number, wxPoint& previous, bool connectFlags);

}  // namespace tarvex
