/*
 * Describes which menus the bar of each kind of window has and what stands in them, as flat lists
 * of entries. A menu mixes fixed items with slots, the named places that registered commands fill.
 * TablesOf picks the menus of a kind in bar order, then Filled swaps each slot for the items
 * registered there for that kind. The result reflects the registrations at the time of the call,
 * so a command registered later appears only in tables built afterwards. The plot popup is a fixed
 * table and skips the filling.
 */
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
// Nesting is written as a pair within the flat list: the entries after this one belong to the
// submenu until EndSubMenu, so the two must stay matched.
MenuEntry SubMenu(const char* title) { return {Kind::SubMenu, 0, title, O::App}; }
MenuEntry EndSubMenu() { return {Kind::EndSubMenu, 0, "", O::App}; }
// Where the registered commands of a slot go (gui/command_registry.h).
MenuEntry Slot(const char* name) { return {Kind::Slot, 0, name, O::App}; }

// Any kind other than Main counts, so a newly added kind gets Close and Print Preview in its File
// menu without further changes.
bool IsDocumentWindow(WindowKind kind) { return kind != WindowKind::Main; }

void Add(std::vector<MenuEntry>& to, std::initializer_list<MenuEntry> entries) {
    to.insert(to.end(), entries.begin(), entries.end());
}

// The entries are appended in menu order, so the sequence of Add calls is the layout. The main
// window's menu goes from Open straight to Save, while a document window's has Close between them.
MenuTable FileMenu(WindowKind kind) {
    const bool document = IsDocumentWindow(kind);
    MenuTable file{"&File", {Item(cmd::kFileOpen, "&Open...\tCtrl+O", O::Framework)}};
    if (document) Add(file.entries, {Item(cmd::kFileClose, "&Close\tCtrl+W", O::Framework)});
    Add(file.entries, {Item(cmd::kFileSave, "&Save\tCtrl+S", O::Framework),
                       Item(cmd::kFileSaveAs, "Save &As...", O::Framework), Separator()});
    Add(file.entries, {Slot(slot::kFileExport)});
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

MenuTable EditMenu() { return {"&Edit", {Slot(slot::kEdit)}}; }

MenuTable SurveySetupMenu() {
    return {"S&urvey Setup",
            {Slot(slot::kSurveySetupMap), Slot(slot::kSurveySetupGrid),
             Slot(slot::kSurveySetupAurix), Slot(slot::kSurveySetupLines)}};
}

MenuTable GpsMenu() {
    return {"&Gps", {Slot(slot::kGpsCorrections), Slot(slot::kGpsMap), Slot(slot::kGpsFlags)}};
}

MenuTable PlotMenu() { return {"&Plot", {Slot(slot::kPlot)}}; }

// The time offset and the channel scaling of the time plots.
MenuTable TimeOffsetMenu(WindowKind kind) {
    // Both titles lead to the same slot; what differs between the kinds beyond the title comes
    // from the items registered for each.
    return {kind == WindowKind::BaseStation ? "&Diurnal Setup" : "&Bias Setup",
            {Slot(slot::kTimeOffset)}};
}

// The document's filters in every document window, then the window's own.
MenuTable FilterMenu() { return {"F&ilter", {Slot(slot::kFilter), Slot(slot::kFilterWindow)}}; }

MenuTable ViewMenu() { return {"&View", {Slot(slot::kView)}}; }

MenuTable ScaleMenu() { return {"S&cale", {Slot(slot::kScale)}}; }

// The KVR tool-chain stays reachable whichever window is active; the line edits act on
// the active KVR database.
MenuTable KvrMenu() {
    return {"&KVR Tools",
            {Slot(slot::kKvrExport), Slot(slot::kKvrImport), Separator(), Slot(slot::kKvrLineEdits),
             Slot(slot::kKvrDocument), Separator(), SubMenu("Legacy tools"),
             Slot(slot::kKvrLegacyTools), EndSubMenu()}};
}

MenuTable WindowMenu() { return {"&Window", {Slot(slot::kWindow)}}; }

MenuTable HelpMenu() { return {"&Help", {Slot(slot::kHelp)}}; }

}  // namespace

// Shares its title with the bar's Plot menu but not its content: these entries are fixed and hold
// no slot, so the table can be used as returned.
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
    // The entries go into a new list because inserting into the one being walked could reallocate
    // it and leave the loop's reference dangling.
    std::vector<MenuEntry> entries;
    for (const MenuEntry& e : table.entries) {
        if (e.kind != Kind::Slot) {
            entries.push_back(e);
            continue;
        }
        // For a slot, the entry's text is the slot's name, not a label. Two registered items take
        // the slot's position in the order given; with none registered, the slot simply disappears
        // and its neighbours stay.
        const std::vector<MenuEntry> placed = EntriesAt(e.text, kind);
        entries.insert(entries.end(), placed.begin(), placed.end());
    }
    table.entries = std::move(entries);
    return table;
}

std::vector<MenuTable> TablesOf(WindowKind kind) {
    switch (kind) {
        case WindowKind::Main:
            return {FileMenu(kind), ViewMenu(), ScaleMenu(), KvrMenu(), HelpMenu()};
        case WindowKind::Map:
            return {FileMenu(kind), EditMenu(),  SurveySetupMenu(), GpsMenu(),    FilterMenu(),
                    ViewMenu(),     ScaleMenu(), KvrMenu(),         WindowMenu(), HelpMenu()};
        case WindowKind::Profile:
            return {FileMenu(kind), EditMenu(), ViewMenu(),   ScaleMenu(), PlotMenu(),
                    FilterMenu(),   KvrMenu(),  WindowMenu(), HelpMenu()};
        case WindowKind::Reading3D:
            return {FileMenu(kind), ViewMenu(), ScaleMenu(),  PlotMenu(),
                    FilterMenu(),   KvrMenu(),  WindowMenu(), HelpMenu()};
        case WindowKind::BaseStation:
        case WindowKind::Airborne:
            return {FileMenu(kind),       EditMenu(),   ViewMenu(), ScaleMenu(),  PlotMenu(),
                    TimeOffsetMenu(kind), FilterMenu(), KvrMenu(),  WindowMenu(), HelpMenu()};
    }
    // Reached only by a value that has no case above; such a window would get an empty list, hence
    // no menus.
    return {};
}

}  // namespace

std::vector<MenuTable> MenuTablesOf(WindowKind kind) {
    std::vector<MenuTable> tables;
    // The list made by TablesOf lives until the loop ends, so its tables can be moved out one by
    // one instead of copied.
    for (MenuTable& table : TablesOf(kind)) tables.push_back(Filled(std::move(table), kind));
    return tables;
}

}  // namespace tarvex
