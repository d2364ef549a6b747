// The update check: which files are fetched, which dates are kept and what is offered, by
// check type and mode, with a fake fetcher; then end to end against a loopback server.
#include "app/update/update_check.h"

#include <optional>

#include <gtest/gtest.h>

#include "app/startup/version_string.h"
#include "app/update/update_thread.h"
#include "platform/ftp/ftp_result.h"
#include "platform/program_identity.h"
#include "platform/seconds_date_text.h"
#include "settings/settings.h"
#include "support/ftp/scripted_ftp_server.h"
#include "support/scripted_messages.h"
#include "support/stub_program.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using Lines = std::vector<std::string>;

// Midnight at the start of a month/day/year date, in seconds. Expected dates pass through the same
// conversion as the ones they are compared with, so the tests can compare doubles for exact
// equality.
double Day(const char* date) {
    return DateTimeTextToSeconds(date, "00:00:00", kDateOrderMonthDayYear);
}

// The build date the decisions are measured against. It lies between the dates used below: January
// 1 and February 1, 2026 are older than the build, July 1 and August 1 are newer.
const double kBuild = Day("06/01/2026");
constexpr const char* kSite = "ftp://updates.invalid/";

// Answers fetches from two made-up files and counts them; never touches a socket.
struct FakeSite {
    // The beta is a month older than the released version, so a check that accepts both kinds
    // offers the released one unless a test changes these lines.
    Lines beta = {"5.1b", "07/01/2026", "https://example.invalid/beta"};
    Lines released = {"5.1", "08/01/2026", "https://example.invalid/released"};
    int fetches = 0;
    std::vector<std::string> opened;
    int closes = 0;

    // The functions capture this object, so it has to outlive the returned services and whatever
    // check still uses them. A test may replace single functions in the copy; the others go on
    // counting here.
    UpdateCheckServices Services() {
        UpdateCheckServices s;
        s.isConnected = [](const std::string&) { return true; };
        s.fetch = [this](const std::string& address, Lines& lines) {
            ++fetches;
            // The address must be the site and the file name joined with nothing between, as kSite
            // already ends in a slash. Whatever does not match the beta address exactly gets the
            // released lines.
            lines = address == std::string(kSite) + "tarvex-beta.txt" ? beta : released;
            // A version file has three lines: version, date, download address. With fewer, this
            // fetcher reports a failure itself although it has filled the lines in; the
            // failed-fetch test further down returns 0 for a short file to reach the check's own
            // count.
            return lines.size() >= 3 ? 0 : -1;
        };
        s.open = [this](const std::string& target) {
            opened.push_back(target);
            return DesktopOpenResult{true, {}};
        };
        s.closeMainFrame = [this] { ++closes; };
        return s;
    }
};

// A released build (the current version is shown without BETA) that differs between tests in its
// type. In the table below type 0 weighs both kinds, 1 offers released versions, 2 offers betas,
// and 3 or an unknown number offers nothing.
UpdateCheckConfig Config(int type) {
    UpdateCheckConfig config;
    config.type = type;
    config.ftpSite = kSite;
    config.betaInfoFile = "tarvex-beta.txt";
    config.releasedInfoFile = "tarvex-released.txt";
    config.buildDate = kBuild;
    config.versionText = "Version 5.04 06/01/2026";
    return config;
}

enum class Offer { None, Released, Beta };

// One check: the dates stored before it, the files the server has, and what must be left
// afterwards. Modes are 0 for start-up, 1 for manual and 2 for background. Because empty lines
// select FakeSite's own, a row cannot describe a server file that is empty.
struct Row {
    const char* name;
    int type, mode;
    double storedReleased, storedBeta;
    Lines beta, released;  // empty: FakeSite's
    int fetches;
    double keptReleased, keptBeta;
    Offer offer;
    // With No as the answer, a manual check returns 1 as soon as it made an offer, while a
    // start-up check returns 0. A start-up check returns 1 when the offer is accepted, which a
    // later test covers.
    int result;  // the user answers No
};

