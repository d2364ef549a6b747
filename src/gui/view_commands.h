// The commands of a window class as units, like the frame's and the document's: each carries
// its id, its items in the menus, its handler and the rules of its item (enabled, checked,
// label), and whether a window of the class takes the id at all. A class keeps its commands in
// one table, and each of its windows routes its menu and update events through that table with
// one binding; the shell places the tables' items in the menus at start-up (ViewCommandItems).
//
// Lookup goes down the table: the first command of the event's id that the window handles and
// that answers the event's kind (a handler for a menu event, a rule for an update event) takes
// it. A window without such a command skips the event, so it goes on exactly as if nothing
// were bound: to the class's static event table, then past the window. A derived class puts its
// own commands before its base's (OwnThenBase), so its command of an id wins.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include <wx/event.h>
#include <wx/string.h>

#include "gui/command_registry.h"

namespace tarvex {

// No items. (A plain "{}" as ViewCommand's default leaves GCC 12 without the empty vector's
// constructor at link time in some tables built in class templates.)
inline std::vector<MenuPlace> NoMenuPlaces() { return std::vector<MenuPlace>(); }

template <class View>
struct ViewCommand {
    int id = 0;
    // Empty: the window leaves the menu event to those after it.
    std::function<void(View&)> run{};
    // Empty: the item keeps its state.
    std::function<bool(View&)> enabled{};
    // Empty: no check mark is set.
    std::function<bool(View&)> checked{};
    // The item's label now (Undo names what it undoes); empty or nullopt keeps the label.
    std::function<std::optional<wxString>(View&)> text{};
    // Whether this window takes the id at all (a class whose windows differ by kind); empty:
    // every window of the class does. A window that does not skips both events of the id.
    std::function<bool(View&)> handles{};
    // The command's items in the windows' menus (gui/command_registry.h). A command with items
    // and nothing else only places an item that the derived classes answer.
    std::vector<MenuPlace> places = NoMenuPlaces();
};

template <class View>
using ViewCommands = std::vector<ViewCommand<View>>;

namespace view_commands_detail {

template <class View>
bool Handles(const ViewCommand<View>& command, View& view, int id) {
    return command.id == id && (!command.handles || command.handles(view));
}

template <class Base, class Derived, class Result>
std::function<Result(Base&)> Downcasting(const std::function<Result(Derived&)>& f) {
    if (!f) return {};
    return [f](Base& view) { return f(static_cast<Derived&>(view)); };
}

}  // namespace view_commands_detail

// The command that runs a menu event of `id` in `view`; nullptr when none does.
template <class View>
const ViewCommand<View>* MenuCommandOf(const ViewCommands<View>& table, View& view, int id) {
    for (const ViewCommand<View>& command : table)
        if (command.run && view_commands_detail::Handles(command, view, id)) return &command;
    return nullptr;
}

// The command that answers an update event of `id` in `view`; nullptr when none does.
template <class View>
const ViewCommand<View>* UpdateCommandOf(const ViewCommands<View>& table, View& view, int id) {
    for (const ViewCommand<View>& command : table)
        if ((command.enabled || command.checked || command.text) &&
            view_commands_detail::Handles(command, view, id))
            return &command;
    return nullptr;
}

// Runs the command of a menu event; false when the table has none for it. A command whose
// item is disabled does not run: a shortcut key reaches here without the menu's say.
template <class View>
bool RunViewCommand(const ViewCommands<View>& table, View& view, int id) {
    const ViewCommand<View>* command = MenuCommandOf(table, view, id);
    if (!command) return false;
    if (command->enabled && !command->enabled(view)) return true;
    // A copy: the command may close the window, and the table with it.
    const auto run = command->run;
    run(view);
    return true;
}

// Sets an update event's item state from its command; false when the table has none for it.
template <class View>
bool UpdateViewCommand(const ViewCommands<View>& table, View& view, wxUpdateUIEvent& event) {
    const ViewCommand<View>* command = UpdateCommandOf(table, view, event.GetId());
    if (!command) return false;
    if (command->enabled) event.Enable(command->enabled(view));
    if (command->checked) event.Check(command->checked(view));
    if (command->text)
        if (const std::optional<wxString> text = command->text(view)) event.SetText(*text);
    return true;
}

// The one binding of a window's commands: its menu and update events go to the table that
// `commands()` gives when the event comes; those it has no command for are skipped.
template <class View, class Commands>
void BindViewCommands(View& view, Commands commands) {
    static_assert(std::is_base_of_v<wxEvtHandler, View>);
    view.Bind(wxEVT_MENU, [&view, commands](wxCommandEvent& event) {
        if (!RunViewCommand<View>(commands(), view, event.GetId())) event.Skip();
    });
    view.Bind(wxEVT_UPDATE_UI, [&view, commands](wxUpdateUIEvent& event) {
        if (!UpdateViewCommand<View>(commands(), view, event)) event.Skip();
    });
}

// A derived class's commands as commands of its base, to stand before the base's own in the
// table its windows route through.
template <class Base, class Derived>
ViewCommands<Base> AsCommandsOf(const ViewCommands<Derived>& own) {
    static_assert(std::is_base_of_v<Base, Derived>);
    using view_commands_detail::Downcasting;
    ViewCommands<Base> out;
    out.reserve(own.size());
    for (const ViewCommand<Derived>& c : own)
        out.push_back({c.id, Downcasting<Base>(c.run), Downcasting<Base>(c.enabled),
                       Downcasting<Base>(c.checked), Downcasting<Base>(c.text),
                       Downcasting<Base>(c.handles), c.places});
    return out;
}

// The commands of `first`, then those of `then`.
template <class View>
ViewCommands<View> JoinedCommands(ViewCommands<View> first, const ViewCommands<View>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// The table of a derived class: its own commands, then its base's.
template <class Base, class Derived>
ViewCommands<Base> OwnThenBase(const ViewCommands<Derived>& own, const ViewCommands<Base>& base) {
    return JoinedCommands(AsCommandsOf<Base>(own), base);
}

// The items of several window classes' commands, gathered per id and owner: classes that
// answer one id in windows of different kinds give one registration of their items.
class ViewCommandItems {
public:
    template <class View>
    void Add(CommandOwner owner, const ViewCommands<View>& table) {
        for (const ViewCommand<View>& command : table) {
            std::vector<MenuPlace>& places = m_places[{command.id, owner}];
            places.insert(places.end(), command.places.begin(), command.places.end());
        }
    }
    // Places every gathered item (PlaceCommand), replacing what was placed before.
    void Place() const {
        for (const auto& [key, places] : m_places)
            if (!places.empty()) PlaceCommand(key.first, key.second, places);
    }

private:
    std::map<std::pair<int, CommandOwner>, std::vector<MenuPlace>> m_places;
};

}  // namespace tarvex
