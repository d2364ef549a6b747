// The map's pop-up menus as each kind of document shows them, and which one a right click
// opens.
#include "views/map/map_menus.h"

#include <gtest/gtest.h>

#include "support/views/map/grid_fixture.h"

namespace tarvex {
namespace {

using test::GridFixture;
using test::OneToOne;

// Lists the top level only: an item that opens a submenu gives its own text and its children are
// left out, so an index into the result is also an index into items.
std::vector<std::string> Texts(const PopupMenu& m) {
    std::vector<std::string> texts;
    for (const PopupItem& i : m.items)
        texts.push_back(i.kind == PopupItem::Kind::Separator ? "-" : i.text);
    return texts;
}

using Ids = std::vector<int>;

// Document kinds.
const MapMenuDoc kPlain{};
// The initializers are positional. Going by the cases below, the flags run geographic, UTM,
// projected at open, foreign, with profiles, KVR, resistivity. A flag inserted between them would
// still compile and quietly turn these constants into other kinds of document.
const MapMenuDoc kGeographic{true};
const MapMenuDoc kUtm{true, true};
const MapMenuDoc kForeign{true, false, false, true};
const MapMenuDoc kKvr{true, false, false, false, false, true};
const MapMenuDoc kResistivity{false, false, false, false, false, false, true};
// Differs from kResistivity only in the last field, which is enough to give the plot commands
// their EM wording.
const MapMenuDoc kAurixResistivity{false, false, false, false, false, false, true, 1};

// A geographic document loses the shift, reverse, deviate and rotate commands of the plain line
// menu, together with the separator after them, so the menu starts at Move Position To.
TEST(MapMenus, LineMenuOfAGeographicDocumentAndAfterProjection) {
    EXPECT_EQ(Texts(BuildMapMenu(MapMenu::Line, kGeographic)),
              (std::vector<std::string>{"Move Position To", "Plot Mag Field",
                                        "Plot Mag Field in 2D Contours",
                                        "Plot Mag Field in 3D Surface", "-", "Delete Line"}));
    // Projection brings back the shift alone, and it is appended after Delete Line instead of
    // returning to the top, where the plain menu has it.
    EXPECT_EQ(
        Texts(BuildMapMenu(MapMenu::Line, kUtm)),
        (std::vector<std::string>{"Move Position To", "Plot Mag Field",
                                  "Plot Mag Field in 2D Contours", "Plot Mag Field in 3D Surface",
                                  "-", "Delete Line", "Shift line by a X and Y offset"}));
}

// Each row holds the complete id list of one menu for one kind of document, so an item added,
// dropped or moved shows up under the row's name. Separators count too, and they do not always go
// with the commands next to them: the geographic position menu loses its first two commands but
// keeps the separator, so its list begins with 0. Conditions combine: the grid menu of a
// geographic document with profiles loses its editing commands and still gains the profile
// commands at the end.
TEST(MapMenus, EveryDocumentKindAdaptsEveryMenu) {
    struct Case {
        const char* name;
        MapMenu menu;
        MapMenuDoc doc;
        // Commands in a submenu are listed where the submenu stands, and the item that opens it
        // has no entry of its own. The profile commands therefore follow kMapPlotSurface directly,
        // although they are children of the grid menu's last item.
        Ids ids;
    } cases[] = {
        // separators as 0 (kNoMapCommand)
        {"line plain",
         MapMenu::Line,
         kPlain,
         {kEditShiftLine, kEditReverseLineXY, kEditReverseLineY, kEditReverseLineX,
          kEditDeviateLineX, kEditDeviateLineY, kEditRotateLine, 0, kEditMovePositionTo,
          kMapPlotLine, kMapPlotContours, kMapPlotSurface, 0, kEditDeleteLine}},
        {"line foreign",
         MapMenu::Line,
         kForeign,
         {kEditMovePositionTo, kMapLineLayback, kMapPlotContours, kMapPlotSurface, 0,
          kEditDeleteLine}},
        {"line foreign not geographic",
         MapMenu::Line,
         {false, false, false, true},
         {kEditShiftLine, kEditDeviateLineX, kEditDeviateLineY, kEditRotateLine, 0,
          kEditMovePositionTo, kMapLineLayback, kMapPlotLine, kMapPlotContours, kMapPlotSurface, 0,
          kEditDeleteLine}},
        {"line projected at open",
         MapMenu::Line,
         {true, false, true},
         {kEditMovePositionTo, kMapPlotLine, kMapPlotContours, kMapPlotSurface, 0, kEditDeleteLine,
          kEditShiftLine}},
        {"line KVR",
         MapMenu::Line,
         kKvr,
         {kEditMovePositionTo, kMapPlotLine, kMapPlotContours, kMapPlotSurface, kMapPlotSpectrum, 0,
          kEditDeleteLine}},
        {"line resistivity",
         MapMenu::Line,
         kResistivity,
         {kEditShiftLine, kEditReverseLineXY, kEditReverseLineY, kEditReverseLineX,
          kEditDeviateLineX, kEditDeviateLineY, kEditRotateLine, 0, kEditMovePositionTo,
          kMapPlotLine, kMapPlotContours, kMapPlotSurface, kMapPseudosection, 0, kEditDeleteLine}},
        {"position plain",
         MapMenu::Position,
         kPlain,
         {kEditMovePositionTo, kEditShiftPosition, 0, kEditDeletePosition, 0, kMapSetFlag,
          kMapRemoveAllFlags}},
        {"position geographic",
         MapMenu::Position,
         kGeographic,
         {0, kEditDeletePosition, 0, kMapSetFlag, kMapRemoveAllFlags}},
        {"position UTM",
         MapMenu::Position,
         kUtm,
         {kEditMovePositionTo, kEditShiftPosition, 0, kEditDeletePosition, 0, kMapSetFlag,
          kMapRemoveAllFlags}},
        {"grid plain",
         MapMenu::Grid,
         kPlain,
         {kEditShiftGrid, kEditReverseAllXY, kEditReverseAllY, kEditReverseAllX, kEditReverseEvenXY,
          kEditReverseEvenY, kEditReverseEvenX, kEditReverseOddXY, kEditReverseOddY,
          kEditReverseOddX, kEditRotateGrid, 0, kMapGridSetting, 0, kMapExport, 0, kMapPlotGrid,
          kMapPlotContours, kMapPlotSurface}},
        {"grid with profiles",
         MapMenu::Grid,
         {false, false, false, false, true},
         {kEditShiftGrid,
          kEditReverseAllXY,
          kEditReverseAllY,
          kEditReverseAllX,
          kEditReverseEvenXY,
          kEditReverseEvenY,
          kEditReverseEvenX,
          kEditReverseOddXY,
          kEditReverseOddY,
          kEditReverseOddX,
          kEditRotateGrid,
          0,
          kMapGridSetting,
          0,
          kMapExport,
          0,
          kMapPlotGrid,
          kMapPlotContours,
          kMapPlotSurface,
          kMapProfilesSetup,
          kMapProfilesAll,
          kMapProfilesNone,
          0,
          kMapProfilesZoomIn,
          kMapProfilesZoomOut}},
        {"grid geographic",
         MapMenu::Grid,
         kGeographic,
         {kMapExport, 0, kMapPlotGrid, kMapPlotContours, kMapPlotSurface}},
        {"grid geographic with profiles",
         MapMenu::Grid,
         {true, false, false, false, true},
         {kMapExport, 0, kMapPlotGrid, kMapPlotContours, kMapPlotSurface, kMapProfilesSetup,
          kMapProfilesAll, kMapProfilesNone, 0, kMapProfilesZoomIn, kMapProfilesZoomOut}},
        {"grid foreign",
         MapMenu::Grid,
         kForeign,
         {kMapExport, 0, kMapPlotContours, kMapPlotSurface}},
        {"grid foreign with profiles",
         MapMenu::Grid,
         {false, false, false, true, true},
         {kMapExport, 0, kMapPlotContours, kMapPlotSurface, kMapProfilesSetup, kMapProfilesAll,
          kMapProfilesNone, 0, kMapProfilesZoomIn, kMapProfilesZoomOut}},
        {"grid resistivity", MapMenu::Grid, kResistivity, {kEditShiftGrid,     kEditReverseAllXY,
                                                           kEditReverseAllY,   kEditReverseAllX,
                                                           kEditReverseEvenXY, kEditReverseEvenY,
                                                           kEditReverseEvenX,  kEditReverseOddXY,
                                                           kEditReverseOddY,   kEditReverseOddX,
                                                           kEditRotateGrid,    0,
                                                           kMapGridSetting,    0,
                                                           kMapExport,         0,
                                                           kMapPlotGrid,       kMapPlotContours,
                                                           kMapPlotSurface,    kMapPseudosection}},
        {"segment plain",
         MapMenu::Segment,
         kPlain,
         {kEditShiftSegment, kEditReverseSegmentXY, kEditReverseSegmentY, kEditReverseSegmentX,
          kEditDeviateSegmentX, kEditDeviateSegmentY, kEditRotateSegment, 0, kMapPlotSegment,
          kMapPlotContours, kMapPlotSurface, 0, kEditDeleteSegment}},
        {"segment foreign",
         MapMenu::Segment,
         kForeign,
         {kMapPlotSegment, kMapPlotSurface, 0, kEditDeleteSegment}},
        {"segment resistivity",
         MapMenu::Segment,
         kResistivity,
         {kEditShiftSegment, kEditReverseSegmentXY, kEditReverseSegmentY, kEditReverseSegmentX,
          kEditDeviateSegmentX, kEditDeviateSegmentY, kEditRotateSegment, 0, kMapPlotGrid,
          kMapPlotContours, kMapPlotSurface, 0, kEditDeleteSegment}},
        {"segment selection plain",
         MapMenu::SegmentSelection,
         kPlain,
         {kEditShiftSelectedPositions, kEditDeleteSelectedPositions, kEditLineUpSelected, 0,
          kEditShiftSelectedSegments, kEditReverseSelectedSegments,
          kEditReverseShiftSelectedSegments, kEditDeleteSelectedSegments}},
        {"segment selection geographic",
         MapMenu::SegmentSelection,
         kGeographic,
         {kEditDeleteSelectedPositions, kEditDeleteSelectedSegments}},
        {"segment selection UTM",
         MapMenu::SegmentSelection,
         kUtm,
         {kEditDeleteSelectedPositions, kEditDeleteSelectedSegments, kEditShiftSelectedPositions}},
        {"segment selection resistivity",
         MapMenu::SegmentSelection,
         kResistivity,
         {kEditShiftSelectedPositions, kEditDeleteSelectedPositions, kEditLineUpSelected, 0,
          kEditShiftSelectedSegments, kEditReverseSelectedSegments,
          kEditReverseShiftSelectedSegments, kEditDeleteSelectedSegments, 0, kMapPseudosection}},
        {"position selection plain",
         MapMenu::PositionSelection,
         kPlain,
         {kEditShiftSelectedPositions, kEditDeleteSelectedPositions, kEditLineUpSelected, 0,
          kEditReverseSelectedPositions, kEditReverseShiftSelectedPositions}},
        {"position selection geographic",
         MapMenu::PositionSelection,
         kGeographic,
         {kEditDeleteSelectedPositions}},
        {"position selection UTM",
         MapMenu::PositionSelection,
         kUtm,
         {kEditDeleteSelectedPositions, kEditShiftSelectedPositions}},
        {"position selection resistivity",
         MapMenu::PositionSelection,
         kResistivity,
         {kEditShiftSelectedPositions, kEditDeleteSelectedPositions, kEditLineUpSelected, 0,
          kEditReverseSelectedPositions, kEditReverseShiftSelectedPositions, 0, kMapPseudosection}},
        {"position selection geographic resistivity",
         MapMenu::PositionSelection,
         {true, false, false, false, false, false, true},
         {kEditDeleteSelectedPositions}},
    };
    // A failed EXPECT lets the loop go on, so one run reports each row that differs.
    for (const Case& c : cases) EXPECT_EQ(MenuIds(BuildMapMenu(c.menu, c.doc)), c.ids) << c.name;
}

TEST(MapMenus, TextsOfResistivityAndAurixDocuments) {
    const PopupMenu grid = BuildMapMenu(MapMenu::Grid, kAurixResistivity);
    const std::vector<std::string> texts = Texts(grid);
    // These four texts pair with the last four ids of the "grid resistivity" row: kMapPlotGrid,
    // kMapPlotContours, kMapPlotSurface and kMapPseudosection. Counting from the end keeps the
    // check independent of the editing commands in front.
    const std::vector<std::string> tail(texts.end() - 4, texts.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Plot EM field", "Plot EM Field in 2D Contours",
                                              "Plot EM Field as surface", "Draw Pseudosection"}));
    EXPECT_EQ(Texts(BuildMapMenu(MapMenu::Segment, kResistivity))[5], "Plot Resivane readings");
    // The index counts top-level items, not ids: kMapPlotLine is the tenth id of this menu but has
    // index 6, because the commands inside submenus take no place of their own here.
    EXPECT_EQ(Texts(BuildMapMenu(MapMenu::Line, kResistivity))[6], "Plot Resivane readings");
    // Kept exactly, trailing space and accelerator included.
    const PopupMenu withProfiles = BuildMapMenu(MapMenu::Grid, {false, false, false, false, true});
    // Export is the fifteenth id of this menu yet only items[6], again because of the submenus
    // before it.
    EXPECT_EQ(withProfiles.items[6].text, "Export ");
    // Children 0 to 2 are the setup, all and none commands and child 3 is the separator, which
    // puts zoom in at 4.
    EXPECT_EQ(withProfiles.items.back().children[4].text, "&Zoom In  Stack Profile\t+ ");
    EXPECT_EQ(BuildMapMenu(MapMenu::Segment, kPlain).items[5].text, "Plot Mag Field ");
}

