#include "views/map/map_menus.h"

#include <algorithm>

#include "model/grid/grid.h"

namespace tarvex {

namespace {

using Items = std::vector<PopupItem>;

PopupItem Cmd(int id, const char* text) { return {PopupItem::Kind::Command, id, text, {}, true}; }
PopupItem Sep() { return {PopupItem::Kind::Separator, 0, "", {}, true}; }
PopupItem Sub(const char* title, Items items) { return {PopupItem::Kind::SubMenu, 0, title, std::move(items), true}; }

Items ReverseItems(int both, int y, int x) {
    return {Cmd(both, "Reverse In Both Directions"), Cmd(y, "Reverse In Y Direction Only"),
            Cmd(x, "Reverse In X Direction Only")};
}

PopupMenu Resource(MapMenu menu) {
    switch (menu) {
        case MapMenu::Position:
            return {"Position", {Cmd(32804, "Move Position To"), Cmd(32843, "Shift Position By"), Sep(),
                                 Cmd(32806, "Delete Position"), Sep(), Cmd(32944, "Set flag"),
                                 Cmd(32945, "Remove all flags")}};
        case MapMenu::Line:
            return {"Line", {Cmd(32830, "Shift Line By"), Sub("Reverse Line", ReverseItems(32812, 32810, 32811)),
                             Sub("Add Line Deviation", {Cmd(32813, "Deviate In X Direction"),
                                                        Cmd(32814, "Deviate In Y Direction")}),
                             Cmd(32793, "Rotate Line"), Sep(), Cmd(32804, "Move Position To"),
                             Cmd(32794, "Plot Mag Field"), Cmd(32893, "Plot Mag Field in 2D Contours"),
                             Cmd(32890, "Plot Mag Field in 3D Surface"),
                             Cmd(32923, "Plot One-dimensional Spectral Display"), Sep(), Cmd(32788, "Delete Line")}};
        case MapMenu::Grid:
            return {"Grid", {Cmd(32829, "Shift Grid"),
                             Sub("Reverse Grid", {Sub("Reverse Every Line", ReverseItems(32817, 32818, 32816)),
                                                  Sub("Reverse Every Even Line", ReverseItems(32819, 32820, 32821)),
                                                  Sub("Reverse Every Odd Line", ReverseItems(32822, 32823, 32824))}),
                             Cmd(32815, "Rotate Grid"), Sep(), Cmd(32831, "Grid Setting"), Sep(), Cmd(32846, "Export "),
                             Sep(), Cmd(32825, "Plot Mag Field"), Cmd(32893, "Plot Mag Field in 2D Contours"),
                             Cmd(32890, "Plot Mag Field in 3D Surface"),
                             Sub("Plot Stack Profile On Top Of Map",
                                 {Cmd(32888, "Plot Sensors S&etup"), Cmd(32887, "Plot &All Sensors"),
                                  Cmd(32931, "&Don't Plot Any Sensors"), Sep(),
                                  Cmd(32933, "&Zoom In  Stack Profile\t+ "),
                                  Cmd(32934, "&Zoom out  Stack Profile\t-")})}};
        case MapMenu::Segment:
            return {"Segment", {Cmd(32832, "Shift Segment By"),
                                Sub("Reverse Segment", ReverseItems(32833, 32834, 32835)),
                                Sub("Add Segment Deviation", {Cmd(32836, "Deviate In X Direction"),
                                                              Cmd(32837, "Deviate In Y Direction")}),
                                Cmd(32838, "Rotate Segment"), Sep(), Cmd(32840, "Plot Mag Field "),
                                Cmd(32893, "Plot Mag Field in 2D Contours"), Cmd(32890, "Plot Mag Field in 3D Surface"),
                                Sep(), Cmd(32841, "Delete Segment")}};
        case MapMenu::SegmentSelection:
            return {"Selected Positions",
                    {Cmd(32848, "Shift Selected Position(s) By"), Cmd(32852, "Delete Selected Position(s)"),
                     Cmd(32886, "Line Up Selected Position(s) Along A Slope"), Sep(),
                     Cmd(32849, "Shift Selected Segment(s) By"), Cmd(32850, "Reverse Selected Segment(s)"),
                     Cmd(32851, "Reverse And Shift Selected Segment(s) By"), Cmd(32855, "Delete Selected Segment(s)")}};
        case MapMenu::PositionSelection:
            return {"Selected Positions",
                    {Cmd(32848, "Shift Selected Position(s) By"), Cmd(32852, "Delete Selected Position(s)"),
                     Cmd(32886, "Line Up Selected Position(s) Along A Slope"), Sep(),
                     Cmd(32853, "Reverse Selected Position(s)"),
                     Cmd(32854, "Reverse And Shift Selected Position(s) By")}};
    }
    return {};
}

// The changes of the table, applied to the top-level items in their state at the time.
struct Edit {
    Items& items;

