// The document's commands as units: each registration carries the command's id, its items in
// the menus (window kinds, slot, text), its handler and its enable rule. The document window
// routes every command event through FindDocCommand, and the menu tables take the items from
// the registration (gui/command_registry.h), so a new command of the document is its handler
// and one RegisterDocCommand call, made at start-up by the subsystem that owns the work (the
// Filter menu by processing, the field reconstruction by KVR). The document knows none of them.
#pragma once

#include <functional>
#include <vector>

#include "gui/command_registry.h"

namespace tarvex {

class SurveyDoc;

struct DocCommand {
    int id = 0;
    std::vector<MenuPlace> places;
    std::function<void(SurveyDoc&)> run;
    std::function<bool(const SurveyDoc&)> enabled;  // empty: always enabled
};

// Registers the command under its id, replacing the one registered before; a command without
// `run` removes the id's command and its items.
void RegisterDocCommand(DocCommand command);

// The registered command of the id; nullptr when there is none.
const DocCommand* FindDocCommand(int id);

// The document's own commands (Export Field Notes). Called once at program start.
void RegisterDocumentOwnCommands();

}  // namespace tarvex
