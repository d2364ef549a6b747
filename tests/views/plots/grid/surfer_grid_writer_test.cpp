/*
 * Exercises the writing of node grids as ASCII grid text: the bytes written, the header taken from
 * a survey document, progress and cancelling, and the refusals with their messages. Ramp builds
 * nodes whose values tell their indices, Written sends them through the writer and reads the file
 * back, and the tests compare that text with golden files or literal fragments. Tests that expect
 * a message create their ScriptedMessages before calling the writer, and queue the answer first
 * where a question will be asked. The last two tests also pass the file to gdalinfo when it is
 * installed.
 */
#include "views/plots/grid/surfer_grid_writer.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/progress.h"
#include "support/golden_files.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/views/plots/grid_survey.h"
#include "views/plots/grid/grid_from_positions.h"
#include "views/plots/grid/value_range.h"

namespace tarvex {
namespace {

using test::CompareWithGolden;
using test::ScriptedMessages;
using test::TempDir;

// nx x ny nodes from (x0, y0) with the given cells; node (i, j) = base + i + 100 j.
GridNodes Ramp(int nx, int ny, double x0, double y0, double cellX, double cellY, double base) {
    GridNodes n;
    n.nx = nx;
    n.ny = ny;
    n.x0 = x0;
    n.y0 = y0;
    n.cellX = cellX;
    n.cellY = cellY;
    // Reset has to follow nx and ny and precede the first write through Index, since nothing else
    // here gives value its entries.
    n.Reset();
    // Up to nx = 100 no two nodes share a value, so swapped indices show in the output: with base
    // 1, node (2, 1) holds 1 + 2 + 100 = 103.
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) n.value[n.Index(i, j)] = base + i + 100.0 * j;
    return n;
}

// Each call writes the same out.grd in dir, replacing the one before. The check is an EXPECT
// because gtest's ASSERT macros need a function returning void, so a failed write still goes on to
// the read.
std::string Written(const TempDir& dir, const GridNodes& nodes, const SurferGridHeader& header) {
    SilentProgress progress;
    const auto path = dir / "out.grd";
    EXPECT_EQ(WriteSurferGrid(path.string(), nodes, header, progress), 1);
    return TempDir::Read(path);
}

TEST(SurferGrid, GoldenFiles) {
    TempDir dir;
    struct Case {
        const char* golden;
        GridNodes nodes;
        SurferGridHeader header;
    };
    GridNodes metres = Ramp(3, 2, 512345.5, 6123456.25, 10.0, 5.0, 47123.456);
    // The blank lies in the middle of the second row, between two nodes with values.
    metres.value[metres.Index(1, 1)] = kGridBlank;
    SurferGridHeader metresHeader;
    // The nodes run from 47123.456 to 47225.456, strictly inside this range, so a writer that took
    // the z range from the nodes would produce different text.
    metresHeader.zMin = 47000.0;
    metresHeader.zMax = 47300.125;
    // Degrees need more decimals than metres: x runs from 151.2093456 to 151.2093702, and both
    // ends would read 151.21 with two decimals.
    SurferGridHeader degreesHeader;
    degreesHeader.geographic = true;
    degreesHeader.zMin = -12.5;
    degreesHeader.zMax = 99.0;
    // Copied once the z range is set, so the inputs of utm_origin.grd and metres_3x2.grd differ in
    // the origin alone.
    SurferGridHeader shortUtm = metresHeader;
    shortUtm.originX = 512000.0;
    shortUtm.originY = 6120000.0;
    const Case cases[] = {
        {"metres_3x2.grd", metres, metresHeader},
        {"degrees_3x2.grd", Ramp(3, 2, 151.2093456, -33.8688197, 0.0000123, 0.0000456, -0.000123),
         degreesHeader},
        {"columns_25.grd", Ramp(25, 2, 0.0, 0.0, 1.0, 1.0, 1.5), metresHeader},
        {"utm_origin.grd", metres, shortUtm},
    };
    // CompareWithGolden returns an empty text on a match; anything else is printed by the failed
    // comparison.
    for (const Case& c : cases)
        EXPECT_EQ(CompareWithGolden("views/plots/grid", c.golden, Written(dir, c.nodes, c.header)),
                  "");
}

TEST(SurferGrid, RangesAreThoseOfTheNodesWrittenNotOfTheSurvey) {
    TempDir dir;
    // User-set widths that do not divide the survey: 3 nodes 3 m apart over a 10 m survey.
    GridNodes n = Ramp(3, 2, 100.0, 200.0, 3.0, 4.0, 1.0);
    // The nodes end at 100 + 2 * 3 = 106 and 200 + 1 * 4 = 204. Ranges taken from these extents
    // would end at 110 and 210 instead.
    n.extentX = 10.0;
    n.extentY = 10.0;
    const std::string text = Written(dir, n, SurferGridHeader{});
    EXPECT_NE(text.find("\r\n100.00 106.00\r\n200.00 204.00\r\n"), std::string::npos) << text;
}

TEST(SurferGrid, HeaderFollowsTheDocumentsScaleAndUtmOrigin) {
    auto doc = test::MakeGridSurvey({{0, 0, 0}, {1, 1, 0}}, {1.0});
    // Set while UTM mode is still off, so the zero origin expected below shows that the mode, not
    // the presence of an origin, decides.
    doc->m_pPositionArray->m_dOriginX = 500000.0;
    doc->m_pPositionArray->m_dOriginY = 6000000.0;
    SurferGridHeader h = SurferGridHeaderFor(*doc, 1.0, 2.0);
    EXPECT_FALSE(h.geographic);  // a scale of exactly 100 is metres
    EXPECT_EQ(h.originX, 0.0);   // not in UTM mode
    doc->m_bUtmMode = 1;
    h = SurferGridHeaderFor(*doc, 1.0, 2.0);
    EXPECT_EQ(h.originX, 500000.0);
    EXPECT_EQ(h.originY, 6000000.0);
    EXPECT_EQ(h.zMin, 1.0);
    EXPECT_EQ(h.zMax, 2.0);
    // UTM mode is still on here, so it does not keep a large scale from counting as geographic.
    doc->m_dCoordScale = 10000000.0;
    EXPECT_TRUE(SurferGridHeaderFor(*doc, 1.0, 2.0).geographic);
}

TEST(SurferGrid, ReportsProgressPerChunkAndRow) {
    TempDir dir;
    SilentProgress progress;
    const std::string path = (dir / "p.grd").string();
    ASSERT_EQ(WriteSurferGrid(path, Ramp(25, 2, 0, 0, 1, 1, 0), SurferGridHeader{}, progress), 1);
    EXPECT_EQ(progress.title(), "Save as Ascii Grid File " + path);
    // Nodes count from 1 along the rows, so this is 1 * 25 + 20 + 1. Chunks start at columns 0, 10
    // and 20, which makes three per row and six polls for two rows.
    EXPECT_EQ(progress.status(), "Working on grid #46");  // row 1, column 20
    // The position stays at the start of the last chunk, 92, and is not moved on to 100 at the
    // end.
    EXPECT_EQ(progress.pos(), 46 * 100 / 50);
    EXPECT_EQ(progress.polls(), 6);  // one cancel poll per chunk
}

TEST(SurferGrid, ConfirmedCancelLeavesAnExistingFileUntouched) {
    TempDir dir;
    const auto target = dir.Write("old.grd", "the old grid\r\n");
    ScriptedMessages messages;
    messages.Answer(MsgAnswer::Yes);
    SilentProgress progress;
    // The second poll reports the cancel. One chunk has been written by then, so an untouched
    // target shows that output does not go straight into it.
    progress.RequestCancel(2);  // pressed while the first chunk was written
    EXPECT_EQ(
        WriteSurferGrid(target.string(), Ramp(25, 2, 0, 0, 1, 1, 0), SurferGridHeader{}, progress),
        0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Are you sure you want to Cancel?"});
    EXPECT_EQ(TempDir::Read(target), "the old grid\r\n");
    // No partly written file may be left beside the old one either.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"old.grd"});

    // Answering No goes on to the end.
    messages.Answer(MsgAnswer::No);
    // A new progress object, so that its polls are counted from the start again.
    SilentProgress again;
    again.RequestCancel(2);
    EXPECT_EQ(
        WriteSurferGrid(target.string(), Ramp(25, 2, 0, 0, 1, 1, 0), SurferGridHeader{}, again), 1);
    // Searching backwards from position 0 can match only at the start, so this tests the file's
    // first lines.
    EXPECT_EQ(TempDir::Read(target).rfind("DSAA\r\n25 2\r\n", 0), 0u);
}

// A grid with a value at no node, or at one node alone however many readings fell on it,
// shows nothing of the survey: it is refused with the reason and an existing file stays.
TEST(SurferGrid, AGridOfFewerThanTwoValuesIsRefusedWithTheReason) {
    TempDir dir;
    const auto target = dir.Write("old.grd", "the old grid\r\n");
    const struct {
        int values;
        // Counts readings, not nodes: 9600 readings on one node are refused, while 2 readings on
        // two nodes are written.
        long gridded;
        const char* why;  // empty: written
    } cases[] = {
        {0, 0, "no node of the grid holds a value (no reading lies on the grid)"},
        {1, 9600,
         "the grid holds a value at one node only (9600 readings were gridded); a grid needs "
         "values at two nodes at least"},
        {1, 1,
         "the grid holds a value at one node only (1 reading was gridded); a grid needs values "
         "at two nodes at least"},
        {2, 2, ""},
    };
    // The case that is written must stay last, because it replaces old.grd, whose old content the
    // refused cases compare with.
    for (const auto& c : cases) {
        // gridded differs in each case, while values does not, so it identifies the one that
        // failed.
        SCOPED_TRACE(c.gridded);
        ScriptedMessages messages;
        GridNodes nodes = Ramp(100, 100, 0, 0, 1, 1, 0);
        // Ramp gives all 10000 nodes a value; blanking from index c.values onwards leaves exactly
        // that many.
        for (std::size_t k = 0; k < nodes.value.size(); ++k)
            if (k >= static_cast<std::size_t>(c.values)) nodes.value[k] = kGridBlank;
        nodes.gridded = c.gridded;
        SilentProgress progress;
        const int written = WriteSurferGrid(target.string(), nodes, SurferGridHeader{}, progress);
        if (!*c.why) {
            EXPECT_EQ(written, 1);
            EXPECT_TRUE(messages.texts().empty()) << messages.last();
            continue;
        }
        EXPECT_EQ(written, 0);
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{target.string() + " was not written: " + c.why + "."});
        EXPECT_EQ(TempDir::Read(target), "the old grid\r\n");
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"old.grd"});
    }
}

