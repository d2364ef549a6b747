// Every command that writes a file for the user (the rows of saving_table.h), over the ways
// a run goes wrong: an output named as one of the run's inputs or as an open document's
// file (also through a link), an input that is missing, empty or unreadable, two outputs on
// one file, a cancel half way and a full disk. Each must leave what the user had byte for
// byte, leave no temporary file behind (what a cancel wrote may be kept beside, as
// "<stem>-cut-short<ext>", when the message names it), and (where it can fail) say which
// file and why.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/output_set.h"
#include "saving_table.h"
#include "support/limited_child.h"
#include "support/open_document_stand_in.h"
#include "support/temp_dir.h"

namespace tarvex::saving {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::vector<std::string> Contents(const std::vector<fs::path>& files) {
    std::vector<std::string> contents;
    for (const fs::path& f : files) contents.push_back(TempDir::Read(f));
    return contents;
}

// The file a run that goes wrong must leave as it was: the output, or the input a rewrite
// edits in place.
fs::path FileTheUserHad(const Writer& w, const std::vector<fs::path>& inputs,
                        const fs::path& output) {
    return w.rewritesFirstInput ? inputs[0] : output;
}

// `file` itself, or through a link: "sub/link.out" made (anew) to point at it, so that a
// rule is checked on the file a path reaches, not on the path's text.
fs::path SameFile(const TempDir& dir, const fs::path& file, bool throughLink) {
    if (!throughLink) return file;
    const fs::path link = dir / "sub" / "link.out";
    fs::create_directories(link.parent_path());
    fs::remove(link);
    fs::create_symlink(fs::relative(file, link.parent_path()), link);
    return link;
}

// The other rules mean something only where the row's run works: a good run replaces the
// file the user had and says it succeeded.
TEST(SavingRule, AGoodRunReplacesTheExistingOutput) {
    for (const Writer& w : Table()) {
        SCOPED_TRACE(w.name);
        TempDir dir;
        const std::vector<fs::path> inputs =
            w.makeInputs ? w.makeInputs(dir) : std::vector<fs::path>{};
        const fs::path output = dir.Write("existing.out", kPrecious);
        const fs::path had = FileTheUserHad(w, inputs, output);
        const std::string before = TempDir::Read(had);
        const Outcome o = w.run(inputs, output, false);
        EXPECT_TRUE(o.succeeded) << o.message;
        EXPECT_NE(TempDir::Read(had), before);
    }
}

TEST(SavingRule, AnOutputNamedAsAnInputIsRefusedBeforeAnythingIsWritten) {
    for (const Writer& w : Table()) {
        if (!w.makeInputs || w.rewritesFirstInput) continue;
        for (const bool throughLink : {false, true}) {
            TempDir dir;
            const std::vector<fs::path> inputs = w.makeInputs(dir);
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                SCOPED_TRACE(std::string(w.name) + ", input " + inputs[i].filename().string() +
                             (throughLink ? " through a link" : ""));
                const fs::path output = SameFile(dir, inputs[i], throughLink);
                const std::vector<std::string> before = Contents(inputs);
                const std::vector<std::string> entries = dir.Entries();
                const Outcome o = w.run(inputs, output, false);
                EXPECT_FALSE(o.succeeded);
                EXPECT_EQ(Contents(inputs), before) << "an input was changed";
                EXPECT_EQ(dir.Entries(), entries) << "something was left behind";
                EXPECT_NE(o.message.find(output.string()), std::string::npos) << o.message;
            }
        }
    }
}

// The window goes on showing an open document: its file is no run's output, whichever writer
// it is and whether or not the writer knows of the document. One message names both files.
TEST(SavingRule, AnOutputThatIsAnOpenDocumentsFileIsRefusedBeforeAnythingIsWritten) {
    for (const Writer& w : Table()) {
        if (w.rewritesFirstInput) continue;
        for (const bool throughLink : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (throughLink ? ", through a link" : ""));
            TempDir dir;
            const std::vector<fs::path> inputs =
                w.makeInputs ? w.makeInputs(dir) : std::vector<fs::path>{};
            const fs::path document = dir.Write("open-document.stn", kPrecious);
            const fs::path output = SameFile(dir, document, throughLink);
            const test::OpenDocumentStandIn open(document);
            const std::vector<std::string> before = Contents(inputs);
            const std::vector<std::string> entries = dir.Entries();
            const Outcome o = w.run(inputs, output, false);
            EXPECT_FALSE(o.succeeded);
            EXPECT_EQ(TempDir::Read(document), kPrecious);
            EXPECT_EQ(Contents(inputs), before) << "an input was changed";
            EXPECT_EQ(dir.Entries(), entries) << "something was left behind";
            EXPECT_NE(o.message.find(output.string()), std::string::npos) << o.message;
            EXPECT_NE(o.message.find(document.string()), std::string::npos) << o.message;
        }
    }
}

