// Column files with distances along a line rewritten with map coordinates.
#include "positioning/path_to_utm.h"

#include <sstream>

#include <gtest/gtest.h>

#include "platform/progress.h"
#include "positioning/column_tokens.h"
#include "positioning/projection.h"
#include "settings/processing_settings.h"
#include "support/fresh_app_state.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// Gives each test its own folder, scripted messages and a request that is valid apart from what
// the test sets. The program's coordinate system is a global, so it is reset both before and after
// each test, while the request carries a different one that makes a leak visible.
class PathToUtm : public ::testing::Test {
protected:
    PathToUtm() {
        request.dataFile = dir.Write("model.dat", "x depth rho\n").string();
        request.outputFile = (dir / "out.dat").string();
        request.cs.m_dCentralMeridian = -75;
        request.cs.m_dFalseEasting = 7;  // never the program's
        g_CsSettings = TCsInfo();
    }
    ~PathToUtm() override { g_CsSettings = TCsInfo(); }
    // Writes the data to model.dat, converts, and checks the global coordinate system whether or
    // not the conversion succeeded. It expects the defaults back, so a test that gives the global
    // another value has to call the conversion by another way.
    bool Run(const std::string& data) {
        dir.Write("model.dat", data);
        SilentProgress progress;
        const bool ok = ConvertPathToUtm(request, progress);
        EXPECT_EQ(g_CsSettings, TCsInfo()) << "the program's coordinate system is put back";
        return ok;
    }
    // The output's lines, each checked to end with CR LF like every data file.
    std::vector<std::string> Output() const {
        std::vector<std::string> lines;
        std::istringstream in(test::TempDir::Read(dir / "out.dat"));
        for (std::string line; std::getline(in, line);) {
            // getline removes only the LF, so the CR must still be there. EXPECT is used because a
            // fatal assertion cannot stand in a function that returns a value.
            EXPECT_TRUE(!line.empty() && line.back() == '\r') << line;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    test::FreshAppState fresh;
    test::TempDir dir;
    test::ScriptedMessages messages;
    PathToUtmRequest request;
};

// Comments and blank lines are passed over; a line cut before its distance gets no position:
// it is left out and told.
TEST_F(PathToUtm, AlongTheAverageDirectionCommentsBlanksAndShortLinesAsTheyCome) {
    request.xColumn = 1;
    // For distance 10 this gives X = 0.6 * 10 + 1000 = 1006 and Y = 0.8 * 10 + 2000 = 2008.
    request.ax = 0.6, request.a0 = 1000, request.bx = 0.8, request.b0 = 2000;
    request.ay = request.by = 99;  // 3-D only
    // The empty piece between the two commas is dropped, so the row 2,20,,7.5 30 has four fields
    // and its distance is still the second.
    ASSERT_TRUE(Run("n,x\tdepth rho\n1 10 5 100\r\n# comment\n\n2,20,,7.5\t30\n3\n"));
    EXPECT_EQ(Output(), (std::vector<std::string>{
                            "n x   X  Y depth rho ",
                            "1 10  1006.00 2008.00 5 100 ",
                            "2 20  1012.00 2016.00 7.5 30 ",
                        }));
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"1 line of " + request.dataFile +
                                       " was left out: it cannot be read whole; the first is line "
                                       "6 \"3\": it is cut: it has 1 of its 2 fields."});
}

