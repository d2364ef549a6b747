// Running a KVR tool: the stand-in tools act as the real ones would (or fail as they may),
// and the runner takes the verdict from the result file they leave.
#include "kvr/tools/kvr_tool_runner.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "kvr/kvr_line_walk.h"
#include "kvr/tools/kvr_run_files.h"
#include "kvr/tools/kvr_tool_params.h"
#include "kvr/tools/kvr_tool_run.h"
#include "model/records/spectral_model.h"
#include "support/kvr_file_builder.h"
#include "support/kvr_tool_standins.h"
#include "support/scoped_env.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex::kvr {
namespace {

class KvrToolRunner : public ::testing::Test {
protected:
    KvrToolRunner() : m_cwd(std::filesystem::current_path()) {
        std::vector<DataRecord> records;
        for (float f : {1.0f, 2.0f, 3.0f}) {
            DataRecord r = test::KvrFileBuilder::Record(f, 500000 + f, 4500000, 100000 + f);
            r[kSlaveMag] = 50000 + f;
            r[kMasterMag] = 50010 + 2 * f;
            records.push_back(r);
        }
        const auto db =
            dir.Write("work/survey.kvr", test::KvrFileBuilder().Line(5, records).Bytes());
        params = KvrToolDefaults(kSolbry, db.string(), TSpectralModel{});
        folder = (dir / "work").string() + "/";
    }
    ~KvrToolRunner() override { std::filesystem::current_path(m_cwd); }

    // The files Run writes, then the tool started and awaited.
    KvrRunOutcome Run(KvrTool tool, const std::string& mode, int budgetMs = 3000) {
        test::ScopedEnv env("KVR_STANDIN_MODE", mode);
        const std::string parameters = folder + "set.par";
        EXPECT_TRUE(WriteParameterFile(parameters, tool, params));
        EXPECT_TRUE(WritePointerFile(folder, tool, parameters));
        KvrWaitClock clock;
        clock.budgetMs = budgetMs;
        return LaunchKvrTool(tool, folder, clock);
    }

    std::vector<float> Field(int field) {
        std::vector<float> values;
        const KvrLineList list = WalkKvrLines(params.kvrPath, false);
        const std::string bytes = test::TempDir::Read(params.kvrPath);
        for (const KvrLine& line : list.lines)
            for (int k = line.header.lagIndex + 1; k <= line.header.lastDataIndex; ++k) {
                RecordBytes record{};
                std::copy_n(bytes.begin() + RecordOffset(k, false), kRecordSize, record.begin());
                values.push_back(DecodeDataRecord(record)[field]);
            }
        return values;
    }

