/*
 * Keeps the commands in one map by id, built on first use.
 */
#include "model/document/doc_commands.h"

#include <map>
#include <utility>

namespace tarvex {
namespace {

std::map<int, DocCommand>& Commands() {
    static std::map<int, DocCommand> commands;
    return commands;
}

}  // namespace

void RegisterDocCommand(int id, DocCommand command) {
    if (command.run)
        Commands()[id] = std::move(command);
    else
        Commands().erase(id);
}

const DocCommand* FindDocCommand(int id) {
    const auto found = Commands().find(id);
    // The pointer holds until this id is removed; registering the id again replaces the command
    // behind it.
    return found == Commands().end() ? nullptr : &found->second;
}

}  // namespace tarvex
