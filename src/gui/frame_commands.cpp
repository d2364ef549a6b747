/*
 * Keeps one table from command id to frame and command, and runs a frame's menu and update events
 * through it. Registration binds a frame's handlers the first time it is seen, places the menu
 * items and stores the entry; each event then looks its id up afresh, so a replaced command takes
 * effect without new bindings. Destroying the frame takes out its entries, with their items, and
 * its routing mark.
 */
#include "gui/frame_commands.h"

#include <map>
#include <set>
#include <utility>

#include <wx/frame.h>

namespace tarvex {
namespace {

struct Registered {
    const wxFrame* frame;
    FrameCommand command;
};

std::map<int, Registered>& Commands() {
    static std::map<int, Registered> commands;
    return commands;
}

std::set<const wxFrame*>& RoutedFrames() {
    static std::set<const wxFrame*> frames;
    return frames;
}

void Remove(int id, CommandOwner owner) {
    Commands().erase(id);
    PlaceCommand(id, owner, {});
}

void Forget(const wxFrame* frame) {
    RoutedFrames().erase(frame);
    for (auto it = Commands().begin(); it != Commands().end();) {
        // Remove erases the current entry and invalidates `it`, so the successor is taken first.
        const auto next = std::next(it);
        if (it->second.frame == frame) Remove(it->first, it->second.command.owner);
        it = next;
    }
}

void Route(wxFrame& frame) {
    if (!RoutedFrames().insert(&frame).second) return;
    const wxFrame* routed = &frame;
    frame.Bind(wxEVT_DESTROY, [routed](wxWindowDestroyEvent& e) {
        // Destroy events of child windows also propagate up to the frame; only its own may drop
        // the commands.
        if (e.GetEventObject() == routed) Forget(routed);
        e.Skip();
    });
    frame.Bind(wxEVT_MENU, [](wxCommandEvent& e) {
        const FrameCommand* command = FindFrameCommand(e.GetId());
        if (!command) {
            e.Skip();
            return;
        }
        // A copy: the handler may register commands again.
        const auto run = command->run;
        run();
    });
    frame.Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) {
        const FrameCommand* command = FindFrameCommand(e.GetId());
        if (!command || (!command->enabled && !command->checked)) {
            e.Skip();
            return;
        }
        if (command->enabled) e.Enable(command->enabled());
        if (command->checked) e.Check(command->checked());
    });
}

}  // namespace

void RegisterFrameCommand(wxFrame& frame, FrameCommand command) {
    const int id = command.id;
    // Items are kept per owner: the id's earlier command of another owner goes with its items.
    if (const FrameCommand* before = FindFrameCommand(id); before && before->owner != command.owner)
        Remove(id, before->owner);
    if (!command.run) {
        Remove(id, command.owner);
        return;
    }
    Route(frame);
    // Reads the places while `command` is still whole; the next line moves it into the table.
    PlaceCommand(id, command.owner, command.places);
    Commands()[id] = {&frame, std::move(command)};
}

// The pointer leads into the table, so it must not be kept across a registration or removal of
// that id.
const FrameCommand* FindFrameCommand(int id) {
    const auto found = Commands().find(id);
    return found == Commands().end() ? nullptr : &found->second.command;
}

MenuPlace EveryWindowItem(const char* slot, const char* text, int order, bool check) {
    return {slot, kEveryWindow, text, check, false, order};
}

}  // namespace tarvex
