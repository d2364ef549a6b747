// Every built command is reachable from the menus. For each kind of window, opened on a
// real file through the open path: (a) no command that the window's view, document,
// window, main window or the application answers is missing from its menu bar, except
// those reached another way (listed below); (b) every item that is enabled after an
// update-UI pass reaches a handler when sent as a click sends it; greyed items are exactly
// those of the enabling rules and the not-yet-there list.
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
    // What the enabling rules grey on the document each case opens.
    std::set<int> greyedByRule;
    // Commands a handler of the window answers that its menus leave out.
    std::set<int> leftOut = {};
};

// Greyed on every document window of these tests: the instrument downloads are not in the
// program, the KVR line edits act on a KVR database only, and Undo waits for an edit.
const std::set<int> kGreyedEverywhere = {
    cmd::kImportT410, cmd::kImportT430, cmd::kImportAscii, cmd::kImportRbs,
    cmd::kKvrModifyLines, cmd::kKvrMergeLines, cmd::kKvrSplitLine, cmd::kEditUndo,
    cmd::kExportFieldNotes,  // no field notes in these surveys
};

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
    const std::span<const int> notYet = NotYetThereCommands();
    const std::set<int> notYetThere(notYet.begin(), notYet.end());
    for (const MenuItemAt& at : items) {
        const int id = at.item->GetId();
        const std::string label = at.item->GetItemLabelText().utf8_string();
        if (notYetThere.count(id) && !c.greyedByRule.count(id) && !kGreyedEverywhere.count(id)) {
            // The fallback greys the zoom tools only where no view answers them.
            const bool zoomTool = std::any_of(ScaleCommands().begin(), ScaleCommands().end(),
                                              [id](const ScaleCommand& s) { return s.id == id; });
            if (!zoomTool) {
                EXPECT_FALSE(at.item->IsEnabled()) << c.name << ": " << label << " is not there yet";
            }
        }
        if (!at.item->IsEnabled()) {
            EXPECT_TRUE(notYetThere.count(id) || c.greyedByRule.count(id) || kGreyedEverywhere.count(id))
                << c.name << ": " << label << " (" << id << ") is greyed by no rule";
        }
    }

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
     With(kZoomLimits, {cmd::kExportKvrFile, cmd::kCreatePathFromFlags, cmd::kConnectFlags, cmd::kAurixSetup,
                        cmd::kGpsOffset, cmd::kTimeBias, cmd::kUtmSetup, cmd::kSmoothPosition, cmd::kUtmOffsets,
                        cmd::kLineLaybacks, cmd::kEmGeometry, cmd::kGpsMapStandard, cmd::kGpsMapQuenda}),
     // The plot base view's range tool: the map's menus have no Range Despike.
     {cmd::kRangeDespike}},
    // A resistivity survey: the EM geometry is there, and File > Export asks for its lines.
    {"Resistivity",
     [](test::ProgramFixture& f) {
         return FirstView(f.Open(f.dir.Write("lines.stn", test::ResistivityStationFile()).string()));
     },
     With(kZoomLimits, {cmd::kExportKvrFile, cmd::kCreatePathFromFlags, cmd::kConnectFlags, cmd::kAurixSetup,
                        cmd::kGpsOffset, cmd::kTimeBias, cmd::kUtmSetup, cmd::kSmoothPosition, cmd::kUtmOffsets,
                        cmd::kLineLaybacks, cmd::kGpsMapStandard, cmd::kGpsMapQuenda}),
     {cmd::kRangeDespike}},
    {"KvrDatabase", [](test::ProgramFixture& f) { return FirstView(f.OpenKvrDatabase()); },
     // A KVR database's line edits and export are enabled; a geographic one has no grid.
     With(kZoomLimits, {cmd::kGridSetting, cmd::kCreatePathFromFlags, cmd::kConnectFlags, cmd::kAurixSetup,
                        cmd::kGpsOffset, cmd::kTimeBias, cmd::kLineLaybacks, cmd::kUtmSetup,
                        cmd::kSmoothPosition, cmd::kEmGeometry, cmd::kGpsMapStandard, cmd::kGpsMapQuenda}),
     {cmd::kRangeDespike}},
    // The map's plot commands open the profile and the 3-D window on the document.
    {"Profile",
     [](test::ProgramFixture& f) -> wxView* {
         CTarvex96Doc* doc = f.OpenStation("map.stn", 0);
         return doc ? doc->OpenReadingView() : nullptr;
     },
     // True map coordinates belong to maps; Edit > Offset works between exactly two flags.
     With(kZoomLimits, {cmd::kTrueCoordinates, cmd::kEditOffset})},
    {"Reading3D",
     [](test::ProgramFixture& f) -> wxView* {
         CTarvex96Doc* doc = f.OpenStation("map.stn", 0);
         return doc ? doc->OpenReading3DView() : nullptr;
     },
     // Plot All Sensors plots one channel here, so it stays greyed.
     {cmd::kPlotAllSensors}},
    {"BaseStation", [](test::ProgramFixture& f) { return FirstView(f.OpenStation("base.stn", 2)); }, {}},
    {"Airborne",
     [](test::ProgramFixture& f) {
         OpenState().g_bOpenInMapView = 0;
         return FirstView(f.OpenStation("line.stn", 0));
     },
     {},
     // The airborne menu has no Window Zoom item; the scale toolbar's button reaches it.
     {cmd::kWindowZoom}},
};

INSTANTIATE_TEST_SUITE_P(EveryWindowKind, MenuReachability, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvex
