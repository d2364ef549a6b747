// Where the registered commands show. An area registers a command as one unit (its id, its
// placement, its handler and its enable rule: for the document's commands, RegisterDocCommand
// in model/ui/doc_commands.h); the placement half lands here, and the shell's menu tables take
// the items of each slot from here when they build a window's bar.
#pragma once

#include <vector>

#include "gui/command_table.h"

namespace tarvex {

// The slots of the menu tables: a menu and a position in it.
namespace slot {
inline constexpr const char* kFileExport = "File, the window's export";
inline constexpr const char* kFileDocument = "File, after the exports";
inline constexpr const char* kFileImports = "File, the imports and field notes";
inline constexpr const char* kFileWizards = "File, the wizards";
inline constexpr const char* kFileUtilities = "File > Utilities";
inline constexpr const char* kFileOptions = "File, after Utilities";
inline constexpr const char* kSurveySetupGrid = "Survey Setup, after Grid Setting";
inline constexpr const char* kSurveySetupLines = "Survey Setup, after Aurix";
inline constexpr const char* kGpsCorrections = "Gps, the maps and corrections";  // at the top
inline constexpr const char* kGpsFlags = "Gps, after Connect Flags";
inline constexpr const char* kFilter = "Filter, the document's filters";     // at the top
inline constexpr const char* kKvrExport = "KVR Tools, the window's export";  // at the top
inline constexpr const char* kKvrImport = "KVR Tools, the imports";
inline constexpr const char* kKvrLineEdits = "KVR Tools, the line edits";
inline constexpr const char* kKvrDocument = "KVR Tools, after the line edits";
inline constexpr const char* kKvrLegacyTools = "KVR Tools > Legacy tools";
inline constexpr const char* kView = "View, the bars";
inline constexpr const char* kHelp = "Help";
// The items of the windows' own commands (gui/view_commands.h).
inline constexpr const char* kEdit = "Edit";
inline constexpr const char* kSurveySetupMap = "Survey Setup, the map's grid";  // at the top
inline constexpr const char* kSurveySetupAurix = "Survey Setup, the map's Aurix";
inline constexpr const char* kGpsMap = "Gps, the map's smoothing and flags";
inline constexpr const char* kPlot = "Plot";
inline constexpr const char* kTimeOffset = "Bias or Diurnal Setup";
inline constexpr const char* kFilterWindow = "Filter, the window's own";
inline constexpr const char* kScale = "Scale";
inline constexpr const char* kWindow = "Window";
}  // namespace slot

// One item of a command: in the windows of `kinds`, at `slot`; the items of a slot go by
// `order`, those of one order in the order registered.
struct MenuPlace {
    const char* slot;
    WindowKinds kinds;
    const char* text;  // with its '&' and "\t" accelerator
    bool check = false;
    bool separatorAfter = false;
    int order = 0;
    bool separatorBefore = false;
};

// Records the items of a command of an owner (one id may have items of several owners, each
// in windows of its own kinds). A command registered again keeps its place in its slots'
// order and takes the new items; with no places it goes from the menus.
void PlaceCommand(int id, CommandOwner owner, std::vector<MenuPlace> places);

// The items placed at a slot for a window kind, separators included, in their order.
std::vector<MenuEntry> EntriesAt(const char* slot, WindowKind kind);

}  // namespace tarvex
