/*
 * Checks the model behind the list of electrode geometries: Build turns a survey's line notes into
 * rows, one per receiver, and Commit turns the rows back into notes and reports which note and
 * receiver pairs are marked. In between, rows are labelled, marked, added, edited, deleted and
 * sorted, while the document's notes wait for Commit. Rows from one note share a group, so an edit
 * or deletion of one receiver reaches the others. Receiver settings go into the document before
 * Build, because they decide how many rows a note gives.
 */
#include "export/resistivity/geometry_rows.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/grid/line_array.h"
#include "support/resistivity_fixture.h"

namespace tarvex {
namespace {

class GeometryRows : public test::ResistivityFixture {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use doc
        // without checking it again.
        doc = OpenSurvey();
        ASSERT_TRUE(doc);
        // This is an index, not a count: 1 means two notes, and the row counts and note indices
        // expected below rest on that.
        ASSERT_EQ(1, doc->m_pLineNoteArray->GetLastIndex());
    }
    // The row of a line and receiver, or -1.
    int RowOf(const GeometryRowModel& model, int line, int receiver = 0) const {
        // Returns the first match, so a line with two geometries gives only the earlier row.
        // Sorting or deleting can shift rows, so look the index up again afterwards.
        for (std::size_t i = 0; i < model.rows().size(); ++i)
            if (model.rows()[i].lineNumber == line && model.rows()[i].receiver == receiver)
                return static_cast<int>(i);
        return -1;
    }
    void UseReceivers(int mode, int count) {
        doc->m_bMultiSensor = 1;
        doc->m_nQlxChannels = mode;
        doc->m_nQlxValues = count;
    }
    // The models take *doc and Commit writes to it. Held by the fixture, it outlives the models
    // local to each test.
    std::unique_ptr<SurveyDoc> doc;
};

TEST_F(GeometryRows, FourReceiversListFourRowsPerNoteAndOkWritesOneNotePerLine) {
    UseReceivers(6, 4);  // multi-receiver data: mode = receivers + 2
    GeometryRowModel model(*doc);
    model.Build();
    // Two notes times four receivers.
    ASSERT_EQ(8u, model.rows().size());
    // Four rows from one note are still one geometry, so no line counts as multiple.
    EXPECT_FALSE(model.Relabel());
    for (int r = 0; r < 4; ++r) {
        const int row = RowOf(model, 2, r);
        ASSERT_GE(row, 0);
        EXPECT_EQ(" Line#2 (" + std::to_string(r + 1) + ")", model.Label(row));
        const TGeometryRow& g = model.rows()[static_cast<std::size_t>(row)];
        double f, p, s, c;
        doc->m_pLineNoteArray->GetAt(1).ComputeElectrodePositions(&f, &p, &s, &c, 6, r, nullptr);
        EXPECT_DOUBLE_EQ(f, g.shownF);
        EXPECT_DOUBLE_EQ(s / c, g.shownN);
        EXPECT_DOUBLE_EQ(1.0, g.F);  // stored as the note holds it
        EXPECT_EQ(1, g.groupId);
    }
    model.SetMarks({RowOf(model, 2, 3)}, 1, false);
    GeometryChoice choice;
    ASSERT_TRUE(model.Commit(choice));
    const TFieldNoteArray& notes = *doc->m_pLineNoteArray;
    ASSERT_EQ(1, notes.GetLastIndex());
    for (int i = 0; i < 2; ++i) {
        const TFieldNote note = notes.GetAt(i);
        EXPECT_EQ(i + 1, note.GetLine());
        EXPECT_EQ(TPause::kNoteTag, note.GetKind());
        EXPECT_EQ(i, note.GetLineIndex());
        EXPECT_EQ(0.0, note.GetX());
        EXPECT_EQ("", note.GetText());
        // Commit must write the stored values, not the shown ones, or a receiver's offset would
        // end up in the note.
        EXPECT_EQ((std::vector<double>{1, 2, 2, 2}),
                  (std::vector<double>{note.GetF(), note.GetP(), note.GetS(), note.GetC()}));
    }
    EXPECT_EQ((std::vector<int>{1}), choice.notes);
    EXPECT_EQ((std::vector<int>{3}), choice.receivers);
    EXPECT_FALSE(doc->IsModified());  // the same notes again
}

TEST_F(GeometryRows, TwoNotesOnOneLineAreMultiple) {
    TFieldNote extra = doc->m_pLineNoteArray->GetAt(0);
    doc->m_pLineNoteArray->Add(extra);
    GeometryRowModel model(*doc);
    model.Build();
    EXPECT_TRUE(model.Relabel());
    int multiple = 0;
    for (std::size_t i = 0; i < model.rows().size(); ++i)
        if (model.Label(static_cast<int>(i)) == " Line#1 (multiple)") ++multiple;
    EXPECT_EQ(2, multiple);
    EXPECT_EQ(" Line#2", model.Label(RowOf(model, 2)));
}

TEST_F(GeometryRows, ARowOnADeletedLineIsNeverMarkedButStillWritten) {
    doc->m_pLineArray->DeleteLine(0);
    GeometryRowModel model(*doc);
    model.Build();
    model.Relabel();
    const int row = RowOf(model, 1);
    EXPECT_EQ(" Line#1(deleted)", model.Label(row));
    EXPECT_EQ(1, model.rows()[static_cast<std::size_t>(row)].deleted);
    model.SetMarks({0, 1}, 1, true);
    EXPECT_FALSE(model.ToggleMark(row, true));
    model.ToggleAll(true);
    model.ToggleAll(true);
    EXPECT_EQ(0, model.rows()[static_cast<std::size_t>(row)].marked);
    GeometryChoice choice;
    ASSERT_TRUE(model.Commit(choice));
    EXPECT_EQ(1, doc->m_pLineNoteArray->GetLastIndex());
    EXPECT_EQ((std::vector<int>{1}), choice.notes);  // only line 2
}

TEST_F(GeometryRows, MarksFollowAndMakeTheMapSelection) {
    TPositionArray& positions = *doc->m_pPositionArray;
    positions.SetSelected(doc->m_pLineArray->GetLastIndex(1), 1);
    GeometryRowModel model(*doc);
    model.Build();
    EXPECT_EQ(1, model.rows()[static_cast<std::size_t>(RowOf(model, 2))].marked);
    EXPECT_EQ(0, model.rows()[static_cast<std::size_t>(RowOf(model, 1))].marked);
    model.SetMarks({RowOf(model, 1)}, 1, true);
    // The last index is inclusive: marking with the final argument true selects the line's whole
    // range of positions.
    for (int p = doc->m_pLineArray->GetFirstIndex(0); p <= doc->m_pLineArray->GetLastIndex(0); ++p)
        EXPECT_TRUE(positions.IsSelected(p));
    model.SetMarks({RowOf(model, 1)}, 0, false);  // without selecting: the map stays
    EXPECT_TRUE(positions.IsSelected(doc->m_pLineArray->GetFirstIndex(0)));
}

TEST_F(GeometryRows, AddNeedsALineOfTheDataAndGivesEveryReceiverARow) {
    UseReceivers(1, 2);
    GeometryRowModel model(*doc);
    model.Build();
    EXPECT_FALSE(model.Add(1, 2, 3, 4, 7));
    EXPECT_EQ("Line# 7 does not exists in the data.\nGeometry discarded.", messages.last());
    ASSERT_TRUE(model.Add(3, 4, 6, 2, 2));
    ASSERT_EQ(6u, model.rows().size());
    const TGeometryRow& r0 = model.rows()[4];
    const TGeometryRow& r1 = model.rows()[5];
    EXPECT_EQ(r0.groupId, r1.groupId);
    EXPECT_GT(r0.groupId, 1);
    EXPECT_EQ(17, r0.readingIndex);  // the line's last position
    EXPECT_EQ(doc->m_pReadingArray->GetTime(17), r0.time);
    double f, p, s, c;
    // Mode 1 and receiver 1, matching UseReceivers(1, 2) and the second of the new rows.
    ElectrodePositionsFromGeometry(&f, &p, &s, &c, 3, 4, 6, 2, 1, 1);
    EXPECT_DOUBLE_EQ(f, r1.shownF);
    EXPECT_DOUBLE_EQ(s / c, r1.shownN);
    EXPECT_DOUBLE_EQ(3.0, r1.F);
    EXPECT_TRUE(model.Relabel());  // line 2 now has two geometries
}

TEST_F(GeometryRows, EditRecomputesEveryReceiverOfTheEntryAndDeleteRemovesThemAll) {
    UseReceivers(1, 2);
    GeometryRowModel model(*doc);
    model.Build();
    model.SetMarks({RowOf(model, 2, 1)}, 1, false);
    // Only the first receiver's row is named, yet the second, marked just above, must take the new
    // geometry too.
    model.Edit({RowOf(model, 2, 0)}, 5, 6, 7, 8);
    const TGeometryRow& other = model.rows()[static_cast<std::size_t>(RowOf(model, 2, 1))];
    double f, p, s, c;
    ElectrodePositionsFromGeometry(&f, &p, &s, &c, 5, 6, 7, 8, 1, 1);
    EXPECT_DOUBLE_EQ(f, other.shownF);
    EXPECT_DOUBLE_EQ(s, other.shownS);
    EXPECT_DOUBLE_EQ(5.0, other.F);
    EXPECT_EQ(1, other.marked);  // only the edited row loses its mark
    EXPECT_EQ(0, model.rows()[static_cast<std::size_t>(RowOf(model, 2, 0))].marked);

    // Lines are listed in the order the rows are passed, without receiver numbers.
    EXPECT_EQ("Are you sure delete geometry for lines:  2,1",
              model.DeleteQuestion({RowOf(model, 2, 0), RowOf(model, 1, 1)}));
    EXPECT_EQ("Line(s) geometry:  2 1", model.EditTitle({RowOf(model, 2, 0), RowOf(model, 1, 0)}));
    // Naming one receiver's row removes the whole entry, so 4 rows become 2 and Commit leaves a
    // single note.
    model.Delete({RowOf(model, 2, 1)});
    EXPECT_EQ(2u, model.rows().size());
    EXPECT_EQ(-1, RowOf(model, 2, 0));
    GeometryChoice choice;
    ASSERT_TRUE(model.Commit(choice));
    EXPECT_EQ(0, doc->m_pLineNoteArray->GetLastIndex());
    EXPECT_TRUE(doc->IsModified());
}

TEST(CompareGeometryRows, KeysSortAscendingExceptReadingIndex) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TGeometryRow a, b;
    a.shownN = 0.5;
    b.shownN = 2.0;
    a.readingIndex = 3;
    b.readingIndex = 9;
    a.lineNumber = 4;
    b.lineNumber = 4;
    EXPECT_LT(CompareGeometryRows(a, b, kSortN), 0);
    EXPECT_GT(CompareGeometryRows(b, a, kSortN), 0);
    // Index 3 against 9 gives a positive result, the reverse of the other keys.
    EXPECT_GT(CompareGeometryRows(a, b, kSortReading), 0);  // the larger index first
    EXPECT_EQ(0, CompareGeometryRows(a, b, kSortLine));
    // Every less-than test against NaN is false, which would make it tie with all numbers and
    // break the ordering a sort relies on. 0/0 gives NaN, while 1/0 gives infinity.
    b.shownN = nan;  // S / C of a zero C: after every number
    EXPECT_LT(CompareGeometryRows(a, b, kSortN), 0);
    EXPECT_GT(CompareGeometryRows(b, a, kSortN), 0);
}

TEST_F(GeometryRows, SortingByNFactorOrdersByTheShownRatio) {
    GeometryRowModel model(*doc);
    model.Build();
    ASSERT_TRUE(model.Add(0, 1, 1, 0, 1));  // n = 1/0
    ASSERT_TRUE(model.Add(0, 1, 1, 4, 2));  // n = 0.25
    // Labels are made before sorting, so the last check can show that they travel with the rows.
    model.Relabel();
    model.Sort(kSortN);
    std::vector<double> n;
    for (const TGeometryRow& r : model.rows()) n.push_back(r.shownN);
    // The two survey notes have S = C = 2, hence the two ones. The added rows give 1/4 first and
    // 1/0 last.
    EXPECT_EQ((std::vector<double>{0.25, 1, 1, std::numeric_limits<double>::infinity()}), n);
    EXPECT_EQ(" Line#2 (multiple)", model.Label(0));  // labels move with their rows
}

}  // namespace
}  // namespace tarvex
