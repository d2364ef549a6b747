// Menu 223 "&Plot", the context menu of the time and field plots, trimmed for the window
// that shows it.
#pragma once

#include <wx/menu.h>

#include <memory>

namespace tarvex {

enum class PlotMenuMode { Profile, Spectrum, Airborne, Contour };

// Returns the popup: "Set &Grids (2D/3D Plot Only)" greyed where it stays, "Plot &All
// Sensors" checked when every channel is plotted (greyed in spectrum mode).
std::unique_ptr<wxMenu> BuildPlotContextMenu(PlotMenuMode mode, bool allPlotted);

// The contour and 3-D window's popup: Plot All greyed, Set Grids enabled, no frequency or
// flag items; resistivity data grey the channel and grid items; "Plot color legend" checked
// while the legend shows and offered only without shaded relief.
std::unique_ptr<wxMenu> BuildContourContextMenu(bool resistivity, bool legend, bool shaded);

}  // namespace tarvex