// A distance (or, in 3-D, an X or Y) that is not a number gives the line no position, never
// one at 0 or from its leading digits: the line is left out and told once the run ends, and
// the lines around it are converted as they were.
TEST_F(PathToUtm, ACoordinateThatIsNotANumberLeavesItsLineOut) {
    const struct {
        bool threeD;
        const char* line;
        const char* reason;
    } cases[] = {
        {false, "2 NaN 7", "its X \"NaN\" is not a number"},
        {false, "2 2o 7", "its X \"2o\" is not a number"},
        {false, "2 1e999 7", "its X \"1e999\" is not a number"},
        {true, "1x 2 50", "its X \"1x\" is not a number"},
        {true, "1 2.5.1 50", "its Y \"2.5.1\" is not a number"},
        {true, "1", "it is cut: it has 1 of its 2 fields"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case expects exactly one message, so those of the case before have to go.
        messages.Clear();
        request.threeD = c.threeD ? 1 : 0;
        request.xColumn = c.threeD ? 0 : 1, request.yColumn = 1;
        // In 3-D the row 1 2 50 gives X = 1 * 1 + 2 * 2 + 100 = 105 and Y = 3 * 1 + 4 * 2 + 200 =
        // 211. In 2-D its distance is 2, giving 102 and 206; ay and by must have no effect there.
        request.ax = 1, request.ay = 2, request.a0 = 100;
        request.bx = 3, request.by = 4, request.b0 = 200;
        ASSERT_TRUE(Run("a b c\n1 2 50\n" + std::string(c.line) + "\n3 4 60\n"));
        const std::vector<std::string> out = Output();
        // The header and the two good rows; a bad row that was written with some made-up position
        // would be a fourth line.
        ASSERT_EQ(out.size(), 3u);
        EXPECT_EQ(out[1], c.threeD ? "1 2 50  105.00 211.00 " : "1 2  102.00 206.00 50 ");
        EXPECT_EQ(out[2], c.threeD ? "3 4 60  111.00 225.00 " : "3 4  104.00 212.00 60 ");
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"1 line of " + request.dataFile +
                                           " was left out: it cannot be read whole; the first is "
                                           "line 3 \"" +
                                           c.line + "\": " + c.reason + "."});
    }
}

TEST_F(PathToUtm, AlongAPathTheDistanceFollowsTheSegmentsAndGoesOnPastTheEnds) {
    request.conversionType = 1;
    request.pathFile = dir.Write("line.path", "# path\n0 0\n10 0\n10 10\n").string();
    // The path runs 10 along X and then 10 along Y. Distance -5 extends the first segment
    // backwards to (-5, 0); 15 uses up the first segment and goes 5 into the second, to (10, 5);
    // 25 lies 5 past the end and extends the last segment to (10, 15).
    ASSERT_TRUE(Run("d rho\n-5 1\n0 1\n15 1\n25 1\n"));
    EXPECT_EQ(Output(),
              (std::vector<std::string>{"d   X  Y rho ", "-5  -5.00 0.00 1 ", "0  0.00 0.00 1 ",
                                        "15  10.00 5.00 1 ", "25  10.00 15.00 1 "}));

    // A path of one vertex places every distance there.
    request.pathFile = dir.Write("point.path", "3 4\n").string();
    // With one vertex there is no segment to give a direction, so distance 7 lands on the vertex
    // itself.
    ASSERT_TRUE(Run("d rho\n7 1\n"));
    EXPECT_EQ(Output().back(), "7  3.00 4.00 1 ");
}

TEST_F(PathToUtm, In3DThePairFollowsTheLastFieldWhenBothCoordinatesWereThere) {
    request.threeD = 1;
    request.xColumn = 0, request.yColumn = 1;
    request.ax = 1, request.ay = 2, request.a0 = 100;
    request.bx = 3, request.by = 4, request.b0 = 200;
    // The second row has no Y and is left out, yet the run succeeds. The pair goes after rho here,
    // not after the coordinate columns as it would after the distance in 2-D.
    ASSERT_TRUE(Run("x y rho\n1 2 50\n1\n"));
    EXPECT_EQ(Output(), (std::vector<std::string>{"x y rho   X  Y ", "1 2 50  105.00 211.00 "}));
}

