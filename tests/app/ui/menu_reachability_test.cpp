// Every built command is reachable from the menus. For each kind of window, opened on a
// real file through the open path: (a) no command that the window's view, document,
// window, main window or the application answers is missing from both its menu bar and
// the command table's pop-up entries for its kind, except those reached another way
// (listed below); (b) every item of the bar and of the pop-ups a right click opens that is
// enabled after an update-UI pass reaches a handler when sent as a click sends it; greyed
// items are exactly those of the enabling rules and the not-yet-there list, both ways: no
// item is greyed that no rule greys, and every item a rule greys on the document is
// greyed; and every pop-up item is an entry of the command table.
#include <algorithm>
#include <functional>
#include <set>

#include <gtest/gtest.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/printdlg.h>
#include <wx/prntbase.h>

#include "app/ui/main_frame.h"
#include "app/ui/menus.h"
#include "gui/command_ids.h"
#include "model/containers/position_array.h"
#include "model/load/document_load.h"
#include "model/open/document_templates.h"
#include "platform/chart/ui/chart_window.h"
#include "support/resistivity_survey.h"
#include "support/ui/program_fixture.h"
#include "views/map/map_hit_test.h"
#include "views/map/ui/map_commands_fixture.h"
#include "views/map/ui/map_view.h"
#include "views/map/ui/scale_commands.h"
#include "views/plots/ui/reading_3d_view.h"
#include "views/plots/ui/reading_view.h"
#include "views/plots/ui/time_plot_view.h"

namespace tarvex {
namespace {

// Commands with a handler but no item in a menu bar or a pop-up, each reached another way.
const std::set<int> kReachedElsewhere = {
    // The export the toolbar sends; it has no menu entry.
    cmd::kExportSurvey,
};

// The command table's pop-up entries for the window of a view: the map's pop-ups, or the
// plots' context menu.
std::set<int> PopupTableIds(wxView* view) {
    std::set<int> ids;
    if (dynamic_cast<CTarvex96View*>(view)) {
        for (const PopupCommand& c : MapPopupCommands()) ids.insert(c.id);
    } else {
        for (const MenuEntry& e : PlotPopupTable().entries)
            if (e.id != 0) ids.insert(e.id);
    }
    return ids;
}

// Recent files have items only while the list holds entries.
bool IsRecentFile(int id) { return id >= cmd::kRecentFileFirst && id < cmd::kRecentFileFirst + 10; }

// The framework's stock ids (wx's reserved range): its own handlers answer some of them
// (Revert, Close All, Redo, its file history), which the program does not offer.
bool IsStockId(int id) { return id >= wxID_LOWEST && id <= wxID_HIGHEST; }

struct MenuItemAt {
    wxMenu* menu;
    wxMenuItem* item;
};

void CollectItems(wxMenu* menu, std::vector<MenuItemAt>& items) {
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator()) continue;
        if (item->IsSubMenu())
            CollectItems(item->GetSubMenu(), items);
        else
            items.push_back({menu, item});
    }
}

std::vector<MenuItemAt> ItemsOf(wxMenuBar& bar) {
    std::vector<MenuItemAt> items;
    for (std::size_t i = 0; i < bar.GetMenuCount(); ++i) CollectItems(bar.GetMenu(i), items);
    return items;
}

std::vector<MenuItemAt> ItemsOf(wxMenu& menu) {
    std::vector<MenuItemAt> items;
    CollectItems(&menu, items);
    return items;
}

std::string Describe(const MenuItemAt& at) {
    return at.item->GetItemLabelText().utf8_string() + " (" + std::to_string(at.item->GetId()) +
           ")";
}

// A pop-up menu of a window: how a right click builds it (recording what the click hit),
// and the window its clicks go to.
struct Popup {
    std::string name;
    std::function<std::unique_ptr<wxMenu>()> open;
    wxWindow* target;

    // As the framework shows it: built, then updated from the window it pops up on.
    std::unique_ptr<wxMenu> Show() const {
        std::unique_ptr<wxMenu> menu = open();
        if (menu) menu->UpdateUI(target->GetEventHandler());
        return menu;
    }
};