// Greyed means that the item stays in the menu with enabled false. The position selection menu
// treats the same kind of document differently: its row above lists the delete command alone, with
// no pseudosection at all.
TEST(MapMenus, PseudosectionOfAnUnprojectedGeographicSelectionIsGreyed) {
    const MapMenuDoc geographicResistivity{true, false, false, false, false, false, true};
    EXPECT_FALSE(
        BuildMapMenu(MapMenu::SegmentSelection, geographicResistivity).items.back().enabled);
    // A copy with one field changed, so a different enabled state can come only from projected.
    MapMenuDoc projected = geographicResistivity;
    projected.projected = true;
    EXPECT_TRUE(BuildMapMenu(MapMenu::SegmentSelection, projected).items.back().enabled);
}

// Without a selection the menu follows the hit: an interior position, a segment middle, a line
// start or end, or the area around the grid. A selection comes before the hit test, and a point
// that hits nothing opens no menu.
TEST(MapMenus, RightClickChoosesByWhatLiesUnderIt) {
    GridFixture f;
    for (int m = 0; m < 4; ++m) f.Add(1, m, 100 + 100 * m, 500);
    // Passing true spreads the readings along the line. Without that no segment middle can be hit,
    // and the "segment" row would not find its menu.
    f.Build(true);
    const MapHitTester hits(f.grid, OneToOne(), {});
    // Device y runs downward on a plot 1000 high, so the world point (170, 490) becomes the device
    // point (170, 510).
    auto at = [](int x, int y) { return DevicePoint{x, 1000 - y}; };
    // An empty menu means that the click must open nothing.
    struct Case {
        const char* name;
        DevicePoint p;
        std::optional<MapMenu> menu;
        int kind;
    } cases[] = {
        {"interior", at(200, 500), MapMenu::Position, kHitInterior},
        {"segment", at(250, 500), MapMenu::Segment, kHitSegment},
        {"start", at(100, 500), MapMenu::Line, kHitLineStart},
        {"end", at(400, 500), MapMenu::Line, kHitLineEnd},
        {"grid", at(170, 490), MapMenu::Grid, kHitGrid},
        {"outside", at(700, 900), std::nullopt, -1},
    };
    for (const Case& c : cases) {
        // Passed by reference, since ChooseMapMenu may clear it. Starting each row at 0 keeps the
        // selection menus out of these cases.
        int selected = 0;
        const auto choice = ChooseMapMenu(f.grid, hits, c.p, selected);
        // ASSERT leaves the test on a mismatch, so past this line choice and c.menu are either
        // both set or both empty. The continue below then handles the empty pair, and neither is
        // dereferenced without a value.
        ASSERT_EQ(choice.has_value(), c.menu.has_value()) << c.name;
        if (!choice) continue;
        EXPECT_EQ(choice->menu, *c.menu) << c.name;
        EXPECT_EQ(choice->kind, c.kind) << c.name;
    }
    // A selection opens its menu wherever the click is; a stale flag is cleared.
    int selected = 1;
    // Position 2 lies at (300, 500), well away from both clicks that follow, so the menu opened
    // next can come only from the selection.
    f.positions.SetSelected(2, 1);
    auto choice = ChooseMapMenu(f.grid, hits, at(700, 900), selected);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->menu, MapMenu::SegmentSelection);
    // The position is deselected while selected still holds 1, which makes the flag stale. The
    // next call has to look at the positions themselves, reset the flag to 0 and go on to the hit
    // test, where the click on position 1 opens the position menu.
    f.positions.SetSelected(2, 0);
    choice = ChooseMapMenu(f.grid, hits, at(200, 500), selected);
    EXPECT_EQ(selected, 0);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->menu, MapMenu::Position);
    // No lines: no menu at all.
    GridFixture empty;
    // Built without any positions, so the grid has no lines to hit.
    empty.Build();
    const MapHitTester none(empty.grid, OneToOne(), {});
    // Set to 0 again so that the missing lines alone decide the result, whatever the calls above
    // left in the flag.
    selected = 0;
    EXPECT_FALSE(ChooseMapMenu(empty.grid, none, at(0, 1000), selected));
}

}  // namespace
}  // namespace tarvex
