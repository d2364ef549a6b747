// Grid set-up on demand, the metal-detection median transform and the undeleted readings.
#include "doc_fixture.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/grid/line_array.h"
#include "settings/document_settings.h"
#include "settings/model_settings.h"
#include "settings/positioning_settings.h"

namespace tarvex::test {
namespace {

// Checks operations that rewrite an open document in place: laying a survey out on a grid,
// replacing readings by their median deviations, and swapping in an array without the deleted
// readings. Stub() supplies the records before an open and ui and messages play the user, so a
// test must set these up before the call that reads them. The last two tests cover the document's
// own lifetime: what it logs when destroyed, and which program-wide settings it copies when built.
TEST_F(DocTest, ApplyGridSettingAsksTheRightQuestionAndTakesASnapshot) {
    struct Case {
        int kind;
        const char* start;
    };
    // The document kind picks the question. Only the start of the text is compared, so the rest
    // may be reworded.
    for (Case c : {Case{kDocMappedSurvey, "This function is intended for T-430 simple survey"},
                   Case{kDocSimpleSurvey, "Changing the grid setting will discard"}}) {
        Stub().docKind = c.kind;
        auto doc = Open("t430-ascii");
        ASSERT_NE(doc, nullptr);
        // Messages shown by the open itself are dropped here, so that the count of one below
        // covers just the grid question.
        messages.Clear();
        ui.gridAllowCancel.clear();
        messages.Answer(MsgAnswer::No);
        EXPECT_EQ(doc->ApplyGridSetting(1), 0);
        ASSERT_EQ(messages.requests().size(), 1u);
        EXPECT_EQ(messages.last().rfind(c.start, 0), 0u) << messages.last();
        EXPECT_EQ(messages.requests()[0].defaultAnswer, MsgAnswer::No);
        EXPECT_EQ(ui.gridAllowCancel, std::vector<bool>{true});
        // A refusal must leave no undo behind, although the grid dialog has been shown by then.
        // The snapshot appears with the Yes below.
        EXPECT_EQ(doc->m_bUndoAvailable, 0);

        messages.Answer(MsgAnswer::Yes);
        EXPECT_EQ(doc->ApplyGridSetting(1), 1);
        EXPECT_EQ(doc->m_strUndoText, "&Undo Grid Orientation");
        EXPECT_EQ(doc->m_nUndoKind, 1);
    }
    ui.gridOk = false;  // Cancel
    auto doc = Open("t430-ascii");
    EXPECT_EQ(doc->ApplyGridSetting(1), 0);
}

TEST_F(DocTest, ApplyGridSettingLaysTheSurveyOutByTheOrientationCode) {
    Stub().docKind = kDocSimpleSurvey;
    // These settings have to be in place before the open, since the layout happens inside it.
    AppModelSettings().g_iGridOrientation = 12;  // unidirectional along X
    AppModelSettings().g_dGridMarkSpacing = 2.0;
    AppModelSettings().g_dGridLineSpacing = 5.0;
    auto doc = Open("t410-ascii");  // laid out during the open
    ASSERT_NE(doc, nullptr);
    TPositionArray& p = *doc->m_pPositionArray;
    // The first position recorded (the last index) sits on the origin.
    EXPECT_EQ(p.GetX(3), 0.0);
    EXPECT_EQ(p.GetY(3), 0.0);
    // Coordinates are held at 100 units to the metre: a mark spacing of 2.0 becomes 200 and a line
    // spacing of 5.0 becomes 500.
    EXPECT_EQ(p.GetX(2), 200.0);
    EXPECT_EQ(p.GetY(1), 500.0);
}

// The last number of a position is an index into the readings. A line runs from the index of its
// first position up to, but not including, that of the next line's first position; the last line
// also includes its end index. Here that gives 0-2 and 3-5.
class Transforms : public DocTest {
protected:
    // Two lines, oldest first: line 1 holds readings 0-2, line 2 readings 3-5.
    std::unique_ptr<SurveyDoc> OpenMetalSurvey(const std::vector<std::vector<double>>& values) {
        // The stub adds no readings of its own, so the indices in the positions refer to the
        // values added after the open.
        Stub().readings = 0;
        Stub().positions = {{1, 0, 0, 0, 10, 0},
                            {1, 1, 100, 0, 20, 3},
                            {2, 0, 0, 500, 30, 3},
                            {2, 1, 100, 500, 40, 5}};
        auto doc = Open("t410-ascii");
        if (doc) AddReadings(*doc, values);
        return doc;
    }
};

TEST_F(Transforms, MedianDeviationPerLine) {
    auto doc =
        OpenMetalSurvey({{1, 10, 0}, {2, 30, 0}, {9, 20, 0}, {5, 5, 0}, {7, 1, 0}, {5, 5, 0}});
    ASSERT_NE(doc, nullptr);
    doc->TransformToMedianDeviation();
    // Line 1: readings 0-2, medians 2 and 20. Line 2 is the last: readings 3-5, medians 5, 5.
    const double expected[] = {1 + 10, 0 + 10, 7 + 0, 0 + 0, 2 + 4, 0 + 0};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(doc->m_pReadingArray->GetValue(r, 0), expected[r]) << "reading " << r;
        EXPECT_EQ(doc->m_pReadingArray->GetValue(r, 1), 0.0);
    }
}

TEST_F(Transforms, ALineWithoutReadingsIsLeftAlone) {
    Stub().readings = 0;
    Stub().positions = {
        {1, 0, 0, 0, 10, 2}, {1, 1, 100, 0, 20, 2}, {2, 0, 0, 500, 30, 2}, {2, 1, 100, 500, 40, 3}};
    auto doc = Open("t410-ascii");
    ASSERT_NE(doc, nullptr);
    AddReadings(*doc, {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {8, 8, 0}});
    doc->TransformToMedianDeviation();
    EXPECT_EQ(doc->m_pReadingArray->GetValue(0, 0), 1.0);  // line 1 has no readings
    EXPECT_EQ(doc->m_pReadingArray->GetValue(1, 0), 2.0);
    EXPECT_EQ(doc->m_pReadingArray->GetValue(2, 0), 5.0);  // |3-5.5| + |3-5.5|
    EXPECT_EQ(doc->m_pReadingArray->GetValue(3, 0), 5.0);
}

TEST_F(DocTest, UndeletedReadingsAreSwitchedOnAndOffInPairs) {
    auto doc = Open("t410-ascii");
    ASSERT_NE(doc, nullptr);
    doc->m_pReadingArray->Delete(1);
    // The member is about to point at a reduced copy, so the full array is remembered by address.
    // It must stay alive meanwhile, because switching off has to bring back this same object.
    TReadingArray* full = doc->m_pReadingArray.get();
    EXPECT_EQ(doc->UseUndeletedReadings(1), 1);
    // A repeated request changes nothing and returns 0, so a caller can tell whether it has a
    // switch to undo.
    EXPECT_EQ(doc->UseUndeletedReadings(1), 0);
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 2);
    // The copy shares the value pool with the full array.
    doc->m_pReadingArray->SetValue(1, 0, 123.0);
    // With reading 1 deleted, index 1 of the copy is index 2 of the full array. The write arrives
    // there, so edits made while the copy is in use are not lost.
    EXPECT_EQ(full->GetValue(2, 0), 123.0);
    EXPECT_EQ(doc->UseUndeletedReadings(0), 1);
    EXPECT_EQ(doc->m_pReadingArray.get(), full);
    EXPECT_EQ(doc->UseUndeletedReadings(0), 0);
}