    test::TempDir dir;
    test::ScriptedMessages messages;
    test::KvrToolStandIns tools{dir / "bin"};
    KvrToolParams params;
    std::string folder;

private:
    std::filesystem::path m_cwd;
};

TEST_F(KvrToolRunner, ASuccessfulRunRewritesTheDatabaseInItsWorkingFolder) {
    const std::filesystem::path before = std::filesystem::current_path();
    EXPECT_EQ(Run(kSolbry, "success"), KvrRunOutcome::Succeeded);
    EXPECT_EQ(Field(kReconstr), (std::vector<float>{11, 12, 13}));  // master - slave
    EXPECT_EQ(test::TempDir::Read(dir / "work/SOLBRY.ERR"), "Successful run\r\n");
    EXPECT_EQ(test::TempDir::Read(params.listingPath), "Listing of SOLBRY\r\n");
    // The tool ran in its own folder; the program's current folder is untouched.
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(KvrToolRunner, OnlyAFirstLineBeginningWithSuccessfulRunIsSuccess) {
    EXPECT_EQ(Run(kPrasko, "text:Successful run, 3 lines"), KvrRunOutcome::Succeeded);
    EXPECT_EQ(Run(kPrasko, "text:successful run"), KvrRunOutcome::Reported);
    EXPECT_EQ(Run(kPrasko, "text:"), KvrRunOutcome::Reported);  // one empty line
    EXPECT_EQ(ReadResultLines(folder + "PRASKO.ERR"), std::vector<std::string>{""});
    EXPECT_EQ(Run(kPrasko, "error"), KvrRunOutcome::Reported);
    EXPECT_EQ(ReadResultLines(folder + "PRASKO.ERR"),
              (std::vector<std::string>{"Line 5: heading channel holds no values",
                                        "No line was processed"}));
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(KvrToolRunner, AResultStillBeingWrittenIsAwaitedUntilItsFirstLineIsWhole) {
    // The file appears empty, then holds half the line, then all of it.
    EXPECT_EQ(Run(kPrasko, "halves:200"), KvrRunOutcome::Succeeded);
    EXPECT_EQ(test::TempDir::Read(dir / "work/PRASKO.ERR"), "Successful run\r\n");
    // A tool that ends without a line end has written all it will.
    EXPECT_EQ(Run(kPrasko, "bare:Successful run"), KvrRunOutcome::Succeeded);
    EXPECT_EQ(Run(kPrasko, "bare:Line 5 has no heading"), KvrRunOutcome::Reported);
    EXPECT_TRUE(messages.texts().empty());
    // Still unwritten when the budget is spent: no verdict is taken from it.
    EXPECT_EQ(Run(kPrasko, "halves:1500", 300), KvrRunOutcome::TimedOut);
    EXPECT_EQ(messages.last(), "Time out while waiting for KVR Tool done");
}

TEST_F(KvrToolRunner, AFirstLineWithoutItsEndCountsOnlyOnceTheToolHasEnded) {
    struct Case {
        std::string text;
        bool toolEnded;
        std::optional<KvrRunOutcome> outcome;
    };
    const Case cases[] = {
        {"", false, std::nullopt},
        {"Successful", false, std::nullopt},
        {"Successful run", false, std::nullopt},
        {"Successful run\n", false, KvrRunOutcome::Succeeded},
        {"Successful run\r", false, KvrRunOutcome::Succeeded},
        {"Successful run\r\nmore to come", false, KvrRunOutcome::Succeeded},
        {"\r\n", false, KvrRunOutcome::Reported},
        {"", true, KvrRunOutcome::NoMessage},
        {"Successful run", true, KvrRunOutcome::Succeeded},
        {"Successful", true, KvrRunOutcome::Reported},
    };
    int64_t now = 0;
    KvrWaitClock clock;
    clock.budgetMs = 100;
    clock.nowMs = [&now] { return now; };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text) + (c.toolEnded ? " ended" : " running"));
        dir.Write("work/TOOL.ERR", c.text);
        now = 0;
        KvrToolWait wait(folder + "TOOL.ERR", clock, [&c] { return c.toolEnded; });
        EXPECT_EQ(wait.Look(), c.outcome);
        // A line still growing when the budget is spent is a time-out, not an answer.
        now = 101;
        EXPECT_EQ(wait.Look(), c.outcome ? c.outcome : KvrRunOutcome::TimedOut);
    }
    // When the tool's end cannot be known, only a line with its end counts.
    dir.Write("work/TOOL.ERR", "Successful run");
    now = 0;
    KvrToolWait unknown(folder + "TOOL.ERR", clock);
    EXPECT_EQ(unknown.Look(), std::nullopt);
    dir.Write("work/TOOL.ERR", "Successful run\r\n");
    EXPECT_EQ(unknown.Look(), KvrRunOutcome::Succeeded);
}

TEST_F(KvrToolRunner, EmptyOrMissingResultsAreToldAndAStaleResultNeverCounts) {
    EXPECT_EQ(Run(kMerdok, "empty"), KvrRunOutcome::NoMessage);
    EXPECT_EQ(messages.last(),
              "Program failed - " + folder + "MERDOK.ERR contains no return message");
    dir.Write("work/MERDOK.ERR", "Successful run\r\n");  // left from an earlier run
    EXPECT_EQ(Run(kMerdok, "none", 300), KvrRunOutcome::TimedOut);
    EXPECT_EQ(messages.last(), "Time out while waiting for KVR Tool done");
}

TEST_F(KvrToolRunner, TheBudgetCoversTheResultAppearingAndBecomingReadable) {
    EXPECT_EQ(Run(kGazlin, "late:100", 3000), KvrRunOutcome::Succeeded);
    EXPECT_EQ(Run(kGazlin, "late:1500", 300), KvrRunOutcome::TimedOut);
    EXPECT_EQ(Run(kVintar, "locked:100", 3000), KvrRunOutcome::Succeeded);
    // The result is there in time but cannot be read until the budget is spent.
    EXPECT_EQ(Run(kVintar, "locked:1500", 300), KvrRunOutcome::TimedOut);
}

