// The menu bars of every kind of window, as tables (their shapes are in gui/command_table.h):
// each item's command id, its text with its mnemonic and accelerator, and who handles it,
// and the slots where the commands registered with their placement go (gui/command_registry.h).
// The builder in menus.h turns a table into a wxMenuBar; the document views call it (through
// gui/command_table.h) from their OnCreate, so every window, a second map window as much as
// the first, carries the menus of its kind. The plots' context menu is a table here too; the
// map's pop-up commands, whose headless model names them by key, are the map's own
// (views/map/ui/map_popup_commands.h).
#pragma once

#include <vector>

#include "gui/command_table.h"
#include "views/map/ui/map_popup_commands.h"

namespace tarvex {

// The menus of a window kind, left to right, their slots filled with the registered items.
std::vector<MenuTable> MenuTablesOf(WindowKind kind);

// The context menu of the plot windows: every item any of them shows, in order. Each window
// keeps those of its kind (plot_context_menu.h).
MenuTable PlotPopupTable();

}  // namespace tarvex