TEST(SurferGrid, FileThatCannotBeCreatedIsNamedWithTheReason) {
    TempDir dir;
    ScriptedMessages messages;
    SilentProgress progress;
    // The directory "missing" is never created, so opening a file inside it fails with the
    // system's text for a path that does not exist.
    const std::string path = (dir / "missing" / "out.grd").string();
    EXPECT_EQ(WriteSurferGrid(path, Ramp(3, 2, 0, 0, 1, 1, 0), SurferGridHeader{}, progress), 0);
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_NE(messages.last().find(path), std::string::npos) << messages.last();
    EXPECT_NE(messages.last().find("No such file or directory"), std::string::npos)
        << messages.last();
}

bool HaveGdal() { return std::system("command -v gdalinfo >/dev/null 2>&1") == 0; }

// Error output is merged into the returned text, so a failed check that prints it also shows what
// gdalinfo complained about.
std::string GdalInfo(const std::filesystem::path& file) {
    const std::string command = "gdalinfo -stats '" + file.string() + "' 2>&1";
    std::string out;
    // unique_ptr calls pclose on every way out, but not for a null pointer, so the early return
    // needs no clean-up.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    // A line longer than 511 characters arrives in several pieces, which the appending joins
    // again.
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    return out;
}

// Another program's reader of the format takes the file back.
TEST(SurferGrid, GdalReadsTheFileBack) {
    if (!HaveGdal()) GTEST_SKIP() << "gdalinfo is not installed";
    TempDir dir;
    GridNodes n = Ramp(3, 2, 1000.0, 2000.0, 10.0, 5.0, 1.0);
    n.value[n.Index(2, 0)] = kGridBlank;
    SurferGridHeader h;
    h.zMin = 1.0;
    // Deliberately below the largest node, 1 + 2 + 100 = 103, so the maximum of 103 expected below
    // can come only from the node values.
    h.zMax = 102.0;
    const auto path = dir / "gdal.grd";
    SilentProgress progress;
    ASSERT_EQ(WriteSurferGrid(path.string(), n, h, progress), 1);
    const std::string out = GdalInfo(path);
    EXPECT_NE(out.find("Driver: GSAG/Golden Software ASCII Grid (.grd)"), std::string::npos) << out;
    EXPECT_NE(out.find("Size is 3, 2"), std::string::npos) << out;
    EXPECT_NE(out.find("NoData Value=1.70141e+38"), std::string::npos) << out;
    // Nodes at 1000..1020 x 2000..2005: cells of 10 x 5 centred on them.
    EXPECT_NE(out.find("Origin = (995.000000000000000,2007.500000000000000)"), std::string::npos)
        << out;
    // GDAL counts rows from the top down, hence the negative height and the origin at 2005 + 2.5 =
    // 2007.5.
    EXPECT_NE(out.find("Pixel Size = (10.000000000000000,-5.000000000000000)"), std::string::npos)
        << out;
    EXPECT_NE(out.find("STATISTICS_MAXIMUM=103"), std::string::npos) << out;
    // The line end is part of the match; without it a minimum of 10 or 1.5 would pass too.
    EXPECT_NE(out.find("STATISTICS_MINIMUM=1\n"), std::string::npos) << out;
}

