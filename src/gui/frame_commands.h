// The main window's commands as units: each registration carries the command's id, its items
// in the menus (window kinds, slot, text), its handler and its enable rule, like the
// document's commands (model/ui/doc_commands.h). The frame routes every command event through
// FindFrameCommand with one binding, and the menu tables take the items from the registration
// (gui/command_registry.h). A subsystem registers its commands when the shell installs the
// main window's commands, with what they need (the frame, the document manager); they go
// with the frame.
#pragma once

#include <functional>
#include <vector>

#include "gui/command_registry.h"

class wxFrame;

namespace tarvex {

// Every kind of window: the main window's commands show in the document windows too, which
// send them up to the main window.
inline constexpr WindowKinds kEveryWindow = KindsOf(WindowKind::Main) | kDocumentWindows;

struct FrameCommand {
    int id = 0;
    std::vector<MenuPlace> places;
    std::function<void()> run{};
    std::function<bool()> enabled{};  // empty: the item keeps its state
    std::function<bool()> checked{};  // empty: no check mark is set
    CommandOwner owner = CommandOwner::App;
};

// Registers the command of `frame` under its id, replacing the one registered before; a
// command without `run` removes the id's command and its items. The frame sends its menu and
// update events of the registered ids to their commands (one binding; other ids go on as
// before), and its commands and their items go when it is destroyed.
void RegisterFrameCommand(wxFrame& frame, FrameCommand command);

// The registered command of the id; nullptr when there is none.
const FrameCommand* FindFrameCommand(int id);

// The item of a main-window command in every window's menus, at `slot` by `order`.
MenuPlace EveryWindowItem(const char* slot, const char* text, int order, bool check = false);

}  // namespace tarvex
