// Start-up and shut-down over a recording host: the order of the steps, the update-check
// paths, the missing regular-expression library, the command line, version and folders.
#include "app/startup/startup.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "app/startup/program_folder.h"
#include "app/startup/version_string.h"
#include "instruments/serial/download_run_state.h"
#include "model/document/run_session.h"
#include "platform/program_identity.h"
#include "platform/seconds_date_text.h"
#include "settings/positioning_settings.h"
#include "settings/shell_settings.h"
#include "support/fresh_app_state.h"
#include "support/scripted_messages.h"

namespace tarvex {
namespace {

using Steps = std::vector<std::string>;

// Stands in for the real program: most calls only add a line to steps, in the order they arrive,
// so a test can compare the whole sequence at once. frameCreated and pcre are answers a test sets
// before RunStartup; splash and projFolder keep the arguments received.
class RecordingHost final : public IStartupHost {
public:
    Steps steps;
    bool frameCreated = true;
    bool pcre = true;
    bool splash = false;
    std::string projFolder;

    void FormIniPath() override { steps.push_back("ini path"); }
    void CreateRecentFileList(int entries) override {
        steps.push_back("recent " + std::to_string(entries));
    }
    void RegisterTemplates() override { steps.push_back("templates"); }
    void LoadSettings() override { steps.push_back("load settings"); }
    void OpenDebugConsole() override { steps.push_back("debug console"); }
    void StartUpdateCheck() override { steps.push_back("update check"); }
    void StartUpdateThread() override { steps.push_back("update thread"); }
    bool CreateMainFrame(bool showSplash) override {
        // Noted before the answer is given, so a failed window still appears in the sequence.
        steps.push_back("main frame");
        splash = showSplash;
        return frameCreated;
    }
    // Leaves no entry in steps, so the expected sequences say nothing about when the library is
    // asked for.
    bool PcreLoaded() override { return pcre; }
    void LoadProjectionCatalog(const std::string& folder) override {
        steps.push_back("projections");
        projFolder = folder;
    }
    void OpenStartupFile(const std::string& path) override { steps.push_back("open " + path); }
    void ReleaseProjection() override { steps.push_back("release projection"); }
    void StopUpdateThread() override { steps.push_back("stop update thread"); }
    void SaveSettings() override { steps.push_back("save settings"); }
};

// Members are built in the order they are declared and destroyed in reverse, so freshState is in
// place before the messages and the host and outlives both.
struct StartupTest : ::testing::Test {
    test::FreshAppState freshState;
    test::ScriptedMessages messages;
    RecordingHost host;
};

TEST_F(StartupTest, StepsRunInOrder) {
    // The debug console step appears only with this setting on; the sequence for a missing main
    // window, where it is not set, lacks it.
    AppShellSettings().g_bDebugConsole = 1;
    // Filled with a value other than zero, so the check after start-up proves that RunStartup
    // resets the counters.
    ThisRun().kindNameCounters.fill(3);
    // --nologo stands before --open because everything after --open is taken as a file name. Both
    // files are opened, in the order given.
    StartupOptions options = ParseStartupArgs({"--nologo", "--open", "/d/a.stn", "/d/b.bin"});
    ASSERT_TRUE(RunStartup(host, options, "/usr/share/tarvex"));
    // The update checks start once the main window shows: a slow server never holds it up.
    EXPECT_EQ(host.steps, (Steps{"ini path", "recent 10", "templates", "load settings",
                                 "debug console", "main frame", "update check", "update thread",
                                 "projections", "open /d/a.stn", "open /d/b.bin"}));
    EXPECT_FALSE(host.splash);
    EXPECT_EQ(host.projFolder, "/usr/share/tarvex/proj");
    EXPECT_EQ(ThisRun().kindNameCounters[5], 0);
    EXPECT_EQ(RunningProgram().g_strProgramFolder.back(), '/');
    EXPECT_FALSE(RunningProgram().m_strVersion.empty());
    EXPECT_TRUE(messages.requests().empty());

    // Emptied so that the comparison below sees the steps of the shut-down alone.
    host.steps.clear();
    RunShutdown(host);
    EXPECT_EQ(host.steps, (Steps{"release projection", "stop update thread", "save settings"}));
}

TEST_F(StartupTest, UpdateChecksOffMeansNoCheckAndNoThread) {
    // Set before start-up and still in force afterwards, because the recording host's LoadSettings
    // reads nothing that could overwrite it.
    AppShellSettings().m_nVersionCheckType = 3;
    ASSERT_TRUE(RunStartup(host, {}, "/x"));
    for (const std::string& step : host.steps) {
        EXPECT_NE(step, "update check");
        EXPECT_NE(step, "update thread");
    }
    // Default options keep the splash screen on; --nologo is what turns it off.
    EXPECT_TRUE(host.splash);
}

TEST_F(StartupTest, NoMainWindowMeansNoUpdateCheckAndSettingsSaved) {
    // Without a main window the start ends early: no update check, thread or projections follow,
    // yet the settings are still saved and the caller gets false.
    host.frameCreated = false;
    EXPECT_FALSE(RunStartup(host, {}, "/x"));
    EXPECT_EQ(host.steps, (Steps{"ini path", "recent 10", "templates", "load settings",
                                 "main frame", "save settings"}));
}

TEST_F(StartupTest, MissingRegexLibraryIsSaidOnceAndSwitchesPatternParsingOff) {
    // A missing library does not stop the start. RunStartup still returns true, gives one notice,
    // and turns off the setting that would need the library.
    host.pcre = false;
    ASSERT_TRUE(RunStartup(host, {}, "/x"));
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{
                  "Regular expression parsing is desabled: Cannot load libpcre2-8.so.0"}));
    EXPECT_EQ(messages.requests()[0].icon, MsgIcon::Information);
    EXPECT_EQ(AppPositioningSettings().m_bUseRegexForGps, 0);
}