// The update pass the framework runs before a menu opens, with the window as the source.
void UpdateMenus(wxMenuBar& bar, wxWindow& window) {
    for (std::size_t i = 0; i < bar.GetMenuCount(); ++i)
        bar.GetMenu(i)->UpdateUI(window.GetEventHandler());
}

// Print preview opens a window of its own; it goes before the next command.
void ClosePreviews() {
    for (wxWindow* top : wxTopLevelWindows)
        if (dynamic_cast<wxPreviewFrame*>(top))
            top->Close(true);  // closing frees its window disabler
    wxYield();
}

struct WindowCase {
    const char* name;
    std::function<wxView*(test::ProgramFixture&)> open;
    // What the enabling rules grey on the document each case opens: each must be greyed.
    std::set<int> greyedByRule;
    // What follows the view's state rather than the document (the zoom limits): either.
    std::set<int> mayBeGreyed = {};
    // Commands a handler of the window answers that its menus leave out.
    std::set<int> leftOut = {};
    // The pop-ups a right click opens on the window, and what the rules grey in them.
    std::function<std::vector<Popup>(wxView*)> popups = nullptr;
    std::set<int> popupGreyedByRule = {};
};

// Greyed on every document window of these tests: Undo waits for an edit, and these
// surveys hold no field notes to export.
const std::set<int> kGreyedEverywhere = {cmd::kEditUndo, cmd::kExportFieldNotes};

// The KVR line edits act on a KVR database only.
const std::set<int> kKvrLineEdits = {cmd::kKvrModifyLines, cmd::kKvrMergeLines, cmd::kKvrSplitLine};

bool IsZoomTool(int id) {
    return std::any_of(ScaleCommands().begin(), ScaleCommands().end(),
                       [id](const ScaleCommand& s) { return s.id == id; });
}

// Where the greyed state of the items (after an update pass) disagrees with the rules: an
// item greyed that no rule greys, or an item enabled that a rule greys. Items of `either`
// may be both.
std::vector<std::string> GreyingFaults(const std::vector<MenuItemAt>& items,
                                       const std::set<int>& byRule, const std::set<int>& either) {
    std::vector<std::string> faults;
    for (const MenuItemAt& at : items) {
        const int id = at.item->GetId();
        const bool mayGrey = byRule.count(id) || either.count(id);
        if (!at.item->IsEnabled() && !mayGrey)
            faults.push_back(Describe(at) + " is greyed by no rule");
        if (at.item->IsEnabled() && byRule.count(id))
            faults.push_back(Describe(at) + " is enabled though a rule greys it");
    }
    return faults;
}

// The same for the window's menu bar, whose rules include the not-yet-there list.
std::vector<std::string> GreyingFaults(const std::vector<MenuItemAt>& items, const WindowCase& c) {
    const std::span<const int> notYet = NotYetThereCommands();
    std::set<int> byRule = c.greyedByRule, either = c.mayBeGreyed;
    byRule.insert(kGreyedEverywhere.begin(), kGreyedEverywhere.end());
    for (int id : notYet) {
        // The fallback greys the zoom tools only where no view answers them.
        if (IsZoomTool(id))
            either.insert(id);
        else
            byRule.insert(id);
    }
    return GreyingFaults(items, byRule, either);
}

// Pop-up items whose command is no entry of the command table.
std::vector<std::string> UntabledItems(const std::vector<MenuItemAt>& items,
                                       const std::set<int>& table) {
    std::vector<std::string> faults;
    for (const MenuItemAt& at : items)
        if (!table.count(at.item->GetId())) faults.push_back(Describe(at) + " is in no table");
    return faults;
}

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

std::set<int> With(std::set<int> base, std::initializer_list<int> more) {
    base.insert(more);
    return base;
}

class MenuReachability : public test::ProgramFixture,
                         public ::testing::WithParamInterface<WindowCase> {};

