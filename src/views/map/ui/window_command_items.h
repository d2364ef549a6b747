// The items of the document windows' own commands in the menus: each window class's table of
// commands gives them (gui/view_commands.h). The shell places them once, before it builds a bar.
#pragma once

namespace tarvex {

void PlaceWindowCommandItems();

}  // namespace tarvex
