#include "views/plots/ui/plot_context_menu.h"

#include "app/ui/command_ids.h"

namespace tarvex {

std::unique_ptr<wxMenu> BuildPlotContextMenu(PlotMenuMode mode, bool allPlotted) {
    auto menu = std::make_unique<wxMenu>();
    menu->AppendCheckItem(cmd::kPlotAllSensors, "Plot &All Sensors");
    menu->Append(cmd::kPlotSensorsSetup, "Plot Sensors S&etup");
    menu->Append(cmd::kSetMinMaxField, "&Set Min and Max Field");
    menu->Append(cmd::kSetFrequencyRange, "Set &Frequency Range");
    menu->Append(cmd::kSetGrids, "Set &Grids (2D/3D Plot Only)");
    menu->AppendSeparator();
    menu->Append(cmd::kSetFlag, "Set flag");
    menu->Append(cmd::kRemoveAllFlags, "Remove all flags");

    menu->Check(cmd::kPlotAllSensors, allPlotted);
    menu->Enable(cmd::kSetGrids, false);
    if (mode == PlotMenuMode::Spectrum) {
        menu->Enable(cmd::kPlotAllSensors, false);
        menu->Delete(cmd::kSetFlag);
        menu->Delete(cmd::kRemoveAllFlags);
        menu->Delete(cmd::kSetGrids);
        // The separator that led to the flag items now ends the menu.
        if (wxMenuItem* last = menu->FindItemByPosition(menu->GetMenuItemCount() - 1);
            last && last->IsSeparator())
            menu->Destroy(last);
        menu->Append(cmd::kSlopeTool, "Define Slope");
    } else {
        menu->Delete(cmd::kSetFrequencyRange);
    }
    return menu;
}

std::unique_ptr<wxMenu> BuildContourContextMenu(bool resistivity, bool legend, bool shaded) {
    std::unique_ptr<wxMenu> menu = BuildPlotContextMenu(PlotMenuMode::Contour, false);
    menu->Enable(cmd::kPlotAllSensors, false);
    menu->Enable(cmd::kSetGrids, !resistivity);
    if (resistivity) menu->Enable(cmd::kPlotSensorsSetup, false);
    menu->Delete(cmd::kSetFlag);
    menu->Delete(cmd::kRemoveAllFlags);
    menu->AppendCheckItem(cmd::kPlotColourLegend, "Plot color legend");
    menu->Check(cmd::kPlotColourLegend, legend);
    menu->Enable(cmd::kPlotColourLegend, !shaded);
    return menu;
}

}  // namespace tarvex
