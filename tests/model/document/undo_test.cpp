// One-level undo of readings and of geometry.
#include "doc_fixture.h"
#include "model/containers/array_memory.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"

namespace tarvex::test {
namespace {

// Each test gets a fresh fixture and so its own document, holding at most one snapshot. A test
// changes readings through Edit or geometry directly, calls Undo and checks what came back and
// what stayed.
class Undo : public DocTest {
protected:
    // Open can leave the pointer null, so each test asserts it before the first use.
    Undo() { doc = Open("t410-ascii"); }
    // An edit of the readings as a filter makes one: snapshot, then change channel 0.
    void Edit(const std::string& name, double add, int* flag) {
        // The 0 asks for a snapshot of the readings, where the geometry test passes 1. It has to
        // come before the loop, or Undo would bring back values already changed.
        doc->SaveUndo(name, 0);
        for (int r = 0; r <= doc->m_pReadingArray->GetLastIndex(); ++r)
            doc->m_pReadingArray->SetValue(r, 0, doc->m_pReadingArray->GetValue(r, 0) + add);
        *flag = 1;
    }
    double Value(int r) const { return doc->m_pReadingArray->GetValue(r, 0); }
    std::unique_ptr<SurveyDoc> doc;
};

TEST_F(Undo, OnlyTheLastFilterIsUndoneAndOnlyOnce) {
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_strUndoText, "&Undo");
    Edit("Despike", 1.0, &doc->m_bDespiked);                  // 30 -> 31
    // This snapshot replaces the one Despike took, so Undo can go back from 36 to 31 but no
    // further to 30.
    Edit("Remove Drop Outs", 5.0, &doc->m_bDropOutsRemoved);  // 31 -> 36
    EXPECT_EQ(Value(3), 36.0);
    EXPECT_EQ(doc->m_strUndoText, "&Undo Remove Drop Outs");
    EXPECT_EQ(doc->Undo(), 1);
    EXPECT_EQ(Value(3), 31.0);
    EXPECT_EQ(doc->m_bDespiked, 1);
    EXPECT_EQ(doc->m_bDropOutsRemoved, 0);
    // The name is gone but the blank before it stays, unlike the plain text of a newly opened
    // document.
    EXPECT_EQ(doc->m_strUndoText, "&Undo ");
    EXPECT_EQ(doc->m_bUndoAvailable, 0);
    EXPECT_EQ(doc->Undo(), 0);
    EXPECT_EQ(Value(3), 31.0);
}

TEST_F(Undo, AGeometryUndoLeavesTheReadingsAlone) {
    ASSERT_NE(doc, nullptr);
    Edit("Despike", 1.0, &doc->m_bDespiked);
    // The geometry snapshot takes the place of the filter's, so the Undo below has no readings to
    // restore.
    ASSERT_EQ(doc->SaveUndo("Move Position To", 1), 1);
    doc->m_pPositionArray->SetX(0, 777.0);
    doc->m_dCoordScale = 1e7;
    doc->m_bPositionsSelected = 1;
    EXPECT_EQ(doc->Undo(), 1);
    EXPECT_EQ(doc->m_pPositionArray->GetX(0), 0.0);
    EXPECT_EQ(doc->m_dCoordScale, 100.0);
    EXPECT_EQ(doc->m_bPositionsSelected, 0);
    EXPECT_EQ(Value(3), 31.0);  // the filter stays
    EXPECT_EQ(doc->m_bDespiked, 1);
}

TEST_F(Undo, UserFlagsAreSetAgainAfterAReadingUndo) {
    ASSERT_NE(doc, nullptr);
    doc->SaveUndo("Despike", 0);
    // An entry's place in this list is its flag number: reading 2 gets flag 0 and reading 0 gets
    // flag 1. The snapshot is older than both flags, so they survive Undo only by being set again
    // from the list.
    doc->m_aFlagReadings = {2, 0, 99};  // 99: a stale entry beyond the readings
    doc->m_pReadingArray->SetUserFlag(2, 0);
    doc->m_pReadingArray->SetUserFlag(0, 1);
    EXPECT_EQ(doc->Undo(), 1);
    EXPECT_EQ(doc->m_pReadingArray->GetUserFlag(2), 0);
    EXPECT_EQ(doc->m_pReadingArray->GetUserFlag(0), 1);
    EXPECT_EQ(doc->m_pReadingArray->GetUserFlag(1), -1);
}

TEST_F(Undo, SnapshotsWorkWhenTheCopiesHadToMoveToTemporaryFiles) {
    ASSERT_NE(doc, nullptr);
    AddReadings(*doc, {{50.0, 0.0, 0.0}});  // the copy must grow, and the heap refuses
    FailNextArrayAllocations(2);
    Edit("Despike", 1.0, &doc->m_bDespiked);
    // Lifts any refusals left over, so that Undo and later tests allocate normally.
    FailNextArrayAllocations(0);
    EXPECT_FALSE(doc->m_pReadingUndo->IsInMemory());
    EXPECT_FALSE(doc->m_pSensorUndo->IsInMemory());
    EXPECT_EQ(Value(4), 51.0);
    EXPECT_EQ(doc->Undo(), 1);
    EXPECT_EQ(Value(3), 30.0);
    EXPECT_EQ(Value(4), 50.0);
}

TEST_F(Undo, UndoAndRefreshRedrawsTheViews) {
    ASSERT_NE(doc, nullptr);
    Edit("Despike", 1.0, &doc->m_bDespiked);
    // Taken after Edit, so the difference counts only the refresh made by UndoAndRefresh.
    const int before = ui.refreshes;
    doc->UndoAndRefresh();
    EXPECT_EQ(ui.refreshes, before + 1);
    EXPECT_EQ(Value(3), 30.0);
}

}  // namespace
}  // namespace tarvex::test