// Example: a start-up check of type 0 with August 1 stored is past the June 1 build, so both files
// are fetched. They give August 1 and July 1, both are stored, and the later one, the released
// version, is offered. With January 1 stored for both, the same check fetches nothing.
TEST(UpdateCheckDecisions, ByTypeModeAndDates) {
    const double old = Day("01/01/2026"), jul = Day("07/01/2026"), aug = Day("08/01/2026");
    // Same day as FakeSite's beta, which sets up the tie that the beta must win.
    const Lines sameDayReleased = {"5.1", "07/01/2026", "https://example.invalid/released"};
    // Makes the fetch of the beta file return -1. That file is asked for first, so the count stops
    // at 1 and both stored dates stay as they were.
    const Lines twoLines = {"5.1b", "07/01/2026"};
    // Still three lines, so the fetch succeeds and the new dates are stored; the missing address
    // only stops the offer.
    const Lines noTarget = {"5.1", "08/01/2026", ""};
    // No such month or day: the date becomes 0, replaces the stored January 1, and is older than
    // the build. The beta of July 1 is newer but does not count for type 1.
    const Lines badDate = {"5.1", "13/45/2026", "https://example.invalid/released"};
    const Row rows[] = {
        {"start-up, nothing newer stored: no traffic",
         0,
         0,
         old,
         old,
         {},
         {},
         0,
         old,
         old,
         Offer::None,
         0},
        {"start-up, newer stored: confirmed, released newer than beta",
         0,
         0,
         aug,
         old,
         {},
         {},
         2,
         aug,
         jul,
         Offer::Released,
         0},
        {"start-up, beta as new as released: beta",
         0,
         0,
         jul,
         old,
         {},
         sameDayReleased,
         2,
         jul,
         jul,
         Offer::Beta,
         0},
        {"start-up, stored newer but the server says otherwise",
         0,
         0,
         aug,
         old,
         {"5.0b", "01/01/2026", "x"},
         {"5.0", "02/01/2026", "y"},
         2,
         Day("02/01/2026"),
         old,
         Offer::None,
         0},
        {"manual, released only", 1, 1, old, old, {}, {}, 2, aug, jul, Offer::Released, 1},
        {"manual, betas only", 2, 1, old, old, {}, {}, 2, aug, jul, Offer::Beta, 1},
        {"manual, released only, only a beta is newer",
         1,
         1,
         old,
         old,
         {},
         {"5.0", "01/01/2026", "y"},
         2,
         old,
         jul,
         Offer::None,
         0},
        {"manual, never", 3, 1, old, old, {}, {}, 0, old, old, Offer::None, 0},
        {"start-up, unknown type 7", 7, 0, aug, aug, {}, {}, 0, aug, aug, Offer::None, 0},
        {"manual, unknown type 7", 7, 1, old, old, {}, {}, 0, old, old, Offer::None, 0},
        {"background only keeps the dates", 0, 2, old, old, {}, {}, 2, aug, jul, Offer::None, 0},
        {"background ignores the type", 3, 2, old, old, {}, {}, 2, aug, jul, Offer::None, 0},
        {"failed fetch keeps the dates, the other file is not asked for",
         0,
         1,
         old,
         old,
         twoLines,
         {},
         1,
         old,
         old,
         Offer::None,
         0},
        {"empty download target: no offer",
         1,
         1,
         old,
         old,
         {},
         noTarget,
         2,
         aug,
         jul,
         Offer::None,
         0},
        {"unparsable date counts as 0", 1, 1, old, old, {}, badDate, 2, 0.0, jul, Offer::None, 0},
    };
    // Site, dates and messages are made anew for every row, so no count or stored date carries
    // over to the next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeSite site;
        if (!row.beta.empty()) site.beta = row.beta;
        if (!row.released.empty()) site.released = row.released;
        // The check receives references to these two and writes the new dates through them, which
        // is why they are read back after the call.
        AtomicDouble released = row.storedReleased, beta = row.storedBeta;
        test::ScriptedMessages messages;
        messages.Answer(MsgAnswer::No);
        const int result =
            CheckForUpdate(row.mode, Config(row.type), {released, beta}, site.Services());
        EXPECT_EQ(site.fetches, row.fetches);
        EXPECT_EQ(released.load(), row.keptReleased);
        EXPECT_EQ(beta.load(), row.keptBeta);
        EXPECT_EQ(result, row.result);
        // The kind of offer is read from the message: a beta's version line ends in " BETA". This
        // works because Config describes a released build; for a beta build the current version's
        // line ends the same way, and a released offer would be taken for a beta.
        Offer offer = Offer::None;
        if (!messages.requests().empty())
            offer = messages.last().find(" BETA\n") != std::string::npos ? Offer::Beta
                                                                         : Offer::Released;
        EXPECT_EQ(offer, row.offer);
        // The offer above is taken from the last message, so a second question would otherwise go
        // unnoticed.
        EXPECT_LE(messages.requests().size(), 1u);
        EXPECT_TRUE(site.opened.empty());
    }
}