TEST_P(MenuReachability, EveryHandledCommandHasAnItemAndEveryEnabledItemAHandler) {
    const WindowCase& c = GetParam();
    wxView* view = c.open(*this);
    ASSERT_NE(view, nullptr);
    wxMDIChildFrame* child = Activate(view);
    ASSERT_NE(child, nullptr);
    wxMenuBar* bar = child->GetMenuBar();
    ASSERT_NE(bar, nullptr) << "the window carries no menu bar of its own";
    ASSERT_NE(bar, frame->GetMenuBar());

    const std::vector<MenuItemAt> items = ItemsOf(*bar);
    std::set<int> inBar;
    for (const MenuItemAt& at : items) inBar.insert(at.item->GetId());

    // (a) Every program id outside the bar and the pop-up table finds no handler along the
    // window's route.
    const std::set<int> popupTable = PopupTableIds(view);
    std::vector<int> missing;
    for (int id = 1; id < 0x7FFF; ++id) {
        if (inBar.count(id) || popupTable.count(id) || kReachedElsewhere.count(id) ||
            c.leftOut.count(id) || IsRecentFile(id) || IsStockId(id))
            continue;
        wxCommandEvent probe(wxEVT_MENU, id);
        probe.SetEventObject(child);
        if (child->HandleWindowEvent(probe)) missing.push_back(id);
    }
    EXPECT_TRUE(missing.empty()) << c.name << ": handled but in no menu: "
                                 << ::testing::PrintToString(missing);

    // Greyed items: exactly the enabling rules and the not-yet-there list.
    UpdateMenus(*bar, *child);
    EXPECT_EQ(GreyingFaults(items, c), std::vector<std::string>{}) << c.name;

    // (b) Every enabled item reaches a handler. File > Close and Exit end the window or the
    // program: the close has its own test, Exit is the framework's.
    for (const MenuItemAt& at : items) {
        const int id = at.item->GetId();
        if (!at.item->IsEnabled() || id == cmd::kFileClose || id == wxID_EXIT || IsRecentFile(id))
            continue;
        // A click comes from the active window's menus.
        if (child != frame->GetActiveChild()) Activate(view);
        const bool handled =
            at.menu->SendEvent(id, at.item->IsCheckable() ? !at.item->IsChecked() : -1);
        EXPECT_TRUE(handled) << c.name << ": " << at.item->GetItemLabelText().utf8_string() << " ("
                             << id << ") is enabled but nothing answers it";
        ClosePreviews();
    }

    // The pop-ups: every item an entry of the table, greyed by the rules only, and every
    // enabled item answered where the pop-up sends it (an item sent may change the survey:
    // the pop-ups are checked first).
    ASSERT_TRUE(c.popups) << c.name;
    const std::vector<Popup> popups = c.popups(view);
    ASSERT_FALSE(popups.empty()) << c.name;
    for (const Popup& popup : popups) {
        SCOPED_TRACE(std::string(c.name) + " pop-up " + popup.name);
        const std::unique_ptr<wxMenu> menu = popup.Show();
        ASSERT_NE(menu, nullptr);
        const std::vector<MenuItemAt> popupItems = ItemsOf(*menu);
        EXPECT_EQ(UntabledItems(popupItems, popupTable), std::vector<std::string>{});
        EXPECT_EQ(GreyingFaults(popupItems, c.popupGreyedByRule, c.mayBeGreyed),
                  std::vector<std::string>{});
    }
    for (const Popup& popup : popups) {
        // Built again: building it records what the click hit.
        const std::unique_ptr<wxMenu> menu = popup.Show();
        ASSERT_NE(menu, nullptr) << c.name << " pop-up " << popup.name;
        for (const MenuItemAt& at : ItemsOf(*menu)) {
            if (!at.item->IsEnabled()) continue;
            wxCommandEvent click(wxEVT_MENU, at.item->GetId());
            if (at.item->IsCheckable()) click.SetInt(!at.item->IsChecked());
            click.SetEventObject(menu.get());
            EXPECT_TRUE(popup.target->ProcessWindowEvent(click))
                << c.name << " pop-up " << popup.name << ": " << Describe(at)
                << " is enabled but nothing answers it";
            ClosePreviews();
        }
    }
}

