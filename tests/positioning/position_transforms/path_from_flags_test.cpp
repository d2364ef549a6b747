// "Create path from flags": the path through the positions along the flags' polyline and
// the path file it writes.
#include "positioning/paths/path_from_flags.h"

#include <gtest/gtest.h>

#include "export/user_flags.h"
#include "model/containers/position_array.h"
#include "platform/tool_run.h"
#include "settings/cs_info.h"
#include "small_survey.h"

namespace tarvex {
namespace {

class PathFromFlagsTest : public ::testing::Test, protected test::SmallSurvey {
protected:
    void SetUp() override {
        // Two lines of 11 positions, x = 0 .. 100 m, at y = 0 and y = 50.
        doc = OpenSurvey({{1, 0, 11}, {2, 50, 11}});
        ASSERT_NE(doc, nullptr);
    }
    // The reading at the position of line `line`, x = `x` metres.
    int ReadingAt(int line, double x) {
        const TPositionArray& p = *doc->m_pPositionArray;
        for (int i = 0; i <= p.GetLastIndex(); ++i)
            if (p.GetLine(i) == line && p.GetX(i) == x * 100) return p.GetReadingIndex(i);
        return -1;
    }
    std::unique_ptr<SurveyDoc> doc;
};

TEST_F(PathFromFlagsTest, FlagsArePlacedOnTheTrackByTime) {
    SetFlag(*doc, ReadingAt(1, 0), 0);
    SetFlag(*doc, ReadingAt(1, 100), 0);
    SetFlag(*doc, ReadingAt(2, 30), 0);
    const std::vector<TPathPoint> points = FlagPointsOnTrack(*doc);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_DOUBLE_EQ(points[0].x, 0);
    EXPECT_DOUBLE_EQ(points[1].x, 100);
    EXPECT_DOUBLE_EQ(points[2].x, 30);
    EXPECT_DOUBLE_EQ(points[2].y, 50);
    EXPECT_TRUE(CanCreatePathFromFlags(*doc));
    doc->m_bGeographic = 1;
    EXPECT_FALSE(CanCreatePathFromFlags(*doc));  // degrees not projected
    doc->m_bProjected = 1;
    EXPECT_FALSE(CanCreatePathFromFlags(*doc))
        << "projected through a PROJ entry: metres, yet not UTM mode";
    doc->m_bUtmMode = 1;
    EXPECT_TRUE(CanCreatePathFromFlags(*doc));
}

TEST_F(PathFromFlagsTest, WritesThePathFileAndReadsItBack) {
    SetFlag(*doc, ReadingAt(1, 0), 0);
    SetFlag(*doc, ReadingAt(1, 100), 0);
    const std::string file = (tmp / "path.dat").string();
    ASSERT_EQ(CreatePathFromFlags(*doc, file, 25), PathFromFlags::Written) << messages.last();
    const std::string text = test::TempDir::Read(file);
    const std::string head = "X               Y            Distance\r\n# CS information:  " +
                             g_CsSettings.ToDescriptor() + "\r\n";
    ASSERT_EQ(text.substr(0, head.size()), head);
    // Every position projects on the flags' line along x. Line 2, newest, comes first, from
    // x = 100 down: 100 is kept, 90 and 80 lie within 25 of it, 70 is kept, and so on; the
    // positions of line 1 all fall within 25 of a kept one.
    EXPECT_EQ(text.substr(head.size()),
              "10.000000 50.000000 0.000000\r\n40.000000 50.000000 30.000000\r\n"
              "70.000000 50.000000 60.000000\r\n100.000000 50.000000 90.000000\r\n");
    CPolylinePath path;
    ToolRun run;
    ASSERT_EQ(path.LoadFile(file, run), 0);
    EXPECT_EQ(path.GetCount(), 4);
    EXPECT_DOUBLE_EQ(path.GetLength(), 90);

    // An interval beyond the whole extent keeps one vertex, at distance 0.
    ASSERT_EQ(CreatePathFromFlags(*doc, file, 1000), PathFromFlags::Written);
    ASSERT_EQ(path.LoadFile(file, run), 0);
    EXPECT_EQ(path.GetCount(), 1);
    EXPECT_NE(test::TempDir::Read(file).find(" 0.000000\r\n"), std::string::npos);
}

TEST_F(PathFromFlagsTest, TooFewFlagsOrAnUnwritableFileWriteNothing) {
    const std::string file = (tmp / "p.dat").string();
    EXPECT_EQ(CreatePathFromFlags(*doc, file, 10), PathFromFlags::NoFlags);
    EXPECT_TRUE(messages.texts().empty());
    SetFlag(*doc, ReadingAt(1, 50), 0);
    EXPECT_EQ(CreatePathFromFlags(*doc, file, 10), PathFromFlags::TooFewFlagPoints);
    EXPECT_TRUE(messages.Saw("No path file was written."));
    SetFlag(*doc, ReadingAt(2, 50), 0);
    const std::string nowhere = (tmp / "no" / "such" / "p.dat").string();
    EXPECT_EQ(CreatePathFromFlags(*doc, nowhere, 10), PathFromFlags::CannotWrite);
    EXPECT_EQ(messages.last(),
              "Can not open output file. Please check file name and try again!\nCannot write " +
                  nowhere + ": No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(file));
    // A write-protected path file is named and stays, for root too.
    const auto locked = tmp.Write("locked.dat", "old path");
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    EXPECT_EQ(CreatePathFromFlags(*doc, locked.string(), 10), PathFromFlags::CannotWrite);
    EXPECT_EQ(messages.last(),
              "Can not open output file. Please check file name and try again!\nCannot write " +
                  locked.string() + ": it is write-protected");
    EXPECT_EQ(test::TempDir::Read(locked), "old path");
}

}  // namespace
}  // namespace tarvex
