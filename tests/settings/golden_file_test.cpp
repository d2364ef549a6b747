// A fresh store saved into an empty config folder must give the hand-written reference
// file byte for byte: key names, order, formats and defaults in one comparison. A first
// start, which loads from no file at all before it saves, must write what it promises too.
#include <cstdio>
#include <fstream>

#include "settings/settings_file.h"
#include "settings_fixture.h"
#include "support/build_paths.h"
#include "support/golden_files.h"

namespace tarvex::test {
namespace {

std::string UnifiedDiff(const std::filesystem::path& expected,
                        const std::filesystem::path& actual) {
    std::string command = "diff -u '" + expected.string() + "' '" + actual.string() + "'";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
        ::pclose(pipe);
    }
    return out;
}

class SettingsGoldenFile : public SettingsTest {};

TEST_F(SettingsGoldenFile, FreshStoreWritesTheReferenceFile) {
    Settings s = FreshSettings();
    SettingsFile file;
    ASSERT_TRUE(file.Save(s, m_context));
    EXPECT_EQ(file.path(), m_dir.path() / "tarvex" / "tarvex.ini");

    std::filesystem::path expected =
        tarvex::test::TestSourceFolder() / "app" / "data" / "fresh_defaults.ini";
    std::string want = TempDir::Read(expected);
    std::string got = TempDir::Read(file.path());
    EXPECT_TRUE(want == got) << UnifiedDiff(expected, file.path());
}

// What the program writes at the end of its very first run: no user file and no system-wide
// start values, so every setting comes from the loader's own defaults, which differ from a
// constructed store's in places (a missing "Line separation" reads as -1, a missing
// "N OF SHIFTS" gives one shift). Without the regular-expression library, so that the file
// does not depend on the shipped patterns.
TEST_F(SettingsGoldenFile, FirstStartLoadsFromNothingAndSavesTheReferenceFile) {
    ::setenv("XDG_CONFIG_DIRS", (m_dir.path() / "no-system-files").c_str(), 1);
    Settings s = FreshSettings();
    SettingsFile file;
    ASSERT_TRUE(file.Load(s, m_context));
    ASSERT_FALSE(std::filesystem::exists(file.path())) << "loading writes nothing";
    ASSERT_TRUE(file.Save(s, m_context));
    ::unsetenv("XDG_CONFIG_DIRS");
    EXPECT_EQ(CompareWithGolden("settings", "loaded_from_nothing.ini", TempDir::Read(file.path())),
              "");
}

}  // namespace
}  // namespace tarvex::test
