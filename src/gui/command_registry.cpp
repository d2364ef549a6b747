/*
 * Holds the registered menu items in one list and builds a slot's entries from it. PlaceCommand
 * adds, replaces or erases a record, found by id and owner together; EntriesAt reads the list
 * afresh on each call, so a later registration shows only in entries asked for after it.
 */
#include "gui/command_registry.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tarvex {
namespace {

struct PlacedCommand {
    int id;
    CommandOwner owner;
    std::vector<MenuPlace> places;
};

// Built on the first call, so a registration made during static initialisation finds the list
// ready.
std::vector<PlacedCommand>& Placed() {
    static std::vector<PlacedCommand> placed;
    return placed;
}

}  // namespace

void PlaceCommand(int id, CommandOwner owner, std::vector<MenuPlace> places) {
    auto& placed = Placed();
    const auto found = std::find_if(
        placed.begin(), placed.end(),
        [id, owner](const PlacedCommand& p) { return p.id == id && p.owner == owner; });
    if (places.empty()) {
        if (found != placed.end()) placed.erase(found);
    } else if (found != placed.end()) {
        *found = {id, owner, std::move(places)};
    } else {
        placed.push_back({id, owner, std::move(places)});
    }
}

std::vector<MenuEntry> EntriesAt(const char* slot, WindowKind kind) {
    struct Found {
        const PlacedCommand* command;
        const MenuPlace* place;
    };
    // These pointers into the list hold only while no command is placed, so they stay within this
    // call.
    std::vector<Found> found;
    for (const PlacedCommand& command : Placed())
        for (const MenuPlace& place : command.places)
            if (std::strcmp(place.slot, slot) == 0 && (place.kinds & KindsOf(kind)))
                found.push_back({&command, &place});
    // The sort is stable, so equal orders keep registration order: A, B, C with orders 1, 0, 1
    // come out B, A, C.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.place->order < b.place->order;
    });
    std::vector<MenuEntry> entries;
    for (const auto& [command, place] : found) {
        if (place->separatorBefore)
            entries.push_back({MenuEntry::Kind::Separator, 0, "", command->owner});
        entries.push_back({place->check ? MenuEntry::Kind::Check : MenuEntry::Kind::Command,
                           command->id, place->text, command->owner});
        if (place->separatorAfter)
            entries.push_back({MenuEntry::Kind::Separator, 0, "", command->owner});
    }
    return entries;
}

}  // namespace tarvex
