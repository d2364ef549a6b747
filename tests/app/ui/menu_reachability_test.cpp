// Every built command is reachable from the menus. For each kind of window, opened on a
// real file through the open path: (a) no command that the window's view, document,
// window, main window or the application answers is missing from its menu bar, except
// those reached another way (listed below); (b) every item that is enabled after an
// update-UI pass reaches a handler when sent as a click sends it; greyed items are exactly
// those of the enabling rules and the not-yet-there list, both ways: no item is greyed that
// no rule greys, and every item a rule greys on the document is greyed.
#include <gtest/gtest.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/printdlg.h>
#include <wx/prntbase.h>

#include <algorithm>
#include <functional>
#include <set>

#include "app/open/document_templates.h"
#include "app/ui/command_ids.h"
#include "app/ui/main_frame.h"
#include "app/ui/menus.h"
#include "model/document/open_context.h"
#include "views/map/geometry_edits.h"
#include "support/resistivity_survey.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

// Commands with a handler but no item in a menu bar, each reached another way.
const std::set<int> kReachedElsewhere = {
    // The map's pop-up menus: Plot Stack Profile On Top Of Map, the plots, the Grid menu's
    // Grid Setting, the Line menu's Line layback.
    cmd::kProfilesSetup, cmd::kProfilesAll, cmd::kProfilesNone, cmd::kProfilesZoomIn,
    cmd::kProfilesZoomOut, cmd::kPlotLine, cmd::kPlotSegment, cmd::kPlotGrid, cmd::kPlotSurface,
    cmd::kPlotContours, cmd::kPlotSpectrum, cmd::kGridSettingOfGrid, cmd::kLineLayback,
    // ... and the resistivity surveys' Draw Pseudosection.
    cmd::kPseudosection,
    // The export the toolbar sends; it has no menu entry.
    cmd::kExportSurvey,
    // The profile window's context menu.
    cmd::kSetFlag, cmd::kRemoveAllFlags, cmd::kSetFrequencyRange, cmd::kSlopeTool, cmd::kSetGrids,
    // The contour window's context menu.
    cmd::kPlotColourLegend,
};

// The geometry edits are in the map's pop-up menus; reversing a line's direction is in none.
bool IsGeometryEdit(int id) {
    const std::span<const int> edits = GeometryEditCommands();
    return std::any_of(edits.begin(), edits.end(), [id](int command) { return cmd::Id(command) == id; });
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
        if (item->IsSubMenu()) CollectItems(item->GetSubMenu(), items);
        else items.push_back({menu, item});
    }
}

std::vector<MenuItemAt> ItemsOf(wxMenuBar& bar) {
    std::vector<MenuItemAt> items;
    for (std::size_t i = 0; i < bar.GetMenuCount(); ++i) CollectItems(bar.GetMenu(i), items);
    return items;
}

// The update pass the framework runs before a menu opens, with the window as the source.
void UpdateMenus(wxMenuBar& bar, wxWindow& window) {
    for (std::size_t i = 0; i < bar.GetMenuCount(); ++i) bar.GetMenu(i)->UpdateUI(window.GetEventHandler());
}

