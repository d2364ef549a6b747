#include "platform/tool_run.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scripted_messages.h"

namespace tarvex {
namespace {

// A stand-in tool: reads its two inputs, leaves a line of each out and flags a value, and
// shows nothing itself, then fails or not.
void CarelessTool(ToolRun& run, bool fail) {
    run.Refused("a.txt").Note(3, "12:00:0", "its time is cut");
    run.Refused("a.txt").Note(9, "later");
    run.Refused("b.rec", "record").Note(101, "garbage", {});
    run.Flagged("a.txt").Note(4, "1 NaN", "its MAG \"NaN\" is not a number");
    if (fail) throw std::runtime_error("the disk is full");
}

const std::vector<std::string> kTold = {
    "2 lines of a.txt were left out: they cannot be read whole; the first is line 3 \"12:00:0\": "
    "its time is cut.",
    "1 line of a.txt holds a value that is not a number: it is flagged; the first is line 4 \"1 "
    "NaN\": its MAG \"NaN\" is not a number.",
    "1 record of b.rec was left out: it cannot be read whole; the first is record 101 "
    "\"garbage\"."};

// A tool that notes and never shows still has its run tell, once, in the load's words, when
// the run ends: by its end or by an exception.
TEST(ToolRun, TellsWhatAToolLeftOutOnceWhenTheRunEnds) {
    for (const bool fail : {false, true}) {
        test::ScriptedMessages messages;
        try {
            ToolRun run;
            CarelessTool(run, fail);
            EXPECT_TRUE(messages.texts().empty()) << "told before the run ended";
        } catch (const std::runtime_error&) {
            EXPECT_TRUE(fail);
        }
        EXPECT_EQ(messages.texts(), kTold) << (fail ? "failed run" : "whole run");
        for (const MessageRequest& request : messages.requests())
            EXPECT_EQ(request.icon, MsgIcon::Warning);
    }
}

// A tool that folds the text into its own message takes it: the run tells nothing more, and
// what is noted after that is told again at the end.
TEST(ToolRun, ATakenReportIsToldByTheToolOnly) {
    test::ScriptedMessages messages;
    {
        ToolRun run;
        EXPECT_EQ(run.TakeReport(), "");
        RefusedLines& held = run.Refused("a.txt");
        CarelessTool(run, false);
        std::string told;
        for (const std::string& text : kTold) told += (told.empty() ? "" : "\n") + text;
        EXPECT_EQ(run.TakeReport(), told);
        EXPECT_FALSE(run.Untold());
        run.Tell();
        EXPECT_TRUE(messages.texts().empty());
        held.Note(20, "after");
        EXPECT_TRUE(run.Untold());
    }
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.last(),
              "1 line of a.txt was left out: it cannot be read whole; the first is line 20 "
              "\"after\".");
}

// A tool whose message path is its own (a dialog's text) gives the run its teller.
TEST(ToolRun, TellsThroughTheToolsOwnPath) {
    test::ScriptedMessages messages;
    std::vector<std::string> shown;
    {
        ToolRun run([&](const std::string& text) { shown.push_back(text); });
        CarelessTool(run, false);
    }
    EXPECT_EQ(shown, kTold);
    EXPECT_TRUE(messages.texts().empty());
}

}  // namespace
}  // namespace tarvex
