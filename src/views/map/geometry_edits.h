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

namespace tarvex {

class SurveyDoc;

// The program's command numbers of the edits.
enum GeometryEditCommand : int {
    kEditReverseLineDirection = 32786,  // on no menu
    kEditDeleteLine = 32788,
    kEditRotateLine = 32793,
    kEditMovePositionTo = 32804,
    kEditDeletePosition = 32806,
    kEditReverseLineY = 32810,
    kEditReverseLineX = 32811,
    kEditReverseLineXY = 32812,
    kEditDeviateLineX = 32813,
    kEditDeviateLineY = 32814,
    kEditRotateGrid = 32815,
    kEditReverseAllX = 32816,
    kEditReverseAllXY = 32817,
    kEditReverseAllY = 32818,
    kEditReverseEvenXY = 32819,
    kEditReverseEvenY = 32820,
    kEditReverseEvenX = 32821,
    kEditReverseOddXY = 32822,
    kEditReverseOddY = 32823,
    kEditReverseOddX = 32824,
    kEditShiftGrid = 32829,
    kEditShiftLine = 32830,
    kEditShiftSegment = 32832,
    kEditReverseSegmentXY = 32833,
    kEditReverseSegmentY = 32834,
    kEditReverseSegmentX = 32835,
    kEditDeviateSegmentX = 32836,
    kEditDeviateSegmentY = 32837,
    kEditRotateSegment = 32838,
    kEditDeleteSegment = 32841,
    kEditShiftPosition = 32843,
    kEditShiftSelectedPositions = 32848,
    kEditShiftSelectedSegments = 32849,
    kEditReverseSelectedSegments = 32850,
    kEditReverseShiftSelectedSegments = 32851,
    kEditDeleteSelectedPositions = 32852,
    kEditReverseSelectedPositions = 32853,
    kEditReverseShiftSelectedPositions = 32854,
    kEditDeleteSelectedSegments = 32855,
    kEditLineUpSelected = 32886,
};

// Every command number above.
std::span<const int> GeometryEditCommands();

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

// Runs the edit with that command number on the document's last hit (or selection). True
// when it changed the document; false on Cancel, refusal or no change, and for a number
// that is no edit.
bool RunGeometryEdit(int command, SurveyDoc& doc, IEditDialogs& dialogs, IEditRefresh& refresh);


}  // namespace tarvex
