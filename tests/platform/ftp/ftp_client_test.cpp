// The FTP client against servers on 127.0.0.1: a scripted one for the dialogue and its
// faults, and a real one (pyftpdlib) for interoperability.
#include "platform/ftp/ftp_client.h"

#include <algorithm>
#include <chrono>

#include <gtest/gtest.h>

#include "platform/ftp/ftp_address.h"
#include "platform/ftp/ftp_result.h"
#include "support/ftp/pyftpdlib_server.h"
#include "support/ftp/scripted_ftp_server.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::FtpScript;
using test::ScriptedFtpServer;
using Lines = std::vector<std::string>;

// Three lines ending in CR LF, 49 bytes in all; both the scripted and the real server hand them
// out.
constexpr const char* kInfo = "5.05\r\n01/23/2030\r\nhttps://example.invalid/setup\r\n";

// The starting point of most scripts: one file and otherwise the server's default behaviour, so
// each scenario changes only what it is about.
FtpScript ServingInfo() {
    FtpScript script;
    script.files["/info.txt"] = kInfo;
    return script;
}

// One download and what must come of it. An empty commands or commandPrefix means that check is
// skipped, not that no command is expected.
struct Scenario {
    const char* name;
    FtpScript script;
    int expected;
    Lines commands;             // the whole dialogue, when given
    std::string commandPrefix;  // a line that must be among the commands, when given
    std::string path = "/info.txt";
};

// The order matters, as the list is compared whole: the data connection is arranged before the
// type and size are settled, and RETR comes after both. A finished download ends with ABORT, while
// a refused login ends with QUIT.
Lines NormalDialogue(const std::string& path = "/info.txt") {
    return {"USER anonymous", "PASS tarvexuser@localhost",
            "PASV",           "TYPE I",
            "SIZE " + path,   "RETR " + path,
            "ABORT"};
}

std::vector<Scenario> Scenarios() {
    std::vector<Scenario> s;
    // The PASV reply names 127.0.0.2, where nothing listens: the data connection must go
    // to the control connection's peer instead.
    s.push_back({"passive", ServingInfo(), ftp::kOk, NormalDialogue(), ""});
    {
        FtpScript script = ServingInfo();
        script.passive = false;
        // Only the start of the PORT line is compared, since its last two numbers encode a port
        // that differs from run to run.
        s.push_back({"active mode tells the control connection's address",
                     script,
                     ftp::kOk,
                     {},
                     "PORT 127,0,0,1,"});
    }
    {
        FtpScript script = ServingInfo();
        // The first piece stops in the middle of a line. The client has to join the pieces and
        // read on until "220" is followed by a space, which ends a multi-line reply; taking "220-"
        // as the end would leave the rest to be read as the answer to USER.
        script.greeting = {"220-Welcome to the\r\n220-test", " server\r\n220 Ready\r\n"};
        s.push_back({"multi-line greeting in two pieces", script, ftp::kOk, NormalDialogue(), ""});
    }
    {
        FtpScript script = ServingInfo();
        // Nothing after PASS is sent except QUIT, so no data connection is prepared for a user who
        // was turned away.
        script.replies["PASS"] = "530 Login incorrect\r\n";
        s.push_back({"refused login",
                     script,
                     ftp::kNegativeReply,
                     {"USER anonymous", "PASS tarvexuser@localhost", "QUIT"},
                     ""});
    }
    {
        FtpScript script = ServingInfo();
        // A reply that doesn't start with a digit has its own result, distinct from a refusal, and
        // the client still takes leave with QUIT.
        script.replies["PASS"] = "xyz\r\n";
        s.push_back({"reply without a class digit", script, ftp::kNoReplyCode, {}, "QUIT"});
    }
    // The script has no such file. RETR must still be sent, so the failure of the download doesn't
    // rest on SIZE alone.
    s.push_back({"missing file",
                 ServingInfo(),
                 ftp::kNegativeReply,
                 {},
                 "RETR /missing.txt",
                 "/missing.txt"});
    {
        FtpScript script = ServingInfo();
        // The reply needs six numbers, four for the host and two for the port; here the last one
        // is missing.
        script.replies["PASV"] = "227 Entering Passive Mode (127,0,0,1,200)\r\n";
        s.push_back({"PASV with five numbers", script, ftp::kBadPassiveReply, {}, ""});
    }
    {
        FtpScript script = ServingInfo();
        // Each number stands for one byte, so 256 is out of range even though the count is right.
        script.replies["PASV"] = "227 Entering Passive Mode (127,0,0,1,256,1)\r\n";
        s.push_back({"PASV number above 255", script, ftp::kBadPassiveReply, {}, ""});
    }
    {
        FtpScript script = ServingInfo();
        // The last field replaces the default path with an empty one. The client must then ask for
        // "/", which is why the script serves a file of that name.
        script.files["/"] = "x\r\n";
        s.push_back({"address without a path", script, ftp::kOk, NormalDialogue("/"), "", ""});
    }
    {
        FtpScript script = ServingInfo();
        // All the data arrives, yet the download fails: the reply after the transfer decides, not
        // the byte count.
        script.finalReply = "426 Connection closed; transfer aborted\r\n";
        s.push_back({"426 after the data", script, ftp::kNegativeReply, {}, ""});
    }
    {
        FtpScript script = ServingInfo();
        // Only 10 of the 49 bytes are sent, so the end of the data is taken as a lost connection
        // and not as a short but complete file.
        script.sendBytes = 10;  // of the size SIZE announced
        s.push_back({"fewer bytes than announced", script, ftp::kServerClosed, {}, ""});
    }
    return s;
}