// Print preview opens a window of its own; it goes before the next command.
void ClosePreviews() {
    for (wxWindow* top : wxTopLevelWindows)
        if (dynamic_cast<wxPreviewFrame*>(top)) top->Close(true);  // closing frees its window disabler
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
// item greyed that no rule greys, or an item enabled that a rule greys.
std::vector<std::string> GreyingFaults(const std::vector<MenuItemAt>& items, const WindowCase& c) {
    const std::span<const int> notYet = NotYetThereCommands();
    const std::set<int> notYetThere(notYet.begin(), notYet.end());
    std::vector<std::string> faults;
    for (const MenuItemAt& at : items) {
        const int id = at.item->GetId();
        const std::string item = at.item->GetItemLabelText().utf8_string() + " (" + std::to_string(id) + ")";
        // The fallback greys the zoom tools only where no view answers them.
        const bool ruleGreys = c.greyedByRule.count(id) || kGreyedEverywhere.count(id) ||
                               (notYetThere.count(id) && !IsZoomTool(id));
        const bool mayGrey = ruleGreys || c.mayBeGreyed.count(id) || notYetThere.count(id);
        if (!at.item->IsEnabled() && !mayGrey) faults.push_back(item + " is greyed by no rule");
        if (at.item->IsEnabled() && ruleGreys) faults.push_back(item + " is enabled though a rule greys it");
    }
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

    // (a) Every program id outside the bar finds no handler along the window's route.
    std::vector<int> missing;
    for (int id = 1; id < 0x7FFF; ++id) {
        if (inBar.count(id) || kReachedElsewhere.count(id) || IsGeometryEdit(id) || c.leftOut.count(id) || IsRecentFile(id) || IsStockId(id)) continue;
        wxCommandEvent probe(wxEVT_MENU, id);
        probe.SetEventObject(child);
        if (child->HandleWindowEvent(probe)) missing.push_back(id);
    }
    EXPECT_TRUE(missing.empty()) << c.name << ": handled but in no menu: " << ::testing::PrintToString(missing);

    // Greyed items: exactly the enabling rules and the not-yet-there list.
    UpdateMenus(*bar, *child);
    EXPECT_EQ(GreyingFaults(items, c), std::vector<std::string>{}) << c.name;

    // (b) Every enabled item reaches a handler. File > Close and Exit end the window or the
    // program: the close has its own test, Exit is the framework's.
    for (const MenuItemAt& at : items) {
        const int id = at.item->GetId();
        if (!at.item->IsEnabled() || id == cmd::kFileClose || id == wxID_EXIT || IsRecentFile(id)) continue;
        // A click comes from the active window's menus.
        if (child != frame->GetActiveChild()) Activate(view);
        const bool handled = at.menu->SendEvent(id, at.item->IsCheckable() ? !at.item->IsChecked() : -1);
        EXPECT_TRUE(handled) << c.name << ": " << at.item->GetItemLabelText().utf8_string() << " (" << id
                             << ") is enabled but nothing answers it";
        ClosePreviews();
    }
}

// The zoom tools and Fit follow the view's zoom limits.
const std::set<int> kZoomLimits = {cmd::kZoomInXY, cmd::kZoomOutXY, cmd::kZoomInX, cmd::kZoomOutX,
                                   cmd::kZoomInY, cmd::kZoomOutY, cmd::kWindowZoom, cmd::kFitInWindow};

wxView* FirstView(CTarvex96Doc* doc) { return doc ? doc->GetFirstView() : nullptr; }

const WindowCase kWindows[] = {
    {"Map", [](test::ProgramFixture& f) { return FirstView(f.OpenStation("map.stn", 0)); },
     // Export KVR File needs a KVR database or foreign data; a path from flags and Connect
     // Flags two flags; the Aurix method Aurix data; the Gps menu's offset, time bias,
     // coordinate system and smoothing, like the line laybacks, act on GPS documents, the
     // short UTM offsets on surveys in UTM, and the EM geometry on resistivity surveys; the
     // GPS maps want GPS sentences in the survey's file.
     With(kKvrLineEdits, {cmd::kExportKvrFile, cmd::kCreatePathFromFlags, cmd::kConnectFlags, cmd::kAurixSetup,
                          cmd::kGpsOffset, cmd::kTimeBias, cmd::kUtmSetup, cmd::kSmoothPosition, cmd::kUtmOffsets,
                          cmd::kLineLaybacks, cmd::kEmGeometry, cmd::kGpsMapStandard, cmd::kGpsMapQuenda}),
     kZoomLimits,
     // The plot base view's range tool: the map's menus have no Range Despike.
     {cmd::kRangeDespike}},
    // A resistivity survey: the EM geometry is there, and File > Export asks for its lines.
    {"Resistivity",
     [](test::ProgramFixture& f) {
         return FirstView(f.Open(f.dir.Write("lines.stn", test::ResistivityStationFile()).string()));
     },
     With(kKvrLineEdits, {cmd::kExportKvrFile, cmd::kCreatePathFromFlags, cmd::kConnectFlags, cmd::kAurixSetup,
                          cmd::kGpsOffset, cmd::kTimeBias, cmd::kUtmSetup, cmd::kSmoothPosition, cmd::kUtmOffsets,
                          cmd::kLineLaybacks, cmd::kGpsMapStandard, cmd::kGpsMapQuenda}),
     kZoomLimits, {cmd::kRangeDespike}},
    {"KvrDatabase", [](test::ProgramFixture& f) { return FirstView(f.OpenKvrDatabase()); },
     // A KVR database's line edits and export are enabled, and this one, in metres, has a
     // grid to set up.
     {cmd::kCreatePathFromFlags, cmd::kConnectFlags, cmd::kAurixSetup, cmd::kGpsOffset,
      cmd::kTimeBias, cmd::kLineLaybacks, cmd::kUtmSetup, cmd::kSmoothPosition, cmd::kEmGeometry,
      cmd::kGpsMapStandard, cmd::kGpsMapQuenda},
     kZoomLimits, {cmd::kRangeDespike}},
    // The map's plot commands open the profile and the 3-D window on the document.
    {"Profile",
     [](test::ProgramFixture& f) -> wxView* {
         CTarvex96Doc* doc = f.OpenStation("map.stn", 0);
         return doc ? doc->OpenReadingView() : nullptr;
     },
     // True map coordinates belong to maps; Edit > Offset works between exactly two flags.
     With(kKvrLineEdits, {cmd::kTrueCoordinates, cmd::kEditOffset}), kZoomLimits},
    {"Reading3D",
     [](test::ProgramFixture& f) -> wxView* {
         CTarvex96Doc* doc = f.OpenStation("map.stn", 0);
         return doc ? doc->OpenReading3DView() : nullptr;
     },
     // Plot All Sensors plots one channel here, so it stays greyed.
     With(kKvrLineEdits, {cmd::kPlotAllSensors})},
    {"BaseStation", [](test::ProgramFixture& f) { return FirstView(f.OpenStation("base.stn", 2)); }, kKvrLineEdits},
    {"Airborne",
     [](test::ProgramFixture& f) {
         OpenState().g_bOpenInMapView = 0;
         return FirstView(f.OpenStation("line.stn", 0));
     },
     kKvrLineEdits, {},
     // The airborne menu has no Window Zoom item; the scale toolbar's button reaches it.
     {cmd::kWindowZoom}},
};

INSTANTIATE_TEST_SUITE_P(EveryWindowKind, MenuReachability, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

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
    planted.Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, cmd::kExportKvrFile);
    child->PushEventHandler(&planted);
    UpdateMenus(*bar, *child);
    child->PopEventHandler();
    const std::vector<std::string> faults = GreyingFaults(ItemsOf(*bar), map);
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("is enabled though a rule greys it"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find(std::to_string(cmd::kExportKvrFile)), std::string::npos) << faults[0];
}

}  // namespace
}  // namespace tarvex
