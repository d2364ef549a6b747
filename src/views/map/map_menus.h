// The six pop-up menus of the plan map as data: their items in the order the user knows,
// the changes each kind of document makes to them, and which one a right click opens.
// Items name their commands by the keys of map_commands.h; the shell's command table turns
// a key into its menu id. The changes work by position, so the item order here must stay
// as it is.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "views/map/map_commands.h"
#include "views/map/map_hit_test.h"

namespace tarvex {

struct PopupItem {
    enum class Kind { Command, Separator, SubMenu } kind = Kind::Command;
    MapCommand command = kNoMapCommand;
    std::string text;
    std::vector<PopupItem> children;  // a sub-menu's items
    bool enabled = true;
};

struct PopupMenu {
    std::string title;
    std::vector<PopupItem> items;
};

enum class MapMenu {
    Position = 158,
    Line = 159,
    Grid = 165,
    Segment = 166,
    SegmentSelection = 219,
    PositionSelection = 220
};

// What of the document changes the menus.
struct MapMenuDoc {
    bool geographic = false;       // positions in degrees
    bool projected = false;        // positions projected now, in UTM mode (m_bUtmMode)
    bool projectedAtOpen = false;  // positions projected when the file was opened
    bool foreign = false;          // data of a GPS or foreign file
    bool mapProfiles = false;      // stacked profiles may be drawn over the map
    bool kvrDatabase = false;
    bool resistivity = false;  // the document has per-line notes
    int aurixMethod = -1;      // negative: none
};

PopupMenu BuildMapMenu(MapMenu menu, const MapMenuDoc& doc);

// The command keys of a menu, depth first, sub-menus included; separators as kNoMapCommand.
std::vector<int> MenuIds(const PopupMenu& menu);

// Which menu a right click at p opens (the title click is the caller's). Updates the hit
// result and kind for the commands; clears a stale selection flag. None: no menu.
struct MenuChoice {
    MapMenu menu;
    int kind = -1;  // the hit kind stored with it; -1 for the selection menus
    MapHit hit;
};
std::optional<MenuChoice> ChooseMapMenu(TGrid& grid, const MapHitTester& hits, DevicePoint p,
                                        int& positionsSelected);

}  // namespace tarvex