// Zooming the stacked profiles over the map waits for profiles to be plotted.
const std::set<int> kProfileZooms = {cmd::kProfilesZoomIn, cmd::kProfilesZoomOut};

// The zoom tools and Fit follow the view's zoom limits.
const std::set<int> kZoomLimits = {cmd::kZoomInXY,   cmd::kZoomOutXY,  cmd::kZoomInX,
                                   cmd::kZoomOutX,   cmd::kZoomInY,    cmd::kZoomOutY,
                                   cmd::kWindowZoom, cmd::kFitInWindow};

wxView* FirstView(CTarvex96Doc* doc) { return doc ? doc->GetFirstView() : nullptr; }

// The client point of a survey position in the map window.
wxPoint ClientOf(CTarvex96View& map, int i) {
    const TIntPoint p = map.GetDocument()->m_pPositionArray->GetPoint(i);
    const DevicePoint d = map.Transform().ToDevice(p.x, p.y);
    return wxPoint(d.x, d.y) - map.GetScrollPosition();
}

const char* MapMenuName(int hitKind) {
    switch (hitKind) {
        case kHitInterior:
            return "Position";
        case kHitSegment:
            return "Segment";
        case kHitLineStart:
        case kHitLineEnd:
            return "Line";
        default:
            return "Grid";
    }
}

// The map's pop-ups, one of each the survey offers: a right click on every position and
// half-way to the next (a line's start or end, an interior position, a segment), in the
// middle of the survey (the grid), and anywhere with a position selected.
std::vector<Popup> MapPopups(wxView* view) {
    auto* map = dynamic_cast<CTarvex96View*>(view);
    if (!map) return {};
    map->GetFrame()->SetSize(900, 700);
    wxYield();
    map->FitInWindow();
    CTarvex96Doc* doc = map->GetDocument();
    TPositionArray& positions = *doc->m_pPositionArray;
    auto unselected = [doc, &positions] {
        for (int i = 0; i <= positions.GetLastIndex(); ++i) positions.SetSelected(i, 0);
        doc->m_bPositionsSelected = 0;
    };
    std::vector<Popup> popups;
    std::set<std::string> found;
    // Half-way between two positions, found again at each right click: an edit sent from
    // an earlier pop-up may have moved them.
    auto rightClickAt = [&](int i, int j) {
        auto at = [map, i, j] { return (ClientOf(*map, i) + ClientOf(*map, j)) / 2; };
        unselected();
        if (!map->ContextMenuAt(at().x, at().y)) return;
        const std::string name = MapMenuName(doc->m_nHitKind);
        if (!found.insert(name).second) return;
        popups.push_back({name,
                          [map, at, unselected] {
                              unselected();
                              return map->ContextMenuAt(at().x, at().y);
                          },
                          map->GetCanvas()});
    };
    const int last = positions.GetLastIndex();
    for (int i = 0; i <= last; ++i) {
        rightClickAt(i, i);
        if (i < last) rightClickAt(i, i + 1);
    }
    rightClickAt(0, last);
    popups.push_back({"Selected Positions",
                      [map, doc, &positions = positions] {
                          positions.SetSelected(0, 1);
                          doc->m_bPositionsSelected = 1;
                          return map->ContextMenuAt(2, 2);
                      },
                      map->GetCanvas()});
    return popups;
}

// The context menu of a plot window, opened inside its frame.
template <class View>
std::vector<Popup> PlotPopup(View* plot) {
    const PlotLayout& L = plot->Core().m_layout;
    const int x = L.marginX + 20, y = L.marginY + 40;
    return {{"Plot", [plot, x, y] { return plot->ContextMenuAt(x, y); }, plot->Canvas()}};
}

