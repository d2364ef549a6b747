#include "views/map/ui/gps_map_commands.h"

#include "gui/command_ids.h"
#include "model/ui/map_window.h"
#include "model/ui/tarvex96_doc.h"
#include "views/map/gps_map_reopen.h"

namespace tarvex {
namespace {

MapWindowCommand GpsMapCommand(GpsMapKind kind) {
    return {[kind](IMapWindow& view) {
                const CTarvex96Doc* doc = view.GetDocument();
                if (!doc) return;
                DrawGpsMap(*doc, kind, ProgramOpener());
            },
            [kind](IMapWindow& view) {
                const CTarvex96Doc* doc = view.GetDocument();
                return doc && CanDrawGpsMap(*doc, kind);
            }};
}

}  // namespace

void RegisterGpsMapCommands() {
    RegisterMapWindowCommand(cmd::kGpsMapStandard, GpsMapCommand(GpsMapKind::Standard));
    RegisterMapWindowCommand(cmd::kGpsMapQuenda, GpsMapCommand(GpsMapKind::Quenda));
}

}  // namespace tarvex
