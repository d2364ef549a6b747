/*
 * Formats the texts of the map's status panes, the band read-out and the note tool tip, and keeps
 * the single hover state they draw on. Windows write that state through MapHoverState and read it
 * back through HoverSeenBy, which compares the owner. MapPaneText takes the state as a parameter,
 * so the caller decides whose hover is shown. Coordinates go through Coordinate and times through
 * Parts, which keeps the panes consistent.
 */
#include "views/map/map_status_text.h"

#include <cmath>

#include "model/numeric/printf_text.h"
#include "model/time/time_code.h"
#include "platform/seconds_date_text.h"

namespace tarvex {

namespace {

std::string Coordinate(const char* axis, double value, const MapTextDoc& doc) {
    // A zero scale counts as 1, which avoids a division by zero. With scale 100 and no geographic
    // data, 12345 gives "X: 123.45".
    const double scale = doc.coordScale != 0.0 ? doc.coordScale : 1.0;
    return PrintfText(doc.geographic ? "%s: %.8f" : "%s: %.2f", axis, value / scale);
}

TDateTimeParts Parts(double timeCode, int baseYear) {
    TDateTimeParts p;
    TimeCodeToDateTime(p, timeCode, baseYear);
    return p;
}

}  // namespace

// Returned by reference, so assigning to the result changes the state for every window.
MapHover& MapHoverState() {
    static MapHover hover;
    return hover;
}

MapHover HoverSeenBy(const void* view) {
    const MapHover& hover = MapHoverState();
    // The null test matters because an unowned state has a null owner too, and a null view would
    // otherwise match it.
    return view && hover.owner == view ? hover : MapHover{};
}

void ForgetHoverOf(const void* view) {
    // The state is cleared only for its owner, so a closing window leaves the hover of another one
    // alone.
    if (view && MapHoverState().owner == view) MapHoverState() = MapHover{};
}

std::string MapPaneText(MapPane pane, const MapHover& hover, const MapTextDoc& doc) {
    const TPosition& p = hover.position;
    switch (pane) {
        case MapPane::Line:
            return hover.valid ? PrintfText("LN: %d", p.GetLine()) : std::string();
        case MapPane::Mark:
            return hover.valid ? PrintfText("MK: %d", p.GetMark()) : std::string();
        case MapPane::X:
            // A position under the pointer takes precedence over the bare world point. Line, mark
            // and time have no such fallback and stay empty without a position.
            if (hover.valid) return Coordinate("X", p.GetX(), doc);
            return hover.cursorWorldValid ? Coordinate("X", hover.cursorWorld.x, doc)
                                          : std::string();
        case MapPane::Y:
            if (hover.valid) return Coordinate("Y", p.GetY(), doc);
            return hover.cursorWorldValid ? Coordinate("Y", hover.cursorWorld.y, doc)
                                          : std::string();
        case MapPane::DateTime: {
            if (!hover.valid) return {};
            double t = p.GetTime();
            // The offset goes onto a local copy of the time, so the hover state stays as it was
            // and repeated calls give the same text.
            if (doc.geographic && doc.foreign) t += doc.positionTimeOffset;
            const TDateTimeParts d = Parts(t, doc.baseYear);
            return PrintfText("%.2d/%.2d/%.2ld %.2d:%.2d:%.2d.%2.2d", d.month, d.day,
                              DateTextYear(d.fullYear), d.hour, d.minute, d.second, d.milliseconds);
        }
    }
    return {};
}

TrackerPanes TrackerPositionPanes(const TPosition& p, const MapTextDoc& doc) {
    const TDateTimeParts d = Parts(p.GetTime(), doc.baseYear);
    return {PrintfText("%.2d/%.2d/%.2ld %.2d:%.2d:%.2d", d.month, d.day, DateTextYear(d.fullYear),
                       d.hour, d.minute, d.second),
            PrintfText("LN: %d", p.GetLine()), PrintfText("MK: %d", p.GetMark()),
            Coordinate("X", p.GetX(), doc), Coordinate("Y", p.GetY(), doc)};
}

TrackerPanes TrackerPointPanes(DevicePoint world, const MapTextDoc& doc) {
    // A bare world point has no time, line or mark, so those three panes stay empty.
    return {{}, {}, {}, Coordinate("X", world.x, doc), Coordinate("Y", world.y, doc)};
}

std::string NoteToolTipText(const std::string& text, double timeCode, int baseYear) {
    // Dividing the milliseconds by 10 leaves hundredths: 57 prints as "05" and 250 as "25".
    const TDateTimeParts d = Parts(timeCode, baseYear);
    return PrintfText("%s %.2d:%.2d:%.2d.%.2d %.2d/%.2d/%.2ld", text.c_str(), d.hour, d.minute,
                      d.second, d.milliseconds / 10, d.month, d.day, DateTextYear(d.fullYear));
}

bool IsOverNoteMarker(double nx, double ny, int sx, int sy, int x, int y) {
    // The marker's centre is 6 right of and 6 above the note, less the scroll position. A note at
    // (100, 100) without scrolling is hit for x from 101 to 111 and y from 89 to 99.
    return std::abs(nx + 6 - sx - x) < 6 && std::abs(ny - 6 - sy - y) < 6;
}

}  // namespace tarvex
