// The survey commands that give every position new coordinates: the least-squares
// transform, the reference network and a file of surveyed positions.
#include "positioning/transforms/document_coordinates.h"

#include <gtest/gtest.h>

#include "model/containers/position_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "positioning/transforms/coordinate_transform.h"
#include "settings/positioning_settings.h"
#include "small_survey.h"

namespace tarvex {
namespace {

// Runs each coordinate command on a small survey built in memory and compares the live positions
// before the command, after it and after Undo. The triples given to OpenSurvey are line number, y
// and number of positions, with marks from 0 and x = 10 times the mark, which is what the expected
// numbers below rest on. Stored coordinates are metres or degrees times the document's scale, so a
// command that changes the scale must change both together, and Undo must restore both. Refused
// commands are checked for leaving positions, scale, undo state and modified flag alone.
class DocumentCoordinates : public ::testing::Test, protected test::SmallSurvey {
protected:
    // Positions (x, y) in metres by line and mark, deleted ones left out.
    std::map<std::pair<int, int>, std::pair<double, double>> Live(const SurveyDoc& doc) {
        // Keyed by line and mark, not by array index, so two states compare equal whenever the
        // same positions hold the same places. Two live positions with the same line and mark
        // would collapse into one entry.
        std::map<std::pair<int, int>, std::pair<double, double>> live;
        const TPositionArray& p = *doc.m_pPositionArray;
        // GetLastIndex is the index of the last element and not a count, hence the inclusive
        // bound.
        for (int i = 0; i <= p.GetLastIndex(); ++i)
            if (!p.IsDeleted(i))
                live[{p.GetLine(i), p.GetMark(i)}] = {p.GetX(i) / doc.m_dCoordScale,
                                                      p.GetY(i) / doc.m_dCoordScale};
        return live;
    }
    int LiveLines(SurveyDoc& doc) {
        int n = 0;
        // Walks the grid's line range, both ends included, and counts the lines whose deleted flag
        // is clear. A line deleted by a command stays in the range with its flag set.
        for (int line = doc.m_pGrid->GetFirstLine(); line <= doc.m_pGrid->GetLastLine(); ++line)
            n += !doc.m_pLineArray->IsDeleted(line);
        return n;
    }
};

// Fits the transform to four corners of a 100 by 50 rectangle, each moved by (dx, dy). Three
// points are too few for Solve. The solution belongs to the returned object, so a point added to
// it afterwards would drop the fit and leave it unable to transform.
CCoordinateTransform Shift(double dx, double dy) {
    CCoordinateTransform t;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 50.0}, {0.0, 50.0}})
        t.AddPoint(x + dx, y + dy, x, y);
    std::string text;
    t.Solve(text, 0);
    return t;
}

TEST_F(DocumentCoordinates, LocalTransformationMovesEveryPositionAndUndoPutsThemBack) {
    auto doc = OpenSurvey({{1, 0, 11}, {2, 50, 11}});
    ASSERT_NE(doc, nullptr);
    const auto before = Live(*doc);
    ASSERT_EQ(ApplyLocalTransformation(*doc, Shift(1000, 2000), false), 1);
    const auto after = Live(*doc);
    // Equal sizes show that the transform deleted nothing. The loop then looks up each old key
    // with `at`, which throws if a position has lost its line or mark.
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [key, place] : before) {
        EXPECT_NEAR(after.at(key).first, place.first + 1000, 1e-6);
        EXPECT_NEAR(after.at(key).second, place.second + 2000, 1e-6);
    }
    EXPECT_EQ(doc->m_strUndoText, "&Undo Coordinate transformation");
    EXPECT_EQ(doc->m_bProjected, 1);
    EXPECT_EQ(AppPositioningSettings().g_bOffsetUseUtm, 1);
    // Marking the survey changed and refreshing its windows is the map's after-edit step.
    ASSERT_EQ(doc->Undo(), 1);
    // Exact equality of doubles is meant: Undo has to bring back the earlier stored values, and an
    // inverse transform with its rounding could miss them.
    EXPECT_EQ(Live(*doc), before);
}

TEST_F(DocumentCoordinates, GeographicOutputScalesDegreesAndSetsTheMeans) {
    auto doc = OpenSurvey({{1, 0, 3}});
    ASSERT_EQ(ApplyLocalTransformation(*doc, Shift(10, 45), true), 1);
    // Degrees are stored at 1e7 units each, against 100 units per metre before, so the scale
    // changes along with the coordinates.
    EXPECT_EQ(doc->m_dCoordScale, 10000000.0);
    EXPECT_EQ(doc->m_bGeographic, 1);
    EXPECT_EQ(doc->m_bProjected, 0);
    EXPECT_NEAR(doc->m_dMeanLongitude, 20, 1e-9);  // x = 0, 10, 20
    EXPECT_NEAR(doc->m_dMeanLatitude, 45, 1e-9);
    // Index 0 holds the position with x = 20, the last mark of the line, which the shift of 10
    // takes to 30 degrees. The tolerance is in stored units, not degrees.
    EXPECT_NEAR(doc->m_pPositionArray->GetX(0), 30 * 10000000.0, 1e-3);
    ASSERT_EQ(doc->Undo(), 1);
    EXPECT_EQ(doc->m_dCoordScale, 100.0);
    EXPECT_EQ(doc->m_bGeographic, 0);
}

