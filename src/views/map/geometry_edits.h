// The geometry edits of the plan map's pop-up menus: positions, segments, the selected
// positions, whole lines and the whole grid. Every edit runs one frame: it reads what the
// last right click hit, asks through a dialog, turns the entered values into stored units,
// refuses an edit that would carry a coordinate out of range (nothing changed, no undo),
// takes the geometry undo snapshot, runs the operation of the grid or line array and, when
// that changed something, brings the document up to date and asks the map for the matching
// refresh. Dialogs and refreshes are the caller's, so the edits run without a window.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "views/map/map_commands.h"

namespace tarvex {

class SurveyDoc;

// Every geometry edit's key (the kEdit* keys of map_commands.h).
std::span<const MapCommand> GeometryEditCommands();

// Values as the user enters them: metres (or degrees) and degrees of angle.
struct EditOffset {
    double x = 0, y = 0;
};
struct EditRotation {
    double angle = 0, x = 0, y = 0;
};
struct EditTwoPoints {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// What a delete confirmation shows of one position, each text complete ("MARK= 3").
struct PositionTexts {
    std::string time, date, line, mark, x, y;
};

struct ShiftRequest {
    std::string caption, prompt;
    bool geographic = false;  // both fields also within -180 .. 180
};
struct MoveRequest {
    std::string heading, fromX, fromY;
    EditOffset to;            // where the edits start
    bool geographic = false;  // X within -180 .. 180 and Y within -90 .. 90
};
struct DeviationRequest {
    std::string caption, prompt;
};
struct RotationRequest {
    std::string caption;
    EditRotation start;
};
struct DeleteLineRequest {
    std::string caption, heading;
    PositionTexts started, ended;
};

// The dialogs of the edits; nullopt or false is Cancel (or NO).
class IEditDialogs {
public:
    virtual ~IEditDialogs() = default;
    virtual std::optional<EditOffset> AskShift(const ShiftRequest& request) = 0;
    virtual std::optional<EditOffset> AskMoveTo(const MoveRequest& request) = 0;
    virtual std::optional<double> AskDeviation(const DeviationRequest& request) = 0;
    virtual std::optional<EditRotation> AskRotation(const RotationRequest& request) = 0;
    virtual std::optional<EditTwoPoints> AskLineUp() = 0;
    virtual bool ConfirmDeletePosition(const PositionTexts& at) = 0;
    virtual bool ConfirmDeleteLine(const DeleteLineRequest& request) = 0;
};

// How the map catches up after an edit that changed something. The document is already up
// to date when it is called: the grid's box recomputed (and pauses and notes put on their
// lines again for the deletes), or the coincident positions marked again for the mirrors.
enum class EditEnding {
    Bounds,           // box recomputed: the geometry refresh
    BoundsThenLines,  // box, then pauses and notes onto the lines: the geometry refresh
    LinesThenBounds,  // pauses and notes, then the box: the geometry refresh
    Coincidence,      // coincident positions marked: the data refresh
};

class IEditRefresh {
public:
    virtual ~IEditRefresh() = default;
    virtual void AfterEdit(EditEnding ending) = 0;
};

// Runs the edit with that key on the document's last hit (or selection). True when it
// changed the document; false on Cancel, refusal or no change, and for a key that is no
// edit.
bool RunGeometryEdit(int command, SurveyDoc& doc, IEditDialogs& dialogs, IEditRefresh& refresh);

}  // namespace tarvex