TEST(UpdateCheckOffer, ExactTexts) {
    FakeSite site;
    AtomicDouble released = 0.0, beta = 0.0;
    {
        test::ScriptedMessages messages;
        messages.Answer(MsgAnswer::No);
        // A start-up check asks the server only if a stored date is later than the build, and both
        // begin at 0. That check then stores July 1 for the beta too.
        released = Day("08/01/2026");
        CheckForUpdate(kStartupCheck, Config(0), {released, beta}, site.Services());
        ASSERT_EQ(messages.requests().size(), 1u);
        const MessageRequest& r = messages.requests()[0];
        EXPECT_EQ(r.text,
                  "New program version is available!\n\nVersion 5.1 08/01/2026\n\nYour current "
                  "version is:\n"
                  "Version 5.04 06/01/2026\n\nPlease press \"Yes\" to download and install new "
                  "version or\n"
                  "press \"No\" to check it later");
        EXPECT_EQ(r.buttons, MsgButtons::YesNo);
        EXPECT_EQ(r.icon, MsgIcon::Information);
        // Yes is the default at start-up. The manual offer below warns that Yes ends the program,
        // and its default is No.
        EXPECT_EQ(r.defaultAnswer, MsgAnswer::Yes);
    }
    {
        test::ScriptedMessages messages;
        messages.Answer(MsgAnswer::No);
        UpdateCheckConfig config = Config(2);
        // Adds BETA to the line of the current version; the version text itself does not contain
        // the word.
        config.betaBuild = true;
        config.versionText = "Version 5.04b 06/01/2026";
        // Type 2 offers the beta of July 1 although the released version of August 1 is newer.
        EXPECT_EQ(CheckForUpdate(kManualCheck, config, {released, beta}, site.Services()), 1);
        ASSERT_EQ(messages.requests().size(), 1u);
        EXPECT_EQ(
            messages.last(),
            "New program version is available!\n\nVersion 5.1b 07/01/2026 BETA\n\nYour current "
            "version is:\n"
            "Version 5.04b 06/01/2026 BETA\n\nPlease press \"Yes\" to download and install new "
            "version or\n"
            "press \"No\" to check it later\n\n!!! WARNING: \"YES\" TERMINATES CURRENT TARVEX !!!");
        EXPECT_EQ(messages.requests()[0].defaultAnswer, MsgAnswer::No);
    }
}

TEST(UpdateCheckOffer, AcceptedOfferHandsOverTheDownload) {
    // The start-up check in the first block needs this newer stored date to go to the server at
    // all. The manual check in the second would fetch without it.
    AtomicDouble released = Day("08/01/2026"), beta = 0.0;
    {
        FakeSite site;
        test::ScriptedMessages messages;
        messages.Answer(MsgAnswer::Yes);
        // Accepted, a start-up offer returns 1; declined, it returned 0 in the table above.
        EXPECT_EQ(CheckForUpdate(kStartupCheck, Config(1), {released, beta}, site.Services()), 1);
        EXPECT_EQ(site.opened, (Lines{"https://example.invalid/released"}));
        EXPECT_EQ(site.closes, 1);  // the main window shows already: it closes the normal way
    }
    {
        // A taken manual offer closes the main window the normal way, and an opener that
        // failed says why first.
        FakeSite site;
        // Only the opener is replaced, so the close request is still counted in site.
        UpdateCheckServices services = site.Services();
        services.open = [](const std::string&) {
            return DesktopOpenResult{false, "Cannot download: The specified file was not found."};
        };
        test::ScriptedMessages messages;
        messages.Answer(MsgAnswer::Yes);
        EXPECT_EQ(CheckForUpdate(kManualCheck, Config(1), {released, beta}, services), 1);
        // The opener's own error text is shown unchanged, as the message after the offer. The
        // close request still follows, unlike for a refused address.
        EXPECT_EQ(messages.last(), "Cannot download: The specified file was not found.");
        EXPECT_EQ(site.closes, 1);
    }
}