TEST(FtpDialogue, ScriptedServerScenarios) {
    for (const Scenario& scenario : Scenarios()) {
        SCOPED_TRACE(scenario.name);
        // Each scenario gets its own server and folder, so neither recorded commands nor an output
        // file carry over to the next one.
        ScriptedFtpServer server(scenario.script);
        test::TempDir dir;
        FtpBudget budget(200);
        const int result =
            FtpDownloadFile(server.Address(scenario.path), (dir / "out").string(), budget);
        EXPECT_EQ(result, scenario.expected);
        const Lines seen = server.Commands();
        if (!scenario.commands.empty()) {
            EXPECT_EQ(seen, scenario.commands);
        }
        if (!scenario.commandPrefix.empty()) {
            bool found = false;
            // rfind with position 0 can match only at the start of the line, so this tests for a
            // prefix.
            for (const std::string& line : seen)
                found |= line.rfind(scenario.commandPrefix, 0) == 0;
            EXPECT_TRUE(found) << "no \"" << scenario.commandPrefix << "\" among the commands";
        }
        if (result == ftp::kOk) {
            // The empty path is looked up as "/", the name the client asked for.
            const std::string& served =
                scenario.script.files.at(scenario.path.empty() ? "/" : scenario.path);
            EXPECT_EQ(test::TempDir::Read(dir / "out"), served);
        }
    }
}

TEST(FtpDialogue, SilentServerEndsWithinTheBudget) {
    FtpScript silentData = ServingInfo();
    silentData.silentAfterRetr = true;
    // The copy keeps silentAfterRetr and adds active mode with a server that never connects back,
    // so the client waits in accept instead of in a read.
    FtpScript neverConnects = silentData;  // active mode: the accept must give up too
    neverConnects.passive = false;
    neverConnects.connectBack = false;
    for (const FtpScript& script : {silentData, neverConnects}) {
        ScriptedFtpServer server(script);
        test::TempDir dir;
        // The dialogue up to RETR takes some twenty units; the rest is waiting in vain.
        FtpBudget budget(40);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(FtpDownloadFile(server.Address("/info.txt"), (dir / "out").string(), budget),
                  ftp::kCancelled);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
        const std::vector<std::string> seen = server.Commands();
        // RETR among the commands shows that the budget ran out while waiting for data and not
        // earlier in the dialogue.
        EXPECT_NE(std::find(seen.begin(), seen.end(), "RETR /info.txt"), seen.end());
    }
}

TEST(FtpDialogue, StopFlagCancelsAWaitingDownload) {
    FtpScript script = ServingInfo();
    script.silentAfterRetr = true;
    ScriptedFtpServer server(script);
    test::TempDir dir;
    std::atomic<bool> stop{false};
    // The budget is far larger than the test needs, so a quick end can only come from the flag.
    FtpBudget budget(100000, &stop);
    int result = 0;
    std::thread download([&] {
        result = FtpDownloadFile(server.Address("/info.txt"), (dir / "out").string(), budget);
    });
    // Gives the download time to get past RETR and into its wait before the flag is set.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto stopped = std::chrono::steady_clock::now();
    stop = true;
    // result is a plain int written by the other thread, so it may be read only after the join.
    download.join();
    EXPECT_EQ(result, ftp::kCancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(1));
}

