// Menu 223 "&Plot", the context menu of the time and field plots: the command table's
// entries (PlotPopupTable in app/ui/menu_tables.h, reached through gui/command_table.h),
// trimmed for the window that shows it.
#pragma once

#include <memory>

#include <wx/menu.h>

namespace tarvex {

enum class PlotMenuMode { Profile, Spectrum, Airborne, BaseStation, Contour };

// Returns the popup: "Set &Grids (2D/3D Plot Only)" greyed where it stays, "Plot &All
// Sensors" checked when every channel is plotted (greyed in spectrum mode). The base-station
// plot keeps its flag items greyed: it draws no user flags.
std::unique_ptr<wxMenu> BuildPlotContextMenu(PlotMenuMode mode, bool allPlotted);

// The contour and 3-D window's popup: Plot All greyed, Set Grids enabled, no frequency or
// flag items; resistivity data grey the channel and grid items; "Plot color legend" checked
// while the legend shows and offered only without shaded relief.
std::unique_ptr<wxMenu> BuildContourContextMenu(bool resistivity, bool legend, bool shaded);

}  // namespace tarvex
