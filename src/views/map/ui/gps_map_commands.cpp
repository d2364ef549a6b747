#include "views/map/ui/gps_map_commands.h"

#include "gui/command_ids.h"
#include "model/ui/tarvex96_doc.h"
#include "views/map/gps_map_reopen.h"
#include "views/map/ui/tarvex96_view.h"

namespace tarvex {
namespace {

CTarvex96View::Command GpsMapCommand(GpsMapKind kind) {
    return {[kind](CTarvex96View& view) {
                const CTarvex96Doc* doc = view.GetDocument();
                if (!doc) return;
                DrawGpsMap(*doc, kind, ProgramOpener());
            },
            [kind](CTarvex96View& view) {
                const CTarvex96Doc* doc = view.GetDocument();
                return doc && CanDrawGpsMap(*doc, kind);
            }};
}

}  // namespace

void RegisterGpsMapCommands() {
    CTarvex96View::RegisterCommand(cmd::kGpsMapStandard, GpsMapCommand(GpsMapKind::Standard));
    CTarvex96View::RegisterCommand(cmd::kGpsMapQuenda, GpsMapCommand(GpsMapKind::Quenda));
}

}  // namespace tarvex
