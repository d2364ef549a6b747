// File > Open after its dialog: the filters offered, the request each filter makes, and how
// the chosen files reach the dispatch.
#include "app/open/file_open.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/open/open_dispatch.h"
#include "app/open/program_formats.h"
#include "fake_openers.h"
#include "settings/settings.h"
#include "settings/shell_settings.h"
#include "support/file_open_line.h"
#include "support/fresh_app_state.h"
#include "support/scripted_messages.h"

namespace tarvex {
namespace {

struct FileOpenFixture : ::testing::Test {
    FileOpenFixture() {
        for (FileFormat& format : ProgramFormats()) Formats().Add(std::move(format));
    }
    ~FileOpenFixture() override { Formats().Clear(); }
    test::FreshAppState freshState;
    test::ScriptedMessages messages;
};

TEST_F(FileOpenFixture, EighteenFiltersWithBothCasesOfEachExtension) {
    ASSERT_EQ(OpenFilters().size(), 18u);
    EXPECT_EQ(OpenFilters()[0]->description, "T-430/431 Compress Files (*.bin)");
    EXPECT_EQ(OpenFilters()[17]->description, "All Files (*.*)");
    const std::string w = OpenFilterWildcard();
    EXPECT_EQ(w.rfind("T-430/431 Compress Files (*.bin)|*.bin;*.BIN|T-430/431/420 Ascii Files "
                      "(*.stn)|*.stn;*.STN|",
                      0),
              0u)
        << w;
    EXPECT_NE(w.find("Quenda NT Projects (*.Survey)|*.Survey;*.survey;*.SURVEY|"),
              std::string::npos);
    EXPECT_NE(w.find("GSSI Profiler (*.emi)|*.emi*;*.EMI*|"), std::string::npos);
    // "*.*" would need a dot in the name on Linux.
    EXPECT_NE(w.find("|All Files (*.*)|*"), std::string::npos);
    EXPECT_EQ(w.back(), '*');
    std::size_t bars = 0;
    for (char c : w) bars += c == '|';
    EXPECT_EQ(bars, 35u);
}

// File > Open's list as users and their stored settings know it: the line, its patterns, and
// its place, which is also the number the settings file keeps under [File] Type.
TEST_F(FileOpenFixture, TheListKeepsItsLinesAndTheirOrder) {
    const std::pair<std::string, std::string> lines[] = {
        {"T-430/431 Compress Files (*.bin)", "*.bin"},
        {"T-430/431/420 Ascii Files (*.stn)", "*.stn"},
        {"T-410 Ascii Files (*.dnl;*.stn)", "*.stn;*.dnl"},
        {"Quenda NT Projects (*.Survey)", "*.Survey;*.survey"},
        {"Quenda NT Files (*.*)", "*.*"},
        {"T-410 Tarvex for DOS Files (*.*)", "*.*"},
        {"GSSI Profiler (*.emi)", "*.emi*"},
        {"Sarvo Projects (*.ref)", "*.ref"},
        {"Sarvo Files (*.*)", "*.*"},
        {"KVR Files (*.kvr)", "*.kvr"},
        {"T-430 bin files & csv file", "*.bin;*.csv"},
        {"Aurix binary files", "*.bin"},
        {"SURFER *.dat, Interpolator *.INT, *.txt, Comma-separated *.csv, IAGA 2002",
         "*.dat;*.int;*.txt;*.csv;*.min;*.sec"},
        {"CSV Comma Delimited Files (*.csv)", "*.csv*"},
        {"Generic Prefixed Serial Data (*.*)", "*.*"},
        {"Quenda NT Generic GPS data (*.*)", "*.*"},
        {"Remote Base Station (RBS) data (*.txt)", "*.*"},
        {"All Files (*.*)", "*.*"},
    };
    ASSERT_EQ(OpenFilters().size(), std::size(lines));
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(OpenFilters()[i]->description, lines[i].first);
        EXPECT_EQ(OpenFilters()[i]->patterns, lines[i].second);
        // Settings files of earlier versions keep meaning the same line.
        EXPECT_EQ(OpenFilters()[i]->storedType, static_cast<int>(i + 1));
        EXPECT_EQ(FilterIndexOfStoredType(static_cast<int>(i + 1)), static_cast<int>(i + 1));
    }
}

// Each line hands its files on under its own key; the lines of one format send them straight
// to it, the others leave them to the cascade.
TEST_F(FileOpenFixture, EachLineSendsItsFilesWhereTheyBelong) {
    struct Row {
        const char* line;
        const char* format;  // "" the cascade
    };
    const Row rows[] = {
        {"t430-binary", ""},
        {"t430-ascii", "t430-ascii"},
        {"t410-ascii", ""},
        {"quenda-project", "quenda-project"},
        {"quenda-files", "quenda"},
        {"t410-dos", ""},
        {"gssi-profiler", "gssi-profiler"},
        {"sarvo-project", "sarvo-project"},
        {"sarvo-files", "sarvo"},
        {"kvr", "kvr"},
        {"t430-binary-gps-correction", ""},
        {"aurix-binary", ""},
        {"column-file", "column-file"},
        {"csv", "xyz"},
        {"prefixed-serial", "prefixed-serial"},
        {"quenda-gps", "quenda"},
        {"rbs", "rbs"},
        {"all-files", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        std::vector<OpenRequest> requests;
        OpenChosenFiles(test::FileOpenLine(row.line), {"/d/a.dat", "/d/b.dat"},
                        [&](const OpenRequest& r) { requests.push_back(r); });
        ASSERT_EQ(requests.size(), 2u);
        for (const OpenRequest& r : requests) {
            EXPECT_EQ(r.lineKey, row.line);
            EXPECT_TRUE(r.recordLine);
            EXPECT_NE(r.selection, nullptr);
        }
        EXPECT_EQ(requests[0].selection, requests[1].selection);
        const OpenFilterLine* line = Formats().LineOfKey(row.line);
        ASSERT_NE(line, nullptr);
        const FileFormat* format = Formats().FormatOfLine(row.line);
        EXPECT_EQ(line->direct && format ? format->key : std::string(), row.format);
    }

    // Surveys open in the map view.
    OpenChosenFiles(test::FileOpenLine("t430-binary"), {"/d/a.bin"},
                    [](const OpenRequest& request) { EXPECT_TRUE(request.options.inMapView); });
}

TEST_F(FileOpenFixture, EveryChosenFileFollowsTheChosenFilter) {
    // Three generic GPS files: each goes to the GPS branch, none is asked about its extension.
    test::FakeOpeners openers;
    test::FakeDialogs dialogs;
    openers.results["Quenda"] = OpenResult::NothingOpened();
    OpenDispatch dispatch(openers, dialogs);
    AppShellSettings().g_strOpenPath = "/elsewhere/";
    std::vector<std::string> folderSeen;
    OpenChosenFiles(test::FileOpenLine("quenda-gps"),
                    {"/logs/a.gps", "/logs/b.gps", "/other/c.gps"},
                    [&](const OpenRequest& request) {
                        folderSeen.push_back(AppShellSettings().g_strOpenPath);
                        dispatch.Open(request);
                    });
    EXPECT_EQ(openers.calls, (std::vector<std::string>{"Quenda", "Quenda", "Quenda"}));
    EXPECT_EQ(folderSeen.front(), "/logs/");
    EXPECT_EQ(AppShellSettings().g_strOpenPath, "/other/");  // the dispatch follows each file
    EXPECT_EQ(AppShellSettings().g_iOpenFilterIndex, 5);
}

TEST_F(FileOpenFixture, GpsCorrectionFilterKeepsTheCsvForTheDumps) {
    std::vector<std::pair<std::string, std::string>> opened;  // path, correction file then
    auto open = [&](const OpenRequest& request) {
        opened.emplace_back(request.path, request.options.gpsCorrectionFile);
    };
    OpenChosenFiles(test::FileOpenLine(test::kGpsCorrectionLine),
                    {"/d/day1.bin", "/d/fix.CSV", "/d/day2.bin"}, open);
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, std::string>>{
                          {"/d/day1.bin", "/d/fix.CSV"}, {"/d/day2.bin", "/d/fix.CSV"}}));
    EXPECT_TRUE(messages.requests().empty());
    EXPECT_EQ(AppShellSettings().g_iOpenFilterIndex, 11);

    opened.clear();
    OpenChosenFiles(test::FileOpenLine(test::kGpsCorrectionLine), {"/d/day1.bin"}, open);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"You did not select csv file. GPS  data "
                                       "uncorrected.\nRepeat loading if you wish correction."});
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, std::string>>{{"/d/day1.bin", ""}}));

    // Under any other filter a .csv is a file like the others.
    opened.clear();
    OpenChosenFiles(test::FileOpenLine(test::kAllFilesLine), {"/d/fix.csv"}, open);
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace tarvex