std::vector<Popup> PlotPopups(wxView* view) {
    if (auto* profile = dynamic_cast<CReadingView*>(view)) return PlotPopup(profile);
    if (auto* timePlot = dynamic_cast<CTimePlotView*>(view)) return PlotPopup(timePlot);
    if (auto* contour = dynamic_cast<CReading3DView*>(view))
        return {{"Contour", [contour] { return contour->ContextMenu(); }, contour->Chart()}};
    return {};
}

const WindowCase kWindows[] = {
    {"Map",
     [](test::ProgramFixture& f) { return FirstView(f.OpenStation("map.stn", 0)); },
     // Export KVR File needs a KVR database or foreign data; a path from flags and Connect
     // Flags two flags; the Aurix method Aurix data; the Gps menu's offset, time bias,
     // coordinate system and smoothing, like the line laybacks, act on GPS documents, the
     // short UTM offsets on surveys in UTM, and the EM geometry on resistivity surveys; the
     // GPS maps want GPS sentences in the survey's file.
     With(kKvrLineEdits,
          {cmd::kExportKvrFile, cmd::kCreatePathFromFlags, cmd::kConnectFlags, cmd::kAurixSetup,
           cmd::kGpsOffset, cmd::kTimeBias, cmd::kUtmSetup, cmd::kSmoothPosition, cmd::kUtmOffsets,
           cmd::kLineLaybacks, cmd::kEmGeometry, cmd::kGpsMapStandard, cmd::kGpsMapQuenda}),
     kZoomLimits,
     // The plot base view's range tool: the map's menus have no Range Despike.
     {cmd::kRangeDespike},
     MapPopups,
     kProfileZooms},
    // A resistivity survey: the EM geometry is there, and File > Export asks for its lines.
    {"Resistivity",
     [](test::ProgramFixture& f) {
         return FirstView(
             f.Open(f.dir.Write("lines.stn", test::ResistivityStationFile()).string()));
     },
     With(kKvrLineEdits,
          {cmd::kExportKvrFile, cmd::kCreatePathFromFlags, cmd::kConnectFlags, cmd::kAurixSetup,
           cmd::kGpsOffset, cmd::kTimeBias, cmd::kUtmSetup, cmd::kSmoothPosition, cmd::kUtmOffsets,
           cmd::kLineLaybacks, cmd::kGpsMapStandard, cmd::kGpsMapQuenda}),
     kZoomLimits,
     {cmd::kRangeDespike},
     MapPopups,
     kProfileZooms},
    {"KvrDatabase",
     [](test::ProgramFixture& f) { return FirstView(f.OpenKvrDatabase()); },
     // A KVR database's line edits and export are enabled, and this one, in metres, has a
     // grid to set up.
     {cmd::kCreatePathFromFlags, cmd::kConnectFlags, cmd::kAurixSetup, cmd::kGpsOffset,
      cmd::kTimeBias, cmd::kLineLaybacks, cmd::kUtmSetup, cmd::kSmoothPosition, cmd::kEmGeometry,
      cmd::kGpsMapStandard, cmd::kGpsMapQuenda},
     kZoomLimits,
     {cmd::kRangeDespike},
     MapPopups,
     kProfileZooms},
    // The map's plot commands open the profile and the 3-D window on the document.
    {"Profile",
     [](test::ProgramFixture& f) -> wxView* {
         CTarvex96Doc* doc = f.OpenStation("map.stn", 0);
         return doc ? doc->OpenReadingView() : nullptr;
     },
     // True map coordinates belong to maps; Edit > Offset works between exactly two flags.
     With(kKvrLineEdits, {cmd::kTrueCoordinates, cmd::kEditOffset}),
     kZoomLimits,
     {},
     PlotPopups,
     // The grids are the contour window's.
     {cmd::kSetGrids}},
    {"Reading3D",
     [](test::ProgramFixture& f) -> wxView* {
         CTarvex96Doc* doc = f.OpenStation("map.stn", 0);
         return doc ? doc->OpenReading3DView() : nullptr;
     },
     // Plot All Sensors plots one channel here, so it stays greyed.
     With(kKvrLineEdits, {cmd::kPlotAllSensors}),
     {},
     {},
     PlotPopups,
     {cmd::kPlotAllSensors}},
    // The base-station plot draws no user flags.
    {"BaseStation",
     [](test::ProgramFixture& f) { return FirstView(f.OpenStation("base.stn", 2)); },
     kKvrLineEdits,
     {},
     {},
     PlotPopups,
     {cmd::kSetGrids, cmd::kSetFlag, cmd::kRemoveAllFlags}},
    {"Airborne",
     [](test::ProgramFixture& f) {
         OpenOptions airborne;
         airborne.inMapView = false;
         return FirstView(f.OpenStation("line.stn", 0, false, airborne));
     },
     kKvrLineEdits,
     {},
     // The airborne menu has no Window Zoom item; the scale toolbar's button reaches it.
     {cmd::kWindowZoom},
     PlotPopups,
     {cmd::kSetGrids}},
};