TEST_F(DocumentCoordinates, ResultsBeyondTheStoredRangeAreRefusedBeforeAnyChange) {
    auto doc = OpenSurvey({{1, 0, 3}});
    const auto before = Live(*doc);
    // 300 degrees x 1e7 does not fit the stored 32-bit range.
    EXPECT_EQ(ApplyLocalTransformation(*doc, Shift(300, 0), true), 0);
    // A signed 32-bit value ends at 2147483647, so at 1e7 units per degree the limit is about
    // 214.7 degrees. A longitude of 180 fits, and 300 would need 3000000000.
    EXPECT_TRUE(messages.Saw("outside the range a survey can hold"));
    EXPECT_EQ(Live(*doc), before);
    // No undo step may exist after the refusal: the range has to be checked before the command
    // saves its undo state or touches the scale.
    EXPECT_EQ(doc->m_bUndoAvailable, 0);
    EXPECT_EQ(doc->m_dCoordScale, 100.0);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocumentCoordinates, NetworkMapsInsidePositionsAndDeletesTheRest) {
    // Line 1 lies inside the triangle, line 2 half, line 3 wholly outside.
    auto doc = OpenSurvey({{1, 0, 11}, {2, 100, 11}, {3, 200, 3}});
    // Global = local + (1000, 2000). The last line has no line break and still counts.
    const std::string reference =
        tmp.Write("ref.txt",
                  "# reference\n999 1999 -1 -1\n1300 1999 300 -1\nnot a point\n999 2120 -1 120")
            .string();
    ASSERT_EQ(ApplyCoordinatesNetwork(*doc, reference, false), 1) << messages.last();
    EXPECT_EQ(messages.last(), "Warning: 9 positions and 1 lines have beed deleted.");
    const auto live = Live(*doc);
    EXPECT_EQ(live.size(), 16u);
    EXPECT_NEAR(live.at({1, 10}).first, 1100, 1e-6);
    EXPECT_NEAR(live.at({2, 4}).second, 2100, 1e-6);
    EXPECT_EQ(live.count({2, 5}), 0u);
    EXPECT_EQ(LiveLines(*doc), 2);
    EXPECT_EQ(doc->m_strUndoText, "&Undo Reference positions network");
    ASSERT_EQ(doc->Undo(), 1);
    EXPECT_EQ(Live(*doc).size(), 25u);
    EXPECT_EQ(LiveLines(*doc), 3);
}

TEST_F(DocumentCoordinates, NetworkRefusalsLeaveTheDocumentAlone) {
    auto doc = OpenSurvey({{1, 0, 3}});
    // The second text puts its three local points on one line. The third repeats local (0,0),
    // which leaves two distinct places. Neither can form a triangle.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"no numbers here\n", "There is no positions in the file. Operation aborted"},
        {"0 0 0 0\n1 1 1 1\n2 2 2 2\n",
         "Can not build reference positions network. Operation aborted"},
        {"0 0 0 0\n1 1 0 0\n5 5 5 0\n",
         "Can not build reference positions network. Operation aborted"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplyCoordinatesNetwork(*doc, tmp.Write("r.txt", c.text).string(), false), 0);
        EXPECT_EQ(messages.last(), c.message);
    }
    EXPECT_EQ(ApplyCoordinatesNetwork(*doc, (tmp / "gone.txt").string(), false), 0);
    EXPECT_EQ(messages.last(), "Can not open input file");
    // The same document went through all the refusals above, so one check at the end covers each
    // of them.
    EXPECT_EQ(doc->m_bUndoAvailable, 0);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocumentCoordinates, ReplaceByLineAndMarkMovesMatchesAndDeletesTheRest) {
    auto doc = OpenSurvey({{3, 0, 8}, {4, 50, 2}});
    const std::string file = tmp.Write("pos.txt",
                                       "100.5 200.5 0 0 3 7\n"
                                       "111 222 0 0 3 7\n"  // the same key again: the first wins
                                       "1 2 3 4\n"          // no line and mark: left out, told
                                       "7 8 0 0 3 0")
                                 .string();
    ASSERT_EQ(ReplacePositionsFromFile(*doc, file, PositionMatch::MarksAndLines, false), 1);
    const auto live = Live(*doc);
    ASSERT_EQ(live.size(), 2u);
    EXPECT_NEAR(live.at({3, 7}).first, 100.5, 1e-9);
    EXPECT_NEAR(live.at({3, 7}).second, 200.5, 1e-9);
    EXPECT_NEAR(live.at({3, 0}).first, 7, 1e-9);
    EXPECT_EQ(messages.last(), "Warning: 8 positions and 1 lines have beed deleted.");
    EXPECT_EQ(doc->m_strUndoText, "&Undo Replace positions");
}

