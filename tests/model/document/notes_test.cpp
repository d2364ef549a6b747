// Pauses and notes tied to lines, and field notes placed on the map.
#include <functional>

#include "doc_fixture.h"
#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/document/importer_registry.h"
#include "model/grid/line_array.h"

namespace tarvex::test {
namespace {

TFieldNote Note(int position, double time, const char* text, int reading = 0) {
    TFieldNote note(1, time, position, reading, TPause::kNoteTag);
    note.SetText(text);
    return note;
}

class Notes : public DocTest {
protected:
    // Two lines: positions 0-1 (line 1) and 2-3 (line 2); readings 0-3.
    std::unique_ptr<SurveyDoc> OpenWith(std::function<void(SurveyDoc&)> add) {
        static std::function<void(SurveyDoc&)> s_add;
        s_add = std::move(add);
        ReplaceImporterRead("t410-ascii",
                            [](SurveyDoc& doc, const std::string& path, DocumentLoad& open) {
                                int result = StubImporter(doc, path, open);
                                s_add(doc);
                                return result;
                            });
        return Open("t410-ascii");
    }
};

// A pause at the last reading stays there (the save writes it after that reading); one
// beyond it comes back to it.
TEST_F(Notes, PausesStayAtTheLastReadingAndJoinTheirLine) {
    auto doc = OpenWith([](SurveyDoc& doc) {
        doc.m_pPauseArray->Add(TPause(1, 5.0, 1, 3, TPause::kPauseTag));  // L = 3
        doc.m_pPauseArray->Add(TPause(2, 5.0, 2, 9, TPause::kPauseTag));  // beyond L
        doc.m_pPauseArray->Add(TPause(2, 5.0, 3, 1, TPause::kPauseTag));
        doc.m_pPauseArray->Add(TPause(2, 5.0, 7, 1, TPause::kPauseTag));  // on no line
    });
    ASSERT_NE(doc, nullptr);
    TPauseArray& pauses = *doc->m_pPauseArray;
    EXPECT_EQ(pauses.GetAt(0).GetReadingIndex(), 3);
    EXPECT_EQ(pauses.GetAt(1).GetReadingIndex(), 3);
    EXPECT_EQ(pauses.GetAt(2).GetReadingIndex(), 1);
    EXPECT_EQ(pauses.GetAt(0).GetLineIndex(), 0);
    EXPECT_EQ(pauses.GetAt(1).GetLineIndex(), 1);
    EXPECT_EQ(pauses.GetAt(2).GetLineIndex(), 1);
    EXPECT_EQ(pauses.GetAt(3).GetLineIndex(), -1);
}

TEST_F(Notes, OneLineNoteKeepsTheThresholdTwoSetIt) {
    auto one = OpenWith([](SurveyDoc& doc) { doc.m_pLineNoteArray->Add(Note(0, 0, "")); });
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->m_dPeakThreshold, 5000000.0);
    EXPECT_EQ(one->m_pLineNoteArray->GetLastIndex(), 0);

    auto two = OpenWith([](SurveyDoc& doc) {
        doc.m_pLineNoteArray->Add(Note(0, 0, "first of line 1"));
        doc.m_pLineNoteArray->Add(Note(1, 0, "second of line 1"));
        doc.m_pLineNoteArray->Add(Note(3, 0, "line 2"));
    });
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->m_dPeakThreshold, 1000.0);
    // One note per line, the first found.
    ASSERT_EQ(two->m_pLineNoteArray->GetLastIndex(), 1);
    EXPECT_EQ(two->m_pLineNoteArray->GetAt(0).GetText(), "first of line 1");
    EXPECT_EQ(two->m_pLineNoteArray->GetAt(1).GetText(), "line 2");
    EXPECT_EQ(two->m_pLineNoteArray->GetAt(1).GetLineIndex(), 1);
}

TEST_F(Notes, ASecondChannelMakesAMultiSensorSurvey) {
    // Oldest first, so the readings up to the last line's end are scanned.
    Stub().positions = {
        {1, 0, 0, 0, 10, 0}, {1, 1, 100, 0, 20, 1}, {2, 0, 0, 500, 30, 2}, {2, 1, 100, 500, 40, 3}};
    auto doc = OpenWith([](SurveyDoc&) {});
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_bMultiSensor, 1);  // channel 1 of reading 1 is 20
    EXPECT_EQ(doc->m_nQlxValues, 2);
    EXPECT_STREQ(doc->m_aChannelNames[1], "Sensor 2");

    auto qlx = OpenWith([](SurveyDoc& doc) {
        doc.m_nQlxChannels = 4;
        doc.m_nQlxValues = 2;
    });
    ASSERT_NE(qlx, nullptr);
    EXPECT_EQ(qlx->m_nChannelCount, 2);
}

TEST_F(Notes, ANoteOnTheLastPositionSitsOnIt) {
    auto doc = OpenWith([](SurveyDoc& doc) {
        doc.m_pFieldNoteArray->Add(Note(3, 10, "end"));
        doc.m_pFieldNoteArray->Add(Note(99, 10, "beyond"));  // clamped to the last position
    });
    ASSERT_NE(doc, nullptr);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(doc->m_pFieldNoteArray->GetAt(i).GetX(), 100.0);
        EXPECT_EQ(doc->m_pFieldNoteArray->GetAt(i).GetY(), 500.0);
    }
}