TEST_F(DocTest, ADocumentNeverOpenedStillSaysItWent) {
    testing::internal::CaptureStderr();
    auto doc = NewDoc();
    // The address is taken before the reset, which leaves the pointer null. The log is compared
    // whole, so construction must print nothing and the reading array must go before the document
    // reports itself.
    const void* address = doc.get();
    doc.reset();
    const std::string log = testing::internal::GetCapturedStderr();
    char expected[64];
    std::snprintf(expected, sizeof expected, "tarvexdoc deleted %p\n", address);
    EXPECT_EQ(log, std::string("Reading array has been deleted\n") + expected);
}

TEST_F(DocTest, ConstructionCopiesTheProgramWideValues) {
    // Set before NewDoc, because the constructor takes its copies then.
    AppDocumentSettings().g_dSampleInterval = 0.5;
    AppPositioningSettings().m_nLocalToUtcHours = -5;
    TAdditionalShift shift;
    std::snprintf(shift.m_szName, sizeof shift.m_szName, "%s", "boom");
    shift.m_dBack = 1.5;
    AppPositioningSettings().g_aAdditionalShifts = {shift};
    auto doc = NewDoc();
    EXPECT_EQ(doc->m_nAurixMethod, -1);  // Aurix data comes only from the document's own file
    EXPECT_EQ(doc->m_dSampleInterval, 0.5);
    EXPECT_EQ(doc->m_nGpsCorrectionHours, -5);
    EXPECT_EQ(doc->m_nChannelCount, 3);
    EXPECT_EQ(doc->m_nBaseYear, 94);
    EXPECT_EQ(doc->m_strUndoText, "&Undo");
    EXPECT_STREQ(doc->m_aChannelNames[2], "Pseudo Gradient (2-1)");
    ASSERT_EQ(doc->m_aAdditionalShifts.size(), 1u);
    AppPositioningSettings().g_aAdditionalShifts.clear();
    EXPECT_STREQ(doc->m_aAdditionalShifts[0].m_szName, "boom");  // a copy of its own
    // The set-up block: kind in the low nibble, record counters at bytes 42 and 46.
    doc->SetDocKindByte(0x34);
    // The counter is stored low byte first in bytes 42 to 45, so 0x04 lands at 42 and 0x01 at 45.
    // These bytes are checked after SetRecords, which must not spill into them, and -2 must come
    // back with its sign.
    doc->SetReadingRecords(0x01020304);
    doc->SetRecords(-2);
    EXPECT_EQ(doc->GetDocKind(), 4);
    EXPECT_EQ(doc->m_abySetup[42], 0x04);
    EXPECT_EQ(doc->m_abySetup[45], 0x01);
    EXPECT_EQ(doc->GetRecords(), -2);
    // The source names follow the tables as their entry 1544.
    std::snprintf(doc->m_szSourceName, kChannelNameSize, "%s", "GR-820");
    EXPECT_STREQ(doc->m_aChannelNames[kMaxChannels], "GR-820");
}

}  // namespace
}  // namespace tarvex::test
