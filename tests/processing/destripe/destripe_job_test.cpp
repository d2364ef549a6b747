// The destripe wizard's scan and run from file to file, without a window.
#include "processing/destripe/destripe_job.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/progress.h"
#include "processing/destripe/column_text.h"
#include "processing/destripe/destripe_scan.h"
#include "support/line_ends.h"
#include "support/scripted_messages.h"
#include "support/striped_survey.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// Splits with ReadWholeLine, so rows are counted as that reader sees them. A completed run on the
// default survey gives 1001 entries: the heading at index 0, then the points at 1 to 1000.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (ReadWholeLine(in, line)) lines.push_back(line);
    return lines;
}

// Scan fills one setup and Run reads it, so a test goes in the order Write, Scan, its own changes
// to the setup, Run. A change made before Scan can be replaced by the proposal. Data passes
// through files in dir: survey.dat goes in, output.dat and stat.dat come out. Cases looped inside
// one test share these members, so each must reset what the last one touched.
class DestripeFile : public ::testing::Test {
protected:
    void SetUp() override {
        setup.inputFile = (dir / "survey.dat").string();
        setup.outputFile = (dir / "output.dat").string();
        setup.statsFile = (dir / "stat.dat").string();
        setup.splitByDistance = false;
        // Columns count from 0 here, so 3 is the fourth one, LINE in the heading "X Y T LINE".
        setup.lineColumn = 3;
        setup.step = 0.01;
        setup.iterations = 1000;
        setup.maxChange = 10;
        setup.smooth = false;
    }
    void Write(const std::string& text) { dir.Write("survey.dat", text); }
    // Header, scan and proposals copied into the setup, as the wizard does.
    bool Scan() {
        // The header must be read first. If the file cannot be opened, this call reports it and no
        // scan is started.
        if (!ReadDestripeHeader(setup)) return false;
        SilentProgress progress;
        const bool ok = ScanDestripeFile(setup, progress, proposal);
        // Depends on made and not on ok, so the setup can change even when Scan returns false.
        if (proposal.made) TakeDestripeProposal(proposal, setup);
        return ok;
    }
    DestripeJob::Outcome Run(SilentProgress& progress) {
        DestripeJob job(setup, progress);
        const auto outcome = job.Run();
        // Has to be read while the job still exists. The outcome cannot show it, because a run
        // stopped during its iterations still ends as Completed.
        stoppedEarly = job.stoppedDuringIterations();
        return outcome;
    }
    std::vector<std::string> Output() { return Lines(test::TempDir::Read(dir / "output.dat")); }
    // Mean of column `column` of the output per line number.
    std::map<int, double> LineMeans(int column) {
        std::map<int, std::pair<double, int>> sums;
        const auto lines = Output();
        // Starts at 1 to step over the heading. The row has four or five columns depending on the
        // settings, so the line number is taken as the last token while the value is picked by its
        // index.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const auto tokens = SplitColumnText(lines[i]);
            double v = 0;
            int line = 0;
            ParseWholeNumber(tokens[static_cast<std::size_t>(column)], &v);
            ParseWholeInteger(tokens.back(), &line);
            sums[line].first += v;
            sums[line].second++;
        }
        std::map<int, double> means;
        for (auto& [line, s] : sums) means[line] = s.first / s.second;
        return means;
    }

    test::TempDir dir;
    test::ScriptedMessages messages;
    DestripeSetup setup;
    DestripeProposal proposal;
    bool stoppedEarly = false;
};

// The part of each interior line's level that alternates from line to line.
double AlternatingComponent(const std::map<int, double>& means, int lines) {
    // Averages how far each interior line lies from the midpoint of its two neighbours. Levels 3,
    // -3, 3, -3 give |-3 - 3| = 6 for each interior line, while a steady slope such as 1, 2, 3, 4
    // gives 0, so a smooth regional trend does not count as striping. The map must hold every line
    // from 0 to lines - 1, since at() throws on a gap, and lines must exceed 2 or the division is
    // by zero.
    double sum = 0;
    for (int l = 1; l < lines - 1; ++l)
        sum += std::fabs(means.at(l) - (means.at(l - 1) + means.at(l + 1)) / 2);
    return sum / (lines - 2);
}

