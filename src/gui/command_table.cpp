/*
 * Keeps one shared access record, its pointers null until SetCommandTable overwrites it whole;
 * CommandTable returns a reference.
 */
#include "gui/command_table.h"

namespace tarvex {
namespace {

CommandTableAccess& Table() {
    static CommandTableAccess access;
    return access;
}

}  // namespace

void SetCommandTable(const CommandTableAccess& access) { Table() = access; }

const CommandTableAccess& CommandTable() { return Table(); }

}  // namespace tarvex
