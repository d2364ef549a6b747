// What a KVR tool run is refused for before anything is written.
#include "kvr/tools/kvr_tool_checks.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tarvex::kvr {
namespace {

// Checks the refusals that come before a tool run: line length, number of lines, database size,
// and the values typed in for SOLBRY and VINTAR. Each check returns its message, or an empty
// string when the run may go on. This helper builds a line with data from its number and fiducials
// alone, so the limits can be tested without a real database.
KvrLine Line(int number, int first, int last) {
    KvrLine line;
    line.number = number;
    line.hasData = true;
    line.firstFiducial = first;
    line.lastFiducial = last;
    return line;
}

TEST(KvrToolChecks, LineSpanUpTo100000SamplesPasses) {
    KvrLineList list;
    list.opened = true;
    // The span is the difference of the fiducials in either direction: 100010 - 10 is 100000 and
    // passes, while 200000 down to 99999 is 100001 and is refused.
    list.lines = {Line(3, 10, 100010), Line(4, 200000, 99999)};
    const std::string tooLong =
        "Cannot process on line 4 - number of samples \nexceeds the maximum allowed length "
        "(100,000 samples)";
    EXPECT_EQ(CheckLineLimits(list, "/none.kvr", kSolbry, false, {0}), "");
    EXPECT_EQ(CheckLineLimits(list, "/none.kvr", kSolbry, false, {1}), tooLong);
    EXPECT_EQ(CheckLineLimits(list, "/none.kvr", kSolbry, true, {}), tooLong);
    EXPECT_EQ(CheckLineLimits(list, "/none.kvr", kTulven, false, {0, 1}), tooLong);
    // A single-line tool needs exactly its line.
    EXPECT_NE(CheckLineLimits(list, "/none.kvr", kMerdok, false, {}), "");
    EXPECT_NE(CheckLineLimits(list, "/none.kvr", kMerdok, false, {0, 1}), "");

    std::vector<int> many(21);
    // The lines are short, so only their count can be refused.
    list.lines.assign(21, Line(1, 0, 10));
    for (int i = 0; i < 21; ++i) many[i] = i;
    EXPECT_EQ(CheckLineLimits(list, "/none.kvr", kTulven, false, many),
              "Cannot process more than 20 lines");
    many.pop_back();
    EXPECT_EQ(CheckLineLimits(list, "/none.kvr", kTulven, false, many), "");
}

TEST(KvrToolChecks, ADatabaseBeyondTwoGigabytesCannotBeProcessedWhole) {
    test::TempDir dir;
    const auto path = dir / "big.kvr";
    dir.Write("big.kvr", "");
    KvrLineList list;
    list.lines = {Line(1, 0, 10)};
    std::filesystem::resize_file(path, kMaxDatabaseBytes);  // sparse
    // The limit itself still passes; one byte more is refused.
    EXPECT_EQ(CheckLineLimits(list, path.string(), kGazlin, true, {}), "");
    std::filesystem::resize_file(path, kMaxDatabaseBytes + 1);
    EXPECT_EQ(CheckLineLimits(list, path.string(), kGazlin, true, {}),
              "Cannot process all lines on " + path.string() +
                  " - file size \nexceeds the maximum allowed size (2,147,483,647 bytes)");
    // One line of it is fine.
    EXPECT_EQ(CheckLineLimits(list, path.string(), kGazlin, false, {0}), "");
}

TEST(KvrToolChecks, SolbryModelMustFallFromComponentToComponent) {
    using V = std::array<float, 11>;
    const std::string amplitudes = "Successive amplitudes (intercepts) must be descrease!";
    const std::string decays = "Successive absolute decays (slopes) must be descrease!";
    // Even indexes 0 to 8 hold amplitudes and odd indexes 1 to 9 hold decays; index 10 is under
    // neither sign rule, so -7 passes there. Decays fall within indexes 1, 3, 5 and again within
    // 7, 9, but not across the two groups: -1 at index 5 followed by -2 at index 7 is accepted.
    // Zeros pass everywhere.
    const struct {
        V values;
        std::string message;
    } cases[] = {
        {V{}, ""},
        {V{100, -3, 50, -2, 25, -1, 10, -2, 5, -1, -7}, ""},
        {V{-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "Amplitudes must be positive"},
        {V{0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0}, "Amplitudes must be positive"},
        {V{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "Decays must be negative"},
        {V{0, 0, 0, 0, 0, 0, 0, 0.5f, 0, 0, 0}, "Decays must be negative"},
        {V{10, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0}, amplitudes},
        {V{10, 0, 5, 0, 6, 0, 0, 0, 0, 0, 0}, amplitudes},
        {V{10, 0, 0, 0, 0, 0, 1, 0, 2, 0, 0}, amplitudes},
        {V{0, -1, 0, -2, 0, 0, 0, 0, 0, 0, 0}, decays},
        {V{0, -3, 0, -1, 0, -2, 0, 0, 0, 0, 0}, decays},
        {V{0, 0, 0, 0, 0, 0, 0, -1, 0, -1.5f, 0}, decays},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckSolbryValues(c.values), c.message);
}

TEST(KvrToolChecks, VintarNeedsAPositiveOffsetAndAverageTime) {
    EXPECT_EQ(CheckVintarValues(5, 1, 5), "");
    EXPECT_EQ(CheckVintarValues(0, 1, 5), "The OFFSET distance must be greater than 0.0");
    EXPECT_EQ(CheckVintarValues(1, 1, 0), "The average time must be greater than 0.0");
    // With 0 as the second argument the average time is not checked, so -4 passes.
    EXPECT_EQ(CheckVintarValues(1, 0, -4), "");
}

}  // namespace
}  // namespace tarvex::kvr
