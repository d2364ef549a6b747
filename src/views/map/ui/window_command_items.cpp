/*
 * Collects the command tables of the base view, the map view, the plot views and the frame window,
 * each filed under its CommandOwner, and places them together in one call at the end. The PlotView
 * owner takes four tables, which come from three view classes.
 */
#include "views/map/ui/window_command_items.h"

#include "gui/view_commands.h"
#include "views/map/ui/frame.h"
#include "views/map/ui/map_view.h"
#include "views/plots/ui/reading_3d_view.h"
#include "views/plots/ui/reading_view.h"
#include "views/plots/ui/time_plot_view.h"
#include "views/ui/plot_view.h"

namespace tarvex {

void PlaceWindowCommandItems() {
    ViewCommandItems items;
    items.Add(CommandOwner::BaseView, CTXView::ToolCommands());
    items.Add(CommandOwner::MapView, CTarvex96View::MapCommands());
    items.Add(CommandOwner::PlotView, CReadingView::OwnCommands());
    items.Add(CommandOwner::PlotView, CReadingView::EditCommands());
    items.Add(CommandOwner::PlotView, CTimePlotView::OwnCommands());
    items.Add(CommandOwner::PlotView, CReading3DView::Commands());
    items.Add(CommandOwner::Window, CFrame::Commands());
    items.Place();
}

}  // namespace tarvex
