// The commands of the map's pop-up menus: the headless model names them by key
// (map_commands.h), the window binds them by menu id; this table joins the two.
#pragma once

#include <span>

#include "gui/command_table.h"
#include "views/map/map_commands.h"

namespace tarvex {

// A command of the map's pop-up menus: the menu id its key stands for and who answers it.
struct PopupCommand {
    MapCommand key;
    int id;
    CommandOwner owner;
};
// Every key of map_commands.h but kNoMapCommand, once.
std::span<const PopupCommand> MapPopupCommands();
// The menu id of a key; 0 for kNoMapCommand.
int MenuIdOf(MapCommand key);

}  // namespace tarvex
