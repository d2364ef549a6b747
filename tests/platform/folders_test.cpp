/*
 * Checks where the program looks for its settings and its data. Settings follow the environment
 * first and the passwd home last, and data comes from the checkout only for a program inside the
 * build tree. Several tests change the environment of the whole process and do not put it back.
 */
#include "platform/folders.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tarvex {
namespace {

// Each variable is removed before the next is tried, because TARVEX_INI wins over XDG_CONFIG_HOME,
// and that wins over HOME.
TEST(Folders, IniPathFollowsEnvironment) {
    ::setenv("TARVEX_INI", "/x/y.ini", 1);
    EXPECT_EQ(IniPath(), "/x/y.ini");
    ::unsetenv("TARVEX_INI");
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(IniPath(), "/cfg/tarvex/tarvex.ini");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(ConfigFolder(), "/home/u/.config/tarvex");
}

TEST(Folders, SettingsFolderNeedsAnAbsoluteHome) {
    // A relative or empty value is passed over like an unset one: "cfg" falls through to HOME, and
    // "home" to the passwd entry.
    const struct {
        const char *xdg, *home, *passwd;
        const char* expected;
    } cases[] = {
        {"/cfg", "/home/u", "/pw", "/cfg/tarvex"},
        {"cfg", "/home/u", "/pw", "/home/u/.config/tarvex"},
        {nullptr, "", "/pw", "/pw/.config/tarvex"},
        {nullptr, "home", "/pw", "/pw/.config/tarvex"},
        {nullptr, nullptr, "/pw", "/pw/.config/tarvex"},
        {nullptr, nullptr, nullptr, ""},  // no home at all: no settings, never /tmp
        {"", "", "", ""},
        {"cfg", nullptr, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfigFolderFrom(c.xdg, c.home, c.passwd), c.expected)
            << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-") << " "
            << (c.passwd ? c.passwd : "-");
}

TEST(Folders, AUserWithoutHomeOrPasswdEntryHasNoSettingsFolder) {
    constexpr uid_t kUnknownUser = 54329;
    if (::geteuid() != 0 || ::getpwuid(kUnknownUser)) GTEST_SKIP() << "needs root and a free uid";
    // The statement runs in a child process, so giving up root and the variables leaves the other
    // tests alone. Exit code 2 means the user could not be changed, 1 that a folder was still
    // found.
    EXPECT_EXIT(
        {
            ::unsetenv("HOME");
            ::unsetenv("XDG_CONFIG_HOME");
            ::unsetenv("TARVEX_INI");
            if (::setuid(kUnknownUser) != 0) std::_Exit(2);
            std::_Exit(ConfigFolder().empty() && IniPath().empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Folders, OnlyAProgramInItsBuildTreeReadsTheCheckoutsData) {
    test::TempDir dir;
    const std::filesystem::path build = dir / "build", source = dir / "checkout" / "data";
    std::filesystem::create_directories(build / "tests");
    std::filesystem::create_directories(source);
    std::filesystem::create_directories(dir / "usr" / "bin");
    std::filesystem::create_directories(dir / "opt" / "bin");
    std::filesystem::create_directories(dir / "opt" / "share" / "tarvex");
    const struct {
        std::filesystem::path program, expected;
    } cases[] = {
        {build, source},
        {build / "tests", source},
        {dir / "usr" / "bin", dir / "usr" / "share" / "tarvex"},  // installed, data missing
        {dir / "opt" / "bin", dir / "opt" / "share" / "tarvex"},
        {dir / "build2", dir / "share" / "tarvex"},  // a sibling whose name only begins alike
    };
    // Outside the build tree the answer is ../share/tarvex beside the program's folder, whether or
    // not it exists.
    for (const auto& c : cases)
        EXPECT_EQ(DataFolderFor(c.program, build, source), c.expected) << c.program;
    // With no build folder known, even this program counts as installed.
    EXPECT_EQ(DataFolderFor(build, {}, source), dir / "share" / "tarvex");
}

}  // namespace
}  // namespace tarvex
