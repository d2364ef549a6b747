/*
 * Runs the map's geometry edits from a table with one row for each command. RunGeometryEdit finds
 * the row, checks the document and, where the row needs it, the clicked hit, then calls the row's
 * ask function, which shows the edit's dialog if it has one and returns a Plan of closures, or
 * nothing on cancel. The range test, undo snapshot, operation, upkeep of the document, view
 * refresh and closing message then follow in that order. Dialogs work in shown units and the grid
 * in stored ones, so the ask functions multiply lengths by the document's scale.
 */
#include "views/map/geometry_edits.h"

#include <array>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>

#include "model/containers/position_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/time/time_code.h"
#include "platform/message_box.h"
#include "platform/seconds_date_text.h"
#include "views/map/edit_range_message.h"

namespace tarvex {
namespace {

// What the last right click hit, read when the command runs.
struct Hit {
    // pos and pos2 are indices into the position array with pos <= pos2, which HitIsValid checks.
    // kind matters only to MovePositionTo, where it selects one of the two.
    int line = 0, pos = 0, pos2 = 0, kind = 0;
};

// One edit after its dialog: the range test (none: always inside), the operation (its
// result: whether it changed anything) and what to say afterwards.
struct Plan {
    std::function<bool()> wouldOverflow;
    std::function<int()> operate;
    // Gets the result of operate, also when that is 0. An empty function means the edit has
    // nothing to say.
    std::function<void(int changed)> report;
};

// Lives on the stack of RunGeometryEdit. The plans capture it by reference, so a Plan must not be
// kept after that call returns.
struct Context {
    SurveyDoc& doc;
    IEditDialogs& dialogs;
    TGrid& grid;
    TLineArray& lines;
    TPositionArray& positions;
    // Stored units for one shown unit: stored = shown * scale.
    double scale;
    Hit hit;
};

std::string Format(const char* format, double a) {
    char text[128];
    // snprintf cuts a longer result to 127 characters and still ends it with a null.
    std::snprintf(text, sizeof text, format, a);
    return text;
}

std::string Number(long n) { return std::to_string(n); }

TPosition At(Context& c, int i) { return c.positions.GetAt(i); }

// Geographic documents show degrees with eight decimals.
std::string Coordinate(const char* label, double stored, double scale, bool eightDecimals) {
    // With a scale of 100, a stored 12345 gives "X= 123.45".
    return label + Format(eightDecimals ? "%.8f" : "%.2f", stored / scale);
}

PositionTexts TextsOf(Context& c, int i) {
    const TPosition p = At(c, i);
    TDateTimeParts t;
    TimeCodeToDateTime(t, p.m_dTime, c.doc.m_nBaseYear);
    char time[64], date[64];
    // The precision in %.2d and %.3d pads with zeros, so 7 hours show as 07 and 5 milliseconds as
    // 005.
    std::snprintf(time, sizeof time, "TIME: %.2d:%.2d:%.2d.%.3d", t.hour, t.minute, t.second,
                  t.milliseconds);
    std::snprintf(date, sizeof date, "DATE: %.2d/%.2d/%.2ld", t.month, t.day,
                  DateTextYear(t.fullYear));
    const bool gps = c.doc.m_bGeographic != 0;
    return {time,
            date,
            "LINE= " + Number(p.m_nLine),
            "MARK= " + Number(p.m_nMark),
            Coordinate("X= ", p.m_dX, c.scale, gps),
            Coordinate("Y= ", p.m_dY, c.scale, gps)};
}

// The line number texts show: that of the line's first position.
std::string LineNumberOf(Context& c) { return Number(At(c, c.hit.pos).m_nLine); }

// Common path of the shift edits: asks for an offset, converts it to stored units once and hands
// the same dx and dy to the range test and the operation, so what was tested is what is done. At a
// scale of 100 an entered 2.5 becomes 250. A cancelled dialog gives no plan.
std::optional<Plan> Ask(Context& c, const ShiftRequest& request,
                        std::function<bool(double, double)> wouldOverflow,
                        std::function<int(double, double)> operate,
                        std::function<void(int)> report = nullptr) {
    const std::optional<EditOffset> entered = c.dialogs.AskShift(request);
    if (!entered) return std::nullopt;
    const double dx = entered->x * c.scale, dy = entered->y * c.scale;
    // Captures by value because the two functions and the offset are locals here and the plan is
    // run after this returns. The Context inside those functions is still a reference.
    return Plan{[=] { return wouldOverflow(dx, dy); }, [=] { return operate(dx, dy); },
                std::move(report)};
}

ShiftRequest Shift(Context& c, std::string caption, std::string prompt) {
    return {std::move(caption), std::move(prompt), c.doc.m_bGeographic != 0};
}

// ---- positions and segments ----------------------------------------------------------------

std::optional<Plan> MovePositionTo(Context& c) {
    // The hit may span two positions; kind 0 moves the one at pos2, any other kind the one at pos.
    const int target = c.hit.kind == 0 ? c.hit.pos2 : c.hit.pos;
    const TPosition p = At(c, target);
    // Decides both the number of decimals shown and the geographic flag of the dialog, so a
    // geographic document that is also projected is handled here like a plain one, with two
    // decimals.
    const bool degrees = c.doc.m_bGeographic && !c.doc.m_bProjected;
    MoveRequest request;
    request.heading =
        "Move the position at line " + Number(p.m_nLine) + " Mark " + Number(p.m_nMark);
    request.fromX = Coordinate("X= ", p.m_dX, c.scale, degrees);
    request.fromY = Coordinate("Y= ", p.m_dY, c.scale, degrees);
    // The dialog starts from the present place in shown units. What comes back is a destination,
    // not an offset, and is scaled back to stored units below.
    request.to = {p.m_dX / c.scale, p.m_dY / c.scale};
    request.geographic = degrees;
    const std::optional<EditOffset> to = c.dialogs.AskMoveTo(request);
    if (!to) return std::nullopt;
    const double x = to->x * c.scale, y = to->y * c.scale;
    const int line = c.hit.line;
    // The null first member means there is no range test in the plan, so RunGeometryEdit goes
    // straight on to the snapshot and MovePosition.
    return Plan{nullptr,
                [&c, line, target, x, y] { return c.grid.MovePosition(line, target, x, y); },
                nullptr};
}

std::optional<Plan> ShiftPosition(Context& c) {
    const int line = c.hit.line, p = c.hit.pos;
    const TPosition at = At(c, p);
    return Ask(
        c,
        Shift(c, "Shift position",
              "Shift position at line " + Number(at.m_nLine) + " mark " + Number(at.m_nMark) +
                  " by:"),
        [&c, line, p](double dx, double dy) {
            // A single position is tested as a segment that begins and ends at p.
            return c.grid.SegmentShiftWouldOverflow(line, p, p, dx, dy) != 0;
        },
        [&c, line, p](double dx, double dy) { return c.grid.ShiftPosition(line, p, dx, dy); });
}

std::optional<Plan> DeletePosition(Context& c) {
    // Asking happens while the plan is made, so a refusal ends the edit before any undo snapshot
    // is saved.
    if (!c.dialogs.ConfirmDeletePosition(TextsOf(c, c.hit.pos2))) return std::nullopt;
    const Hit h = c.hit;
    return Plan{nullptr, [&c, h] { return c.grid.DeletePositions(h.line, h.pos, h.pos2); },
                nullptr};
}

std::optional<Plan> ShiftSegment(Context& c) {
    const Hit h = c.hit;
    return Ask(
        c, Shift(c, "Shift segment", "Shift segment by:"),
        [&c, h](double dx, double dy) {
            return c.grid.SegmentShiftWouldOverflow(h.line, h.pos, h.pos2, dx, dy) != 0;
        },
        [&c, h](double dx, double dy) {
            return c.grid.ShiftSegment(h.line, h.pos, h.pos2, dx, dy);
        });
}

// The reversal to call is a template argument, so each instantiation has the plain signature that
// the table's ask pointer needs. There is no dialog, hence always a plan.
template <int (TGrid::*Reverse)(int, int, int)>
std::optional<Plan> ReverseSegment(Context& c) {
    const Hit h = c.hit;
    return Plan{nullptr, [&c, h] { return (c.grid.*Reverse)(h.line, h.pos, h.pos2); }, nullptr};
}

// AlongX is fixed at compile time and picks the caption, the axis of the range test and the grid
// method together, so the three cannot disagree. The lambdas can use it without capturing it.
template <bool AlongX>
std::optional<Plan> DeviateSegment(Context& c) {
    const std::optional<double> entered = c.dialogs.AskDeviation(
        {AlongX ? "Deviate segment in the X direction" : "Deviate segment in the Y direction",
         "Deviate end of segment by:"});
    if (!entered) return std::nullopt;
    const double d = *entered * c.scale;
    const Hit h = c.hit;
    return Plan{[&c, h, d] {
                    return c.grid.SegmentDeviateWouldOverflow(h.line, h.pos, h.pos2, d, AlongX) !=
                           0;
                },
                [&c, h, d] {
                    return AlongX ? c.grid.DeviateSegmentX(h.line, h.pos, h.pos2, d)
                                  : c.grid.DeviateSegmentY(h.line, h.pos, h.pos2, d);
                },
                nullptr};
}

// The rotation dialog starts at angle 0 about the grid's lower left corner.
std::optional<EditRotation> AskRotation(Context& c, std::string caption) {
    // Bounds are in stored units and the dialog in shown ones. The scale is a double, so the
    // division keeps fractions: at a scale of 100 a left edge of 1250 is offered as 12.5.
    const TIntRect& box = c.grid.GetBounds();
    return c.dialogs.AskRotation(
        {std::move(caption), {0.0, box.left / c.scale, box.bottom / c.scale}});
}

std::optional<Plan> RotateSegment(Context& c) {
    const std::optional<EditRotation> r = AskRotation(c, "Rotate segment");
    if (!r) return std::nullopt;
    const Hit h = c.hit;
    // Only the centre of rotation is a length and gets scaled; the angle goes to the grid as the
    // dialog returned it.
    const double a = r->angle, ox = r->x * c.scale, oy = r->y * c.scale;
    return Plan{
        [&c, h, a, ox, oy] {
            return c.grid.SegmentRotateWouldOverflow(h.line, h.pos, h.pos2, a, ox, oy) != 0;
        },
        [&c, h, a, ox, oy] { return c.grid.RotateSegment(h.line, h.pos, h.pos2, a, ox, oy); },
        nullptr};
}

std::optional<Plan> DeleteSegment(Context& c) {
    const Hit h = c.hit;
    // Positions are held newest first: the segment's end position is where it started.
    DeleteLineRequest request{"Delete segment", "DELETE SEGMENT AT LINE " + LineNumberOf(c),
                              TextsOf(c, h.pos2), TextsOf(c, h.pos)};
    if (!c.dialogs.ConfirmDeleteLine(request)) return std::nullopt;
    return Plan{nullptr, [&c, h] { return c.grid.DeleteSegment(h.line, h.pos, h.pos2); }, nullptr};
}

// ---- selected positions ----------------------------------------------------------------------

std::function<void(int)> SayWhenNothing(std::string text) {
    // The closure owns its text, since it runs after the function that built it has returned. It
    // speaks only when the operation reports 0.
    return [text = std::move(text)](int changed) {
        if (!changed) ShowMessage(text, MsgIcon::Warning);
    };
}

// The member pointer chooses between shifting positions and shifting segments. The range test is
// the same for both, as SelectedShiftWouldOverflow takes only the offset.
std::optional<Plan> ShiftSelected(Context& c, std::string caption, std::string prompt,
                                  int (TGrid::*shift)(double, double),
                                  std::function<void(int)> report) {
    return Ask(
        c, Shift(c, std::move(caption), std::move(prompt)),
        [&c](double dx, double dy) { return c.grid.SelectedShiftWouldOverflow(dx, dy) != 0; },
        [&c, shift](double dx, double dy) { return (c.grid.*shift)(dx, dy); }, std::move(report));
}

std::optional<Plan> ShiftSelectedPositions(Context& c) {
    // With no report, a shift that finds nothing to move ends silently, unlike the segment version
    // below, which warns.
    return ShiftSelected(c, "Shift position(s)",
                         "Shift all selected position(s) by:", &TGrid::ShiftSelectedPositions,
                         nullptr);
}

std::optional<Plan> ShiftSelectedSegments(Context& c) {
    return ShiftSelected(
        c, "Shift selected segment(s)",
        "Shift all selected segment(s) by:", &TGrid::ShiftSelectedSegments,
        SayWhenNothing("No valid segment(s) were selected.\nShift operation aborted."));
}

// A delete of the selection asks first, with No as the answer a stray Enter gives.
std::optional<Plan> DeleteSelected(Context& c, const std::string& what, int (TGrid::*remove)(),
                                   std::string nothing) {
    if (ShowMessage("Are you sure you want to delete all selected " + what + " ?", MsgIcon::Warning,
                    MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return std::nullopt;
    // The count of changes comes from the grid at run time, so an empty or unsuitable selection is
    // found out only after the confirmation, and the report then explains it.
    return Plan{nullptr, [&c, remove] { return (c.grid.*remove)(); },
                SayWhenNothing(std::move(nothing))};
}

std::optional<Plan> DeleteSelectedPositions(Context& c) {
    return DeleteSelected(
        c, "position(s)", &TGrid::DeleteSelectedPositions,
        "No valid position(s) were selected. End of Line and Start of Line cannot be individually "
        "removed\nYou must delete a line or segment to remove these positions\nDelete operation "
        "aborted.");
}

std::optional<Plan> DeleteSelectedSegments(Context& c) {
    return DeleteSelected(c, "segment(s)", &TGrid::DeleteSelectedSegments,
                          "No valid segment(s) were selected.\nDelete operation aborted.");
}

// Positions and segments share one grid operation, ReverseSelectedSegments; only the message for
// an empty result differs between the two callers.
std::optional<Plan> ReverseSelected(Context& c, std::string nothing) {
    return Plan{nullptr, [&c] { return c.grid.ReverseSelectedSegments(); },
                SayWhenNothing(std::move(nothing))};
}

std::optional<Plan> ReverseSelectedPositions(Context& c) {
    return ReverseSelected(c, "No valid position(s) were selected.\nReverse operation aborted.");
}

std::optional<Plan> ReverseSelectedSegments(Context& c) {
    return ReverseSelected(c, "No valid segment(s) were selected.\nReverse operation aborted.");
}

// Shift first; only a selection that moved is then reversed.
std::optional<Plan> ReverseAndShift(Context& c, const std::string& what,
                                    int (TGrid::*shift)(double, double)) {
    // Takes over the range test and the report from the shift plan, so both edits are covered by
    // one test and one undo snapshot; only the operation is replaced below.
    std::optional<Plan> plan = ShiftSelected(
        c, "Reverse and Shift selected " + what, "Shift all selected " + what + " by:", shift,
        SayWhenNothing("No valid " + what +
                       " were selected.\nReverse and Shift operations aborted."));
    if (!plan) return plan;
    // Compares with the exact text passed by the callers below: a changed spelling of "segment(s)"
    // there would silently give the wording for positions.
    const std::string capital =
        what == "segment(s)" ? "Selected segment(s)" : "Selected position(s)";
    // shiftOnly must be a copy of the old operation, made before the assignment replaces it. A
    // reference to plan would make the new operation call itself without end.
    plan->operate = [&c, shiftOnly = plan->operate, capital] {
        // Returning 0 leaves the positions unreversed and makes the report say that nothing was
        // selected.
        if (!shiftOnly()) return 0;
        if (!c.grid.ReverseSelectedSegments())
            ShowMessage(capital + " could not be reversed", MsgIcon::Warning);
        // The shift has already moved something, so the edit counts as a change even when the
        // reversal failed. Returning 0 here would skip the bounds update and the refresh, and
        // would show the wrong message.
        return 1;
    };
    return plan;
}

std::optional<Plan> ReverseShiftSelectedSegments(Context& c) {
    return ReverseAndShift(c, "segment(s)", &TGrid::ShiftSelectedSegments);
}

std::optional<Plan> ReverseShiftSelectedPositions(Context& c) {
    return ReverseAndShift(c, "position(s)", &TGrid::ShiftSelectedPositions);
}

// The tail of both messages in LineUpSelected, which is why it starts in the middle of a sentence.
constexpr const char* kRangeLimits =
    "because they would have exceeded the maximum X and Y coordinates 10,737,418, or the minimum X "
    "and Y "
    "coordinates -10,737,418, or they would have not intersected with the border line.";

std::optional<Plan> LineUpSelected(Context& c) {
    const std::optional<EditTwoPoints> entered = c.dialogs.AskLineUp();
    if (!entered) return std::nullopt;
    const double s = c.scale;
    const EditTwoPoints p = *entered;
    // Shared by two closures that outlive this function: the operation passes it to the grid and
    // the report reads it afterwards. A local captured by reference would be gone by then, and
    // separate copies would leave the report with 0.
    auto notAll = std::make_shared<int>(0);
    return Plan{
        nullptr,
        [&c, p, s, notAll] {
            // The line is given by two points in shown units, so all four coordinates are scaled.
            return c.grid.AlignSelectedToSlope(p.x1 * s, p.y1 * s, p.x2 * s, p.y2 * s, *notAll);
        },
        [notAll](int changed) {
            // Says nothing while the flag is 0, even if no position changed. With the flag set, a
            // nonzero result means that some positions moved and others did not, and 0 means that
            // none moved.
            if (!*notAll) return;
            if (changed)
                ShowMessage(std::string("Some positions could not be changed, ") + kRangeLimits,
                            MsgIcon::Warning);
            else
                ShowMessage(std::string("No positions have been changed,\n") + kRangeLimits,
                            MsgIcon::Warning);
        }};
}

// ---- lines -----------------------------------------------------------------------------------

std::optional<Plan> ShiftLine(Context& c) {
    // The line index is copied into the closures, so they do not depend on the hit in the Context.
    const int line = c.hit.line;
    return Ask(
        c, Shift(c, "Shift line", "Shift line " + LineNumberOf(c) + " by:"),
        [&c, line](double dx, double dy) { return c.lines.ShiftWouldOverflow(line, dx, dy) != 0; },
        [&c, line](double dx, double dy) { return c.lines.ShiftLine(line, dx, dy); });
}

// Counterpart of ReverseSegment for the methods of TLineArray, which need only a line index.
template <int (TLineArray::*Reverse)(int)>
std::optional<Plan> ReverseLine(Context& c) {
    const int line = c.hit.line;
    return Plan{nullptr, [&c, line] { return (c.lines.*Reverse)(line); }, nullptr};
}

template <bool AlongX>
std::optional<Plan> DeviateLine(Context& c) {
    // The number in the caption is the one stored in the hit position, not the index that is
    // passed to the line array.
    const std::optional<double> entered =
        c.dialogs.AskDeviation({"Deviate line " + LineNumberOf(c) +
                                    (AlongX ? " in the X direction" : " in the Y direction"),
                                "Deviate end of line by:"});
    if (!entered) return std::nullopt;
    const double d = *entered * c.scale;
    const int line = c.hit.line;
    return Plan{
        [&c, line, d] { return c.lines.DeviateWouldOverflow(line, d, AlongX) != 0; },
        [&c, line, d] { return AlongX ? c.lines.DeviateX(line, d) : c.lines.DeviateY(line, d); },
        nullptr};
}

std::optional<Plan> RotateLine(Context& c) {
    // The suggested centre is the corner of the whole grid, not of this line, because AskRotation
    // reads the grid's bounds.
    const std::optional<EditRotation> r = AskRotation(c, "Rotate line " + LineNumberOf(c));
    if (!r) return std::nullopt;
    const int line = c.hit.line;
    const double a = r->angle, ox = r->x * c.scale, oy = r->y * c.scale;
    return Plan{[&c, line, a, ox, oy] { return c.lines.RotateWouldOverflow(line, a, ox, oy) != 0; },
                [&c, line, a, ox, oy] { return c.lines.RotateLine(line, a, ox, oy); }, nullptr};
}

std::optional<Plan> DeleteLine(Context& c) {
    // The hit supplies only the line here: the two ends shown for confirmation come from the line
    // array, as the clicked positions may lie anywhere along it.
    const int line = c.hit.line;
    // Positions are held newest first: the line's last position is where it started.
    DeleteLineRequest request{"Delete line", "DELETE LINE " + LineNumberOf(c),
                              TextsOf(c, c.lines.GetLastIndex(line)),
                              TextsOf(c, c.lines.GetFirstIndex(line))};
    if (!c.dialogs.ConfirmDeleteLine(request)) return std::nullopt;
    return Plan{nullptr, [&c, line] { return c.lines.DeleteLine(line); }, nullptr};
}

// ---- the grid --------------------------------------------------------------------------------

std::optional<Plan> ShiftGrid(Context& c) {
    // Works on the whole grid, so no hit is read, and its row in the table says Needs::Nothing.
    return Ask(
        c, Shift(c, "Shift grid", "Shift grid by:"),
        [&c](double dx, double dy) { return c.grid.ShiftWouldOverflow(dx, dy) != 0; },
        [&c](double dx, double dy) { return c.grid.ShiftGrid(dx, dy); });
}

template <int (TGrid::*Reverse)()>
std::optional<Plan> ReverseGrid(Context& c) {
    return Plan{nullptr, [&c] { return (c.grid.*Reverse)(); }, nullptr};
}

std::optional<Plan> RotateGrid(Context& c) {
    const std::optional<EditRotation> r = AskRotation(c, "Rotate Grid");
    if (!r) return std::nullopt;
    const double a = r->angle, ox = r->x * c.scale, oy = r->y * c.scale;
    return Plan{[&c, a, ox, oy] { return c.grid.RotateWouldOverflow(a, ox, oy) != 0; },
                [&c, a, ox, oy] { return c.grid.RotateGrid(a, ox, oy); }, nullptr};
}

// ---- the table -------------------------------------------------------------------------------

enum class Needs { Hit, Nothing };

// One edit as data. undoName goes to SaveUndo, ending tells Finish what to bring up to date, and
// needs says whether a valid hit is required before ask is called. ask is a plain function pointer
// so that the table can be constexpr.
struct EditRow {
    MapCommand command;
    const char* undoName;
    EditEnding ending;
    Needs needs;
    std::optional<Plan> (*ask)(Context&);
};

using E = EditEnding;
// The only place where a command is tied to its behaviour; the list of commands and the lookup are
// both derived from it, so a new edit needs one row here. A command should appear once, because
// RowOf stops at the first match. An ask function that reads c.hit must have Needs::Hit, or it
// would index the arrays with unchecked values.
constexpr EditRow kEdits[] = {
    {kEditMovePositionTo, "Move Position To", E::Bounds, Needs::Hit, MovePositionTo},
    {kEditShiftPosition, "Shift Position By", E::Bounds, Needs::Hit, ShiftPosition},
    {kEditDeletePosition, "Delete Position", E::BoundsThenLines, Needs::Hit, DeletePosition},
    {kEditShiftSegment, "Shift Segment By", E::Bounds, Needs::Hit, ShiftSegment},
    {kEditReverseSegmentX, "Reverse Segment In X Direction", E::Coincidence, Needs::Hit,
     ReverseSegment<&TGrid::ReverseSegmentX>},
    {kEditReverseSegmentXY, "Reverse Segment In Both Direction", E::Coincidence, Needs::Hit,
     ReverseSegment<&TGrid::ReverseSegmentXY>},
    {kEditReverseSegmentY, "Reverse Segment In Y Direction", E::Coincidence, Needs::Hit,
     ReverseSegment<&TGrid::ReverseSegmentY>},
    {kEditDeviateSegmentX, "Deviate Segment In X Direction", E::Bounds, Needs::Hit,
     DeviateSegment<true>},
    {kEditDeviateSegmentY, "Deviate Segment In Y Direction", E::Bounds, Needs::Hit,
     DeviateSegment<false>},
    {kEditRotateSegment, "Rotate Segment", E::Bounds, Needs::Hit, RotateSegment},
    {kEditDeleteSegment, "Delete Segment", E::BoundsThenLines, Needs::Hit, DeleteSegment},
    {kEditShiftSelectedPositions, "Shift Selected Position(s) By", E::Bounds, Needs::Nothing,
     ShiftSelectedPositions},
    {kEditShiftSelectedSegments, "Shift Selected Segment(s) By", E::Bounds, Needs::Nothing,
     ShiftSelectedSegments},
    {kEditDeleteSelectedPositions, "Delete Selected Position(s)", E::LinesThenBounds,
     Needs::Nothing, DeleteSelectedPositions},
    {kEditDeleteSelectedSegments, "Delete Selected Segment(s)", E::LinesThenBounds, Needs::Nothing,
     DeleteSelectedSegments},
    {kEditReverseSelectedPositions, "Reverse Selected Position(s)", E::Coincidence, Needs::Nothing,
     ReverseSelectedPositions},
    {kEditReverseSelectedSegments, "Reverse Selected Segment(s)", E::Coincidence, Needs::Nothing,
     ReverseSelectedSegments},
    {kEditReverseShiftSelectedSegments, "Reverse And Shift Selected Segment(s) By", E::Bounds,
     Needs::Nothing, ReverseShiftSelectedSegments},
    {kEditReverseShiftSelectedPositions, "Reverse And Shift Selected Position(s) By", E::Bounds,
     Needs::Nothing, ReverseShiftSelectedPositions},
    {kEditLineUpSelected, "Intersect Selected Position(s) With Line", E::Bounds, Needs::Nothing,
     LineUpSelected},
    {kEditShiftLine, "Shift Line By", E::Bounds, Needs::Hit, ShiftLine},
    {kEditReverseLineXY, "Reverse Line In Both Direction", E::Coincidence, Needs::Hit,
     ReverseLine<&TLineArray::ReverseXY>},
    {kEditReverseLineY, "Reverse Line In Y Direction", E::Coincidence, Needs::Hit,
     ReverseLine<&TLineArray::ReverseY>},
    {kEditReverseLineX, "Reverse Line In X Direction", E::Coincidence, Needs::Hit,
     ReverseLine<&TLineArray::ReverseX>},
    {kEditReverseLineDirection, "Reverse Line In Both Direction", E::Coincidence, Needs::Hit,
     ReverseLine<&TLineArray::ReverseDirection>},
    {kEditDeviateLineX, "Deviate Line In X Direction", E::Bounds, Needs::Hit, DeviateLine<true>},
    {kEditDeviateLineY, "Deviate Line In Y Direction", E::Bounds, Needs::Hit, DeviateLine<false>},
    {kEditRotateLine, "Rotate Line", E::Bounds, Needs::Hit, RotateLine},
    {kEditDeleteLine, "Delete Line", E::Bounds, Needs::Hit, DeleteLine},
    {kEditShiftGrid, "Shift Grid By", E::Bounds, Needs::Nothing, ShiftGrid},
    {kEditReverseAllXY, "Reverse Every Line In Both Direction", E::Coincidence, Needs::Nothing,
     ReverseGrid<&TGrid::ReverseAllLinesXY>},
    {kEditReverseAllY, "Reverse Every Line In Y Direction", E::Coincidence, Needs::Nothing,
     ReverseGrid<&TGrid::ReverseAllLinesY>},
    {kEditReverseAllX, "Reverse Every Line In X Direction", E::Coincidence, Needs::Nothing,
     ReverseGrid<&TGrid::ReverseAllLinesX>},
    {kEditReverseEvenXY, "Reverse Every Even Line In Both Direction", E::Coincidence,
     Needs::Nothing, ReverseGrid<&TGrid::ReverseEvenLinesXY>},
    {kEditReverseEvenY, "Reverse Every Even Line In Y Direction", E::Coincidence, Needs::Nothing,
     ReverseGrid<&TGrid::ReverseEvenLinesY>},
    {kEditReverseEvenX, "Reverse Every Even Line In X Direction", E::Coincidence, Needs::Nothing,
     ReverseGrid<&TGrid::ReverseEvenLinesX>},
    {kEditReverseOddXY, "Reverse Every Odd Line In Both Direction", E::Coincidence, Needs::Nothing,
     ReverseGrid<&TGrid::ReverseOddLinesXY>},
    {kEditReverseOddY, "Reverse Every Odd Line In Y Direction", E::Coincidence, Needs::Nothing,
     ReverseGrid<&TGrid::ReverseOddLinesY>},
    {kEditReverseOddX, "Reverse Every Odd Line In X Direction", E::Coincidence, Needs::Nothing,
     ReverseGrid<&TGrid::ReverseOddLinesX>},
    {kEditRotateGrid, "Rotate Grid", E::Bounds, Needs::Nothing, RotateGrid},
};

constexpr int kCommandCount = static_cast<int>(std::size(kEdits));

// Copies the command column at compile time, in table order, so the list handed out cannot drift
// from the rows that RunGeometryEdit accepts.
constexpr auto MakeCommandList() {
    std::array<MapCommand, kCommandCount> ids{};
    for (int i = 0; i < kCommandCount; ++i) ids[i] = kEdits[i].command;
    return ids;
}
// Has static storage, so the span returned by GeometryEditCommands stays valid for the whole run.
constexpr auto kCommands = MakeCommandList();

// Null for a command that is not a geometry edit.
const EditRow* RowOf(int command) {
    for (const EditRow& row : kEdits)
        if (row.command == command) return &row;
    return nullptr;
}

// A hit is usable while it still names a line of the grid and positions of the array (an
// edit since the click may have shortened them).
bool HitIsValid(SurveyDoc& doc, const Hit& h) {
    const int lastPosition = doc.m_pPositionArray->GetLastIndex();
    // The order of the tests matters: IsDeleted comes last, so it is asked only about a line index
    // already known to be in range. A pair such as pos 4 and pos2 3 is refused, since the edits
    // treat the two as a rising range.
    return h.line >= 0 && h.line <= doc.m_pLineArray->GetLastIndex() && h.pos >= 0 &&
           h.pos2 >= h.pos && h.pos2 <= lastPosition && !doc.m_pLineArray->IsDeleted(h.line);
}

// Called only after an edit that changed something. The two endings that reassign positions to
// lines differ in whether the bounds are computed before or after that step.
void Finish(SurveyDoc& doc, EditEnding ending, IEditRefresh& refresh) {
    switch (ending) {
        case EditEnding::Bounds:
            doc.m_pGrid->UpdateBounds();
            break;
        case EditEnding::BoundsThenLines:
            doc.m_pGrid->UpdateBounds();
            doc.ReassignToLines();
            break;
        case EditEnding::LinesThenBounds:
            doc.ReassignToLines();
            doc.m_pGrid->UpdateBounds();
            break;
        // In the table this is the ending of the plain reversals; the bounds are not recomputed
        // for them.
        case EditEnding::Coincidence:
            doc.m_pGrid->MarkCoincidentPositions();
            break;
    }
    // Comes last so that the views are refreshed from a document that is already up to date.
    refresh.AfterEdit(ending);
}

}  // namespace

std::span<const MapCommand> GeometryEditCommands() { return kCommands; }

// True only when the document was changed. An unknown command, a document without its grid or
// arrays, an unusable hit, a cancelled dialog, an edit out of range and an operation that found
// nothing to do all return false; only the last of these leaves an undo snapshot.
bool RunGeometryEdit(int command, SurveyDoc& doc, IEditDialogs& dialogs, IEditRefresh& refresh) {
    const EditRow* row = RowOf(command);
    // Must come before the hit test and the Context, which both dereference these pointers.
    if (!row || !doc.m_pGrid || !doc.m_pLineArray || !doc.m_pPositionArray) return false;
    // A copy, so the edit works on the hit that was checked even if the document's hit fields
    // change while a dialog is open.
    const Hit hit{doc.m_nHitLine, doc.m_nHitPos, doc.m_nHitPos2, doc.m_nHitKind};
    if (row->needs == Needs::Hit && !HitIsValid(doc, hit)) return false;
    Context c{
        doc, dialogs, *doc.m_pGrid, *doc.m_pLineArray, *doc.m_pPositionArray, doc.m_dCoordScale,
        hit};
    const std::optional<Plan> plan = row->ask(c);
    if (!plan) return false;
    // Tested before SaveUndo and the operation, so a refused edit leaves neither a snapshot nor a
    // half-moved shape.
    if (plan->wouldOverflow && plan->wouldOverflow()) {
        ShowEditRangeExceeded();
        return false;
    }
    // The snapshot goes first even when the operation then finds nothing to do.
    doc.SaveUndo(row->undoName, kUndoGeometry);
    const int changed = plan->operate();
    // Runs before the report, so a message box appears over views that already show the result.
    if (changed) Finish(doc, row->ending, refresh);
    // Called with 0 as well, since that is the case SayWhenNothing waits for.
    if (plan->report) plan->report(changed);
    return changed != 0;
}

}  // namespace tarvex
