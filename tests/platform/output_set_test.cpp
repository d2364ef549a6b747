/*
 * Runs OutputSet through complete runs in a scratch folder and judges them by what is left on
 * disk. A run first registers its inputs, its outputs and the document it saves, then calls Open,
 * which refuses clashes and write-protected targets while the folder is still untouched. Text is
 * then written by index, counted from 0 in the order of the AddOutput calls. Finish or Stop ends
 * the run and settles which targets are replaced, and errorText names the files concerned.
 */
#include "platform/output_set.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/open_document_stand_in.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::TempDir;

// This is a plain substring search, so a message has to spell the path exactly as the test built
// it: "./in.dat" and "in.dat" in the same folder do not count as each other.
bool Mentions(const std::string& text, const std::filesystem::path& file) {
    return text.find(file.string()) != std::string::npos;
}

// Every clash is refused before any file is made, with one message naming both files.
TEST(OutputSet, ClashingNamesAreRefusedBeforeAnythingIsCreated) {
    struct Case {
        const char* what;
        const char* output;  // relative to the folder
        const char* other;   // the input, document or first output it clashes with
        // Only Output changes the setup below. The input and the open document are present in
        // every case, so the other two kinds just say which of them is hit.
        enum { Input, Document, Output } kind;
    };
    const Case cases[] = {
        {"an input, spelled another way", "./in.dat", "in.dat", Case::Input},
        {"an input through a link", "link.dat", "in.dat", Case::Input},
        {"an open document's file", "doc.stn", "doc.stn", Case::Document},
        {"another output not made yet", "sub/../new.dat", "new.dat", Case::Output},
        {"another output through a link to a name not made yet", "dangling.dat", "later.dat",
         Case::Output},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("in.dat", "input\r\n");
        dir.Write("doc.stn", "document\r\n");
        std::filesystem::create_directory(dir / "sub");
        std::filesystem::create_symlink("in.dat", dir / "link.dat");
        // The target does not exist, so a check that only compares existing files would miss that
        // both names lead to later.dat.
        std::filesystem::create_symlink("later.dat", dir / "dangling.dat");
        // Taken after the links and the subfolder are made, so that any difference later comes
        // from the run itself.
        const auto before = dir.Entries();

        const test::OpenDocumentStandIn document(dir / "doc.stn");
        OutputSet run;
        run.AddInput(dir / "in.dat");
        // The other output goes in first, because Clash is asked about a name that is not
        // registered yet and can only compare it with what the run already knows.
        if (c.kind == Case::Output) run.AddOutput(dir / c.other);
        const auto output = dir / c.output;
        EXPECT_FALSE(run.Clash(output).empty());
        run.AddOutput(output);
        EXPECT_FALSE(run.Open());
        EXPECT_TRUE(Mentions(run.errorText(), output)) << run.errorText();
        EXPECT_TRUE(Mentions(run.errorText(), dir / c.other)) << run.errorText();
        EXPECT_EQ(dir.Entries(), before);
        // A listing would not show an input that was emptied in place, so its content is checked
        // as well.
        EXPECT_EQ(TempDir::Read(dir / "in.dat"), "input\r\n");
    }
}

// Every open document's file is refused, whether or not the writer knows of the document,
// but a document's own Save may replace its file.
TEST(OutputSet, KnowsTheOpenDocumentsFilesItself) {
    TempDir dir;
    const auto mine = dir.Write("mine.stn", "mine\r\n");
    const auto other = dir.Write("other.stn", "other\r\n");
    const test::OpenDocumentStandIn saved(mine), open(other);
    {
        // This run is told of no document at all, yet it must still find that the target is open.
        OutputSet run;
        run.AddOutput(mine);
        EXPECT_FALSE(run.Open());
        EXPECT_EQ(run.errorText(), "The output file " + mine.string() +
                                       " is the file of the open document " + mine.string() + ".");
    }
    for (const auto& [target, allowed] : {std::pair{mine, true}, std::pair{other, false}}) {
        SCOPED_TRACE(target.string());
        OutputSet run;
        // The exemption covers just this document's own file: with the same call made, mine.stn is
        // allowed and other.stn is still refused.
        run.SavesDocument(saved.identity());
        run.AddOutput(target);
        ASSERT_EQ(run.Open(), allowed) << run.errorText();
        if (!allowed) continue;
        ASSERT_TRUE(run.WriteRecord(0, "saved\r\n"));
        EXPECT_EQ(run.Finish(), RunOutcome::Done);
        EXPECT_EQ(TempDir::Read(target), "saved\r\n");
    }
    EXPECT_EQ(TempDir::Read(other), "other\r\n");
}