    void RemoveAt(std::size_t k, int times = 1) {
        for (int n = 0; n < times && k < items.size(); ++n) items.erase(items.begin() + static_cast<long>(k));
    }
    Items::iterator Find(int id) {
        return std::find_if(items.begin(), items.end(),
                            [id](const PopupItem& i) { return i.kind == PopupItem::Kind::Command && i.id == id; });
    }
    void RemoveCommand(int id) {
        if (auto it = Find(id); it != items.end()) items.erase(it);
    }
    void InsertAfter(int id, PopupItem item) {
        if (auto it = Find(id); it != items.end()) items.insert(it + 1, std::move(item));
    }
    void Retitle(int id, const char* text) {
        if (auto it = Find(id); it != items.end()) it->text = text;
    }
    bool HasSubMenu(const std::string& title) const {
        return std::any_of(items.begin(), items.end(), [&](const PopupItem& i) {
            return i.kind == PopupItem::Kind::SubMenu && i.text == title;
        });
    }
};

const char* const kStackProfiles = "Plot Stack Profile On Top Of Map";

void AdaptLine(Edit e, const MapMenuDoc& d) {
    if (d.geographic) e.RemoveAt(0, 5);
    if (d.foreign) {
        e.RemoveAt(1);
        e.InsertAfter(32804, Cmd(121, "Line layback"));
    }
    if (d.geographic && (d.projectedAtOpen || d.projected)) e.items.push_back(Cmd(32830, "Shift line by a X and Y offset"));
    if (!d.kvrDatabase) e.RemoveCommand(32923);
    if (d.resistivity) {
        e.Retitle(32794, "Plot Resivane readings");
        e.Retitle(32893, "Plot resistivity map");
        e.Retitle(32890, "Plot resistivity surface");
        e.InsertAfter(32890, Cmd(32938, "Draw Pseudosection"));
    }
}

void AdaptGrid(Edit e, const MapMenuDoc& d) {
    bool sixRemoved = false;
    if (d.geographic) {
        e.RemoveAt(0, 6);
        sixRemoved = true;
        if (!d.mapProfiles) e.RemoveAt(5);
    }
    if (d.foreign) {
        if (!sixRemoved) e.RemoveAt(0, 6);
        e.RemoveAt(2);
        if (!d.mapProfiles && e.HasSubMenu(kStackProfiles)) e.RemoveAt(4);
    }
    if (!d.mapProfiles && e.HasSubMenu(kStackProfiles)) e.RemoveAt(11);
    if (d.resistivity) {
        e.Retitle(32825, "Plot Resivane readings");
        e.Retitle(32893, "Plot resistivity map");
        e.Retitle(32890, "Plot resistivity surface");
        e.InsertAfter(32890, Cmd(32938, "Draw Pseudosection"));
    }
    if (d.aurixMethod >= 0) {
        e.Retitle(32825, "Plot EM field");
        e.Retitle(32893, "Plot EM Field in 2D Contours");
        e.Retitle(32890, "Plot EM Field as surface");
    }
}

void AdaptSegment(Edit e, const MapMenuDoc& d) {
    if (d.geographic) e.RemoveAt(0, 5);
    if (d.foreign) e.RemoveAt(1);
    if (d.resistivity) {
        if (auto it = e.Find(32840); it != e.items.end()) *it = Cmd(32825, "Plot Resivane readings");
        e.Retitle(32893, "Plot resistivity map");
        e.Retitle(32890, "Plot resistivity surface");
    }
}

void AdaptSelection(Edit e, const MapMenuDoc& d, bool segments) {
    if (d.geographic) {
        e.RemoveAt(2, segments ? 5 : 4);
        e.RemoveAt(0);
        if (d.projectedAtOpen || d.projected) e.items.push_back(Cmd(32848, "Shift Selected Position(s) By"));
    }
    if (d.resistivity && (segments || !d.geographic)) {
        e.items.push_back(Sep());
        PopupItem pseudo = Cmd(32938, "Draw Pseudosection");
        // A pseudosection needs metres: refused while a geographic survey is not projected.
        pseudo.enabled = !(segments && d.geographic && !d.projected);
        e.items.push_back(pseudo);
    }
}

void CollectIds(const std::vector<PopupItem>& items, std::vector<int>& ids) {
    for (const PopupItem& i : items) {
        if (i.kind == PopupItem::Kind::SubMenu) CollectIds(i.children, ids);
        else ids.push_back(i.id);
    }
}

bool HasSelectedUndeleted(TGrid& grid) { return grid.HasSelectedPositions() != 0; }

}  // namespace

PopupMenu BuildMapMenu(MapMenu menu, const MapMenuDoc& doc) {
    PopupMenu m = Resource(menu);
    Edit e{m.items};
    switch (menu) {
        case MapMenu::Line: AdaptLine(e, doc); break;
        case MapMenu::Position:
            if (doc.geographic && !doc.projectedAtOpen && !doc.projected) {
                e.RemoveCommand(32804);
                e.RemoveCommand(32843);
            }
            break;
        case MapMenu::Grid: AdaptGrid(e, doc); break;
        case MapMenu::Segment: AdaptSegment(e, doc); break;
        case MapMenu::SegmentSelection: AdaptSelection(e, doc, true); break;
        case MapMenu::PositionSelection: AdaptSelection(e, doc, false); break;
    }
    return m;
}

std::vector<int> MenuIds(const PopupMenu& menu) {
    std::vector<int> ids;
    CollectIds(menu.items, ids);
    return ids;
}

std::optional<MenuChoice> ChooseMapMenu(TGrid& grid, const MapHitTester& hits, DevicePoint p,
                                        int& positionsSelected) {
    if (grid.GetLastLine() < 0) return std::nullopt;
    if (positionsSelected) {
        if (HasSelectedUndeleted(grid))
            return MenuChoice{grid.HasSpreadReadings() ? MapMenu::SegmentSelection : MapMenu::PositionSelection, -1, {}};
        positionsSelected = 0;
    }
    if (!hits.IsNearGrid(p)) return std::nullopt;
    MenuChoice choice{MapMenu::Grid, kHitGrid, {}};
    const int kind = hits.Find(p, choice.hit);
    if (kind == kHitInterior) choice.menu = MapMenu::Position;
    else if (kind == kHitSegment) choice.menu = MapMenu::Segment;
    else if (kind == kHitLineStart || kind == kHitLineEnd) choice.menu = MapMenu::Line;
    if (kind >= 0) choice.kind = kind;
    return choice;
}

}  // namespace tarvex