// A quoted column name keeps its quotes, so the header still names one column per word.
TEST_F(PathToUtm, QuotedColumnNamesKeepTheirQuotes) {
    const struct {
        int threeD;
        const char* header;
        const char* written;
    } cases[] = {
        {0, "\"Dist m\" Depth Rho", "\"Dist m\"   X  Y Depth Rho "},
        {0, "\"Dist m\",\"Depth (m)\",Rho", "\"Dist m\"   X  Y \"Depth (m)\" Rho "},
        {1, "x \"y m\" \"Rho a\"", "x \"y m\" \"Rho a\"   X  Y "},
    };
    // The quoted name has to count as one column: in 2-D the pair is put right after it, and
    // splitting at the inner space would place the pair inside the name. Commas between names come
    // out as spaces.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        request.threeD = c.threeD;
        request.xColumn = 0, request.yColumn = 1;
        ASSERT_TRUE(Run(std::string(c.header) + "\n1 2 3\n"));
        EXPECT_EQ(Output().front(), c.written);
    }
}

TEST_F(PathToUtm, GeographicOutputUndoesTheFalseOriginBeforeTheInverse) {
    request.toGeographic = 1;
    request.cs.m_dFalseEasting = 0;
    request.cs.m_dFalseNorthing = 100;
    // Zero factors put every distance at (a0, b0). X of 500000 lies on the central meridian of
    // -75, and the Y without its extra 100 is the northing of latitude 45. Leaving the 100 in
    // would move the latitude by about 0.0009 degrees, far outside the tolerance below.
    request.a0 = 500000, request.ax = 0, request.b0 = 4982950.40 + 100, request.bx = 0;
    ASSERT_TRUE(Run("d\n0\n"));
    const std::vector<std::string> lines = Output();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "d  Longitude  Latitude ");
    double lon = 0, lat = 0;
    // The leading 0 in the format matches the distance column, so the two values read are the
    // longitude and latitude.
    ASSERT_EQ(std::sscanf(lines[1].c_str(), "0  %lf %lf", &lon, &lat), 2) << lines[1];
    EXPECT_NEAR(lon, -75.0, 1e-9);
    EXPECT_NEAR(lat, 45.0, 1e-5);
}

TEST_F(PathToUtm, EveryFailureIsNamedAndTheCoordinateSystemComesBack) {
    struct Case {
        const char* what;
        std::function<void(PathToUtmRequest&)> spoil;
        const char* message;  // and the file named on the next line; none: the output's
        // A pointer to the member rather than a copy of the path, because the path is only known
        // after spoil has changed the request.
        std::string PathToUtmRequest::*file = nullptr;
    };
    const Case cases[] = {
        {"path without points",
         [this](PathToUtmRequest& r) {
             r.conversionType = 1;
             r.pathFile = dir.Write("p", "none\n").string();
         },
         "Cannot load PATH file. Please check file content.", &PathToUtmRequest::pathFile},
        {"no data file",
         [this](PathToUtmRequest& r) { r.dataFile = (dir / "missing.dat").string(); },
         "Cannot load headers from data file. Please check file content.",
         &PathToUtmRequest::dataFile},
        {"output folder missing",
         [this](PathToUtmRequest& r) { r.outputFile = (dir / "no/out.dat").string(); }, nullptr},
        {"output is the data file", [](PathToUtmRequest& r) { r.outputFile = r.dataFile; },
         nullptr},
    };
    for (const Case& c : cases) {
        // The spoiled request has to be undone after each case; otherwise a later case would fail
        // for an earlier reason.
        PathToUtmRequest saved = request;
        c.spoil(request);
        messages.Clear();
        EXPECT_FALSE(Run("d\n1\n")) << c.what;
        ASSERT_EQ(messages.texts().size(), 1u) << c.what;
        if (c.message) {
            EXPECT_EQ(messages.last(), c.message + ("\n" + request.*c.file));
        } else {
            EXPECT_EQ(messages.last().rfind("Cannot open output file. Please check.\n", 0), 0u)
                << messages.last();
            EXPECT_NE(messages.last().find(request.outputFile), std::string::npos) << c.what;
        }
        // The input must survive each refusal. This matters most when output and data file are the
        // same, where opening the output first would empty the data.
        EXPECT_EQ(test::TempDir::Read(dir / "model.dat"), "d\n1\n") << c.what;
        request = saved;
    }
    // Cancelled half way: the system comes back too.
    std::string many = "d\n";
    for (int i = 0; i < 300; ++i) many += std::to_string(i) + "\n";
    dir.Write("model.dat", many);
    messages.Answer(MsgAnswer::Yes);
    // The conversion is called directly because Run makes its own progress object, leaving no way
    // to request a cancel. The request is valid again here, so the failure cannot come from one of
    // the cases above.
    SilentProgress progress;
    progress.RequestCancel(1);
    EXPECT_FALSE(ConvertPathToUtm(request, progress));
    EXPECT_EQ(g_CsSettings, TCsInfo());
}

