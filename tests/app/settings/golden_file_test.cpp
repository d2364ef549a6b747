// A fresh store saved into an empty config folder must give the hand-written reference
// file byte for byte: key names, order, formats and defaults in one comparison.
#include <cstdio>
#include <fstream>

#include "app/settings/settings_file.h"
#include "settings_fixture.h"

namespace tarvex::test {
namespace {

std::string UnifiedDiff(const std::filesystem::path& expected, const std::filesystem::path& actual) {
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
        std::filesystem::path(TARVEX_TEST_SOURCE_DIR) / "app" / "data" / "fresh_defaults.ini";
    std::string want = TempDir::Read(expected);
    std::string got = TempDir::Read(file.path());
    EXPECT_TRUE(want == got) << UnifiedDiff(expected, file.path());
}

}  // namespace
}  // namespace tarvex::test
