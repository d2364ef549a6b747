// The shapes of the program's command table: the kinds of window, who answers a command,
// and a menu as a table of entries. The table itself belongs to the shell (app/ui/menu_tables.h);
// its slots take the items of the commands the areas register with their placement
// (gui/command_registry.h). The windows of the other areas reach the table through
// CommandTable(), which the shell fills when it makes its main window.
#pragma once

#include <memory>
#include <vector>

class wxMenu;
class wxMenuBar;

namespace tarvex {

// The kinds of window, each with its own bar. The main window's bar is shown while no
// document window is active.
enum class WindowKind { Main, Map, Profile, Reading3D, BaseStation, Airborne };

// A set of window kinds, one bit each.
using WindowKinds = unsigned;
constexpr WindowKinds KindsOf(WindowKind kind) { return 1u << static_cast<unsigned>(kind); }
inline constexpr WindowKinds kDocumentWindows =
    KindsOf(WindowKind::Map) | KindsOf(WindowKind::Profile) | KindsOf(WindowKind::Reading3D) |
    KindsOf(WindowKind::BaseStation) | KindsOf(WindowKind::Airborne);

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
    // A slot holds the items of the commands registered at it (command_registry.h).
    enum class Kind { Command, Check, Separator, SubMenu, EndSubMenu, Slot };
    Kind kind;
    int id;            // 0 for separators, sub-menus and slots
    const char* text;  // with its '&' and "\t" accelerator; a sub-menu's title; a slot's name
    CommandOwner owner;
};

struct MenuTable {
    const char* title;
    std::vector<MenuEntry> entries;
};

// What the document windows ask of the shell's command table.
struct CommandTableAccess {
    // The menu bar of a window kind, with the recent files and the Tip of the Day item.
    wxMenuBar* (*menuBar)(WindowKind kind) = nullptr;
    // The context menu of the plot windows, every item any of them shows, in order.
    std::unique_ptr<wxMenu> (*plotPopup)() = nullptr;
};

// Set once by the shell; the windows ask it only after the main window exists.
void SetCommandTable(const CommandTableAccess& access);
const CommandTableAccess& CommandTable();

}  // namespace tarvex