INSTANTIATE_TEST_SUITE_P(EveryWindowKind, MenuReachability, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             return std::string(info.param.name);
                         });

// The check itself: an item a rule greys on the survey, planted enabled by a handler that
// answers before the window's own, is found.
class MenuReachabilityCheck : public test::ProgramFixture {};

TEST_F(MenuReachabilityCheck, FindsAnItemARuleGreysPlantedEnabled) {
    const WindowCase& map = kWindows[0];
    ASSERT_STREQ(map.name, "Map");
    ASSERT_TRUE(map.greyedByRule.count(cmd::kExportKvrFile));
    wxMDIChildFrame* child = Activate(map.open(*this));
    ASSERT_NE(child, nullptr);
    wxMenuBar* bar = child->GetMenuBar();
    wxEvtHandler planted;
    planted.Bind(
        wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, cmd::kExportKvrFile);
    child->PushEventHandler(&planted);
    UpdateMenus(*bar, *child);
    child->PopEventHandler();
    const std::vector<std::string> faults = GreyingFaults(ItemsOf(*bar), map);
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("is enabled though a rule greys it"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find(std::to_string(cmd::kExportKvrFile)), std::string::npos) << faults[0];
}

// A pop-up item that is no entry of the command table, appended under an id of its own, is
// found.
TEST_F(MenuReachabilityCheck, FindsAPopupItemInNoTable) {
    const WindowCase& map = kWindows[0];
    ASSERT_STREQ(map.name, "Map");
    wxView* view = map.open(*this);
    ASSERT_NE(Activate(view), nullptr);
    const std::vector<Popup> popups = map.popups(view);
    ASSERT_FALSE(popups.empty());
    const std::unique_ptr<wxMenu> menu = popups.front().Show();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(UntabledItems(ItemsOf(*menu), PopupTableIds(view)), std::vector<std::string>{});
    constexpr int kOwnId = wxID_HIGHEST + 1;
    menu->Append(kOwnId, "Shift Grid");
    const std::vector<std::string> faults = UntabledItems(ItemsOf(*menu), PopupTableIds(view));
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_EQ(faults[0], "Shift Grid (" + std::to_string(kOwnId) + ") is in no table");
}

// A pop-up item a rule greys, planted enabled by a handler that answers before the
// window's own, is found: the base-station plot's Set flag.
TEST_F(MenuReachabilityCheck, FindsAPopupItemARuleGreysPlantedEnabled) {
    const auto base =
        std::find_if(std::begin(kWindows), std::end(kWindows),
                     [](const WindowCase& c) { return std::string(c.name) == "BaseStation"; });
    ASSERT_NE(base, std::end(kWindows));
    ASSERT_TRUE(base->popupGreyedByRule.count(cmd::kSetFlag));
    wxView* view = base->open(*this);
    ASSERT_NE(Activate(view), nullptr);
    const std::vector<Popup> popups = base->popups(view);
    ASSERT_EQ(popups.size(), 1u);
    const std::unique_ptr<wxMenu> honest = popups[0].Show();
    EXPECT_EQ(GreyingFaults(ItemsOf(*honest), base->popupGreyedByRule, base->mayBeGreyed),
              std::vector<std::string>{});
    wxEvtHandler planted;
    planted.Bind(
        wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, cmd::kSetFlag);
    popups[0].target->PushEventHandler(&planted);
    const std::unique_ptr<wxMenu> menu = popups[0].Show();
    popups[0].target->PopEventHandler();
    const std::vector<std::string> faults =
        GreyingFaults(ItemsOf(*menu), base->popupGreyedByRule, base->mayBeGreyed);
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_EQ(faults[0],
              "Set flag (" + std::to_string(cmd::kSetFlag) + ") is enabled though a rule greys it");
}

