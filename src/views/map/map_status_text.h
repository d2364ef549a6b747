// The read-out of the plan map: the status-bar panes while the pointer moves over the map,
// the panes the selection band shows while it is dragged, and the field-note tool tip.
// The hover state is one for the whole program: every map window writes it, and each shows
// it only while it is the one that wrote it.
#pragma once

#include <string>

#include "model/records/position.h"
#include "views/map/map_transform.h"

namespace tarvex {

struct MapHover {
    TPosition position;  // a copy of the position under the pointer
    bool valid = false;
    DevicePoint cursorWorld;  // the pointer's world point when no position is under it
    bool cursorWorldValid = false;
    const void* owner = nullptr;  // the map window whose pointer moved last
};

MapHover& MapHoverState();
// The hover state as the map window `view` sees it: empty unless that window wrote it, so
// a window never shows (or acts on) another window's, or a closed document's, position.
MapHover HoverSeenBy(const void* view);
// A map window that goes takes its hover state with it.
void ForgetHoverOf(const void* view);

enum class MapPane { DateTime, Line, Mark, X, Y };

// What the document decides about the texts.
struct MapTextDoc {
    bool geographic = false;  // X and Y with eight decimals
    bool foreign = false;     // data of a foreign or GPS file
    double coordScale = 100.0;
    int baseYear = 94;
    double positionTimeOffset = 0.0;  // added to the time of a geographic foreign document
};

// The pane's text from the hover state; empty when nothing applies.
std::string MapPaneText(MapPane pane, const MapHover& hover, const MapTextDoc& doc);

// The band's read-out: a position (time without offset or milliseconds), or a bare world
// point (X and Y only), or nothing.
struct TrackerPanes {
    std::string dateTime, line, mark, x, y;
};
TrackerPanes TrackerPositionPanes(const TPosition& p, const MapTextDoc& doc);
TrackerPanes TrackerPointPanes(DevicePoint world, const MapTextDoc& doc);

// "text hh:mm:ss.hh mm/dd/yy" of a field note.
std::string NoteToolTipText(const std::string& text, double timeCode, int baseYear);

// Whether the note's marker, which sits up and right of the note's device point (nx, ny),
// lies under the client point (x, y) with the scroll position (sx, sy).
bool IsOverNoteMarker(double nx, double ny, int sx, int sy, int x, int y);

}  // namespace tarvex
