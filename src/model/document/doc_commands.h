// Commands of the document's menus whose work belongs to another subsystem: the Filter menu
// (processing) and the field reconstruction (KVR). Each subsystem registers its commands at
// start-up under the menu's command id; the document's window runs and enables them from
// here, so the document knows none of them. A command nobody registered stays greyed.
#pragma once

#include <functional>

namespace tarvex {

class SurveyDoc;

struct DocCommand {
    std::function<void(SurveyDoc&)> run;
    std::function<bool(const SurveyDoc&)> enabled;  // empty: always enabled
};

// Registers (or, with an empty run, removes) the command of a menu id.
void RegisterDocCommand(int id, DocCommand command);

// The registered command of the id; nullptr when there is none.
const DocCommand* FindDocCommand(int id);

}  // namespace tarvex