TEST(DestripeHeader, NumbersOfAnyFormAreDataAndNamesOrMarkersAreHeaders) {
    struct Case {
        const char* line;
        bool header;
    };
    for (const Case c : {Case{"X Y FIELD LINE", true}, Case{"#x y t", true}, Case{"<x y>", true},
                         Case{"-12.5 3 4 1", false}, Case{"12 3 4 1", false},
                         Case{".5 3 4 1", false}, Case{"+2 3 4 1", false}})
        EXPECT_EQ(IsDestripeHeaderLine(c.line), c.header) << c.line;
    // The leading # is dropped, a comma, a tab and a space each part two names, and the carriage
    // return does not stick to the last one. The numbers shown to the user count from 1.
    EXPECT_EQ(DestripeColumnEntries("#x,y\tt LINE\r"),
              (std::vector<std::string>{"1:   x", "2:   y", "3:   t", "4:   LINE"}));
    // Returns an index from 0, not the number in the entry's text: "2:   Line" is index 1. Case is
    // ignored and the first match wins over the later "line".
    EXPECT_EQ(FindLineColumnEntry({"1:   X", "2:   Line", "3:   line"}), 1);
    EXPECT_EQ(FindLineColumnEntry({"1:   X", "2:   T"}), -1);
}

TEST_F(DestripeFile, TheScanProposesTheDirectionCellSizeAndLineCount) {
    Write(test::StripedSurveyText({}));
    ASSERT_TRUE(Scan());
    EXPECT_TRUE(setup.hasHeader);
    // The default survey has 10 lines of 100 points along x, at y = 0, 2, ... 18, which gives the
    // extents 99 and 18 below. With a cell of 1 the grid has 18 / 1 + 1 = 19 rows, a count that
    // the tests on stopping rely on.
    EXPECT_EQ(setup.linesFound, 10);
    EXPECT_NEAR(proposal.azimuth, 0.0, 1e-9);
    EXPECT_NEAR(proposal.cellSize, 1.0, 1e-9);
    EXPECT_EQ(proposal.xmax, 99.0);
    EXPECT_EQ(proposal.ymax, 18.0);
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(DestripeFile, TheScanRefusesWhatCannotBeDestriped) {
    struct Case {
        std::string text;
        bool byDistance;
        double separation;
        std::string message;
    };
    std::string perPoint = "X Y T LINE\n", oneLine = "X Y T LINE\n", labels = "X Y T LINE\n";
    // Each of the 20 points gets its own line number, so there are as many lines as points. The
    // next loop does the opposite and gives all 20 points the label 7.
    for (int i = 0; i < 20; ++i) perPoint += std::to_string(i) + " 0 1 " + std::to_string(i) + "\n";
    for (int i = 0; i < 20; ++i) oneLine += std::to_string(i) + " 0 1 7\n";
    labels += "1 0 1 7\n2 0 1 L2\n";
    // Each Case copies its text, so the three strings have to be complete before this array is
    // built.
    const Case cases[] = {
        {perPoint, true, 0.0,
         "You did not specify line column or set line separation\nPlease correct."},
        {perPoint, false, 0.0,
         "Number of lines is almost the same as number of points.\n Check your \"Line number\" "
         "field!"},
        {oneLine, false, 0.0, "No lines found. Please check the data and line separation."},
        {labels, false, 0.0,
         "Line column is not an integer number in data line 3.\nPlease correct."},
    };
    for (const Case& c : cases) {
        Write(c.text);
        setup.splitByDistance = c.byDistance;
        setup.separation = c.separation;
        messages.Clear();
        EXPECT_FALSE(Scan());
        EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
    }
    setup.inputFile = (dir / "missing.dat").string();
    messages.Clear();
    EXPECT_FALSE(ReadDestripeHeader(setup));
    EXPECT_EQ(messages.last(),
              "Can not open data input file.\nPlease check file is available and try again");
}

TEST_F(DestripeFile, LineLabelsWrittenWithDecimalsAreTheirWholeNumbers) {
    // The same survey with every line label written as another program may write it.
    const char* forms[] = {"%d.0", "%d.", "%d.000", "%de0"};
    for (const char* form : forms) {
        std::string text;
        for (const std::string& line : Lines(test::StripedSurveyText({}))) {
            auto tokens = SplitColumnText(line);
            int label = 0;
            // An empty text marks the first line, the heading, which is copied as it is, as is a
            // line whose last token is not a whole number.
            if (text.empty() || !ParseWholeInteger(tokens.back(), &label)) {
                text += line + "\n";
                continue;
            }
            char written[32];
            std::snprintf(written, sizeof written, form, label);
            // Cuts the label off by its length and puts the new form in its place. This works only
            // because the label ends the line; trailing blanks would shift the cut.
            text += line.substr(0, line.size() - tokens.back().size()) + written + "\n";
        }
        Write(text);
        messages.Clear();
        ASSERT_TRUE(Scan()) << form << ": " << messages.last();
        EXPECT_EQ(setup.linesFound, 10) << form;
        SilentProgress progress;
        ASSERT_EQ(Run(progress), DestripeJob::Outcome::Completed) << form;
        const auto out = Output();
        ASSERT_EQ(out.size(), 1001u) << form;
        // The output holds the parsed number, not the text from the input, so "0.0" comes out as
        // "0" and "9e0" as "9".
        EXPECT_EQ(SplitColumnText(out[1]).back(), "0") << form;
        EXPECT_EQ(SplitColumnText(out[1000]).back(), "9") << form;
    }
    // A label with a fraction is still no line number.
    Write("X Y T LINE\n1 0 1 7\n2 0 1 3.5\n");
    messages.Clear();
    EXPECT_FALSE(Scan());
    EXPECT_EQ(messages.last(),
              "Line column is not an integer number in data line 3.\nPlease correct.");
}

TEST_F(DestripeFile, TheRunRemovesMostOfTheStripesAndWritesBothStatisticsBlocks) {
    Write(test::StripedSurveyText({}));
    ASSERT_TRUE(Scan());
    setup.writeStats = true;
    // The level before the run is worked out from the field function plus the stripe, +3 on even
    // lines and -3 on odd ones, without reading the file. The stripe alone would give 6, and the
    // run must then bring it to 1.2 or less to pass the 20% limit further down.
    const double before = AlternatingComponent(
        [&] {
            std::map<int, double> m;
            for (int l = 0; l < 10; ++l) {
                double s = 0;
                for (int x = 0; x < 100; ++x) s += test::StripedSurveyField(x, 2.0 * l);
                m[l] = s / 100 + (l % 2 ? -3 : 3);
            }
            return m;
        }(),
        10);
    SilentProgress progress;
    ASSERT_EQ(Run(progress), DestripeJob::Outcome::Completed);
    EXPECT_EQ(progress.status(), "Operation completed.");
    const auto out = Output();
    ASSERT_EQ(out.size(), 1001u);
    EXPECT_EQ(out[0], "X          Y          T   CONST_CORR  LINE");
    // The four input columns plus CONST_CORR, which is put in before LINE and is read back below
    // as column 3.
    EXPECT_EQ(SplitColumnText(out[1]).size(), 5u);
    EXPECT_EQ(out[1].substr(0, 19), "0.000000 0.000000 3");
    EXPECT_NE(test::TempDir::Read(dir / "output.dat").find("\r\n"), std::string::npos);
    const double after = AlternatingComponent(LineMeans(2), 10);
    EXPECT_LE(after, 0.2 * before) << "before " << before << " after " << after;

    const auto stats = Lines(test::TempDir::Read(dir / "stat.dat"));
    // Two blocks of 10 rows, one row per line, so row i and row i + 10 describe the same line.
    // Rows 1 and 11 must differ, while the first line keeps a correction of exactly 0.
    ASSERT_EQ(stats.size(), 20u);
    EXPECT_EQ(stats[0].substr(0, 4), "1  0");
    EXPECT_EQ(stats[10].substr(0, 4), "1  0");
    EXPECT_NE(stats[1], stats[11]) << "the interior lines moved";
    EXPECT_EQ(LineMeans(3).at(0), 0.0) << "the first line never moves";
}

TEST_F(DestripeFile, SmoothingWritesLinesOfOneMaximumWholeAndTrimsSmoothableOnes) {
    std::string text = test::StripedSurveyText({.lines = 2, .pointsPerLine = 100});
    for (int i = 0; i < 12; ++i)  // a line of maxima every other point: h = 3
        text += std::to_string(i) + " 4 " + (i % 2 ? "5" : "0") + " 2\n";
    Write(text);
    ASSERT_TRUE(Scan());
    setup.smooth = true;
    SilentProgress progress;
    ASSERT_EQ(Run(progress), DestripeJob::Outcome::Completed);
    const auto out = Output();
    EXPECT_EQ(out[0], "X          Y          T     LINE");
    // The two lines of 100 points are written whole. The line of 12 loses h = 3 points at each
    // end, 12 - 2 * 3 = 6, so its rows run from x = 3 to x = 8. Smoothing also leaves out the
    // CONST_CORR column.
    ASSERT_EQ(out.size(), 1u + 200u + 6u);
    EXPECT_EQ(SplitColumnText(out[1]).size(), 4u);
    EXPECT_EQ(SplitColumnText(out[200]).back(), "1");
    EXPECT_EQ(SplitColumnText(out[201]).front(), "3.000000");
    EXPECT_EQ(SplitColumnText(out[206]).back(), "2");
}

TEST_F(DestripeFile, DistanceModeSplitsOnlyWhenTheWholeStepExceedsTheSeparation) {
    Write("0 0 1\n10.5 0 1\n21.5 0 1\n32.5 0 1\n43.4 0 1\n0 50 2\n");
    // Scan is not called here, so the columns, the extent and the line count are set by hand
    // before the run.
    setup.splitByDistance = true;
    setup.separation = 10;
    setup.xColumn = 0;
    setup.yColumn = 1;
    setup.fieldColumn = 2;
    setup.xmin = setup.ymin = 0;
    setup.xmax = setup.ymax = 60;
    setup.linesFound = 3;
    ASSERT_TRUE(ReadDestripeHeader(setup));
    EXPECT_FALSE(setup.hasHeader);
    SilentProgress progress;
    ASSERT_EQ(Run(progress), DestripeJob::Outcome::Completed);
    std::vector<std::string> numbers;
    for (const auto& line : Output()) numbers.emplace_back(SplitColumnText(line).back());
    // The fraction of a step is dropped before it is compared with 10. Steps of 10.5 and 10.9
    // count as 10 and stay on the line; the two steps of 11 and the jump to (0, 50) each start a
    // new one. The input has no heading or line column, yet the output gets both.
    EXPECT_EQ(numbers, (std::vector<std::string>{"LINE", "0", "0", "1", "2", "2", "3"}));
}

TEST_F(DestripeFile, CrLfBlankAndShortLinesGiveOneRowPerDataPoint) {
    Write(test::WithCrlf("X Y T LINE\n1 1 5 1\n2 1 5 1\n\n3 1\n1 3 6 2\n2 3 6 2\n\n"));
    ASSERT_TRUE(Scan());
    EXPECT_EQ(setup.columnEntries.back(), "4:   LINE");
    SilentProgress progress;
    ASSERT_EQ(Run(progress), DestripeJob::Outcome::Completed);
    const auto out = Output();
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(SplitColumnText(out[4]).back(), "2");
    // The user is told which file and line, not only how many.
    EXPECT_EQ(progress.status(), "Operation completed. 1 line of " + setup.inputFile +
                                     " was left out: it cannot be read whole; the first is line 5 "
                                     "\"3 1\": its chosen columns cannot be read.");
}

// A record cut before its line column (one field short) is refused with its line, as a record
// cut before its field is.
TEST_F(DestripeFile, ARecordCutBeforeItsLineColumnIsToldWithItsLine) {
    Write("X Y T LINE\n1 1 5 1\n2 1 5 1\n3 1 5\n1 3 6 2\n2 3 6 2\n");
    ASSERT_TRUE(Scan());
    SilentProgress progress;
    ASSERT_EQ(Run(progress), DestripeJob::Outcome::Completed);
    // The short record has its field value and lacks only the line number, so it gets a different
    // reason from a record cut before the field. It is dropped and the run still completes.
    EXPECT_EQ(Output().size(), 5u);
    EXPECT_EQ(progress.status(), "Operation completed. 1 line of " + setup.inputFile +
                                     " was left out: it cannot be read whole; the first is line 4 "
                                     "\"3 1 5\": it has no line column.");
}

TEST_F(DestripeFile, AStopWhileReducingStillWritesTheOutput) {
    Write(test::StripedSurveyText({}));
    ASSERT_TRUE(Scan());
    SilentProgress progress;
    const long pointsAndRows = 1000 + 19;  // each point, then each of the 19 grid rows
    // Polls 1 to 1019 belong to loading and gridding, so this request takes effect at the fifth
    // poll of the reduction.
    progress.RequestCancel(pointsAndRows + 5);
    ASSERT_EQ(Run(progress), DestripeJob::Outcome::Completed);
    EXPECT_TRUE(stoppedEarly);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Operation has been canceled!"});
    EXPECT_EQ(Output().size(), 1001u);
}

// The statistics belong to the corrected output: a run that stops or cannot write its
// output leaves the old statistics as well as the old output.
TEST_F(DestripeFile, AStopOrAFailedOutputLeavesTheOldOutputAndStatistics) {
    Write(test::StripedSurveyText({}));
    ASSERT_TRUE(Scan());
    setup.writeStats = true;
    const struct {
        const char* name;
        long stopAtPoll;    // 0: no stop
        bool outputFolder;  // a folder stands where the output goes
    } cases[] = {
        {"stop while loading", 10, false},
        {"stop while writing", 1019L + 1000L + 20L, false},
        {"output cannot be written", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("output.dat", "old\n");
        dir.Write("stat.dat", "old statistics\n");
        setup.outputFile = (dir / (c.outputFolder ? "folder.dat" : "output.dat")).string();
        // A folder with the output's name makes opening the file fail. output.dat is not the
        // target in this case, so here the statistics check is the one that counts.
        if (c.outputFolder) std::filesystem::create_directories(setup.outputFile);
        SilentProgress progress;
        if (c.stopAtPoll) progress.RequestCancel(c.stopAtPoll);
        messages.Clear();
        const auto outcome = Run(progress);
        EXPECT_TRUE(outcome == DestripeJob::Outcome::ReadAborted ||
                    outcome == DestripeJob::Outcome::CorrectionAborted ||
                    outcome == DestripeJob::Outcome::WriteFailed);
        EXPECT_EQ(test::TempDir::Read(dir / "output.dat"), "old\n");
        EXPECT_EQ(test::TempDir::Read(dir / "stat.dat"), "old statistics\n");
    }
}

TEST_F(DestripeFile, ACellSizeOfZeroIsRefusedWithTheMemoryMessage) {
    Write(test::StripedSurveyText({}));
    ASSERT_TRUE(Scan());
    // Set after Scan, which would otherwise put the proposed cell size back.
    setup.cellSize = 0;
    SilentProgress progress;
    EXPECT_EQ(Run(progress), DestripeJob::Outcome::NoMemory);
    EXPECT_EQ(messages.last(),
              "Can not allocate memory for destripe.\n You may try to increase grid cell size.");
    EXPECT_FALSE(std::filesystem::exists(dir / "output.dat"));
}

}  // namespace
}  // namespace tarvex
