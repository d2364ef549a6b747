#include "app/ui/menu_tables.h"

#include "app/ui/menus.h"
#include "gui/command_ids.h"
#include "gui/command_registry.h"

namespace tarvex {
namespace {

using Kind = MenuEntry::Kind;
using O = CommandOwner;

MenuEntry Item(int id, const char* text, CommandOwner owner) {
    return {Kind::Command, id, text, owner};
}
MenuEntry CheckItem(int id, const char* text, CommandOwner owner) {
    return {Kind::Check, id, text, owner};
}
MenuEntry Separator() { return {Kind::Separator, 0, "", O::App}; }
MenuEntry SubMenu(const char* title) { return {Kind::SubMenu, 0, title, O::App}; }
MenuEntry EndSubMenu() { return {Kind::EndSubMenu, 0, "", O::App}; }
// Where the registered commands of a slot go (gui/command_registry.h).
MenuEntry Slot(const char* name) { return {Kind::Slot, 0, name, O::App}; }

bool IsDocumentWindow(WindowKind kind) { return kind != WindowKind::Main; }
bool IsTimePlot(WindowKind kind) {
    return kind == WindowKind::Airborne || kind == WindowKind::BaseStation;
}

void Add(std::vector<MenuEntry>& to, std::initializer_list<MenuEntry> entries) {
    to.insert(to.end(), entries.begin(), entries.end());
}

MenuTable FileMenu(WindowKind kind) {
    const bool document = IsDocumentWindow(kind);
    MenuTable file{"&File", {Item(cmd::kFileOpen, "&Open...\tCtrl+O", O::Framework)}};
    if (document) Add(file.entries, {Item(cmd::kFileClose, "&Close\tCtrl+W", O::Framework)});
    Add(file.entries, {Item(cmd::kFileSave, "&Save\tCtrl+S", O::Framework),
                       Item(cmd::kFileSaveAs, "Save &As...", O::Framework), Separator()});
    Add(file.entries, {Slot(slot::kFileExport)});
    if (kind == WindowKind::Reading3D)
        Add(file.entries, {Item(cmd::kExportGrid, "&Export File", O::PlotView)});
    Add(file.entries, {Slot(slot::kFileDocument)});
    Add(file.entries, {
                          Slot(slot::kFileImports),
                          Separator(),
                          Slot(slot::kFileWizards),
                          SubMenu("&Utilities"),
                          Slot(slot::kFileUtilities),
                          EndSubMenu(),
                          Slot(slot::kFileOptions),
                          Separator(),
                          Item(cmd::kFilePrint, "&Print...\tCtrl+P", O::Framework),
                      });
    if (document) Add(file.entries, {Item(cmd::kPrintPreview, "Print Pre&view", O::Framework)});
    Add(file.entries, {Item(cmd::kPrintSetup, "P&rint Setup...", O::Framework), Separator(),
                       Item(wxID_EXIT, "E&xit", O::Framework)});
    return file;
}

MenuTable EditMenu(WindowKind kind) {
    MenuTable edit{
        "&Edit",
        {Item(cmd::kEditUndo, "&Undo", kind == WindowKind::Map ? O::MapView : O::PlotView)}};
    if (kind == WindowKind::Profile)
        Add(edit.entries, {Item(cmd::kEditOffset, "&Offset", O::PlotView)});
    return edit;
}

MenuTable SurveySetupMenu() {
    return {"S&urvey Setup",
            {Item(cmd::kGridSetting, "&Grid Setting", O::MapView), Slot(slot::kSurveySetupGrid),
             Item(cmd::kAurixSetup, "Au&rix", O::MapView), Slot(slot::kSurveySetupLines)}};
}

MenuTable GpsMenu() {
    return {
        "&Gps",
        {Slot(slot::kGpsCorrections), Item(cmd::kSmoothPosition, "&Smooth position", O::MapView),
         CheckItem(cmd::kConnectFlags, "Connect Flags", O::MapView), Slot(slot::kGpsFlags)}};
}

MenuTable PlotMenu(WindowKind kind) {
    // The time plots' menu keeps its own spelling of the channel dialog's item.
    return {"&Plot",
            {CheckItem(cmd::kPlotAllSensors, "Plot &All Sensors", O::PlotView),
             Item(cmd::kPlotSensorsSetup,
                  IsTimePlot(kind) ? "Plot Sesnors S&etup" : "Plot Sensors S&etup", O::PlotView)}};
}

// The time offset and the channel scaling of the time plots.
MenuTable TimeOffsetMenu(WindowKind kind) {
    if (kind == WindowKind::BaseStation)
        return {"&Diurnal Setup",
                {Item(cmd::kDiurnalParameters, "&Diurnal Parameters", O::PlotView),
                 Item(cmd::kScaleChannel, "&Scale data...", O::PlotView)}};
    return {"&Bias Setup",
            {Item(cmd::kTimeBias, "&Time Bias Setup", O::PlotView),
             Item(cmd::kScaleChannel, "&Scale data...", O::PlotView)}};
}

// The document's filters in every document window; the profile window adds its own.
MenuTable FilterMenu(WindowKind kind) {
    MenuTable filter{"F&ilter", {Slot(slot::kFilter)}};
    if (kind == WindowKind::Profile)
        Add(filter.entries,
            {Separator(), CheckItem(cmd::kRangeDespike, "&Range Despike", O::BaseView),
             Item(cmd::kSmoothSpline, "Smooth readings with spline...", O::PlotView),
             Item(cmd::kScaleChannel, "&Scale selected channel...", O::PlotView)});
    if (kind == WindowKind::Airborne)
        Add(filter.entries,
            {Separator(), CheckItem(cmd::kRangeDespike, "&Range Despike", O::BaseView),
             Item(cmd::kSmoothSpline, "Smooth readings with spline...", O::PlotView)});
    if (kind == WindowKind::BaseStation)
        Add(filter.entries,
            {Separator(), CheckItem(cmd::kRangeDespike, "&Range Despike", O::BaseView),
             Item(cmd::kSmoothBaseStation, "Smooth base station readings", O::PlotView)});
    return filter;
}

MenuTable ViewMenu() { return {"&View", {Slot(slot::kView)}}; }

MenuTable ScaleMenu(WindowKind kind) {
    MenuTable scale{"S&cale", {}};
    // The tools and the two modes carry a check mark; Fit In Window is a plain command. The
    // time plots have no true map coordinates, and the airborne menu no window zoom item
    // (the command still works from the toolbar).
    for (const ScaleCommand& c : ScaleCommands()) {
        if (IsTimePlot(kind) && c.id == cmd::kTrueCoordinates) continue;
        if (kind == WindowKind::Airborne && c.id == cmd::kWindowZoom) continue;
        scale.entries.push_back(c.id == 0 ? Separator()
                                : c.id == cmd::kFitInWindow
                                    ? Item(c.id, c.menuText, O::BaseView)
                                    : CheckItem(c.id, c.menuText, O::BaseView));
    }
    if (IsTimePlot(kind) && !scale.entries.empty() && scale.entries.back().kind == Kind::Separator)
        scale.entries.pop_back();
    if (kind == WindowKind::Map)
        Add(scale.entries,
            {Separator(), Item(cmd::kGridLines, "Grid lines...", O::BaseView),
             CheckItem(cmd::kStandardPositionSize, "Standard position size", O::MapView)});
    if (kind == WindowKind::Profile || IsTimePlot(kind))
        Add(scale.entries,
            {Separator(), Item(cmd::kSetMinMaxField, "&Set Min and Max Field", O::PlotView),
             Item(cmd::kGridLines, "Grid lines...", O::BaseView)});
    return scale;
}

// The contour and 3-D window zooms and turns with the mouse; its Scale menu sets the values
// and the grid.
MenuTable ContourScaleMenu() {
    return {"S&cale",
            {Item(cmd::kSetMinMaxField, "&Set Min and Max Field", O::PlotView),
             Item(cmd::kSetGrids, "Set &Grids (2D/3D Plot Only)", O::PlotView)}};
}

// The KVR tool-chain stays reachable whichever window is active; the line edits act on
// the active KVR database.
MenuTable KvrMenu() {
    return {"&KVR Tools",
            {Slot(slot::kKvrExport), Slot(slot::kKvrImport), Separator(), Slot(slot::kKvrLineEdits),
             Slot(slot::kKvrDocument), Separator(), SubMenu("Legacy tools"),
             Slot(slot::kKvrLegacyTools), EndSubMenu()}};
}

MenuTable WindowMenu(WindowKind kind) {
    MenuTable window{"&Window",
                     {Item(cmd::kNewWindow, "&New Window",
                           kind == WindowKind::Profile ? O::PlotView : O::Window)}};
    if (kind == WindowKind::Profile || kind == WindowKind::Reading3D)
        Add(window.entries, {Item(cmd::kViewMapWindow, "&View Map Window", O::PlotView)});
    Add(window.entries, {Separator(), Item(cmd::kNextWindow, "Ne&xt", O::Window),
                         Item(cmd::kPreviousWindow, "&Previous", O::Window)});
    return window;
}

MenuTable HelpMenu() { return {"&Help", {Slot(slot::kHelp)}}; }

}  // namespace

const std::array<ScaleCommand, 14>& ScaleCommands() {
    static const std::array<ScaleCommand, 14> commands = {{
        {cmd::kZoomInXY, "Zoom &In  X and Y", "Zoom In in both directions\nZoom In  X and Y"},
        {cmd::kZoomOutXY, "Zoom &Out  X and Y", "Zoom Out in both directions\nZoom Out  X and Y"},
        {0, "", ""},
        {cmd::kZoomInX, "Zoom In &X", "Zoom In only in the X direction\nZoom In X"},
        {cmd::kZoomOutX, "Z&oom Out  X", "Zoom Out only in the X direction\nZoom Out  X"},
        {0, "", ""},
        {cmd::kZoomInY, "Zoom In  &Y", "Zoom In only in the Y direction\nZoom In  Y"},
        {cmd::kZoomOutY, "Zoo&m Out Y", "Zoom Out only in the Y direction\nZoom Out Y"},
        {cmd::kWindowZoom, "&Window Zoom", "Press left key and drag to zoom\nZoom In window"},
        {0, "", ""},
        {cmd::kFitInWindow, "&Fit In Window",
         "The map will be scaled to fit in the window\nFit In Window"},
        {cmd::kAlwaysFit, "&Always Fit In Window",
         "The map will always be scaled to fit in the window\nAlways Fit In Window"},
        {0, "", ""},
        {cmd::kTrueCoordinates, "&True Map Coordinates",
         "Draw the map using the same scaling factor for X and Y\nTrue map coordinates"},
    }};
    return commands;
}

MenuTable PlotPopupTable() {
    return {"&Plot",
            {CheckItem(cmd::kPlotAllSensors, "Plot &All Sensors", O::PlotView),
             Item(cmd::kPlotSensorsSetup, "Plot Sensors S&etup", O::PlotView),
             Item(cmd::kSetMinMaxField, "&Set Min and Max Field", O::PlotView),
             Item(cmd::kSetFrequencyRange, "Set &Frequency Range", O::PlotView),
             Item(cmd::kSetGrids, "Set &Grids (2D/3D Plot Only)", O::PlotView), Separator(),
             Item(cmd::kSetFlag, "Set flag", O::PlotView),
             Item(cmd::kRemoveAllFlags, "Remove all flags", O::PlotView),
             Item(cmd::kSlopeTool, "Define Slope", O::PlotView),
             CheckItem(cmd::kPlotColourLegend, "Plot color legend", O::PlotView)}};
}

namespace {

// The table with each slot replaced by the items registered at it for the kind.
MenuTable Filled(MenuTable table, WindowKind kind) {
    std::vector<MenuEntry> entries;
    for (const MenuEntry& e : table.entries) {
        if (e.kind != Kind::Slot) {
            entries.push_back(e);
            continue;
        }
        const std::vector<MenuEntry> placed = EntriesAt(e.text, kind);
        entries.insert(entries.end(), placed.begin(), placed.end());
    }
    table.entries = std::move(entries);
    return table;
}

std::vector<MenuTable> TablesOf(WindowKind kind) {
    switch (kind) {
        case WindowKind::Main:
            return {FileMenu(kind), ViewMenu(), ScaleMenu(kind), KvrMenu(), HelpMenu()};
        case WindowKind::Map:
            return {FileMenu(kind),   EditMenu(kind), SurveySetupMenu(), GpsMenu(),
                    FilterMenu(kind), ViewMenu(),     ScaleMenu(kind),   KvrMenu(),
                    WindowMenu(kind), HelpMenu()};
        case WindowKind::Profile:
            return {FileMenu(kind),  EditMenu(kind),   ViewMenu(),
                    ScaleMenu(kind), PlotMenu(kind),   FilterMenu(kind),
                    KvrMenu(),       WindowMenu(kind), HelpMenu()};
        case WindowKind::Reading3D:
            return {FileMenu(kind),   ViewMenu(), ContourScaleMenu(), PlotMenu(kind),
                    FilterMenu(kind), KvrMenu(),  WindowMenu(kind),   HelpMenu()};
        case WindowKind::BaseStation:
        case WindowKind::Airborne:
            return {FileMenu(kind),   EditMenu(kind), ViewMenu(),
                    ScaleMenu(kind),  PlotMenu(kind), TimeOffsetMenu(kind),
                    FilterMenu(kind), KvrMenu(),      WindowMenu(kind),
                    HelpMenu()};
    }
    return {};
}

}  // namespace

std::vector<MenuTable> MenuTablesOf(WindowKind kind) {
    std::vector<MenuTable> tables;
    for (MenuTable& table : TablesOf(kind)) tables.push_back(Filled(std::move(table), kind));
    return tables;
}

}  // namespace tarvex