TEST_F(PathToUtm, TheCommandStartsFromTheSettingsAndStoresTheChoiceBack) {
    dir.Write("model.dat", "x depth rho\n1 2 3\n");
    AppProcessingSettings().m_strResvConvInputFile = request.dataFile;
    AppProcessingSettings().m_nResvConvColumn = 0;
    g_CsSettings.m_dCentralMeridian = 9;
    int shownColumn = -1;
    double shownMeridian = 0;
    PathToUtmDialog() = [&](PathToUtmRequest& r) {
        shownColumn = r.xColumn;
        shownMeridian = r.cs.m_dCentralMeridian;
        r.outputFile = request.outputFile;
        // Changes the request's system only; the program's own must still have 9 at the end.
        r.cs.m_dCentralMeridian = 33;
        r.xColumn = 2;
        return true;
    };
    RunPathToUtmCommand();
    // The dialog function holds references to this test's locals, so it must be removed before
    // they go out of scope.
    PathToUtmDialog() = nullptr;
    EXPECT_EQ(shownColumn, 0);
    EXPECT_EQ(shownMeridian, 9);
    EXPECT_EQ(AppProcessingSettings().m_nResvConvColumn, 2);
    EXPECT_EQ(AppProcessingSettings().m_strResvConvOutputFile, request.outputFile);
    EXPECT_EQ(g_CsSettings.m_dCentralMeridian, 9);
    ASSERT_FALSE(Output().empty()) << messages.last();
    // Column 2, chosen in the dialog, is the last one, so the pair follows rho; with the stored
    // column 0 it would have followed x.
    EXPECT_EQ(Output().front(), "x depth rho   X  Y ");
}

TEST(ColumnTokens, QuotedNamesStayWholeAndEmptyPiecesGo) {
    test::TempDir dir;
    std::vector<std::string> names;
    EXPECT_TRUE(ReadHeaderTokens(dir.Write("h", "\"Model x\", depth\t\"rho\"\r\n1 2 3\n").string(),
                                 " ,\t", names));
    EXPECT_EQ(names, (std::vector<std::string>{"Model x", "depth", "rho"}));
    // Reads the same file as above, this time with the quotes kept. Each read replaces the names,
    // so the list does not grow to six.
    EXPECT_TRUE(ReadHeaderWords((dir / "h").string(), " ,\t", names));
    EXPECT_EQ(names, (std::vector<std::string>{"\"Model x\"", "depth", "\"rho\""}));
    EXPECT_FALSE(ReadHeaderTokens(dir.Write("e", "\n").string(), " ,\t", names));
    // Unlike the header readers, SplitTokens adds to the list it is given, so a caller that wants
    // only the new pieces must pass an empty one.
    std::vector<std::string> tokens{"kept"};
    SplitTokens(",a,, b\t", " ,\t", tokens);
    EXPECT_EQ(tokens, (std::vector<std::string>{"kept", "a", "b"}));
}

}  // namespace
}  // namespace tarvex
