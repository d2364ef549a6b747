// The parameter files of the KVR tools: what each tool is told, and a saved set-up read
// back as the parameter dialog starts from it.
#include "kvr/tools/kvr_tool_params.h"

#include <functional>

#include <gtest/gtest.h>

#include "model/records/spectral_model.h"
#include "support/temp_dir.h"

namespace tarvex::kvr {
namespace {

// Compares the parameter text of each tool with a fixed expected text, then writes the same
// set-ups to disk and reads them back. Reading changes the parameters it is given in place, so a
// value the file does not supply keeps what was there before, and the tests prepare that earlier
// state with care. The remaining tests cover the defaults, the pointer file and the tool table.
// This helper gives the common starting point: the defaults for one document, with a listing path
// in another folder.
KvrToolParams Base(KvrTool tool) {
    KvrToolParams p = KvrToolDefaults(tool, "/data/survey.stn", TSpectralModel{});
    p.listingPath = "/data/out/survey.lst";
    return p;
}

// One set-up and the exact file text it must give. The edit is applied to the result of Base, so
// it states only what differs from the defaults. The name becomes part of a test name and must be
// unique, with letters and digits only.
struct Golden {
    const char* name;
    KvrTool tool;
    std::function<void(KvrToolParams&)> edit;
    const char* text;
};

// The texts fix the order of the lines, which carry no labels. TULVEN alone has a count before its
// lines, and the count is 1 even for ALL. Floats are written with six decimals, so -12.5 becomes
// -12.500000.
const Golden kGoldens[] = {
    {"PraskoOneLine", kPrasko,
     [](KvrToolParams& p) {
         p.allLines = 0;
         p.line = 7;
         // The lag is kept as text, and its spaces must reach the file unchanged.
         p.lagText = " 1.25 ";
     },
     "/data/survey.kvr\r\n/data/out/survey.lst\r\n7\r\n9,10\r\n 1.25 \r\n"},
    {"TulvenAll", kTulven,
     [](KvrToolParams& p) {
         p.declination = -12.5f;
         p.lag = 3;
     },
     "/data/survey.kvr\r\n/data/out/survey.lst\r\n1\r\nALL\r\n9,10,7\r\n/data/"
     "survey.cof\r\n-12.500000\r\n3\r\n"},
    {"TulvenOneLine", kTulven,
     [](KvrToolParams& p) {
         p.allLines = 0;
         p.selectedLines = {5};
     },
     "/data/survey.kvr\r\n/data/out/survey.lst\r\n1\r\n5\r\n9,10,7\r\n/data/"
     "survey.cof\r\n0.000000\r\n0\r\n"},
    {"TulvenThreeLines", kTulven,
     [](KvrToolParams& p) {
         p.allLines = 0;
         p.selectedLines = {5, 7, 9};
     },
     "/data/survey.kvr\r\n/data/out/survey.lst\r\n3\r\n5\r\n7\r\n9\r\n9,10,7\r\n/data/"
     "survey.cof\r\n0.000000\r\n0\r\n"},
    {"Merdok", kMerdok, [](KvrToolParams& p) { p.fields[2] = 12; },
     "/data/survey.kvr\r\n/data/out/survey.lst\r\nALL\r\n1,9,12,14,15,16\r\n"},
    {"Solbry", kSolbry,
     [](KvrToolParams& p) { p.solbry = {100, -1, 50, -0.5f, 25, -0.25f, 10, -2, 5, -1, 0.125f}; },
     "/data/survey.kvr\r\n/data/out/"
     "survey.lst\r\nALL\r\n9,10,12,13\r\n100.000000\r\n-1.000000\r\n50.000000\r\n"
     "-0.500000\r\n25.000000\r\n-0.250000\r\n10.000000\r\n-2.000000\r\n5.000000\r\n-1.000000\r\n0."
     "125000\r\n"},
    {"VintarTimeOn", kVintar,
     [](KvrToolParams& p) {
         p.overwriteTime = 1;
         p.calcSpeed = 0;
     },
     "/data/survey.kvr\r\n/data/out/"
     "survey.lst\r\nALL\r\n2,3,4,5,6,7,8\r\n5.000000\r\n1\r\n0\r\n1\r\n5.000000\r\n1\r\n1\r\n"},
    {"VintarTimeOff", kVintar,
     [](KvrToolParams& p) {
         // Without calculated times the average time and the overwrite flag are left out, so the
         // file is two lines shorter than with them.
         p.calcTime = 0;
         p.calcLayback = 0;
         p.offset = 2.5f;
     },
     "/data/survey.kvr\r\n/data/out/"
     "survey.lst\r\nALL\r\n2,3,4,5,6,7,8\r\n2.500000\r\n1\r\n1\r\n0\r\n0\r\n"},
    {"Gazlin", kGazlin, [](KvrToolParams& p) { p.coefficientPath = "/data/ship.cof"; },
     "/data/survey.kvr\r\n/data/out/survey.lst\r\nALL\r\n1,7,9,11\r\n/data/ship.cof\r\n"},
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const Golden& g, std::ostream* os) { *os << g.name; }

class ParameterFileGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(ParameterFileGolden, WritesTheToolsLinesWithCrLf) {
    const Golden& g = GetParam();
    KvrToolParams p = Base(g.tool);
    g.edit(p);
    EXPECT_EQ(FormatParameterFile(g.tool, p), g.text);
}

INSTANTIATE_TEST_SUITE_P(Tools, ParameterFileGolden, ::testing::ValuesIn(kGoldens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParameterFile, ReadBackGivesTheWrittenStateButMerdokAndVintarFieldsFiveToSeven) {
    test::TempDir dir;
    for (const Golden& g : kGoldens) {
        SCOPED_TRACE(g.name);
        KvrToolParams written = Base(g.tool);
        g.edit(written);
        // Remap every field, so that what comes back is the file's and not the default.
        for (std::size_t i = 0; i < KvrToolOf(g.tool).variables.size(); ++i)
            written.fields[i] = 16 - static_cast<int>(i);
        const std::string path = (dir / "set.par").string();
        ASSERT_TRUE(WriteParameterFile(path, g.tool, written));

        // The defaults come from another document, so a path that was not read back cannot match
        // by chance. A new set-up may change only values that its tool's file holds; any other
        // change would be lost here and fail the comparison.
        const KvrToolParams defaults =
            KvrToolDefaults(g.tool, "/elsewhere/other.stn", TSpectralModel{});
        KvrToolParams read = defaults;
        ASSERT_TRUE(ReadParameterFile(path, g.tool, read));
        KvrToolParams expected = written;
        // The file does hold these fields, but reading leaves indexes 4 to 6 at their defaults.
        if (g.tool == kMerdok || g.tool == kVintar)
            for (int i = 4; i < 7; ++i) expected.fields[i] = defaults.fields[i];
        EXPECT_EQ(read, expected);
    }
}

TEST(ParameterFile, ReadBackStopsWhereTheFileEndsOrTheTulvenCountIsTooLarge) {
    test::TempDir dir;
    KvrToolParams p = Base(kTulven);
    p.allLines = 1;

    // 21 lines are more than TULVEN takes: the rest is ignored and all lines stay ticked.
    const auto tooMany = dir.Write("many.hcf", "/a.kvr\r\n/a.lst\r\n21\r\n1\r\n2\r\n");
    ASSERT_TRUE(ReadParameterFile(tooMany.string(), kTulven, p));
    EXPECT_EQ(p.kvrPath, "/a.kvr");
    EXPECT_EQ(p.allLines, 1);
    EXPECT_TRUE(p.selectedLines.empty());

    // A count of 0 leaves no line; a declination outside -180..180 becomes 0.
    const auto none =
        dir.Write("none.hcf", "/a.kvr\r\n/a.lst\r\n0\r\n9,10,7\r\n/c.cof\r\n200.0\r\n4\r\n");
    // Start afresh, or values from the previous file would remain where this one supplies none.
    p = Base(kTulven);
    ASSERT_TRUE(ReadParameterFile(none.string(), kTulven, p));
    EXPECT_EQ(p.allLines, 0);
    EXPECT_TRUE(p.selectedLines.empty());
    EXPECT_EQ(p.coefficientPath, "/c.cof");
    EXPECT_EQ(p.declination, 0.0f);
    EXPECT_EQ(p.lag, 4);

    // A file that ends early keeps what it had: here the paths and the line.
    const auto shortFile = dir.Write("short.rcn", "/b.kvr\n/b.lst\n12\n");
    p = Base(kSolbry);
    // Set to a value other than the default 0, to show that reading leaves it alone when the file
    // ends before it.
    p.solbry[0] = 3;
    ASSERT_TRUE(ReadParameterFile(shortFile.string(), kSolbry, p));
    EXPECT_EQ(p.listingPath, "/b.lst");
    EXPECT_EQ(p.allLines, 0);
    EXPECT_EQ(p.line, 12);
    EXPECT_EQ(p.fields[2], 12);
    EXPECT_EQ(p.solbry[0], 3.0f);

    // VINTAR without calculated times has no average-time lines.
    const auto vintar = dir.Write("v.rlc", "/b.kvr\n/b.lst\nALL\n2,3,4,5,9,9,9\n7.5\n0\n3\n0\n1\n");
    p = Base(kVintar);
    ASSERT_TRUE(ReadParameterFile(vintar.string(), kVintar, p));
    EXPECT_EQ(p.offset, 7.5f);
    EXPECT_EQ(p.calcHeading, 0);
    // The file has 3 here: a flag other than 0 is read as 1.
    EXPECT_EQ(p.calcSpeed, 1);
    EXPECT_EQ(p.calcTime, 0);
    EXPECT_EQ(p.averageTime, 5.0f);
    EXPECT_EQ(p.calcLayback, 1);
    EXPECT_EQ(p.fields[4], 6);  // the fifth to seventh keep their defaults
    EXPECT_EQ(p.fields[5], 7);

    EXPECT_FALSE(ReadParameterFile((dir / "missing.lag").string(), kPrasko, p));
}

TEST(ParameterFile, DefaultsComeFromTheDocumentAndItsSpectralModel) {
    TSpectralModel model;
    // Value i is i + 1, so each number below tells where it came from.
    for (int i = 0; i < kSpectralValues; ++i) model.m_adValues[i] = i + 1;
    model.m_aPresence[kSpecNoise] = 1;
    model.m_aPresence[kSpecG1] = 1;
    model.m_aPresence[kSpecT1] = 1;
    const KvrToolParams p = KvrToolDefaults(kSolbry, "/d/run 1/survey.stn", model);
    EXPECT_EQ(p.kvrPath, "/d/run 1/survey.kvr");
    EXPECT_EQ(p.listingPath, "/d/run 1/survey.lst");
    // G1 supplies 2 and 3 to the first pair, T1 supplies 8 and 9 to the fourth, and the noise
    // value 1 goes last. Components not marked present leave 0, although the model holds values
    // for them.
    EXPECT_EQ(p.solbry, (std::array<float, 11>{2, 3, 0, 0, 0, 0, 8, 9, 0, 0, 1}));
    EXPECT_EQ(KvrToolDefaults(kGazlin, "/d/survey.kvr", model).coefficientPath, "/d/survey.cof");
    // The folder keeps its closing slash because file names are appended to it directly; a bare
    // file name gives an empty folder.
    EXPECT_EQ(KvrWorkingFolderOf("/d/run 1/survey.lst"), "/d/run 1/");
    EXPECT_EQ(KvrWorkingFolderOf("survey.lst"), "");
}

TEST(ParameterFile, PointerFileNamesTheParameterFile) {
    test::TempDir dir;
    const std::string folder = dir.path().string() + "/";
    ASSERT_TRUE(WritePointerFile(folder, kSolbry, "/data/set up.rcn"));
    EXPECT_EQ(test::TempDir::Read(dir / "SOLBRY.PAR"), "/data/set up.rcn\r\n");
    // Missing folders are not created: both writers report failure instead.
    EXPECT_FALSE(WritePointerFile(folder + "no/such/", kSolbry, "/x.rcn"));
    EXPECT_FALSE(WriteParameterFile(folder + "no/such/x.rcn", kSolbry, Base(kSolbry)));
}

TEST(ToolTable, NamesFiltersAndMessages) {
    EXPECT_EQ(KvrToolOf(kPrasko).FilterString(), "KVR PRASKO Parameter Files (*.lag)|*.lag||");
    EXPECT_EQ(KvrToolOf(kGazlin).programId, 32915);
    EXPECT_EQ(
        KvrToolOf(kTulven).LaunchFailureText(),
        "Unable to launch TULVEN.EXE, make sure TULVEN.EXE is in PATH directory and try again");
    EXPECT_FALSE(KvrToolOf(kPrasko).Reloads());
    EXPECT_TRUE(KvrToolOf(kVintar).Reloads());
}

}  // namespace
}  // namespace tarvex::kvr