// The download address comes from a file on a server: only web and FTP addresses reach the
// desktop's opener; anything else is refused with a message and the program stays.
TEST(UpdateCheckOffer, OnlyWebAndFtpAddressesAreOpened) {
    // The scheme may be in capitals but has to be complete and followed by an address: "https:"
    // has nothing after it, and "httpsx" merely begins with the right letters. Paths and options
    // have no scheme.
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://example.invalid/setup", true},
        {"HTTP://example.invalid/setup", true},
        {"ftp://example.invalid/setup.tar", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"-e xterm", false},
        {"https:", false},
        {"httpsx://example.invalid", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        FakeSite site;
        site.released = {"5.1", "08/01/2026", c.address};
        AtomicDouble released = 0.0, beta = 0.0;
        test::ScriptedMessages messages;
        messages.Answer(MsgAnswer::Yes);
        // The result is 1 for a refused address as well, since the offer was made and answered.
        EXPECT_EQ(CheckForUpdate(kManualCheck, Config(1), {released, beta}, site.Services()), 1);
        EXPECT_EQ(site.opened, c.opened ? Lines{c.address} : Lines{});
        EXPECT_EQ(site.closes, c.opened ? 1 : 0);
        // An opened address leaves the offer as the single message; a refused one adds the
        // refusal, which has to quote the address.
        ASSERT_EQ(messages.texts().size(), c.opened ? 1u : 2u);
        if (!c.opened) {
            EXPECT_EQ(messages.last(), RefusedDownloadText(c.address));
        }
    }
}

// A background check runs on a thread of its own, where windows must not be touched. The fetched
// dates here are both newer than the build, so a mode that did make offers would have shown one.
TEST(UpdateCheckOffer, BackgroundModeMakesNoUserInterfaceCall) {
    FakeSite site;
    UpdateCheckServices services = site.Services();
    int uiCalls = 0;
    services.waitCursor = [&](bool) { ++uiCalls; };
    services.closeMainFrame = [&] { ++uiCalls; };
    test::ScriptedMessages messages;
    AtomicDouble released = 0.0, beta = 0.0;
    EXPECT_EQ(CheckForUpdate(kBackgroundCheck, Config(0), {released, beta}, services), 0);
    EXPECT_EQ(uiCalls, 0);
    EXPECT_TRUE(messages.requests().empty());
    // The same check on the user-interface thread shows the wait cursor around the fetch.
    messages.Answer(MsgAnswer::No);
    CheckForUpdate(kManualCheck, Config(0), {released, beta}, services);
    // One call turns the cursor on and one turns it off. The close function shares this counter,
    // but the declined offer leaves it uncalled.
    EXPECT_EQ(uiCalls, 2);
}

// Settings and program identity are shared by the whole test process, so they are reset before and
// after each test to keep the order of tests from mattering.
struct ManualCommand : ::testing::Test {
    void SetUp() override {
        ResetSettings();
        ResetProgramIdentity();
    }
    void TearDown() override {
        ResetSettings();
        ResetProgramIdentity();
    }
    // Bound before SetUp runs, so this relies on ResetSettings clearing the settings in place and
    // not replacing the object.
    ShellSettings& settings = AppShellSettings();
    FakeSite site;
    test::ScriptedMessages messages;
};

TEST_F(ManualCommand, UpdateCheckMessages) {
    // No site: nothing is asked, and the user learns why.
    settings.m_strFtpSite.clear();
    OnCheckForUpdates(settings, site.Services());
    EXPECT_EQ(messages.texts(), (Lines{kNoUpdateSiteText}));
    EXPECT_EQ(site.fetches, 0);

    // Forgets the messages so far, as the comparison below expects the complete list.
    messages.Clear();
    settings.m_strFtpSite = kSite;
    UpdateCheckServices services = site.Services();
    services.isConnected = [](const std::string&) { return false; };
    OnCheckForUpdates(settings, services);
    EXPECT_EQ(messages.texts(), (Lines{"NO INTERNET CONNECTION DETECTED!\n\nPlease connect your PC "
                                       "to the Internet and check again!"}));
    EXPECT_EQ(site.fetches, 0);

    // Type 3 means never check: even the manual command stays silent, although the site is set and
    // the connection is reported as present.
    settings.m_nVersionCheckType = 3;
    messages.Clear();
    OnCheckForUpdates(settings, site.Services());
    EXPECT_TRUE(messages.requests().empty());
}

