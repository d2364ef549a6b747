// The map's geometry edits as one table over a three-line survey at 100 stored units per
// metre: what each command asks, which positions it moves, the undo text, and the refresh
// the map is asked for; then the refusals and the messages of the selection edits.
#include "views/map/geometry_edits.h"

#include <algorithm>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "support/export/survey_builder.h"
#include "support/scripted_messages.h"

namespace tarvex {
namespace {

// A survey held as an opened document holds it, with its undo copies.
struct EditSurvey {
    SurveyDoc doc;

    EditSurvey() {
        test::SurveyBuilder arrays(doc, kDocMappedSurvey);
        doc.m_nBaseYear = 94;
        // The undo copies are linked like the live arrays: the line copy points to the position
        // copy and the grid copy to the line copy, so they are made in this order.
        doc.m_pFieldNoteUndo = std::make_unique<TFieldNoteArray>();
        doc.m_pPositionUndo = std::make_unique<TPositionArray>();
        doc.m_pLineUndo = std::make_unique<TLineArray>(doc.m_pPositionUndo.get());
        doc.m_pGridUndo = std::make_unique<TGrid>(doc.m_pLineUndo.get());
    }
    TPositionArray& Positions() { return *doc.m_pPositionArray; }
    int Add(int line, int mark, double x, double y, int readings = 0) {
        Positions().Add(TPosition(0, 0, x, y, line, mark, 36000.0 * line + mark, 0, readings, 0,
                                  0.0f, 0.0f, 0.0));
        return Positions().GetLastIndex();
    }
    // Readings timed by the instrument itself lie along the segments between positions.
    void MarkOwnTime() {
        // Sets one bit on the last position and keeps its other flags, so it is called after the
        // positions have been added.
        const int last = Positions().GetLastIndex();
        Positions().SetSourceFlags(last,
                                   static_cast<uint8_t>(Positions().GetSourceFlags(last) | 4));
    }
    // Needed after the last Add and before an edit: lines are derived from the positions, and the
    // bounds from the finished grid.
    void Build() {
        doc.m_pGrid->BuildLines();
        doc.m_pGrid->UpdateBounds();
    }
    void Hit(int kind, int line, int pos, int pos2) {
        doc.m_nHitKind = kind;
        doc.m_nHitLine = doc.m_nHitLine2 = line;
        doc.m_nHitPos = pos;
        doc.m_nHitPos2 = pos2;
    }
    // Marks the positions and also sets the document's own flag that a selection exists. It adds
    // to what is already selected and clears nothing.
    void Select(std::initializer_list<int> indexes) {
        for (int i : indexes) Positions().SetSelected(i, 1);
        doc.m_bPositionsSelected = 1;
    }
    // Returns a copy, so a value taken before an edit keeps the old coordinates.
    TPosition At(int i) { return Positions().GetAt(i); }
};

// Lines 1 to 3 run east from x = 0 in steps of 100 m, at y = 0, 100 and 200 m. Line 1 has a
// repeat of its third position (indexes 2 and 3 share line, mark and place).
void ThreeLines(EditSurvey& s) {
    s.Add(1, 0, 0, 0);
    s.Add(1, 1, 10000, 0);
    s.Add(1, 2, 20000, 0);
    s.Add(1, 2, 20000, 0);
    s.Add(1, 3, 30000, 0);
    for (int line = 2; line <= 3; ++line)
        for (int m = 0; m < 5; ++m) s.Add(line, m, 10000.0 * m, 10000.0 * (line - 1));
    s.Build();
}

// Two lines of five positions, one reading logged before each, in an own-time survey: the
// selection edits work on the runs of readings between selected positions.
void TwoLinesWithReadings(EditSurvey& s) {
    for (int line = 1; line <= 2; ++line)
        for (int m = 0; m < 5; ++m) s.Add(line, m, 10000.0 * m, 10000.0 * line, 1);
    // Comes after both lines, because it marks the last position in the array.
    s.MarkOwnTime();
    s.Build();
}

// Answers every dialog with the values it was given and keeps what it was asked.
struct RecordingDialogs final : IEditDialogs {
    // The first members are the answers to give; the test sets them before it runs a command.
    EditOffset offset;
    double deviation = 0;
    EditRotation rotation;
    EditTwoPoints points;
    // Used by the two delete confirmations. A cancel overrules it there and also makes every value
    // dialog return nothing.
    bool yes = true;
    bool cancel = false;
    std::string asked;  // caption or heading of the last dialog
    std::string prompt;
    // These stay empty until the matching dialog is shown, so a test can tell whether it was asked
    // at all.
    std::optional<MoveRequest> move;
    std::optional<RotationRequest> rotate;
    std::optional<DeleteLineRequest> deleteLine;
    std::optional<PositionTexts> deletePosition;