TEST_F(StartupTest, ShutdownForgetsTheDownloadedDataSets) {
    DownloadState().g_astrDataSetPaths[2] = "/d/set3.bin";
    // The recording host only takes notes, so it is RunShutdown itself that drops the stored path.
    RunShutdown(host);
    EXPECT_EQ(DownloadState().g_astrDataSetPaths[2], "");
}

// Relative names are completed with the current folder, so the expected paths are built from it at
// run time and do not depend on where the tests are started.
std::string Here() { return std::filesystem::current_path().string(); }

TEST(StartupArgs, OnlyOurSwitchesCount) {
    struct Case {
        std::vector<std::string> args;
        bool splash;
        std::vector<std::string> files;
    };
    // Once --open is seen, each later argument is a file, even one that looks like a switch. In
    // the case with "/a b/c.stn" the absolute path stays as it is, "--nologo" becomes a file in
    // the current folder, and the splash screen stays on.
    const Case cases[] = {
        {{}, true, {}},
        {{"--nologo"}, false, {}},
        {{"-nologo"}, false, {}},
        {{"/nologo"}, false, {}},
        {{"survey.stn"}, true, {}},  // a bare file name opens nothing
        {{"--frobnicate", "-x"}, true, {}},
        {{"--open", "/a b/c.stn", "--nologo"}, true, {"/a b/c.stn", Here() + "/--nologo"}},
        // A file named from another folder is stored and proposed by its whole path.
        {{"--open", "w/sample.bin"}, true, {Here() + "/w/sample.bin"}},
    };
    for (const Case& c : cases) {
        const StartupOptions o = ParseStartupArgs(c.args);
        EXPECT_EQ(o.showSplash, c.splash);
        EXPECT_EQ(o.filesToOpen, c.files);
    }
}

// --help (or -h) ends the program with its usage; after --open it is a file name.
TEST(StartupArgs, HelpNamesTheSwitchesAndEveryVariableTheProgramReads) {
    EXPECT_TRUE(AsksForHelp({"--help"}));
    EXPECT_TRUE(AsksForHelp({"--nologo", "-h"}));
    EXPECT_FALSE(AsksForHelp({}));
    EXPECT_FALSE(AsksForHelp({"--open", "--help"}));
    const std::string usage = UsageText();
    // This list is kept by hand: a variable the program starts to read has to be added here too,
    // or a usage text that omits it still passes.
    for (const char* named :
         {"--open", "--nologo", "--help", "TARVEX_INI", "TARVEX_SERIAL_PORTS", "TARVEX_DATA_DIR",
          "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "HOME", "TMPDIR", "PATH"})
        EXPECT_NE(usage.find(named), std::string::npos) << named;
}

TEST(StartupVersion, ParseVersionString) {
    ProgramIdentity s;
    // The same object is parsed into three times, so each call has to overwrite what the one
    // before it left.
    ParseVersionString("Version 5.04 01/23/2017", s);
    EXPECT_EQ(s.m_strVersion, "5.04");
    EXPECT_EQ(s.m_bBetaBuild, 0);
    // The date is month first and counts from midnight: 01/23/2017 is 23 January.
    EXPECT_EQ(s.m_dBuildDate, DateTimeTextToSeconds("01/23/2017", "00:00:00", 1));
    // The comparison above would also hold if both conversions failed with the same value, so the
    // date is checked to be a real one as well.
    EXPECT_GT(s.m_dBuildDate, 0.0);
    ParseVersionString("Version 5.05b2 02/01/2018", s);
    // The "b2" after the number is what marks a beta build.
    EXPECT_EQ(s.m_bBetaBuild, 1);
    // The build's own text has the same shape.
    ParseVersionString(BuildVersionText(), s);
    EXPECT_EQ(s.m_strVersion, TARVEX_VERSION);
    EXPECT_GT(s.m_dBuildDate, 0.0);
}

// The path is cut after its last slash, so dots and dashes in the program's name do not matter.
// The result ends in a single slash: "/home/me" gains one, while "/" does not become "//".
TEST(StartupProgramFolder, Table) {
    EXPECT_EQ(ProgramFolderText("/opt/tarvex/bin/tarvex", "/home/me"), "/opt/tarvex/bin/");
    EXPECT_EQ(ProgramFolderText("/opt/tarvex/bin/tarvex-5.04-old", "/home/me"), "/opt/tarvex/bin/");
    EXPECT_EQ(ProgramFolderText("", "/home/me"), "/home/me/");
    EXPECT_EQ(ProgramFolderText("", "/"), "/");
    // Where the test program lies differs between machines, so only the form is checked: an
    // absolute path ending in a slash.
    const std::string own = ProgramFolderOfProcess();
    EXPECT_EQ(own.back(), '/');
    EXPECT_EQ(own.front(), '/');
}

}  // namespace
}  // namespace tarvex