TEST(SavingRule, AMissingInputLeavesTheExistingOutputAsItWas) {
    for (const Writer& w : Table()) {
        if (!w.makeInputs || !w.readsInputs) continue;
        SCOPED_TRACE(w.name);
        TempDir dir;
        const std::vector<fs::path> inputs = w.makeInputs(dir);
        fs::remove(inputs[0]);
        const fs::path output = dir.Write("existing.out", kPrecious);
        const std::vector<std::string> entries = dir.Entries();
        EXPECT_FALSE(w.run(inputs, output, false).succeeded);
        EXPECT_EQ(TempDir::Read(output), kPrecious);
        EXPECT_EQ(dir.Entries(), entries);
    }
}

// One run of `w` over a file the user had, cancelled at the row's own poll (`at` 0) or at
// poll `at`: the file stays and nothing is left behind but what the message names. Where the
// writer keeps what a cancel wrote, it goes beside, named in the message.
Outcome CheckCancelledRun(const Writer& w, long at) {
    TempDir dir;
    const std::vector<fs::path> inputs = w.makeInputs ? w.makeInputs(dir) : std::vector<fs::path>{};
    const fs::path output = dir.Write("existing.out", kPrecious);
    const std::vector<std::string> entries = dir.Entries();
    const fs::path beside = CutShortName(output.string());
    std::optional<CancelAtPoll> poll;
    if (at > 0) poll.emplace(at);
    const Outcome o = w.run(inputs, output, true);
    EXPECT_FALSE(o.succeeded) << "a cancel was reported as success";
    EXPECT_EQ(TempDir::Read(output), kPrecious);
    if (w.cancelKeepsCutShort && at == 0) {
        EXPECT_FALSE(TempDir::Read(beside).empty());
    }
    std::vector<std::string> after = dir.Entries();
    if (fs::exists(beside)) {
        EXPECT_NE(o.message.find(beside.string()), std::string::npos) << o.message;
        std::erase(after, beside.filename().string());
    }
    EXPECT_EQ(after, entries);
    return o;
}

TEST(SavingRule, ACancelLeavesTheExistingOutputAndNoTemporaryFile) {
    for (const Writer& w : Table()) {
        if (!w.cancels) continue;
        SCOPED_TRACE(w.name);
        CheckCancelledRun(w, 0);
    }
}

// A Cancel pressed as the run asks for the last time, when all is written but not yet
// committed: the run is cancelled all the same. The last poll is counted in a first run.
TEST(SavingRule, ACancelAtTheLastPollOfTheRunLeavesTheExistingOutput) {
    for (const Writer& w : Table()) {
        if (!w.cancels || !w.countsPolls) continue;
        SCOPED_TRACE(w.name);
        TempDir dir;
        const std::vector<fs::path> inputs =
            w.makeInputs ? w.makeInputs(dir) : std::vector<fs::path>{};
        const Outcome whole = w.run(inputs, dir.Write("existing.out", kPrecious), false);
        ASSERT_TRUE(whole.succeeded) << whole.message;
        ASSERT_GT(whole.polls, 0) << "the row counts no polls";
        EXPECT_EQ(CheckCancelledRun(w, whole.polls).polls, whole.polls);
    }
}

