// The menu bars of every kind of window, as tables: each item's command id, its text with
// its mnemonic and accelerator, and who handles it. The builder in menus.h turns a table
// into a wxMenuBar; the document views call it from their OnCreate, so every window, a
// second map window as much as the first, carries the menus of its kind. The pop-up menus'
// commands are entries here too: the map's, whose headless model names them by key, and
// the plots' context menu.
#pragma once

#include <span>
#include <vector>

#include "views/map/map_commands.h"

namespace tarvex {

// The kinds of window, each with its own bar. The main window's bar is shown while no
// document window is active.
enum class WindowKind { Main, Map, Profile, Reading3D, BaseStation, Airborne };

// Who answers an item's command (commands are routed view, document, child window, main
// window, application).
enum class CommandOwner {
    App,        // the application's commands, bound on the main window
    MainFrame,  // toolbars, status bar, KVR tools, Help > Index
    Document,   // Save, Save As, the Filter menu, Export Field Notes
    MapView,    // File > Export, Survey Setup, KVR export, the map's Edit > Undo
    PlotView,   // the profile window's own commands
    BaseView,   // the zoom tools and Grid lines of every plot view
    Window,     // the document window itself: New Window, Next, Previous
    Framework,  // the document manager: Open, Close, Save, printing
};

struct MenuEntry {
    enum class Kind { Command, Check, Separator, SubMenu, EndSubMenu };
    Kind kind;
    int id;            // 0 for separators and sub-menus
    const char* text;  // with its '&' and "\t" accelerator; a sub-menu's title
    CommandOwner owner;
};

struct MenuTable {
    const char* title;
    std::vector<MenuEntry> entries;
};

// The menus of a window kind, left to right.
std::vector<MenuTable> MenuTablesOf(WindowKind kind);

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

// The context menu of the plot windows: every item any of them shows, in order. Each window
// keeps those of its kind (plot_context_menu.h).
MenuTable PlotPopupTable();

}  // namespace tarvex
