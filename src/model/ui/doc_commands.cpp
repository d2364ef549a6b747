/*
 * Keeps the document's commands in a map by id and hands their menu items to PlaceCommand, so one
 * registration sets both what a command does and where it appears.
 */
#include "model/ui/doc_commands.h"

#include <map>
#include <utility>

#include "gui/command_ids.h"
#include "model/document/survey_doc.h"

namespace tarvex {
namespace {

std::map<int, DocCommand>& Commands() {
    static std::map<int, DocCommand> commands;
    return commands;
}

}  // namespace

void RegisterDocCommand(DocCommand command) {
    const int id = command.id;
    if (!command.run) {
        Commands().erase(id);
        PlaceCommand(id, CommandOwner::Document, {});
        return;
    }
    // The places go out before the next line moves the command into the map and leaves its members
    // unspecified; the id was copied for the same reason.
    PlaceCommand(id, CommandOwner::Document, command.places);
    Commands()[id] = std::move(command);
}

const DocCommand* FindDocCommand(int id) {
    const auto found = Commands().find(id);
    return found == Commands().end() ? nullptr : &found->second;
}

void RegisterDocumentOwnCommands() {
    RegisterDocCommand(
        {cmd::kExportFieldNotes,
         {{slot::kFileDocument, kDocumentWindows, "Export Field Notes", false, true}},
         [](SurveyDoc& doc) { doc.OnExportFieldNotes(); },
         [](const SurveyDoc& doc) { return doc.CanExportFieldNotes(); }});
}

}  // namespace tarvex