    std::optional<EditOffset> AskShift(const ShiftRequest& r) override {
        return Give(offset, r.caption, r.prompt);
    }
    std::optional<EditOffset> AskMoveTo(const MoveRequest& r) override {
        move = r;
        return Give(offset, r.heading);
    }
    std::optional<double> AskDeviation(const DeviationRequest& r) override {
        return Give(deviation, r.caption, r.prompt);
    }
    std::optional<EditRotation> AskRotation(const RotationRequest& r) override {
        rotate = r;
        return Give(rotation, r.caption);
    }
    std::optional<EditTwoPoints> AskLineUp() override { return Give(points, ""); }
    // Leaves the asked text alone, which is why the DeletePosition case expects it to be empty
    // although a confirmation was shown.
    bool ConfirmDeletePosition(const PositionTexts& at) override {
        deletePosition = at;
        return yes && !cancel;
    }
    bool ConfirmDeleteLine(const DeleteLineRequest& r) override {
        deleteLine = r;
        // Caption and heading are joined, so one string in the table checks both.
        asked = r.caption + " / " + r.heading;
        return yes && !cancel;
    }

private:
    template <class T>
    std::optional<T> Give(const T& value, const std::string& caption,
                          const std::string& text = "") {
        // The question is noted before the answer is chosen, so a canceled dialog can still be
        // examined.
        asked = caption;
        // A dialog without a prompt leaves the earlier prompt in place.
        if (!text.empty()) prompt = text;
        return cancel ? std::nullopt : std::optional<T>(value);
    }
};

// Keeps each refresh request in order, so a test can check both its kind and that there was no
// more than one.
struct RecordingRefresh final : IEditRefresh {
    std::vector<EditEnding> endings;
    void AfterEdit(EditEnding ending) override { endings.push_back(ending); }
};

// In stored units, unlike the dialog answers, which are metres.
struct Moved {
    double x, y;
};

// One command with the hit it starts from, the dialog answers, and everything expected to have
// changed afterwards.
struct EditCase {
    const char* name;
    int command;
    int kind, line, pos, pos2;  // the hit
    // The answer {1.5, -2} adds 150 and -200 stored units, so the repeated position at 20000, 0
    // goes to 20150, -200.
    EditOffset offset;          // what the dialog answers (metres)
    // Applied in full at the first index and fading to nothing at the last. Ten metres on the
    // segment 5 to 7 adds 1000 stored units at 5, 500 at 6 and 0 at 7.
    double deviation;
    // An angle in degrees and a centre in metres. With {90, 100, 100} the position at 20000, 10000
    // turns to 10000, 20000, and the one on the centre stays.
    EditRotation rotation;
    const char* asked;           // caption or heading the dialog showed ("" for none)
    // A position left out of the map is checked to have kept its place, so the map must name each
    // one that moves.
    std::map<int, Moved> moved;  // positions that move, with their stored coordinates
    // Deleting sets a mark on a position; the entry stays in the array and later indexes do not
    // shift.
    std::vector<int> deleted;
    const char* undo;
    // A shift or rotation by zero still counts as a change with a refresh, and so does reversing a
    // flat line in Y, even though no coordinate differs.
    std::optional<EditEnding> ending;  // none: nothing changed
};

using E = EditEnding;

const EditCase kCases[] = {
    {"ShiftPositionByZero",
     kEditShiftPosition,
     2,
     0,
     1,
     1,
     {0, 0},
     0,
     {},
     "Shift position",
     {},
     {},
     "&Undo Shift Position By",
     E::Bounds},
    {"ShiftPositionMovesItsRepeatToo",
     kEditShiftPosition,
     2,
     0,
     2,
     2,
     {1.5, -2},
     0,
     {},
     "Shift position",
     {{2, {20150, -200}}, {3, {20150, -200}}},
     {},
     "&Undo Shift Position By",
     E::Bounds},
    {"MovePositionToTakesItsRepeatAlong",
     kEditMovePositionTo,
     2,
     0,
     2,
     2,
     {250, 50},
     0,
     {},
     "Move the position at line 1 Mark 2",
     {{2, {25000, 5000}}, {3, {25000, 5000}}},
     {},
     "&Undo Move Position To",
     E::Bounds},
    {"MovePositionToOnALineEndMovesTheEnd",
     kEditMovePositionTo,
     0,
     1,
     5,
     9,
     {-1, -1},
     0,
     {},
     "Move the position at line 2 Mark 4",
     {{9, {-100, -100}}},
     {},
     "&Undo Move Position To",
     E::Bounds},
    {"DeletePosition",
     kEditDeletePosition,
     2,
     1,
     6,
     6,
     {},
     0,
     {},
     "",
     {},
     {6},
     "&Undo Delete Position",
     E::BoundsThenLines},
    {"ShiftSegment",
     kEditShiftSegment,
     3,
     1,
     6,
     7,
     {10, 0},
     0,
     {},
     "Shift segment",
     {{6, {11000, 10000}}, {7, {21000, 10000}}},
     {},
     "&Undo Shift Segment By",
     E::Bounds},
    {"ReverseSegmentX",
     kEditReverseSegmentX,
     3,
     1,
     5,
     7,
     {},
     0,
     {},
     "",
     {{5, {20000, 10000}}, {7, {0, 10000}}},
     {},
     "&Undo Reverse Segment In X Direction",
     E::Coincidence},
    {"ReverseSegmentXY",
     kEditReverseSegmentXY,
     3,
     1,
     5,
     7,
     {},
     0,
     {},
     "",
     {{5, {20000, 10000}}, {7, {0, 10000}}},
     {},
     "&Undo Reverse Segment In Both Direction",
     E::Coincidence},
    {"DeviateSegmentY",
     kEditDeviateSegmentY,
     3,
     1,
     5,
     7,
     {},
     10,
     {},
     "Deviate segment in the Y direction",
     {{5, {0, 11000}}, {6, {10000, 10500}}},
     {},
     "&Undo Deviate Segment In Y Direction",
     E::Bounds},
    {"RotateSegment",
     kEditRotateSegment,
     3,
     1,
     6,
     7,
     {},
     0,
     {90, 100, 100},
     "Rotate segment",
     {{6, {10000, 10000}}, {7, {10000, 20000}}},
     {},
     "&Undo Rotate Segment",
     E::Bounds},
    {"DeleteSegment",
     kEditDeleteSegment,
     3,
     1,
     6,
     8,
     {},
     0,
     {},
     "Delete segment / DELETE SEGMENT AT LINE 2",
     {},
     {6, 7, 8},
     "&Undo Delete Segment",
     E::BoundsThenLines},
    {"ShiftLine",
     kEditShiftLine,
     1,
     1,
     5,
     9,
     {10, 0},
     0,
     {},
     "Shift line",
     {{5, {1000, 10000}},
      {6, {11000, 10000}},
      {7, {21000, 10000}},
      {8, {31000, 10000}},
      {9, {41000, 10000}}},
     {},
     "&Undo Shift Line By",
     E::Bounds},
    {"ReverseLineY",
     kEditReverseLineY,
     1,
     1,
     5,
     9,
     {},
     0,
     {},
     "",
     {},
     {},
     "&Undo Reverse Line In Y Direction",
     E::Coincidence},
    {"ReverseLineDirection",
     kEditReverseLineDirection,
     1,
     1,
     5,
     9,
     {},
     0,
     {},
     "",
     {{5, {40000, 10000}}, {6, {30000, 10000}}, {8, {10000, 10000}}, {9, {0, 10000}}},
     {},
     "&Undo Reverse Line In Both Direction",
     E::Coincidence},
    {"DeviateLineXRunsFromFullToNothing",
     kEditDeviateLineX,
     1,
     2,
     10,
     14,
     {},
     10,
     {},
     "Deviate line 3 in the X direction",
     {{10, {1000, 20000}}, {11, {10750, 20000}}, {12, {20500, 20000}}, {13, {30250, 20000}}},
     {},
     "&Undo Deviate Line In X Direction",
     E::Bounds},
    {"DeleteLine",
     kEditDeleteLine,
     0,
     2,
     10,
     14,
     {},
     0,
     {},
     "Delete line / DELETE LINE 3",
     {},
     {10, 11, 12, 13, 14},
     "&Undo Delete Line",
     E::Bounds},
    {"ShiftGrid",
     kEditShiftGrid,
     4,
     0,
     0,
     0,
     {0, -1},
     0,
     {},
     "Shift grid",
     {{0, {0, -100}},
      {1, {10000, -100}},
      {2, {20000, -100}},
      {3, {20000, -100}},
      {4, {30000, -100}},
      {5, {0, 9900}},
      {6, {10000, 9900}},
      {7, {20000, 9900}},
      {8, {30000, 9900}},
      {9, {40000, 9900}},
      {10, {0, 19900}},
      {11, {10000, 19900}},
      {12, {20000, 19900}},
      {13, {30000, 19900}},
      {14, {40000, 19900}}},
     {},
     "&Undo Shift Grid By",
     E::Bounds},
    {"ReverseEveryEvenLineX",
     kEditReverseEvenX,
     4,
     0,
     0,
     0,
     {},
     0,
     {},
     "",
     {{0, {30000, 0}},
      {1, {20000, 0}},
      {2, {10000, 0}},
      {3, {10000, 0}},
      {4, {0, 0}},
      {10, {40000, 20000}},
      {11, {30000, 20000}},
      {13, {10000, 20000}},
      {14, {0, 20000}}},
     {},
     "&Undo Reverse Every Even Line In X Direction",
     E::Coincidence},
    {"RotateGridByZero",
     kEditRotateGrid,
     4,
     0,
     0,
     0,
     {},
     0,
     {0, 0, 0},
     "Rotate Grid",
     {},
     {},
     "&Undo Rotate Grid",
     E::Bounds},
};

// GoogleTest calls this to show a parameter in its reports; without it the struct would be printed
// as raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class GeometryEditTable : public ::testing::TestWithParam<EditCase> {};

// Each case starts from a fresh three-line survey, runs one command and then compares every
// position with its earlier copy, so an unwanted move elsewhere fails as well as a missing one.
TEST_P(GeometryEditTable, MovesWhatTheCommandNamesTakesTheSnapshotAndRefreshes) {
    const EditCase& c = GetParam();
    test::ScriptedMessages messages;
    EditSurvey s;
    ThreeLines(s);
    s.Hit(c.kind, c.line, c.pos, c.pos2);
    // Taken before the command runs, as the expected place of everything the case does not list.
    std::vector<TPosition> before;
    for (int i = 0; i <= s.Positions().GetLastIndex(); ++i) before.push_back(s.At(i));
    RecordingDialogs dialogs;
    dialogs.offset = c.offset;
    dialogs.deviation = c.deviation;
    dialogs.rotation = c.rotation;
    RecordingRefresh refresh;

    const bool changed = RunGeometryEdit(c.command, s.doc, dialogs, refresh);

    EXPECT_EQ(changed, c.ending.has_value());
    EXPECT_EQ(dialogs.asked, c.asked);
    // Every command in the table must leave an undo, including those that moved nothing.
    EXPECT_EQ(s.doc.m_bUndoAvailable, 1);
    EXPECT_EQ(s.doc.m_strUndoText, c.undo);
    EXPECT_EQ(s.doc.m_nUndoKind, 1) << "a geometry snapshot";
    // Stops the test when the count is wrong, because the first entry is read next.
    ASSERT_EQ(refresh.endings.size(), c.ending ? 1u : 0u);
    if (c.ending) {
        EXPECT_EQ(refresh.endings[0], *c.ending);
    }
    EXPECT_TRUE(messages.requests().empty()) << messages.last();
    // The count must be unchanged even after a delete, and the loop below relies on it when it
    // pairs old and new positions by index.
    ASSERT_EQ(s.Positions().GetLastIndex() + 1, static_cast<int>(before.size()))
        << "no anchors in this survey";
    for (int i = 0; i < static_cast<int>(before.size()); ++i) {
        const TPosition p = s.At(i);
        // The expected place is the one in the case when listed, otherwise the one from before the
        // edit.
        const auto moved = c.moved.find(i);
        const double x = moved != c.moved.end() ? moved->second.x : before[i].GetX();
        const double y = moved != c.moved.end() ? moved->second.y : before[i].GetY();
        EXPECT_EQ(p.GetX(), x) << "position " << i;
        EXPECT_EQ(p.GetY(), y) << "position " << i;
        const bool deleted = std::find(c.deleted.begin(), c.deleted.end(), i) != c.deleted.end();
        EXPECT_EQ(p.IsDeleted() != 0, deleted) << "position " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfEdit, GeometryEditTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                             // The case name becomes part of the test name, so it has to be unique
                             // and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// In stored units the limit of 10,737,418 m is 1,073,741,800, the x at which the next test places
// a position.
constexpr const char* kRangeMessage =
    "Maximum X and Y coordinates are 10,737,418\nMinimum X and Y coordinates are "
    "-10,737,418\nPerforming this "
    "operation will exceed that range.\nOperation aborted.";

TEST(GeometryEdits, AnEditThatWouldLeaveTheRangeChangesNothingAndKeepsTheUndo) {
    test::ScriptedMessages messages;
    EditSurvey s;
    s.Add(1, 0, 0, 0);
    // Already on the limit, so a shift of one metre, 100 stored units, takes it out of range.
    s.Add(1, 1, 1073741800.0, 0);
    s.Build();
    // An undo from before the refused edit; the check on its text further down shows that the
    // refusal did not replace it.
    s.doc.SaveUndo("Earlier Edit", 1);
    RecordingDialogs dialogs;
    dialogs.offset = {1, 0};
    RecordingRefresh refresh;
    s.Hit(4, 0, 0, 0);
    EXPECT_FALSE(RunGeometryEdit(kEditShiftGrid, s.doc, dialogs, refresh));
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.requests()[0].text, kRangeMessage);
    EXPECT_EQ(messages.requests()[0].icon, MsgIcon::Warning);
    // The other position could have moved within the range, but the edit is refused as a whole.
    EXPECT_EQ(s.At(1).GetX(), 1073741800.0);
    EXPECT_EQ(s.doc.m_strUndoText, "&Undo Earlier Edit");
    EXPECT_TRUE(refresh.endings.empty());

    // The deviation test looks at where each position would land: on this zig-zag line the
    // middle position lies twice as far from the end as the first and would move by 2d.
    EditSurvey zigzag;
    zigzag.Add(1, 0, 100000000, 0);
    zigzag.Add(1, 1, 200000000, 0);
    zigzag.Add(1, 2, 0, 0);
    zigzag.Build();
    zigzag.Hit(1, 0, 0, 2);
    // In numbers, the first goes to 1e8 + 5e8 = 6e8, below the limit of 1,073,741,800, and the
    // middle to 2e8 + 1e9 = 1.2e9, above it.
    dialogs.deviation = 5000000;  // 5e8 stored units: the first lands inside, the middle does not
    // Forgets the first refusal, so that the text checked next must come from this edit.
    messages.Clear();
    EXPECT_FALSE(RunGeometryEdit(kEditDeviateLineX, zigzag.doc, dialogs, refresh));
    EXPECT_EQ(messages.last(), kRangeMessage);
    EXPECT_EQ(zigzag.At(1).GetX(), 200000000);
    // This survey had no undo before, and the refused edit must not create one.
    EXPECT_EQ(zigzag.doc.m_bUndoAvailable, 0);
    // The same three positions taken as a segment have to meet the same range test.
    zigzag.Hit(3, 0, 0, 2);
    messages.Clear();
    EXPECT_FALSE(RunGeometryEdit(kEditDeviateSegmentX, zigzag.doc, dialogs, refresh));
    EXPECT_EQ(messages.last(), kRangeMessage);
}

TEST(GeometryEdits, ShiftsTruncateTowardZero) {
    EditSurvey s;
    s.Add(1, 0, 123, -123);
    s.Add(1, 1, -123, 123);
    s.Build();
    RecordingDialogs dialogs;
    // Half a stored unit: 123 becomes 123.5 and is kept as 123, while -123 becomes -122.5 and is
    // kept as -122. Rounding down would give -123 there, and rounding half away from zero would
    // give 124 for the first.
    dialogs.offset = {0.005, 0.005};
    RecordingRefresh refresh;
    EXPECT_TRUE(RunGeometryEdit(kEditShiftGrid, s.doc, dialogs, refresh));
    EXPECT_EQ(s.At(0).GetX(), 123);
    EXPECT_EQ(s.At(0).GetY(), -122);
    EXPECT_EQ(s.At(1).GetX(), -122);
    EXPECT_EQ(s.At(1).GetY(), 123);
}

TEST(GeometryEdits, DeviatingALineThatEndsWhereItStartsChangesNothingQuietly) {
    test::ScriptedMessages messages;
    EditSurvey s;
    // The first and last positions coincide, so there is no distance over which the deviation
    // could fade.
    s.Add(1, 0, 5000, 5000);
    s.Add(1, 1, 8000, 9000);
    s.Add(1, 2, 5000, 5000);
    s.Build();
    s.Hit(1, 0, 0, 2);
    RecordingDialogs dialogs;
    dialogs.deviation = 10;
    RecordingRefresh refresh;
    // The hit stays the same for all three; the command decides whether a line or a segment is
    // deviated.
    for (int command : {kEditDeviateLineX, kEditDeviateLineY, kEditDeviateSegmentX}) {
        EXPECT_FALSE(RunGeometryEdit(command, s.doc, dialogs, refresh));
        EXPECT_EQ(s.At(1).GetX(), 8000);
        EXPECT_EQ(s.At(1).GetY(), 9000);
    }
    EXPECT_TRUE(refresh.endings.empty()) << "no redraw";
    EXPECT_TRUE(messages.requests().empty());
    // Unlike a refusal for the range, this one comes after the undo was saved, so the text is that
    // of the last command in the loop.
    EXPECT_EQ(s.doc.m_strUndoText, "&Undo Deviate Segment In X Direction") << "the snapshot stays";
}

TEST(GeometryEdits, CancelAndNoChangeNothingAndTakeNoSnapshot) {
    // Goes through the full list of commands, so a newly added one is tested here without being
    // named.
    for (int command : GeometryEditCommands()) {
        test::ScriptedMessages messages;
        // Some commands ask through a message box and others through a dialog, so both kinds of
        // question are set to decline.
        messages.Answer(MsgAnswer::No);
        EditSurvey s;
        ThreeLines(s);
        // Both a selection and a segment hit are present, so commands of either kind have
        // something to work on.
        s.Select({1, 6});
        s.Hit(3, 1, 5, 7);
        RecordingDialogs dialogs;
        dialogs.cancel = true;
        dialogs.offset = {5, 5};
        RecordingRefresh refresh;
        // Reversals go ahead without asking, so there is nothing to cancel. The last condition
        // covers a run of command numbers and depends on the grid reversals being numbered
        // together.
        const bool needsNoAnswer =
            command == kEditReverseSegmentX || command == kEditReverseSegmentY ||
            command == kEditReverseSegmentXY || command == kEditReverseLineX ||
            command == kEditReverseLineY || command == kEditReverseLineXY ||
            command == kEditReverseLineDirection || command == kEditReverseSelectedPositions ||
            command == kEditReverseSelectedSegments ||
            (command >= kEditReverseAllX && command <= kEditReverseOddX);
        if (needsNoAnswer) continue;
        EXPECT_FALSE(RunGeometryEdit(command, s.doc, dialogs, refresh)) << command;
        EXPECT_EQ(s.doc.m_bUndoAvailable, 0) << command;
        // Index 6 is both selected and inside the hit segment, which makes it a likely one to move
        // if a command ignored the cancel.
        EXPECT_EQ(s.At(6).GetX(), 10000) << command;
        EXPECT_TRUE(refresh.endings.empty()) << command;
    }
}

TEST(GeometryEdits, DeleteConfirmationsShowWhereTheLineStartedAndEnded) {
    EditSurvey s;
    ThreeLines(s);
    s.Hit(1, 2, 10, 14);
    RecordingDialogs dialogs;
    // The dialog is answered with NO, so the texts can be read and the survey stays as it was.
    dialogs.yes = false;
    RecordingRefresh refresh;
    EXPECT_FALSE(RunGeometryEdit(kEditDeleteLine, s.doc, dialogs, refresh));
    ASSERT_TRUE(dialogs.deleteLine);
    // Positions are held newest first: the last index is where the line started.
    EXPECT_EQ(dialogs.deleteLine->started.mark, "MARK= 4");
    // Index 14 is stored at x = 40000, which is 400 m at 100 units per metre.
    EXPECT_EQ(dialogs.deleteLine->started.x, "X= 400.00");
    EXPECT_EQ(dialogs.deleteLine->ended.mark, "MARK= 0");
    EXPECT_EQ(dialogs.deleteLine->ended.y, "Y= 200.00");
    EXPECT_EQ(dialogs.deleteLine->ended.time, "TIME: 03:00:00.000") << "3 * 36000 + 0 tenths";
    // The time lies within the first day of the base year, set to 94 by EditSurvey.
    EXPECT_EQ(dialogs.deleteLine->ended.date, "DATE: 01/01/94");

    s.doc.m_bGeographic = 1;
    // The stored numbers stay as they are and are now read as degrees: 20000 / 1e7 = 0.002, shown
    // with eight decimals where metres have two.
    s.doc.m_dCoordScale = 1e7;
    s.Hit(2, 1, 7, 7);
    EXPECT_FALSE(RunGeometryEdit(kEditDeletePosition, s.doc, dialogs, refresh));
    ASSERT_TRUE(dialogs.deletePosition);
    EXPECT_EQ(dialogs.deletePosition->x, "X= 0.00200000");
    EXPECT_EQ(dialogs.deletePosition->line, "LINE= 2");
    EXPECT_FALSE(s.At(7).IsDeleted()) << "NO keeps it";
}

TEST(GeometryEdits, RotationStartsAtTheGridsLowerLeftAndMoveShowsDegreesForGeographicData) {
    EditSurvey s;
    // This position has both the smallest x and the smallest y, so it is the grid's lower left
    // corner: -12345 and -500 stored units are -123.45 m and -5 m.
    s.Add(1, 0, -12345, -500);
    s.Add(1, 1, 10000, 3000);
    s.Build();
    s.Hit(1, 0, 0, 1);
    RecordingDialogs dialogs;
    // The dialogs are canceled, since the test needs just the request they were given and no edit.
    dialogs.cancel = true;
    RecordingRefresh refresh;
    RunGeometryEdit(kEditRotateLine, s.doc, dialogs, refresh);
    ASSERT_TRUE(dialogs.rotate);
    EXPECT_EQ(dialogs.rotate->caption, "Rotate line 1");
    EXPECT_EQ(dialogs.rotate->start.angle, 0);
    EXPECT_DOUBLE_EQ(dialogs.rotate->start.x, -123.45);
    EXPECT_DOUBLE_EQ(dialogs.rotate->start.y, -5);

    s.doc.m_bGeographic = 1;
    s.doc.m_dCoordScale = 1e7;
    RunGeometryEdit(kEditMovePositionTo, s.doc, dialogs, refresh);
    ASSERT_TRUE(dialogs.move);
    EXPECT_EQ(dialogs.move->fromX, "X= -0.00123450");
    EXPECT_TRUE(dialogs.move->geographic);
    // The geographic flag is still set; being projected takes precedence, so the scale of 100 and
    // two decimals apply again.
    s.doc.m_bProjected = 1;
    s.doc.m_dCoordScale = 100;
    RunGeometryEdit(kEditMovePositionTo, s.doc, dialogs, refresh);
    EXPECT_EQ(dialogs.move->fromX, "X= -123.45");
    EXPECT_FALSE(dialogs.move->geographic) << "projected positions are metres";
}

// ---- the selection -------------------------------------------------------------------------

TEST(GeometryEdits, DeletingOnlyLineEndsSaysWhyNothingWasDeleted) {
    test::ScriptedMessages messages;
    messages.Answer(MsgAnswer::Yes);
    EditSurvey s;
    TwoLinesWithReadings(s);
    s.Select({5, 9});
    RecordingDialogs dialogs;
    RecordingRefresh refresh;
    EXPECT_FALSE(RunGeometryEdit(kEditDeleteSelectedPositions, s.doc, dialogs, refresh));
    // The first message is the confirmation and the second the explanation, which appears only
    // after YES.
    ASSERT_EQ(messages.requests().size(), 2u);
    EXPECT_EQ(messages.requests()[0].text,
              "Are you sure you want to delete all selected position(s) ?");
    // NO is preselected, so pressing Enter by habit deletes nothing.
    EXPECT_EQ(messages.requests()[0].defaultAnswer, MsgAnswer::No);
    EXPECT_EQ(messages.requests()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(
        messages.requests()[1].text,
        "No valid position(s) were selected. End of Line and Start of Line cannot be individually "
        "removed\n"
        "You must delete a line or segment to remove these positions\nDelete operation aborted.");
    EXPECT_FALSE(s.At(5).IsDeleted());
    EXPECT_FALSE(s.At(9).IsDeleted());
    // The snapshot is taken after the confirmation and stays even though nothing could be deleted.
    EXPECT_EQ(s.doc.m_strUndoText, "&Undo Delete Selected Position(s)");

    // An interior one goes, and the pauses and notes follow before the box is recomputed.
    messages.Clear();
    messages.Answer(MsgAnswer::Yes);
    s.Select({7});
    EXPECT_TRUE(RunGeometryEdit(kEditDeleteSelectedPositions, s.doc, dialogs, refresh));
    EXPECT_TRUE(s.At(7).IsDeleted());
    // The order differs from deleting one position through a hit, which asks for BoundsThenLines.
    EXPECT_EQ(refresh.endings, std::vector<EditEnding>{EditEnding::LinesThenBounds});
}

TEST(GeometryEdits, ReversingSelectedPositionsOrSegmentsIsOneOperation) {
    // Two identical surveys with identical selections, so the two commands can be compared with
    // each other instead of with fixed numbers.
    EditSurvey a, b;
    TwoLinesWithReadings(a);
    TwoLinesWithReadings(b);
    a.Select({6, 7, 8});
    b.Select({6, 7, 8});
    RecordingDialogs dialogs;
    RecordingRefresh refresh;
    EXPECT_TRUE(RunGeometryEdit(kEditReverseSelectedPositions, a.doc, dialogs, refresh));
    EXPECT_TRUE(RunGeometryEdit(kEditReverseSelectedSegments, b.doc, dialogs, refresh));
    // Editing runs of readings may change the number of positions, so the counts are compared
    // before the loop uses one index for both.
    ASSERT_EQ(a.Positions().GetLastIndex(), b.Positions().GetLastIndex());
    for (int i = 0; i <= a.Positions().GetLastIndex(); ++i) {
        EXPECT_EQ(a.At(i).GetX(), b.At(i).GetX());
        EXPECT_EQ(a.At(i).GetY(), b.At(i).GetY());
    }
    // The wording of the undo is where the two commands differ.
    EXPECT_EQ(b.doc.m_strUndoText, "&Undo Reverse Selected Segment(s)");

    test::ScriptedMessages messages;
    // Nothing is selected here; each command must refuse and name its own operation, and its own
    // kind of object, in the message.
    EditSurvey none;
    ThreeLines(none);
    EXPECT_FALSE(RunGeometryEdit(kEditReverseSelectedPositions, none.doc, dialogs, refresh));
    EXPECT_EQ(messages.last(), "No valid position(s) were selected.\nReverse operation aborted.");
    EXPECT_FALSE(RunGeometryEdit(kEditShiftSelectedSegments, none.doc, dialogs, refresh));
    EXPECT_EQ(messages.last(), "No valid segment(s) were selected.\nShift operation aborted.");
    EXPECT_FALSE(RunGeometryEdit(kEditReverseShiftSelectedPositions, none.doc, dialogs, refresh));
    EXPECT_EQ(messages.last(),
              "No valid position(s) were selected.\nReverse and Shift operations aborted.");
}

TEST(GeometryEdits, ShiftingSelectedPositionsSaysNothing) {
    test::ScriptedMessages messages;
    EditSurvey s;
    ThreeLines(s);
    s.Select({6});
    RecordingDialogs dialogs;
    dialogs.offset = {0, 3};
    RecordingRefresh refresh;
    EXPECT_TRUE(RunGeometryEdit(kEditShiftSelectedPositions, s.doc, dialogs, refresh));
    EXPECT_EQ(s.At(6).GetY(), 10300);
    EXPECT_EQ(dialogs.prompt, "Shift all selected position(s) by:");
    EXPECT_TRUE(messages.requests().empty());
}

// The common ending of both failure messages; the cases put their own opening before it.
constexpr const char* kLimits =
    "because they would have exceeded the maximum X and Y coordinates 10,737,418, or the minimum X "
    "and Y "
    "coordinates -10,737,418, or they would have not intersected with the border line.";

// Selected positions slide along their line's direction to where it crosses a border line given by
// two points in metres. The message depends on two things: whether any position moved and whether
// any could not.
TEST(GeometryEdits, LineUpSaysWhatCouldNotBeMoved) {
    struct Case {
        const char* name;
        std::vector<int> selected;
        EditTwoPoints points;
        bool changed;
        // Stays empty when nothing failed, which includes the case with no selection at all.
        std::string message;
    };
    // The chords of lines 2 and 3 run along y = 100 m and y = 200 m. A border line falling
    // gently from y = 110 m meets the first at x = 10,000,000 m and the second far beyond
    // the range; a horizontal one meets neither.
    const Case cases[] = {
        {"AllMoved", {6, 7}, {50, -10, 50, 300}, true, ""},
        {"SomeFailed",
         {6, 11},
         {0, 110, 10000000, 100},
         true,
         std::string("Some positions could not be changed, ") + kLimits},
        {"NoneMovedWithFailure",
         {6},
         {0, 50, 10, 50},
         false,
         std::string("No positions have been changed,\n") + kLimits},
        {"NoneMovedWithoutFailure", {}, {50, -10, 50, 300}, false, ""},
    };
    for (const Case& c : cases) {
        test::ScriptedMessages messages;
        EditSurvey s;
        ThreeLines(s);
        // Sets just the marks on the positions, without the document's selection flag that Select
        // would also set; this command works from the marks.
        for (int i : c.selected) s.Positions().SetSelected(i, 1);
        RecordingDialogs dialogs;
        dialogs.points = c.points;
        RecordingRefresh refresh;
        EXPECT_EQ(RunGeometryEdit(kEditLineUpSelected, s.doc, dialogs, refresh), c.changed)
            << c.name;
        // The snapshot is taken in all four cases, even when no position ends up moving.
        EXPECT_EQ(s.doc.m_strUndoText, "&Undo Intersect Selected Position(s) With Line") << c.name;
        if (c.message.empty())
            EXPECT_TRUE(messages.requests().empty()) << c.name << ": " << messages.last();
        else
            EXPECT_EQ(messages.last(), c.message) << c.name;
        if (std::string(c.name) == "AllMoved") {
            // The border in this case is vertical at x = 50 m, which is 5000 stored units, so both
            // positions end on the same spot.
            EXPECT_EQ(s.At(6).GetX(), 5000);
            EXPECT_EQ(s.At(7).GetX(), 5000);
        }
    }
}

TEST(GeometryEdits, ReverseTwiceAndRotateFullCircleKeepTheGrid) {
    EditSurvey s;
    ThreeLines(s);
    // A fourth line with uneven coordinates, indexes 15 and 16, makes rounding errors visible that
    // the even hundreds of the other lines could hide.
    s.Add(4, 0, 12345, -6789);
    s.Add(4, 1, -4321, 9876);
    s.Build();
    std::vector<TPosition> before;
    for (int i = 0; i <= s.Positions().GetLastIndex(); ++i) before.push_back(s.At(i));
    RecordingDialogs dialogs;
    RecordingRefresh refresh;
    s.Hit(1, 3, 15, 16);
    // Mirroring twice within the same extent brings each position back.
    RunGeometryEdit(kEditReverseLineX, s.doc, dialogs, refresh);
    RunGeometryEdit(kEditReverseLineX, s.doc, dialogs, refresh);
    // A full turn about a centre away from the origin, so the step to the centre and back is
    // tested along with the angle.
    dialogs.rotation = {360, 12.5, -7};
    RunGeometryEdit(kEditRotateGrid, s.doc, dialogs, refresh);
    for (int i = 0; i < static_cast<int>(before.size()); ++i) {
        // One stored unit, a hundredth of a metre, is allowed because results may be cut to whole
        // units.
        EXPECT_NEAR(s.At(i).GetX(), before[i].GetX(), 1) << i;
        EXPECT_NEAR(s.At(i).GetY(), before[i].GetY(), 1) << i;
    }
}

}  // namespace
}  // namespace tarvex
