/*
 * Builds the pop-up menus of the plan map and picks the one a right click opens. BuildMapMenu
 * takes a fresh item list from Resource, wraps it in an Edit and removes, retitles or adds entries
 * according to the document's flags. Many removals go by index, so the item order in Resource and
 * the order of the steps in an Adapt function depend on each other. ChooseMapMenu stands apart
 * from the building: it weighs the selection and the hit tests and returns only the menu key, hit
 * kind and hit.
 */
#include "views/map/map_menus.h"

#include <algorithm>

#include "model/grid/grid.h"

namespace tarvex {

namespace {

using Items = std::vector<PopupItem>;

PopupItem Cmd(MapCommand command, const char* text) {
    return {PopupItem::Kind::Command, command, text, {}, true};
}
PopupItem Sep() { return {PopupItem::Kind::Separator, kNoMapCommand, "", {}, true}; }
PopupItem Sub(const char* title, Items items) {
    return {PopupItem::Kind::SubMenu, kNoMapCommand, title, std::move(items), true};
}

Items ReverseItems(MapCommand both, MapCommand y, MapCommand x) {
    return {Cmd(both, "Reverse In Both Directions"), Cmd(y, "Reverse In Y Direction Only"),
            Cmd(x, "Reverse In X Direction Only")};
}

// Each call builds new items, so edits made for one document do not carry over to the next. A
// top-level item that is moved, added or dropped shifts the indices the Adapt functions count on;
// a sub-menu counts as one item whatever it holds.
PopupMenu Resource(MapMenu menu) {
    switch (menu) {
        case MapMenu::Position:
            return {"Position",
                    {Cmd(kEditMovePositionTo, "Move Position To"),
                     Cmd(kEditShiftPosition, "Shift Position By"), Sep(),
                     Cmd(kEditDeletePosition, "Delete Position"), Sep(),
                     Cmd(kMapSetFlag, "Set flag"), Cmd(kMapRemoveAllFlags, "Remove all flags")}};
        case MapMenu::Line:
            return {
                "Line",
                {Cmd(kEditShiftLine, "Shift Line By"),
                 Sub("Reverse Line",
                     ReverseItems(kEditReverseLineXY, kEditReverseLineY, kEditReverseLineX)),
                 Sub("Add Line Deviation", {Cmd(kEditDeviateLineX, "Deviate In X Direction"),
                                            Cmd(kEditDeviateLineY, "Deviate In Y Direction")}),
                 Cmd(kEditRotateLine, "Rotate Line"), Sep(),
                 Cmd(kEditMovePositionTo, "Move Position To"), Cmd(kMapPlotLine, "Plot Mag Field"),
                 Cmd(kMapPlotContours, "Plot Mag Field in 2D Contours"),
                 Cmd(kMapPlotSurface, "Plot Mag Field in 3D Surface"),
                 Cmd(kMapPlotSpectrum, "Plot One-dimensional Spectral Display"), Sep(),
                 Cmd(kEditDeleteLine, "Delete Line")}};
        case MapMenu::Grid:
            return {
                "Grid",
                {Cmd(kEditShiftGrid, "Shift Grid"),
                 Sub("Reverse Grid",
                     {Sub("Reverse Every Line",
                          ReverseItems(kEditReverseAllXY, kEditReverseAllY, kEditReverseAllX)),
                      Sub("Reverse Every Even Line",
                          ReverseItems(kEditReverseEvenXY, kEditReverseEvenY, kEditReverseEvenX)),
                      Sub("Reverse Every Odd Line",
                          ReverseItems(kEditReverseOddXY, kEditReverseOddY, kEditReverseOddX))}),
                 Cmd(kEditRotateGrid, "Rotate Grid"), Sep(), Cmd(kMapGridSetting, "Grid Setting"),
                 Sep(), Cmd(kMapExport, "Export "), Sep(), Cmd(kMapPlotGrid, "Plot Mag Field"),
                 Cmd(kMapPlotContours, "Plot Mag Field in 2D Contours"),
                 Cmd(kMapPlotSurface, "Plot Mag Field in 3D Surface"),
                 Sub("Plot Stack Profile On Top Of Map",
                     {Cmd(kMapProfilesSetup, "Plot Sensors S&etup"),
                      Cmd(kMapProfilesAll, "Plot &All Sensors"),
                      Cmd(kMapProfilesNone, "&Don't Plot Any Sensors"), Sep(),
                      Cmd(kMapProfilesZoomIn, "&Zoom In  Stack Profile\t+ "),
                      Cmd(kMapProfilesZoomOut, "&Zoom out  Stack Profile\t-")})}};
        case MapMenu::Segment:
            return {
                "Segment",
                {Cmd(kEditShiftSegment, "Shift Segment By"),
                 Sub("Reverse Segment", ReverseItems(kEditReverseSegmentXY, kEditReverseSegmentY,
                                                     kEditReverseSegmentX)),
                 Sub("Add Segment Deviation",
                     {Cmd(kEditDeviateSegmentX, "Deviate In X Direction"),
                      Cmd(kEditDeviateSegmentY, "Deviate In Y Direction")}),
                 Cmd(kEditRotateSegment, "Rotate Segment"), Sep(),
                 Cmd(kMapPlotSegment, "Plot Mag Field "),
                 Cmd(kMapPlotContours, "Plot Mag Field in 2D Contours"),
                 Cmd(kMapPlotSurface, "Plot Mag Field in 3D Surface"), Sep(),
                 Cmd(kEditDeleteSegment, "Delete Segment")}};
        case MapMenu::SegmentSelection:
            return {
                "Selected Positions",
                {Cmd(kEditShiftSelectedPositions, "Shift Selected Position(s) By"),
                 Cmd(kEditDeleteSelectedPositions, "Delete Selected Position(s)"),
                 Cmd(kEditLineUpSelected, "Line Up Selected Position(s) Along A Slope"), Sep(),
                 Cmd(kEditShiftSelectedSegments, "Shift Selected Segment(s) By"),
                 Cmd(kEditReverseSelectedSegments, "Reverse Selected Segment(s)"),
                 Cmd(kEditReverseShiftSelectedSegments, "Reverse And Shift Selected Segment(s) By"),
                 Cmd(kEditDeleteSelectedSegments, "Delete Selected Segment(s)")}};
        case MapMenu::PositionSelection:
            return {"Selected Positions",
                    {Cmd(kEditShiftSelectedPositions, "Shift Selected Position(s) By"),
                     Cmd(kEditDeleteSelectedPositions, "Delete Selected Position(s)"),
                     Cmd(kEditLineUpSelected, "Line Up Selected Position(s) Along A Slope"), Sep(),
                     Cmd(kEditReverseSelectedPositions, "Reverse Selected Position(s)"),
                     Cmd(kEditReverseShiftSelectedPositions,
                         "Reverse And Shift Selected Position(s) By")}};
    }
    // Reached only with a value outside the enumeration, since each named menu returns from its
    // case.
    return {};
}

// The changes of the table, applied to the top-level items in their state at the time.
struct Edit {
    // A reference, so an Edit passed by value still changes the caller's list, which must outlive
    // it.
    Items& items;