// Write adds text without counting it, while WriteRecord also counts a record. The three outputs
// get a header and a row, a header alone, and nothing.
TEST(OutputSet, AFinishedRunReplacesOnlyTheOutputsThatGotRecords) {
    TempDir dir;
    const auto full = dir.Write("a.dat", "old a\r\n");
    const auto empty = dir.Write("b.dat", "old b, complete\r\n");
    const auto fresh = dir / "c.dat";  // gets nothing and is not made
    OutputSet run;
    run.AddOutput(full);
    run.AddOutput(empty);
    run.AddOutput(fresh);
    ASSERT_TRUE(run.Open()) << run.errorText();
    ASSERT_TRUE(run.Write(0, "header\r\n"));
    ASSERT_TRUE(run.WriteRecord(0, "row\r\n"));
    ASSERT_TRUE(run.Write(1, "header only\r\n"));

    // The outcome is NothingWritten although a.dat was replaced, because b.dat and c.dat got no
    // record. Callers can't read it as "no file changed".
    EXPECT_EQ(run.Finish(), RunOutcome::NothingWritten);
    EXPECT_EQ(TempDir::Read(full), "header\r\nrow\r\n");
    EXPECT_EQ(TempDir::Read(empty), "old b, complete\r\n");
    EXPECT_TRUE(Mentions(run.errorText(), empty)) << run.errorText();
    EXPECT_TRUE(Mentions(run.errorText(), fresh)) << run.errorText();
    // Besides showing that c.dat was not made, the exact listing shows that no working file stays
    // behind.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"a.dat", "b.dat"}));
}

TEST(OutputSet, ARunWhoseOutputsAllGotRecordsIsDone) {
    TempDir dir;
    OutputSet run;
    run.AddOutput(dir / "a.dat");
    ASSERT_TRUE(run.Open());
    std::fputs("row\r\n", run.stream(0));
    // Text put straight into the stream is not seen by the record count. Without this call the
    // output would count as empty and the run would not end as Done.
    run.CountRecord(0);
    EXPECT_EQ(run.Finish(), RunOutcome::Done);
    EXPECT_EQ(run.errorText(), "");
    EXPECT_EQ(TempDir::Read(dir / "a.dat"), "row\r\n");
}

// A cancel never replaces an existing file; what was written is kept beside it (numbered past
// an earlier cut-short file), or under the output's own name where no file was.
TEST(OutputSet, ACancelKeepsTheExistingFilesAndThePartialOutputBeside) {
    TempDir dir;
    const auto existing = dir.Write("track.dat", "the user's track\r\n");
    // This takes the first name a cut-short file would get, so the new one must move on to "-2"
    // instead of overwriting it.
    dir.Write("track-cut-short.dat", "an earlier cut\r\n");
    const auto fresh = dir / "new.dat";
    OutputSet run;
    run.AddOutput(existing);
    run.AddOutput(fresh);
    ASSERT_TRUE(run.Open());
    ASSERT_TRUE(run.WriteRecord(0, "partial 1\r\n"));
    ASSERT_TRUE(run.WriteRecord(1, "partial 2\r\n"));

    EXPECT_EQ(run.Stop(RunEnd::Cancelled, Partial::Keep), RunOutcome::Cancelled);
    EXPECT_EQ(TempDir::Read(existing), "the user's track\r\n");
    EXPECT_EQ(TempDir::Read(dir / "track-cut-short.dat"), "an earlier cut\r\n");
    EXPECT_EQ(TempDir::Read(dir / "track-cut-short-2.dat"), "partial 1\r\n");
    EXPECT_EQ(TempDir::Read(fresh), "partial 2\r\n");
    // Only the partial file put beside an existing one is listed here; new.dat, kept under its own
    // name, is not.
    ASSERT_EQ(run.kept().size(), 1u);
    EXPECT_EQ(run.kept()[0], dir / "track-cut-short-2.dat");
    EXPECT_TRUE(Mentions(run.errorText(), dir / "track-cut-short-2.dat")) << run.errorText();
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"new.dat", "track-cut-short-2.dat",
                                                       "track-cut-short.dat", "track.dat"}));
}

TEST(OutputSet, AFailureOrACancelThatDropsItsOutputLeavesEverythingAsItWas) {
    for (RunEnd how : {RunEnd::Cancelled, RunEnd::Failed}) {
        TempDir dir;
        const auto existing = dir.Write("out.dat", "old\r\n");
        OutputSet run;
        run.AddOutput(existing);
        run.AddOutput(dir / "new.dat");
        ASSERT_TRUE(run.Open());
        run.WriteRecord(0, "partial\r\n");
        run.WriteRecord(1, "partial\r\n");
        const RunOutcome outcome = run.Stop(how, Partial::Drop, "Cannot read in.dat: gone");
        // Dropping the output leaves the same files for both endings, so the outcome is what tells
        // a cancel from a failure.
        EXPECT_EQ(outcome, how == RunEnd::Cancelled ? RunOutcome::Cancelled : RunOutcome::Failed);
        // Searching backwards from position 0 can match only at the start, so this means "begins
        // with" and lets more text follow the reason.
        EXPECT_EQ(run.errorText().rfind("Cannot read in.dat: gone", 0), 0u) << run.errorText();
        EXPECT_EQ(TempDir::Read(existing), "old\r\n");
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.dat"});
    }
}

TEST(OutputSet, AWriteProtectedOutputIsRefusedBeforeAnyOutputIsCreated) {
    TempDir dir;
    const auto locked = dir.Write("locked.dat", "keep\r\n");
    ::chmod(locked.c_str(), 0444);
    OutputSet run;
    // The writable output comes first on purpose: if Open made each file as it checked it,
    // first.dat would be left behind when locked.dat is refused.
    run.AddOutput(dir / "first.dat");
    run.AddOutput(locked);
    EXPECT_FALSE(run.Open());
    EXPECT_TRUE(Mentions(run.errorText(), locked)) << run.errorText();
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"locked.dat"});
    EXPECT_EQ(TempDir::Read(locked), "keep\r\n");
}

}  // namespace
}  // namespace tarvex