// A gridded survey of 20 lines, 100 x 100 nodes, exported whole.
TEST(SurferGrid, GriddedSurveyIsWrittenWhole) {
    std::vector<test::SurveyPoint> points;
    std::vector<double> values;
    for (int line = 0; line < 20; ++line)
        for (int k = 0; k < 50; ++k) {
            // Odd lines run back, from y = 98 at k = 0 to 98 - 98 = 0 at k = 49. The third field
            // is the index of the value pushed next, so the point has to be added before its
            // value.
            points.push_back({10.0 * line, line % 2 ? 98.0 - 2.0 * k : 2.0 * k,
                              static_cast<int>(values.size()), line + 1});
            values.push_back(50000.0 + 3.0 * line + 0.1 * k);
        }
    auto doc = test::MakeGridSurvey(points, values);
    GridNodes nodes;
    ASSERT_EQ(GridFromPositions(nodes, *doc, 0), 1);
    const ValueRange range =
        NodeValueRange(nodes.value.data(), static_cast<int>(nodes.value.size()), kGridBlank);
    TempDir dir;
    const auto path = dir / "out.grd";
    SilentProgress progress;
    ASSERT_EQ(WriteSurferGrid(path.string(), nodes, SurferGridHeaderFor(*doc, range.min, range.max),
                              progress),
              1);
    const std::string text = TempDir::Read(path);
    // The largest value is that of the last reading, 50000 + 3 * 19 + 0.1 * 49 = 50061.9.
    EXPECT_EQ(text.rfind(
                  "DSAA\r\n100 100\r\n0.00 190.00\r\n0.00 98.00\r\n50000.00000 50061.90000\r\n", 0),
              0u)
        << text.substr(0, 80);
    EXPECT_EQ(text.find("1.70141e+38"), std::string::npos);  // holes between lines filled
    // Returns instead of skipping, so the checks already made above still count as a passed test.
    if (!HaveGdal()) return;
    const std::string out = GdalInfo(path);
    EXPECT_NE(out.find("Size is 100, 100"), std::string::npos) << out;
    EXPECT_NE(out.find("NoData Value=1.70141e+38"), std::string::npos) << out;
}

}  // namespace
}  // namespace tarvex