TEST(FtpAddress, HostPortAndPath) {
    struct Case {
        const char* text;
        int result;
        const char* host;
        int port;
        const char* path;
    };
    // A colon counts as a port separator only before the first slash: "/dir:x/f" stays whole in
    // the path, and the port is 21. A port that is not a number or is above 65535, such as 99999,
    // makes the address bad, as does an empty host.
    const Case cases[] = {
        {"ftp://example.org/pub/info.txt", ftp::kOk, "example.org", 21, "/pub/info.txt"},
        {"ftp://127.0.0.1:2121/", ftp::kOk, "127.0.0.1", 2121, "/"},
        {"ftp://127.0.0.1:2121", ftp::kOk, "127.0.0.1", 2121, "/"},
        {"ftp://host.example/dir:x/f", ftp::kOk, "host.example", 21, "/dir:x/f"},
        {"ftp://hostname", ftp::kOk, "hostname", 21, "/"},
        {"ftp://h/", ftp::kBadAddress, "", 0, ""},         // shorter than 9
        {"tarvex-beta.txt", ftp::kBadAddress, "", 0, ""},  // the empty default site
        {"http://example.org/", ftp::kBadAddress, "", 0, ""},
        {"ftp://host:99999/", ftp::kBadAddress, "", 0, ""},
        {"ftp://host:ab/x", ftp::kBadAddress, "", 0, ""},
        {"ftp://:2121/x", ftp::kBadAddress, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FtpAddress address;
        EXPECT_EQ(ParseFtpAddress(c.text, address), c.result);
        // After a failure only the result is checked, so callers should not rely on the address
        // fields then.
        if (c.result != ftp::kOk) continue;
        EXPECT_EQ(address.host, c.host);
        EXPECT_EQ(address.port, c.port);
        EXPECT_EQ(address.path, c.path);
    }
}

TEST(FtpFetchTextLines, LinesOfTheFile) {
    // An empty line in the middle is kept, a last line without an end still counts, and an empty
    // file gives no lines at all. A line longer than 2047 characters is split: 3000 becomes 2047
    // and 953.
    const std::pair<std::string, Lines> cases[] = {
        {"a\r\nb\n", {"a", "b"}},
        {"", {}},
        {"one\r\n\r\nthree", {"one", "", "three"}},
        {std::string(3000, 'x') + "\r\n", {std::string(2047, 'x'), std::string(953, 'x')}},
    };
    test::TempDir tmp(true);
    for (const auto& [content, expected] : cases) {
        FtpScript script;
        script.files["/v.txt"] = content;
        ScriptedFtpServer server(script);
        // Filled beforehand to show that the lines are replaced, not added to.
        Lines lines = {"left over"};
        EXPECT_EQ(FtpFetchTextLines(server.Address("/v.txt"), lines), 0);
        EXPECT_EQ(lines, expected);
    }
    // The download passes through a temporary file, which must be gone after each fetch.
    EXPECT_TRUE(tmp.Entries().empty());
}

TEST(FtpFetchTextLines, FailureGivesMinusOneAndLeavesNoTemporaryFile) {
    test::TempDir tmp(true);
    ScriptedFtpServer server(ServingInfo());
    Lines lines = {"left over"};
    int code = ftp::kOk;
    EXPECT_EQ(FtpFetchTextLines(server.Address("/missing.txt"), lines, &code), -1);
    EXPECT_EQ(code, ftp::kNegativeReply) << "the reason reaches the caller";
    // A failure empties the list too, so the caller can't mistake old lines for fetched ones.
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(tmp.Entries().empty());
    // No socket is opened for an address that is not one.
    EXPECT_EQ(FtpFetchTextLines("tarvex-beta.txt", lines, &code), -1);
    EXPECT_EQ(code, ftp::kBadAddress);
}

TEST(FtpFetchTextLines, UnwritableTemporaryFolderGivesMinusOne) {
    test::TempDir tmp(true);
    const std::string old = std::getenv("TMPDIR");
    ::setenv("TMPDIR", (tmp / "no such folder").c_str(), 1);
    ScriptedFtpServer server(ServingInfo());
    Lines lines;
    int code = ftp::kOk;
    EXPECT_EQ(FtpFetchTextLines(server.Address("/info.txt"), lines, &code), -1);
    EXPECT_EQ(code, ftp::kLocalFileError);
    ::setenv("TMPDIR", old.c_str(), 1);
    // The local file fails before the server hears any command, so a full or missing folder costs
    // no dialogue.
    EXPECT_TRUE(server.Commands().empty());
}

class FtpInterop : public ::testing::TestWithParam<test::PyftpdlibServer::Mode> {};

TEST_P(FtpInterop, FetchesACrLfFileFromPyftpdlib) {
    test::TempDir root;
    root.Write("tarvex-released.txt", kInfo);
    test::PyftpdlibServer server(root.path().string(), GetParam());
    // Without a working pyftpdlib server the test is skipped with the reason, not failed.
    if (!server.problem().empty()) GTEST_SKIP() << server.problem();
    // FtpFetchTextLines takes no budget argument, so its patience is set through this call.
    SetFtpTimeout(200);
    Lines lines;
    ASSERT_EQ(FtpFetchTextLines(server.Address("/tarvex-released.txt"), lines), 0);
    EXPECT_EQ(lines, (Lines{"5.05", "01/23/2030", "https://example.invalid/setup"}));
}

INSTANTIATE_TEST_SUITE_P(Modes, FtpInterop,
                         ::testing::Values(test::PyftpdlibServer::Mode::PassiveAllowed,
                                           test::PyftpdlibServer::Mode::ActiveOnly),
                         [](const auto& info) {
                             // The names become part of the test names, which may hold only
                             // letters, digits and underscores.
                             return info.param == test::PyftpdlibServer::Mode::ActiveOnly
                                        ? "Active"
                                        : "Passive";
                         });

}  // namespace
}  // namespace tarvex