// A check that could not read both files cannot tell whether a newer version exists: the
// manual check says what failed and why; the start-up check says nothing.
TEST_F(ManualCommand, AFailedFetchIsSaidNotTakenForNoNewVersion) {
    const std::string beta = std::string(kSite) + "tarvex-beta.txt";
    const std::string released = std::string(kSite) + "tarvex-released.txt";
    const std::string unknown = ", so it is not known whether a new version is available.\n\n";
    // The middle of the sentence is the same for every failure. Before it stands whether the site
    // was not reached or a file not read, after it the address of the failing file and the reason.
    const struct {
        const char* name;
        int betaCode, releasedCode;
        Lines released;
        int fetches;
        std::string text;
    } cases[] = {
        {"no such host",
         ftp::kHostNotFound,
         0,
         {},
         1,
         "The update site could not be reached" + unknown + beta +
             ": the server's name could not be found."},
        {"silent server",
         ftp::kCancelled,
         0,
         {},
         1,
         "The update site could not be reached" + unknown + beta +
             ": the server did not answer in time."},
        {"missing released file",
         0,
         ftp::kNegativeReply,
         {},
         2,
         "A version file on the update site could not be read" + unknown + released +
             ": the server refused the request (the anonymous login, or the file is not there)."},
        {"file of two lines",
         0,
         0,
         {"5.1", "08/01/2026"},
         2,
         "A version file on the update site could not be read" + unknown + released +
             ": it has 2 lines where a version file has three (the version, its date and the "
             "download address)."},
    };
    settings.m_strFtpSite = kSite;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSite fake;
        if (!c.released.empty()) fake.released = c.released;
        UpdateCheckServices services = fake.Services();
        services.fetch = [&](const std::string& address, Lines& lines) {
            // Every address but the beta's takes the released code. A failure of the beta ends the
            // check after one fetch; a failure of the released file shows after two.
            const int code = address == beta ? c.betaCode : c.releasedCode;
            fake.fetches++;
            // A failed fetch delivers no lines. The two-line file comes back with code 0, so it is
            // the check itself that has to notice the missing third line.
            lines = code != 0 ? Lines{} : address == beta ? fake.beta : fake.released;
            return code;
        };
        messages.Clear();
        OnCheckForUpdates(settings, services);
        EXPECT_EQ(fake.fetches, c.fetches);
        EXPECT_EQ(messages.texts(), (Lines{c.text}));
        EXPECT_EQ(messages.requests().back().icon, MsgIcon::Warning);

        // The start-up check confirms a newer version seen earlier: it stays silent.
        messages.Clear();
        // Later than the build date, so the start-up check has a reason to ask the server; with an
        // older date its silence would prove nothing.
        AtomicDouble storedReleased = Day("08/01/2049"), storedBeta = 0.0;
        StartStartupCheck(Config(0), {storedReleased, storedBeta}, services);
        EXPECT_TRUE(messages.requests().empty());
        // A failed confirmation must not erase the date, or the next start-up would have nothing
        // left to confirm.
        EXPECT_EQ(storedReleased.load(), Day("08/01/2049"));
    }
}

TEST_F(ManualCommand, UpdateCheckDeclinedOfferSaysNothingMore) {
    settings.m_strFtpSite = kSite;
    // The manual command compares with the real build date and not with kBuild, so the version and
    // date lie far ahead of it.
    site.released = {"99.0", "01/01/2049", "https://example.invalid/released"};
    messages.Answer(MsgAnswer::No);
    OnCheckForUpdates(settings, site.Services());
    // The offer is the only message: after No, the user must not also read that there is no new
    // version.
    ASSERT_EQ(messages.requests().size(), 1u);
    // The line break straight after the date shows that the offer is not marked as a beta.
    EXPECT_NE(messages.last().find("Version 99.0 01/01/2049\n"), std::string::npos);
    // The build's own version text, from the build.
    EXPECT_NE(messages.last().find(BuildVersionText()), std::string::npos);
}

