// The map window as the commands other areas put on it see it. Exports, coordinate set-ups,
// GPS corrections and the KVR tools work on the survey behind the map and open their dialogs
// over it; they register their commands here at start-up, each with its id, its items in the
// menus, its handler and its enable rule, and every map window made afterwards shows, runs
// and enables them. They never include the window's
// own header, which stays free to change.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gui/command_registry.h"

class wxWindow;

namespace tarvex {

class CTarvex96Doc;

class IMapWindow {
public:
    virtual ~IMapWindow() = default;
    // The window's survey; null without one.
    virtual CTarvex96Doc* GetDocument() const = 0;
    // The frame the window sits in: the parent of a command's dialogs.
    virtual wxWindow* GetFrame() const = 0;
    // After a command moved positions: the survey counts as modified, its field notes follow
    // the positions, the selection goes, and every map and 3-D window of the survey is
    // drawn again.
    virtual void OnGeometryEdited() = 0;
    // After the survey went to other coordinates: a zoomed window shows the whole survey.
    virtual void FitIfZoomed() = 0;
    // The file of the window's last channel export: the default name of the next one.
    virtual std::string& LastChannelExport() = 0;
    // The profile window of every line; of the line numbered `lineNumber` (nothing when
    // there is none).
    virtual void OnPlotGrid() = 0;
    virtual void OpenLineProfile(int lineNumber) = 0;
};

struct MapWindowCommand {
    std::function<void(IMapWindow&)> run;
    std::function<bool(IMapWindow&)> enabled;  // empty: the item stays as the menu has it
    std::vector<MenuPlace> places = {};        // its items in the map window's menus
};

// An item of the map window's menus (in the order given among those of its slot).
inline MenuPlace MapMenuItem(const char* slot, const char* text, int order = 0) {
    return {slot, KindsOf(WindowKind::Map), text, false, false, order};
}

// Registers the command of a menu id for the map windows made from now on, and its items in
// their menus (gui/command_registry.h).
void RegisterMapWindowCommand(int id, MapWindowCommand command);
const std::map<int, MapWindowCommand>& MapWindowCommands();

// The contour (kind 1) and surface (kind 0) plots of a resistivity survey first ask for
// its lines: the resistivity products install that step. Without it the plots do nothing
// for such a survey.
using ResistivityPlot = std::function<void(IMapWindow&, int kind)>;
void SetResistivityPlot(ResistivityPlot plot);
const ResistivityPlot& GetResistivityPlot();

}  // namespace tarvex
