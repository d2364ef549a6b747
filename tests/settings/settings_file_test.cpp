// The settings file on disk: where it lies, what survives a save, and what happens when
// it cannot be used.
#include "settings/settings_file.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <functional>

#include "settings_fixture.h"
#include "support/build_paths.h"

namespace tarvex::test {
namespace {

// Samples come from the source tree; a test that saves works on a copy in its temporary folder, so
// the originals stay unchanged.
std::filesystem::path DataFile(const char* name) {
    return tarvex::test::TestSourceFolder() / "app" / "data" / name;
}

class SettingsFileTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        m_context.regexLibraryLoaded = true;
        // Copied into a string because a later setenv may invalidate the pointer getenv returned.
        if (const char* home = std::getenv("HOME")) m_home = home;
    }
    // Runs after a failed fatal assertion too, so a HOME changed by one test does not reach the
    // next.
    void TearDown() override {
        ::setenv("HOME", m_home.c_str(), 1);
        SettingsTest::TearDown();
    }
    std::string m_home;
};

TEST_F(SettingsFileTest, AWindowsMadeFileKeepsItsOrderCommentsAndForeignSections) {
    // This is where a SettingsFile built without a path looks, because the fixture points
    // XDG_CONFIG_HOME at the temporary folder.
    std::filesystem::path ini = m_dir / "tarvex" / "tarvex.ini";
    std::filesystem::create_directories(ini.parent_path());
    std::filesystem::copy_file(DataFile("windows_made.ini"), ini);

    Settings s = FreshSettings();
    SettingsFile file;
    ASSERT_TRUE(file.Load(s, m_context));
    // The accented letter stays the single byte E9 that the file holds; it is not turned into
    // UTF-8.
    EXPECT_EQ(s.shell.g_strOpenPath, "C:\\Surveys\\Sit\xE9 7\\line1.stn");
    EXPECT_EQ(s.shell.g_iOpenFilterIndex, 3);
    EXPECT_EQ(s.model.g_dGridLineSpacing, 2.5);
    EXPECT_EQ(s.model.g_dGridMarkSpacing, 25.0);
    ASSERT_TRUE(file.Save(s, m_context));
    ExpectSameLines(TempDir::Read(ini), TempDir::Read(DataFile("windows_made.expected.ini")));
}

