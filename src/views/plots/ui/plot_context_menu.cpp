/*
 * Builds popup menus by taking the full plot popup from the command table, then checking, greying
 * or deleting items by mode. The contour builder starts from the general builder's Contour result
 * and changes it further, so its settings override those made there. The caller owns the returned
 * menu.
 */
#include "views/plots/ui/plot_context_menu.h"

#include "gui/command_ids.h"
#include "gui/command_table.h"

namespace tarvex {

std::unique_ptr<wxMenu> BuildPlotContextMenu(PlotMenuMode mode, bool allPlotted) {
    // The command table holds every item any plot window shows; each mode keeps its own.
    std::unique_ptr<wxMenu> menu = CommandTable().plotPopup();
    menu->Check(cmd::kPlotAllSensors, allPlotted);
    menu->Enable(cmd::kSetGrids, false);
    if (mode != PlotMenuMode::Contour) menu->Delete(cmd::kPlotColourLegend);
    if (mode == PlotMenuMode::Spectrum) {
        menu->Enable(cmd::kPlotAllSensors, false);
        menu->Delete(cmd::kSetFlag);
        menu->Delete(cmd::kRemoveAllFlags);
        menu->Delete(cmd::kSetGrids);
        // The separator that led to the flag items goes with them.
        for (wxMenuItem* item : menu->GetMenuItems())
            if (item->IsSeparator()) {
                // Destroying the item changes the list being walked, so the loop must stop right
                // here; only the first separator goes.
                menu->Destroy(item);
                break;
            }
    } else {
        menu->Delete(cmd::kSetFrequencyRange);
        menu->Delete(cmd::kSlopeTool);
    }
    if (mode == PlotMenuMode::BaseStation) {
        menu->Enable(cmd::kSetFlag, false);
        menu->Enable(cmd::kRemoveAllFlags, false);
    }
    return menu;
}

std::unique_ptr<wxMenu> BuildContourContextMenu(bool resistivity, bool legend, bool shaded) {
    std::unique_ptr<wxMenu> menu = BuildPlotContextMenu(PlotMenuMode::Contour, false);
    menu->Enable(cmd::kPlotAllSensors, false);
    // Overrides the general builder, which greys this item in every mode; it still exists here
    // because only Spectrum deletes it.
    menu->Enable(cmd::kSetGrids, !resistivity);
    if (resistivity) menu->Enable(cmd::kPlotSensorsSetup, false);
    menu->Delete(cmd::kSetFlag);
    menu->Delete(cmd::kRemoveAllFlags);
    menu->Check(cmd::kPlotColourLegend, legend);
    menu->Enable(cmd::kPlotColourLegend, !shaded);
    return menu;
}

}  // namespace tarvex