TEST_F(Notes, ANoteBetweenPositionsIsInterpolatedByTime) {
    // Position 0 (0, 0) at t 40, position 1 (100, 0) at t 30: a note at t 35 lies halfway.
    auto doc = OpenWith([](SurveyDoc& doc) { doc.m_pFieldNoteArray->Add(Note(0, 35, "half")); });
    ASSERT_NE(doc, nullptr);
    EXPECT_DOUBLE_EQ(doc->m_pFieldNoteArray->GetAt(0).GetX(), 50.0);
}

TEST_F(Notes, ANoteInsideAPauseGoesToThePauseEdge) {
    // Newest first: the kind-12 marker at t 38 and the kind-9 marker at t 34 bound a pause
    // between positions 0 (t 40, X 0) and 1 (t 30, X 100). The 4 tenths of the pause do not
    // count as walking: the walk took 10 - 4 = 6 tenths.
    auto doc = OpenWith([](SurveyDoc& doc) {
        doc.m_pPauseArray->Add(TPause(1, 38.0, 0, 3, 12));
        doc.m_pPauseArray->Add(TPause(1, 34.0, 0, 3, 9));
        doc.m_pFieldNoteArray->Add(Note(0, 36, "in the pause"));  // -> t 34
        doc.m_pFieldNoteArray->Add(Note(0, 39, "after it"));      // 1 of 6 tenths from 40
        doc.m_pFieldNoteArray->Add(Note(0, 32, "before it"));     // 2 of 6 tenths from 30
    });
    ASSERT_NE(doc, nullptr);
    // m := 34 - 0, th := 40 - 4 = 36, tp = 30: X = 100 + (0 - 100)(34 - 30)/(36 - 30).
    EXPECT_DOUBLE_EQ(doc->m_pFieldNoteArray->GetAt(0).GetX(), 100.0 - 400.0 / 6.0);
    // m := 39 - 4 = 35: X = 100 - 100 (35 - 30) / 6.
    EXPECT_DOUBLE_EQ(doc->m_pFieldNoteArray->GetAt(1).GetX(), 100.0 - 500.0 / 6.0);
    // Before the pause nothing is taken off: X = 100 - 100 (32 - 30) / 6.
    EXPECT_DOUBLE_EQ(doc->m_pFieldNoteArray->GetAt(2).GetX(), 100.0 - 200.0 / 6.0);
}

TEST_F(Notes, SymbolsNumberTheDistinctTextsInTextOrder) {
    struct Case {
        std::vector<const char*> texts;
        std::vector<int> symbols;
    };
    const Case cases[] = {
        {{"a", "A", "A"}, {0, 1, 1}},
        {{"A", "a", "A"}, {0, 1, 2}},
        {{"pipe", "fence", "pipe"}, {1, 0, 1}},
        {{"same", "same"}, {0, 0}},
    };
    for (const Case& c : cases) {
        auto doc = NewDoc();
        doc->m_pFieldNoteArray = std::make_unique<TFieldNoteArray>();
        doc->m_pPositionArray = std::make_unique<TPositionArray>();
        AddPosition(*doc, {1, 0, 0, 0, 0, 0});
        for (const char* text : c.texts) doc->m_pFieldNoteArray->Add(Note(0, 0, text));
        ASSERT_EQ(doc->UpdateFieldNotes(), 1);
        for (std::size_t i = 0; i < c.symbols.size(); ++i)
            EXPECT_EQ(doc->m_pFieldNoteArray->GetAt(static_cast<int>(i)).GetSymbol(), c.symbols[i])
                << c.texts[0] << c.texts[1] << " note " << i;
    }
    auto empty = NewDoc();
    EXPECT_EQ(empty->UpdateFieldNotes(), 0);
}

TEST_F(Notes, ALineNoteFollowsItsLineWhenTheLineEndIsDeleted) {
    auto doc = OpenWith([](SurveyDoc& doc) { doc.m_pLineNoteArray->Add(Note(3, 0, "TRSV")); });
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->m_pLineNoteArray->GetAt(0).GetLineIndex(), 1);
    // The map view deletes position 3, the end of line 2, and trims the line.
    doc->m_pLineArray->DeleteLine(0);  // and line 1 goes altogether
    doc->m_pPositionArray->Delete(3);
    doc->m_pLineArray->SetLastIndex(1, 2);
    EXPECT_EQ(doc->ReassignToLines(), 0);  // no field notes to place
    ASSERT_EQ(doc->m_pLineNoteArray->GetLastIndex(), 0);
    TFieldNote moved = doc->m_pLineNoteArray->GetAt(0);
    EXPECT_EQ(moved.GetPositionIndex(), 2);
    EXPECT_EQ(moved.GetReadingIndex(), 1);  // the reading of position 2
    EXPECT_EQ(moved.GetLineIndex(), 1);
}

}  // namespace
}  // namespace tarvex::test