TEST_F(KvrToolRunner, TheWaitEndsOnlyWhenStrictlyOverBudget) {
    int64_t now = 0;
    int looks = 0;
    KvrWaitClock clock;
    clock.budgetMs = 100;
    clock.nowMs = [&now] { return now; };
    clock.pause = [&] {
        ++looks;
        now += 50;
        // On the look at exactly the budget the file is there.
        if (now == 100) dir.Write("work/late.ERR", "Successful run\n");
    };
    EXPECT_EQ(WaitForKvrTool(folder + "late.ERR", clock), KvrRunOutcome::Succeeded);
    EXPECT_EQ(looks, 2);
    now = 0;
    EXPECT_EQ(WaitForKvrTool(folder + "never.ERR", clock), KvrRunOutcome::TimedOut);
    EXPECT_EQ(now, 150);
}

TEST_F(KvrToolRunner, AMissingProgramIsNamedInTheLaunchMessage) {
    std::filesystem::remove(dir / "bin/TULVEN.EXE");
    EXPECT_EQ(Run(kTulven, "success"), KvrRunOutcome::LaunchFailed);
    EXPECT_EQ(
        messages.last(),
        "Unable to launch TULVEN.EXE, make sure TULVEN.EXE is in PATH directory and try again");
}

TEST_F(KvrToolRunner, ALowerCaseProgramWithoutExtensionIsFound) {
    std::filesystem::rename(dir / "bin/SOLBRY.EXE", dir / "bin/solbry");
    EXPECT_EQ(Run(kSolbry, "success"), KvrRunOutcome::Succeeded);
}

// A tool writes over its outputs with no regard for their permissions: one the user made
// write-protected is refused before the tool starts, and every output stays as it was.
TEST_F(KvrToolRunner, AWriteProtectedOutputIsRefusedBeforeTheToolStarts) {
    params = KvrToolDefaults(kTulven, params.kvrPath, TSpectralModel{});
    params.coefficientPath = folder + "survey.cof";
    for (const bool protectListing : {true, false}) {
        SCOPED_TRACE(protectListing ? "the listing" : "the coefficient file");
        const std::vector<std::string> outputs = KvrToolOutputsOf(kTulven, params);
        ASSERT_EQ(outputs.size(), 2u);
        for (const std::string& output : outputs) {
            ::chmod(output.c_str(), 0644);
            dir.Write(output.substr(dir.path().string().size() + 1), "old " + output);
        }
        const std::string& protectedOne = outputs[protectListing ? 0 : 1];
        ::chmod(protectedOne.c_str(), 0444);
        test::ScopedEnv env("KVR_STANDIN_MODE", "success");
        const std::string parameters = folder + "set.par";
        ASSERT_TRUE(WriteParameterFile(parameters, kTulven, params));
        ASSERT_TRUE(WritePointerFile(folder, kTulven, parameters));
        const std::vector<std::string> entries = dir.Entries();
        {
            KvrToolRun run(kTulven, folder, outputs);
            EXPECT_FALSE(run.Start());
            EXPECT_FALSE(run.program().started());
        }
        EXPECT_EQ(messages.last(), "Cannot write " + protectedOne + ": it is write-protected");
        for (const std::string& output : outputs)
            EXPECT_EQ(test::TempDir::Read(output), "old " + output);
        EXPECT_EQ(dir.Entries(), entries);
    }
}

// The program was killed while a tool ran: the listing it had set aside is put back by the
// next run of the tool on that listing, which says so.
TEST_F(KvrToolRunner, TheNextRunPutsBackAListingAnUnfinishedRunSetAside) {
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    int status = 0;
    ::waitpid(gone, &status, 0);
    const std::string kept = params.listingPath + ".tarvex-kept-" + std::to_string(gone) + "-0";
    dir.Write(kept.substr(dir.path().string().size() + 1), "the user's listing");
    ASSERT_FALSE(std::filesystem::exists(params.listingPath));
    test::ScopedEnv env("KVR_STANDIN_MODE", "error");
    const std::string parameters = folder + "set.par";
    ASSERT_TRUE(WriteParameterFile(parameters, kSolbry, params));
    ASSERT_TRUE(WritePointerFile(folder, kSolbry, parameters));
    {
        KvrToolRun run(kSolbry, folder, KvrToolOutputsOf(kSolbry, params));
        ASSERT_TRUE(run.Start());
        EXPECT_NE(messages.texts().front().find("is back in its place"), std::string::npos);
        KvrWaitClock clock;
        clock.budgetMs = 3000;
        EXPECT_EQ(WaitForKvrTool(folder + KvrToolOf(kSolbry).ResultFileName(), clock,
                                 EndOf(run.program())),
                  KvrRunOutcome::Reported);
    }  // not accepted: the listing the tool wrote goes, the user's comes back
    EXPECT_EQ(test::TempDir::Read(params.listingPath), "the user's listing");
    EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
}  // namespace tarvex::kvr