// End to end: a loopback server publishes both files; the background thread stores their
// dates, and the next start-up offers the download and hands it to the desktop opener.
struct UpdateCheckEndToEnd : ::testing::Test {
    void SetUp() override {
        ResetSettings();
        ResetProgramIdentity();
        // The lines end in CR LF, as a server may send them; the address must arrive without the
        // CR, which the test checks through the opener's recorded argument.
        script.files["/tarvex-beta.txt"] = "5.1b\r\n07/01/2049\r\nhttps://example.invalid/beta\r\n";
        script.files["/tarvex-released.txt"] = "5.1\r\n08/01/2049\r\n" + target + "\r\n";
    }
    void TearDown() override {
        ResetSettings();
        ResetProgramIdentity();
    }
    ShellSettings& settings = AppShellSettings();
    test::TempDir dir{true};
    // Holds a space and characters that a shell would act on. If the address went through a shell,
    // it would be cut at the & or the ; and the touch command would create a file named pwned.
    const std::string target = "https://example.invalid/get?a=1&b=$(touch pwned) `id`;x";
    test::FtpScript script;
};

TEST_F(UpdateCheckEndToEnd, BackgroundThenStartupOffersTheDownload) {
    test::ScriptedFtpServer server(script);
    settings.m_strFtpSite = server.Address("/");
    // SetUp reset the program identity, so the build's own version and date have to be put back
    // before a check can compare with them.
    ParseVersionString(BuildVersionText(), RunningProgram());
    {
        UpdateCheckThread thread;
        // The thread writes straight into the settings' atomic dates, which is what lets the loop
        // below watch for the result, for at most 100 times 50 ms, or five seconds.
        thread.Start(UpdateCheckConfigOf(settings), UpdateDatesOf(settings),
                     DefaultUpdateCheckServices());
        // Stop only after the check is done: the thread must store both dates.
        for (int i = 0; i < 100 && settings.m_dBetaDateOnFtp == 0.0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        thread.Stop();
    }
    EXPECT_EQ(settings.m_dReleasedDateOnFtp.load(), Day("08/01/2049"));
    EXPECT_EQ(settings.m_dBetaDateOnFtp.load(), Day("07/01/2049"));

    // Placed on the path before the check, so that the default services find this xdg-open, which
    // records its arguments, and no browser starts.
    test::StubProgramOnPath opener(dir / "bin", "xdg-open", test::RecordingScript(dir / "args", 0));
    test::ScriptedMessages messages;
    messages.Answer(MsgAnswer::Yes);
    // The stored dates from the background check are later than the build, so this check fetches
    // both files again and offers the released version, a month newer than the beta. The scripted
    // Yes makes the result 1.
    EXPECT_EQ(CheckForUpdate(kStartupCheck, UpdateCheckConfigOf(settings), UpdateDatesOf(settings),
                             DefaultUpdateCheckServices()),
              1);
    // The opener must get the address unchanged: the record is that one line and nothing more.
    EXPECT_EQ(test::TempDir::Read(dir / "args"), target + "\n");
    // A relative name, since a touch run by a shell would create the file in the test's working
    // directory.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(UpdateCheckEndToEnd, StoppingTheThreadEndsASilentDownloadPromptly) {
    // The server accepts the request for a file and then sends nothing, which leaves the thread
    // waiting in the middle of a download.
    script.silentAfterRetr = true;
    test::ScriptedFtpServer server(script);
    settings.m_strFtpSite = server.Address("/");
    // Two different values other than 0, so that storing a 0, a fetched date or the other file's
    // date would show.
    settings.m_dReleasedDateOnFtp = 1.0;
    settings.m_dBetaDateOnFtp = 2.0;
    UpdateCheckThread thread;
    thread.Start(UpdateCheckConfigOf(settings), UpdateDatesOf(settings),
                 DefaultUpdateCheckServices());
    // Gives the thread time to connect and reach the download that hangs; stopping sooner could
    // end it before there is anything to interrupt.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto stopping = std::chrono::steady_clock::now();
    thread.Stop();
    // Stop has to break off the waiting transfer and not sit out its time-out, or leaving the
    // program would hang on a silent server.
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(1));
    // An interrupted check counts as a failed one and leaves both dates alone.
    EXPECT_EQ(settings.m_dReleasedDateOnFtp.load(), 1.0);
    EXPECT_EQ(settings.m_dBetaDateOnFtp.load(), 2.0);
}

}  // namespace
}  // namespace tarvex
