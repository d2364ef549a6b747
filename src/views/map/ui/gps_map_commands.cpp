/*
 * Registers two menu commands on the map window that draw a new map from GPS data, one for each
 * kind of survey. GpsMapCommand builds both: it captures the kind by value in a handler and in an
 * enabling test, so the registered pair depends on nothing that ends with the registering call.
 */
#include "views/map/ui/gps_map_commands.h"

#include "gui/command_ids.h"
#include "model/ui/map_window.h"
#include "model/ui/survey_document.h"
#include "views/map/gps_map_reopen.h"

namespace tarvex {
namespace {

MapWindowCommand GpsMapCommand(GpsMapKind kind, MenuPlace place) {
    return {[kind](IMapWindow& view) {
                const CTarvex96Doc* doc = view.GetDocument();
                if (!doc) return;
                DrawGpsMap(*doc, kind, ProgramOpener());
            },
            [kind](IMapWindow& view) {
                const CTarvex96Doc* doc = view.GetDocument();
                // The test asks about the same document and kind that the handler draws, and a
                // window without a document leaves the item disabled.
                return doc && CanDrawGpsMap(*doc, kind);
            },
            {place}};
}

}  // namespace

void RegisterGpsMapCommands() {
    RegisterMapWindowCommand(
        cmd::kGpsMapStandard,
        GpsMapCommand(
            GpsMapKind::Standard,
            MapMenuItem(slot::kGpsCorrections,
                        "&Draw new map using GPS data  and the feature of a regular 430 survey",
                        1)));
    RegisterMapWindowCommand(
        cmd::kGpsMapQuenda,
        GpsMapCommand(
            GpsMapKind::Quenda,
            MapMenuItem(slot::kGpsCorrections,
                        "&Draw new map using GPS data  and the features of Quenda NT survey", 2)));
}

}  // namespace tarvex
