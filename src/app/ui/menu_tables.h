// The menu bars of every kind of window, as tables: each item's command id, its text with
// its mnemonic and accelerator, and who handles it. The builder in menus.h turns a table
// into a wxMenuBar; the document views call it from their OnCreate, so every window, a
// second map window as much as the first, carries the menus of its kind.
#pragma once

#include <vector>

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

}  // namespace tarvex