    // Erases at the same index repeatedly, because the items behind close up after each erase.
    // RemoveAt(2, 4) on six items thus takes indices 2 to 5 and leaves the first two. An index at
    // or past the end removes nothing.
    void RemoveAt(std::size_t k, int times = 1) {
        for (int n = 0; n < times && k < items.size(); ++n)
            items.erase(items.begin() + static_cast<long>(k));
    }
    // Looks at the top level only. The test on the kind keeps out separators and sub-menus, which
    // carry kNoMapCommand.
    Items::iterator Find(MapCommand command) {
        return std::find_if(items.begin(), items.end(), [command](const PopupItem& i) {
            return i.kind == PopupItem::Kind::Command && i.command == command;
        });
    }
    void RemoveCommand(MapCommand command) {
        if (auto it = Find(command); it != items.end()) items.erase(it);
    }
    // Does nothing when the command is absent, so an entry that hangs on a removed one is left out
    // as well.
    void InsertAfter(MapCommand command, PopupItem item) {
        if (auto it = Find(command); it != items.end()) items.insert(it + 1, std::move(item));
    }
    void Retitle(MapCommand command, const char* text) {
        if (auto it = Find(command); it != items.end()) it->text = text;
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
        // Index 1 is counted in the list as it stands. With a foreign file alone it is the Reverse
        // Line sub-menu; once the geographic step has taken the first five items, it is the
        // kMapPlotLine entry.
        e.RemoveAt(1);
        e.InsertAfter(kEditMovePositionTo, Cmd(kMapLineLayback, "Line layback"));
    }
    // The geographic step took kEditShiftLine from the top; with a projection the command returns
    // at the end under another text.
    if (d.geographic && (d.projectedAtOpen || d.projected))
        e.items.push_back(Cmd(kEditShiftLine, "Shift line by a X and Y offset"));
    if (!d.kvrDatabase) e.RemoveCommand(kMapPlotSpectrum);
    if (d.resistivity) {
        e.Retitle(kMapPlotLine, "Plot Resivane readings");
        e.Retitle(kMapPlotContours, "Plot resistivity map");
        e.Retitle(kMapPlotSurface, "Plot resistivity surface");
        e.InsertAfter(kMapPlotSurface, Cmd(kMapPseudosection, "Draw Pseudosection"));
    }
}

// The index of the stack profile sub-menu depends on what has gone before: 11 in the full menu, 5
// after the first six items are removed, 4 when Plot Mag Field is gone too. HasSubMenu lets a
// later step pass when an earlier one has already removed it.
void AdaptGrid(Edit e, const MapMenuDoc& d) {
    bool sixRemoved = false;
    if (d.geographic) {
        e.RemoveAt(0, 6);
        sixRemoved = true;
        if (!d.mapProfiles) e.RemoveAt(5);
    }
    if (d.foreign) {
        // A file both geographic and foreign loses the six leading items once; a second round
        // would take Export and the plot commands.
        if (!sixRemoved) e.RemoveAt(0, 6);
        e.RemoveAt(2);
        if (!d.mapProfiles && e.HasSubMenu(kStackProfiles)) e.RemoveAt(4);
    }
    if (!d.mapProfiles && e.HasSubMenu(kStackProfiles)) e.RemoveAt(11);
    if (d.resistivity) {
        e.Retitle(kMapPlotGrid, "Plot Resivane readings");
        e.Retitle(kMapPlotContours, "Plot resistivity map");
        e.Retitle(kMapPlotSurface, "Plot resistivity surface");
        e.InsertAfter(kMapPlotSurface, Cmd(kMapPseudosection, "Draw Pseudosection"));
    }
    // Runs after the resistivity titles and so replaces them when both apply, while the
    // pseudosection entry stays. Zero is a method as well; only a negative number means none.
    if (d.aurixMethod >= 0) {
        e.Retitle(kMapPlotGrid, "Plot EM field");
        e.Retitle(kMapPlotContours, "Plot EM Field in 2D Contours");
        e.Retitle(kMapPlotSurface, "Plot EM Field as surface");
    }
}

void AdaptSegment(Edit e, const MapMenuDoc& d) {
    if (d.geographic) e.RemoveAt(0, 5);
    if (d.foreign) e.RemoveAt(1);
    if (d.resistivity) {
        // The whole item is exchanged, not just its text: the entry now sends kMapPlotGrid instead
        // of kMapPlotSegment.
        if (auto it = e.Find(kMapPlotSegment); it != e.items.end())
            *it = Cmd(kMapPlotGrid, "Plot Resivane readings");
        e.Retitle(kMapPlotContours, "Plot resistivity map");
        e.Retitle(kMapPlotSurface, "Plot resistivity surface");
    }
}

void AdaptSelection(Edit e, const MapMenuDoc& d, bool segments) {
    if (d.geographic) {
        // The tail goes first so that index 0 is still the shift entry. The segment selection
        // loses 2 to 6, which leaves shift, delete positions and delete segments; the position
        // selection loses 2 to 5, which leaves shift and delete. The next call then takes the
        // shift entry.
        e.RemoveAt(2, segments ? 5 : 4);
        e.RemoveAt(0);
        if (d.projectedAtOpen || d.projected)
            e.items.push_back(Cmd(kEditShiftSelectedPositions, "Shift Selected Position(s) By"));
    }
    // The position selection of a geographic survey gets no pseudosection entry at all, whereas
    // the segment selection gets one that may be disabled.
    if (d.resistivity && (segments || !d.geographic)) {
        e.items.push_back(Sep());
        PopupItem pseudo = Cmd(kMapPseudosection, "Draw Pseudosection");
        // A pseudosection needs metres: refused while a geographic survey is not projected.
        pseudo.enabled = !(segments && d.geographic && !d.projected);
        e.items.push_back(pseudo);
    }
}

// A sub-menu adds the ids of its children but none of its own; disabled items count like the
// others.
void CollectIds(const std::vector<PopupItem>& items, std::vector<int>& ids) {
    for (const PopupItem& i : items) {
        if (i.kind == PopupItem::Kind::SubMenu)
            CollectIds(i.children, ids);
        else
            ids.push_back(i.command);
    }
}

bool HasSelectedUndeleted(TGrid& grid) { return grid.HasSelectedPositions() != 0; }

}  // namespace

PopupMenu BuildMapMenu(MapMenu menu, const MapMenuDoc& doc) {
    PopupMenu m = Resource(menu);
    Edit e{m.items};
    switch (menu) {
        case MapMenu::Line:
            AdaptLine(e, doc);
            break;
        case MapMenu::Position:
            // Either projection flag is enough to keep the two commands that move a position. They
            // are removed by command, so the order of the two calls is free.
            if (doc.geographic && !doc.projectedAtOpen && !doc.projected) {
                e.RemoveCommand(kEditMovePositionTo);
                e.RemoveCommand(kEditShiftPosition);
            }
            break;
        case MapMenu::Grid:
            AdaptGrid(e, doc);
            break;
        case MapMenu::Segment:
            AdaptSegment(e, doc);
            break;
        case MapMenu::SegmentSelection:
            AdaptSelection(e, doc, true);
            break;
        case MapMenu::PositionSelection:
            AdaptSelection(e, doc, false);
            break;
    }
    return m;
}

std::vector<int> MenuIds(const PopupMenu& menu) {
    std::vector<int> ids;
    CollectIds(menu.items, ids);
    return ids;
}

// A live selection wins over whatever lies under the point; only without one do the hit tests
// decide. There is no menu when the grid has no lines, or when nothing is selected and the point
// is away from the grid.
std::optional<MenuChoice> ChooseMapMenu(TGrid& grid, const MapHitTester& hits, DevicePoint p,
                                        int& positionsSelected) {
    if (grid.GetLastLine() < 0) return std::nullopt;
    if (positionsSelected) {
        if (HasSelectedUndeleted(grid))
            return MenuChoice{
                grid.HasSpreadReadings() ? MapMenu::SegmentSelection : MapMenu::PositionSelection,
                -1,
                {}};
        // The flag was set but no selected position is left, so the click goes on as one without a
        // selection.
        positionsSelected = 0;
    }
    if (!hits.IsNearGrid(p)) return std::nullopt;
    MenuChoice choice{MapMenu::Grid, kHitGrid, {}};
    const int kind = hits.Find(p, choice.hit);
    if (kind == kHitInterior)
        choice.menu = MapMenu::Position;
    else if (kind == kHitSegment)
        choice.menu = MapMenu::Segment;
    else if (kind == kHitLineStart || kind == kHitLineEnd)
        choice.menu = MapMenu::Line;
    // Find returns -1 when it hits no position, segment or line end, and kHitGrid then stays. Zero
    // must pass the test, as it is kHitLineEnd.
    if (kind >= 0) choice.kind = kind;
    return choice;
}

}  // namespace tarvex