// Every key the map's pop-up model names has a menu id of its own in the command table.
TEST(CommandTable, EveryMapPopupKeyHasAnIdOfItsOwn) {
    std::set<int> keys, ids;
    for (const PopupCommand& c : MapPopupCommands()) {
        EXPECT_TRUE(keys.insert(c.key).second) << "key " << c.key << " twice";
        EXPECT_NE(c.id, 0) << "key " << c.key;
        EXPECT_TRUE(ids.insert(c.id).second) << "key " << c.key << " shares id " << c.id;
        EXPECT_EQ(MenuIdOf(c.key), c.id);
    }
    for (int key = kNoMapCommand + 1; key < kMapCommandEnd; ++key)
        EXPECT_TRUE(keys.count(key)) << "key " << key;
    EXPECT_FALSE(keys.count(kNoMapCommand));
    EXPECT_EQ(MenuIdOf(kNoMapCommand), 0);
}

// Pop-up commands chosen as a user chooses them, through the ids of the command table.
using PopupCommands = MapCommands;

TEST_F(PopupCommands, AReversalAndAPlotFromTheMapAndALimitFromThePlot) {
    CTarvex96Doc* doc = OpenStation("map.stn", 0);
    CTarvex96View* map = MapOf(doc);
    ASSERT_NE(map, nullptr);
    TPositionArray& positions = *doc->m_pPositionArray;
    const int start = positions.GetX(0), end = positions.GetX(1);
    ASSERT_NE(start, end);

    // The Line pop-up's Reverse Line > Reverse In X Direction Only mirrors the first line.
    const wxPoint lineStart = ClientOf(map, 0);
    EXPECT_EQ(map->ContextMenuAt(lineStart.x, lineStart.y)->FindItem("Reverse In X Direction Only"),
              cmd::kEditReverseLineX);
    ASSERT_TRUE(Choose(map, lineStart, "Reverse In X Direction Only"));
    EXPECT_EQ(doc->m_strUndoText, "&Undo Reverse Line In X Direction");
    EXPECT_EQ(positions.GetX(0), end);
    EXPECT_EQ(positions.GetX(1), start);

    // The Line pop-up's Plot Mag Field opens the profile of the line.
    ASSERT_TRUE(ViewsOf<CReadingView>(doc).empty());
    ASSERT_TRUE(Choose(map, lineStart, "Plot Mag Field"));
    const std::vector<CReadingView*> profiles = ViewsOf<CReadingView>(doc);
    ASSERT_EQ(profiles.size(), 1u);

    // The profile's own pop-up asks for the field limits.
    CReadingView& profile = *profiles[0];
    const PlotLayout& L = profile.Core().m_layout;
    std::unique_ptr<wxMenu> menu = profile.ContextMenuAt(L.marginX + 20, L.marginY + 40);
    ASSERT_NE(menu, nullptr);
    const int limits = menu->FindItem("&Set Min and Max Field");
    ASSERT_EQ(limits, cmd::kSetMinMaxField);
    menu->UpdateUI(profile.Canvas()->GetEventHandler());
    ASSERT_TRUE(menu->IsEnabled(limits));
    dialogs.titles.clear();
    wxCommandEvent click(wxEVT_MENU, limits);
    click.SetEventObject(menu.get());
    EXPECT_TRUE(profile.Canvas()->ProcessWindowEvent(click));
    EXPECT_EQ(dialogs.titles.size(), 1u) << "the limits dialog, cancelled";
}

}  // namespace
}  // namespace tarvex