TEST(SavingRule, AFullDiskNamesTheFileAndLeavesTheExistingOutput) {
    for (const Writer& w : Table()) {
        if (!w.fullDisk) continue;
        SCOPED_TRACE(w.name);
        TempDir dir;
        const std::vector<fs::path> inputs =
            w.makeInputs ? w.makeInputs(dir) : std::vector<fs::path>{};
        const fs::path output = dir.Write("existing.out", kPrecious);
        const fs::path had = FileTheUserHad(w, inputs, output);
        const std::string before = TempDir::Read(had);
        const std::vector<std::string> entries = dir.Entries();
        // Where a writer that keeps what a cut-short run wrote keeps it (named before the run:
        // the name numbers past files that exist).
        const fs::path kept = CutShortName(output.string());
        // Smaller than any of the outputs: the disk fills up while the temporary file is written.
        const test::ChildRun child = test::RunOnFullDisk(16, [&] {
            const Outcome o = w.run(inputs, output, false);
            return std::string(o.succeeded ? "1" : "0") + o.message;
        });
        if (child.skipped) GTEST_SKIP() << "no file size limit can be set here";
        ASSERT_TRUE(child.exitedCleanly) << child.status;
        ASSERT_FALSE(child.report.empty());
        EXPECT_EQ(child.report[0], '0') << "a full disk was reported as success";
        EXPECT_NE(child.report.find(had.string()), std::string::npos) << child.report;
        EXPECT_NE(child.report.find("File too large"), std::string::npos) << child.report;
        EXPECT_EQ(TempDir::Read(had), before);
        std::vector<std::string> now = dir.Entries();
        // A writer that keeps what a cut-short run wrote may keep what fitted, and says where.
        if (w.cancelKeepsCutShort && fs::exists(kept)) {
            EXPECT_NE(child.report.find(kept.string()), std::string::npos) << child.report;
            std::erase(now, kept.filename().string());
        }
        EXPECT_EQ(now, entries);
    }
}

TEST(SavingRule, AnInputThatGivesNothingLeavesTheExistingOutputAndIsNoSuccess) {
    for (const Writer& w : Table()) {
        if (!w.makeEmptyInputs) continue;
        SCOPED_TRACE(w.name);
        TempDir dir;
        const std::vector<fs::path> inputs = w.makeEmptyInputs(dir);
        const fs::path output = dir.Write("existing.out", kPrecious);
        const fs::path had = FileTheUserHad(w, inputs, output);
        const std::string before = TempDir::Read(had);
        const std::vector<std::string> entries = dir.Entries();
        const Outcome o = w.run(inputs, output, false);
        EXPECT_FALSE(o.succeeded) << "nothing written was reported as success";
        EXPECT_FALSE(o.message.empty()) << "the user was told nothing";
        EXPECT_EQ(TempDir::Read(had), before);
        EXPECT_EQ(dir.Entries(), entries);
    }
}

TEST(SavingRule, AnUnreadableInputIsNamedAndLeavesTheExistingOutput) {
    for (const Writer& w : Table()) {
        if (!w.makeFailingInputs) continue;
        SCOPED_TRACE(w.name);
        TempDir dir;
        const std::vector<fs::path> inputs = w.makeFailingInputs(dir);
        const fs::path output = dir.Write("existing.out", kPrecious);
        const fs::path had = FileTheUserHad(w, inputs, output);
        const std::string before = TempDir::Read(had);
        const std::vector<std::string> entries = dir.Entries();
        const Outcome o = w.run(inputs, output, false);
        EXPECT_FALSE(o.succeeded);
        EXPECT_NE(o.message.find(inputs[0].filename().string()), std::string::npos) << o.message;
        EXPECT_EQ(TempDir::Read(had), before);
        EXPECT_EQ(dir.Entries(), entries);
    }
}

TEST(SavingRule, TwoOutputsOnOneFileAreRefusedBeforeAnythingIsWritten) {
    for (const Writer& w : Table()) {
        if (!w.runTwoOutputs) continue;
        for (const bool throughLink : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (throughLink ? ", through a link" : ""));
            TempDir dir;
            const std::vector<fs::path> inputs =
                w.makeInputs ? w.makeInputs(dir) : std::vector<fs::path>{};
            const fs::path first = dir.Write("existing.out", kPrecious);
            const fs::path second = SameFile(dir, first, throughLink);
            const std::vector<std::string> entries = dir.Entries();
            const Outcome o = w.runTwoOutputs(inputs, first, second);
            EXPECT_FALSE(o.succeeded);
            EXPECT_NE(o.message.find(second.string()), std::string::npos) << o.message;
            EXPECT_EQ(TempDir::Read(first), kPrecious);
            EXPECT_EQ(dir.Entries(), entries);
        }
    }
}

}  // namespace
}  // namespace tarvex::saving
