/*
 * Keeps two process-wide registrations, the map window commands by id and the resistivity plot
 * step, each built on first use.
 */
#include "model/ui/map_window.h"

#include <utility>

namespace tarvex {
namespace {

std::map<int, MapWindowCommand>& Commands() {
    static std::map<int, MapWindowCommand> commands;
    return commands;
}

ResistivityPlot& ResistivityPlotStep() {
    static ResistivityPlot plot;
    return plot;
}

}  // namespace

void RegisterMapWindowCommand(int id, MapWindowCommand command) {
    // Must come before the move, which may empty command.places. Registering an id again replaces
    // its entry in the map.
    PlaceCommand(id, CommandOwner::MapView, command.places);
    Commands()[id] = std::move(command);
}

const std::map<int, MapWindowCommand>& MapWindowCommands() { return Commands(); }

void SetResistivityPlot(ResistivityPlot plot) { ResistivityPlotStep() = std::move(plot); }
const ResistivityPlot& GetResistivityPlot() { return ResistivityPlotStep(); }

}  // namespace tarvex