// A reference or position line whose column is cut or not a number is left out and told;
// it never places a position by 0 or by its leading digits.
TEST_F(DocumentCoordinates, PointLinesThatAreNotNumbersAreLeftOutAndTold) {
    const struct {
        const char* line;
        bool marks;  // a positions file matched by line and mark, else a reference file
        const char* reason;
    } cases[] = {
        {"1300 NaN 300 -1", false, "its global Y \"NaN\" is not a number"},
        {"1300 1999 3o0 -1", false, "its local X \"3o0\" is not a number"},
        {"1300 1999 300", false, "it is cut: it has 3 of its 4 fields"},
        {"7 8 0 0 3 0x", true, "its mark \"0x\" is not a number"},
        {"7 8 0 0 3 0.5", true, "its mark \"0.5\" is not a whole number"},
        {"7 8 0 0 1e10 0", true, "its line \"1e10\" is not a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Messages pile up from case to case, and the check below reads the first one, so the list
        // must start empty each time.
        messages.Clear();
        auto doc = OpenSurvey({{3, 0, 8}});
        std::string file;
        if (c.marks) {
            file =
                tmp.Write("pos.txt", std::string("100.5 200.5 0 0 3 7\n") + c.line + "\n").string();
            ASSERT_EQ(ReplacePositionsFromFile(*doc, file, PositionMatch::MarksAndLines, false), 1);
            EXPECT_EQ(Live(*doc).size(), 1u);  // only (3, 7) stays: the damaged line moves none
        } else {
            // Three sound points remain around the damaged line, enough for a triangle, so the
            // command succeeds and the line is merely reported. Of the survey only x = 0 falls
            // inside: at y = 0 the slanted edge is at x = 1.5.
            file = tmp.Write("ref.txt", std::string("999 1999 -1 -1\n") + c.line +
                                            "\n999 2120 -1 120\n1300 2120 300 120\n")
                       .string();
            ASSERT_EQ(ApplyCoordinatesNetwork(*doc, file, false), 1) << messages.last();
        }
        ASSERT_FALSE(messages.texts().empty());
        EXPECT_EQ(messages.texts().front(), "1 line of " + file +
                                                " was left out: it cannot be read whole; the "
                                                "first is line 2 \"" +
                                                c.line + "\": " + c.reason + ".");
    }
}

TEST_F(DocumentCoordinates, ReplaceByLocalCoordinatesComparesThreeDecimals) {
    auto doc = OpenSurvey({{1, 0, 10}});
    const std::string file =
        tmp.Write("pos.txt", "5 6 70 0\n9 9 80.01 0\n1 1 30.0004 0\n").string();
    // In this mode the third and fourth columns are compared with the positions' present x and y,
    // and four columns are enough. With x = 10 times the mark, local 70 finds mark 7 and 30.0004,
    // printed as 30.000, finds mark 3.
    ASSERT_EQ(ReplacePositionsFromFile(*doc, file, PositionMatch::LocalCoordinates, false), 1);
    const auto live = Live(*doc);
    ASSERT_EQ(live.size(), 2u);  // 70 and 30.0004 print as the positions do; 80.01 does not
    EXPECT_NEAR(live.at({1, 7}).first, 5, 1e-9);
    EXPECT_NEAR(live.at({1, 3}).first, 1, 1e-9);
}

TEST_F(DocumentCoordinates, ReplaceWithoutRecordsDeletesEverythingUndoably) {
    auto doc = OpenSurvey({{1, 0, 4}, {2, 10, 3}});
    // An empty positions file is no error here, unlike an empty reference network: nothing
    // matches, so everything is deleted and the command still returns 1.
    ASSERT_EQ(ReplacePositionsFromFile(*doc, tmp.Write("empty.txt", "").string(),
                                       PositionMatch::MarksAndLines, true),
              1);
    EXPECT_EQ(messages.last(), "Warning: 7 positions and 2 lines have beed deleted.");
    EXPECT_TRUE(Live(*doc).empty());
    // The geographic scale is set even though no live position is left to use it, so Undo has to
    // restore the scale as well as the positions.
    EXPECT_EQ(doc->m_dCoordScale, 10000000.0);
    ASSERT_EQ(doc->Undo(), 1);
    EXPECT_EQ(Live(*doc).size(), 7u);
    EXPECT_EQ(doc->m_dCoordScale, 100.0);
}

}  // namespace
}  // namespace tarvex