TEST_F(SettingsFileTest, TheFileLiesInTheConfigFolder) {
    struct Case {
        const char* xdg;  // nullptr: unset
        std::filesystem::path expected;
    };
    ::setenv("HOME", "/home/surveyor", 1);
    // An empty or relative XDG_CONFIG_HOME counts as unset, and the path then falls back to
    // .config under HOME.
    const Case cases[] = {
        {"/cfg", "/cfg/tarvex/tarvex.ini"},
        {"relative/cfg", "/home/surveyor/.config/tarvex/tarvex.ini"},
        {"", "/home/surveyor/.config/tarvex/tarvex.ini"},
        {nullptr, "/home/surveyor/.config/tarvex/tarvex.ini"},
    };
    for (const Case& c : cases) {
        if (c.xdg) {
            ::setenv("XDG_CONFIG_HOME", c.xdg, 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
        // A new object for each case, so no path found under an earlier environment can carry
        // over.
        EXPECT_EQ(SettingsFile().path(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    ::setenv("TARVEX_INI", "/elsewhere/test.ini", 1);
    EXPECT_EQ(SettingsFile().path(), "/elsewhere/test.ini");
    ::unsetenv("TARVEX_INI");
}

TEST_F(SettingsFileTest, SystemStartValuesServeUntilTheUserHasAFile) {
    std::filesystem::create_directories(m_dir / "sys" / "tarvex");
    // Only the system folder has a file at first; the user path given below does not exist until
    // the save.
    m_dir.Write("sys/tarvex/tarvex.ini", "[COM]\nPort=4\n");
    ::setenv("XDG_CONFIG_DIRS", ((m_dir / "sys").string() + ":/etc/xdg").c_str(), 1);
    Settings s = FreshSettings();
    SettingsFile file(m_dir / "user" / "tarvex.ini");
    ASSERT_TRUE(file.Load(s, m_context));
    ::unsetenv("XDG_CONFIG_DIRS");
    EXPECT_EQ(s.instrumentFiles.g_iComPort, 4);
    s.instrumentFiles.g_iComPort = 2;
    ASSERT_TRUE(file.Save(s, m_context));
    // The changed value goes to the user's file, while the system file keeps its 4.
    EXPECT_EQ(IniFile::Parse(TempDir::Read(file.path())).Get("COM", "Port"), "2");
    EXPECT_EQ(TempDir::Read(m_dir / "sys" / "tarvex" / "tarvex.ini"), "[COM]\nPort=4\n");
}

TEST_F(SettingsFileTest, SavingCreatesPrivateFolders) {
    Settings s = FreshSettings();
    SettingsFile file(m_dir / "a" / "b" / "tarvex.ini");
    ASSERT_TRUE(file.Save(s, m_context));
    auto perms = std::filesystem::status(m_dir / "a" / "b").permissions();
    // The mask drops the special bits, leaving exactly 0700 to compare.
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
}

TEST_F(SettingsFileTest, AFolderInPlaceOfTheFileGivesDefaultsAndNoSave) {
    std::filesystem::path ini = m_dir / "tarvex.ini";
    // A folder at the file's own path exists but cannot be read as a file, which is a different
    // case from a missing file.
    std::filesystem::create_directories(ini);
    Settings s = FreshSettings();
    // Differs from the start value 5.0, so the check below proves that a failed Load still puts
    // the defaults in place.
    s.model.g_dGridLineSpacing = 3.0;
    SettingsFile file(ini);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(file.Load(s, m_context));
    EXPECT_FALSE(file.Save(s, m_context));
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.model.g_dGridLineSpacing, 5.0);
    EXPECT_TRUE(std::filesystem::is_directory(ini));
    // One line for both calls: the refused Save does not repeat what Load already reported.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(SettingsFileTest, AnUnusableFolderLeavesNothingBehindAndSaysSoOnce) {
    // A regular file where a folder is needed, so the folders below it cannot be created, not even
    // by root.
    std::filesystem::path blocker = m_dir.Write("not-a-folder", "x");
    Settings s = FreshSettings();
    SettingsFile file(blocker / "tarvex" / "tarvex.ini");
    EXPECT_TRUE(file.Load(s, m_context));  // nothing to read: defaults
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(file.Save(s, m_context));
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(TempDir::Read(blocker), "x");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// A file another user could have planted is never read (it names the program the GPS
// tools run) nor written; the program says so once and runs on defaults.
TEST_F(SettingsFileTest, AFolderOrFileOthersCanChangeIsNeitherReadNorWritten) {
    const char* planted = "[Tarvex GPS Babel interface]\ngpsbabel.exe location=/tmp/evil\n";
    const struct {
        const char* name;
        // Applied to a folder and file that start out private, so each case is refused for the one
        // change it makes.
        std::function<void(const std::filesystem::path& folder, const std::filesystem::path& ini)>
            spoil;
        bool needsRoot;
    } cases[] = {
        {"folder writable by all",
         [](const auto& folder, const auto&) { ::chmod(folder.c_str(), 0777); }, false},
        {"folder writable by a group that is not the user's",
         [](const auto& folder, const auto&) {
             ::chmod(folder.c_str(), 0770);
             // A user id of -1 leaves the owner as it is and changes only the group. A failed
             // assertion in here ends just the lambda, not the test.
             ASSERT_EQ(::chown(folder.c_str(), static_cast<uid_t>(-1), 54321), 0);
         },
         true},
        {"file writable by a group that is not the user's",
         [](const auto&, const auto& ini) {
             ::chmod(ini.c_str(), 0660);
             ASSERT_EQ(::chown(ini.c_str(), static_cast<uid_t>(-1), 54321), 0);
         },
         true},
        {"file writable by all", [](const auto&, const auto& ini) { ::chmod(ini.c_str(), 0666); },
         false},
        {"folder of another user",
         [](const auto& folder, const auto&) {
             ASSERT_EQ(::chown(folder.c_str(), 54321, 54321), 0);
         },
         true},
        {"file of another user",
         [](const auto&, const auto& ini) { ASSERT_EQ(::chown(ini.c_str(), 54321, 54321), 0); },
         true},
    };
    for (const auto& c : cases) {
        if (c.needsRoot && ::geteuid() != 0) continue;  // only root can give a file away
        // The case name doubles as the folder name, which keeps the cases apart on disk.
        const std::filesystem::path folder = m_dir / c.name;
        std::filesystem::create_directories(folder);
        ::chmod(folder.c_str(), 0700);
        const std::filesystem::path ini = m_dir.Write(std::string(c.name) + "/tarvex.ini", planted);
        ::chmod(ini.c_str(), 0600);
        c.spoil(folder, ini);
        Settings s = FreshSettings();
        SettingsFile file(ini);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(file.Load(s, m_context)) << c.name;
        EXPECT_FALSE(file.Save(s, m_context)) << c.name;
        const std::string err = ::testing::internal::GetCapturedStderr();
        // The start value is still there, so the planted program path did not get into the store.
        EXPECT_EQ(s.positioning.m_strGpsBabelPath, FixedStart().gpsBabelPath) << c.name;
        EXPECT_EQ(TempDir::Read(ini), planted) << c.name;
        // Load and Save together may print a single line.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.name << ": " << err;
    }
    // The user's own private folder under a sticky shared one (as /tmp is) is fine.
    Settings s = FreshSettings();
    // Nothing exists here yet: Load succeeds on defaults and Save creates the folder.
    SettingsFile own(m_dir / "own" / "tarvex.ini");
    EXPECT_TRUE(own.Load(s, m_context));
    EXPECT_TRUE(own.Save(s, m_context));
}

// Debian gives each user a private group and umask 002: what the program saved there must
// load again, and what it makes is private whatever the umask.
TEST_F(SettingsFileTest, SavedUnderAnyUmaskTheSettingsArePrivateAndComeBack) {
    for (const mode_t mask : {mode_t{002}, mode_t{022}}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        // The mask is printed in decimal, so 002 gives the folder "umask2" and 022 gives
        // "umask18".
        const std::filesystem::path ini =
            m_dir / ("umask" + std::to_string(mask)) / "tarvex" / "tarvex.ini";
        // The umask belongs to the whole process. Results are therefore kept in variables and the
        // old mask is put back before the first assertion, which could otherwise leave the test
        // with the mask still changed.
        const mode_t old = ::umask(mask);
        Settings s = FreshSettings();
        s.instrumentFiles.g_iComPort = 3;
        SettingsFile first(ini);
        ::testing::internal::CaptureStderr();
        const bool saved = first.Save(s, m_context);
        Settings again = FreshSettings();
        // A second object, so the values have to come from the disk and not from anything the
        // first one remembers.
        SettingsFile second(ini);
        const bool loaded = second.Load(again, m_context);
        const std::string err = ::testing::internal::GetCapturedStderr();
        ::umask(old);
        ASSERT_TRUE(saved) << err;
        EXPECT_TRUE(loaded) << err;
        EXPECT_EQ(again.instrumentFiles.g_iComPort, 3);
        EXPECT_EQ(err, "");
        struct stat st;
        ASSERT_EQ(::stat(ini.c_str(), &st), 0);
        // Compared with the special bits included. A file created with mode 0666 under umask 002
        // would show 0664 here.
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        ASSERT_EQ(::stat(ini.parent_path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        // The folder above was made by the same save and has to be just as private.
        ASSERT_EQ(::stat(ini.parent_path().parent_path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u);
    }
}

TEST_F(SettingsFileTest, WriteAccessForTheUsersOwnPrimaryGroupIsNoReasonToRefuse) {
    // As an earlier version saved them under umask 002.
    const std::filesystem::path folder = m_dir / "tarvex";
    std::filesystem::create_directories(folder);
    ::chmod(folder.c_str(), 0775);
    const std::filesystem::path ini = m_dir.Write("tarvex/tarvex.ini", "[COM]\nPort=4\n");
    ::chmod(ini.c_str(), 0664);
    // The primary group is taken from the passwd entry and set explicitly, since new files can get
    // another group, for instance from a parent folder with the setgid bit.
    const passwd* pw = ::getpwuid(::geteuid());
    ASSERT_NE(pw, nullptr);
    ASSERT_EQ(::chown(folder.c_str(), static_cast<uid_t>(-1), pw->pw_gid), 0);
    ASSERT_EQ(::chown(ini.c_str(), static_cast<uid_t>(-1), pw->pw_gid), 0);
    Settings s = FreshSettings();
    SettingsFile file(ini);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(file.Load(s, m_context));
    EXPECT_TRUE(file.Save(s, m_context));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(s.instrumentFiles.g_iComPort, 4);
}

TEST_F(SettingsFileTest, WithoutAHomeFolderNothingIsReadOrWritten) {
    Settings s = FreshSettings();
    s.model.g_dGridLineSpacing = 3.0;
    // The empty path stands for the case of no home folder. Braces are needed: with parentheses
    // this line would declare a function.
    SettingsFile file{std::filesystem::path()};
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(file.Load(s, m_context));
    EXPECT_FALSE(file.Save(s, m_context));
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The 3.0 set above is gone, so the defaults are applied even when there is no path to read
    // from.
    EXPECT_EQ(s.model.g_dGridLineSpacing, 5.0);
    EXPECT_EQ(err,
              "tarvex: settings: no home folder (HOME is not set and the user has no passwd "
              "entry); running on default settings, which are not saved\n");
}

TEST_F(SettingsFileTest, NumbersUseAPointWhateverTheLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // The text is copied because the next setlocale call may overwrite the one returned here.
    std::string saved = old ? old : "C";
    // German writes a decimal comma. A scanner that followed the locale would stop at the point
    // and read 2.3456 as 2, and a locale-bound writer would save "2,35".
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    }
    Settings s = LoadText("[GRID]\nLineSpacing=2.3456\n");
    std::string text = SaveText(s);
    // Put back before the checks, so that neither they nor later tests run under the German
    // locale.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(s.model.g_dGridLineSpacing, 2.3456);
    // The store keeps the full 2.3456; only the saved text is rounded to the key's two decimals.
    EXPECT_EQ(IniFile::Parse(text).Get("GRID", "LineSpacing"), "2.35");
}

}  // namespace
}  // namespace tarvex::test
