/*
 * Exercises ConfirmOutputFile against real files in a temporary folder, with ScriptedMessages
 * supplying the user's answers and recording what was asked. The tests follow one decision: some
 * outputs are refused outright with a message, an existing file leads to a question unless it was
 * confirmed before, and a new name passes silently. Besides the result and the message text, they
 * compare the disk before and after, since the check must leave it unchanged. Answers have to be
 * queued before the call that asks for them.
 */
#include "platform/output_file_check.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "platform/open_document_files.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::ScriptedMessages;
using test::TempDir;

// Every name under `folder`, links marked as links, sorted.
std::vector<std::string> NamesUnder(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(std::filesystem::relative(entry.path(), folder).string() +
                        (entry.is_symlink() ? " (link)" : ""));
    // Directory iteration has no defined order, so two listings can be compared only after
    // sorting.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(OutputFileCheck, ReasonsBySystemError) {
    const std::string path = "The path does not exist.\nMake sure that the correct path is given.";
    const std::string access =
        "This file cannot be accessed.\nMake sure that you have security privileges on the "
        "network drive.";
    // Several errors share one reason, and the two busy errors give an empty one, so a caller has
    // to cope with a reason that adds no text.
    const std::pair<int, std::string> cases[] = {
        {ENOENT, path},
        {ENOTDIR, path},
        {EACCES, access},
        {EPERM, access},
        {EROFS, access},
        {ENOSPC, "The Disk is full.\n"},
        {EDQUOT, "The Disk is full.\n"},
        {EBUSY, ""},
        {ETXTBSY, ""},
        {EISDIR, "Cannot create this file.\n"},
    };
    for (const auto& [err, reason] : cases) EXPECT_EQ(reason, OutputFileErrorReason(err)) << err;
}

TEST(OutputFileCheck, ExistingFileAsksAndIsKept) {
    TempDir dir;
    const auto file = dir.Write("out.dat", "old data");
    {
        // Each block has its own ScriptedMessages, so its request list starts empty and no answer
        // carries over from the block before.
        ScriptedMessages messages;
        messages.Answer(MsgAnswer::No);
        EXPECT_FALSE(ConfirmOutputFile(file.string(), false));
        ASSERT_EQ(1u, messages.requests().size());
        EXPECT_EQ(file.string() + "\nThis file already exists\n\nReplace existing file?",
                  messages.requests()[0].text);
        EXPECT_EQ(MsgAnswer::No, messages.requests()[0].defaultAnswer);
    }
    {
        ScriptedMessages messages;
        messages.Answer(MsgAnswer::Yes);
        EXPECT_TRUE(ConfirmOutputFile(file.string(), false));
    }
    {
        ScriptedMessages messages;
        EXPECT_TRUE(ConfirmOutputFile(file.string(), true));  // confirmed before: no question
        EXPECT_TRUE(messages.requests().empty());
    }
    EXPECT_EQ("old data", TempDir::Read(file));  // never truncated by the check
}

// Refused before the question, whoever runs the program: the save would not replace it.
TEST(OutputFileCheck, AWriteProtectedFileIsRefusedWithoutAQuestion) {
    ScriptedMessages messages;
    TempDir dir;
    const auto file = dir.Write("out.dat", "old data");
    // This replaces the whole mode, leaving no write bit. Root could still open such a file for
    // writing, so a refusal that holds for every user has to come from the mode and not from a
    // trial open; that is why this test needs no skip for root.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    for (const bool confirmed : {false, true})
        EXPECT_FALSE(ConfirmOutputFile(file.string(), confirmed));
    ASSERT_EQ(2u, messages.requests().size());
    EXPECT_EQ("File " + file.string() + "\n\nThis file is write-protected.\n",
              messages.requests()[0].text);
    // An earlier confirmation changes nothing here: both passes are refused with the same text.
    EXPECT_EQ(messages.requests()[0].text, messages.requests()[1].text);
    EXPECT_EQ("old data", TempDir::Read(file));
}

// An open document's file is no output either: refused before the question, so a Yes is never
// refused after it was given.
TEST(OutputFileCheck, AnOpenDocumentsFileIsRefusedWithoutAQuestion) {
    ScriptedMessages messages;
    TempDir dir;
    const auto file = dir.Write("survey.stn", "the survey");
    // Only the address matters, as the key under which the open file is noted; the value is not
    // used.
    const int document = 0;
    NoteOpenDocumentFile(&document, file.string());
    for (const bool confirmed : {false, true})
        EXPECT_FALSE(ConfirmOutputFile(file.string(), confirmed));
    // The key is the address of a local, so the entry must be gone before the test returns. The
    // loop above uses EXPECT, which carries on after a failure, so this line is still reached.
    ForgetOpenDocument(&document);
    ASSERT_EQ(2u, messages.requests().size());
    EXPECT_EQ("The output file " + file.string() + " is the file of the open document " +
                  file.string() + ".",
              messages.requests()[0].text);
    EXPECT_EQ(messages.requests()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ("the survey", TempDir::Read(file));
}

TEST(OutputFileCheck, NewFileIsCheckedButNotLeftBehind) {
    ScriptedMessages messages;
    TempDir dir;
    EXPECT_TRUE(ConfirmOutputFile((dir / "new.dat").string(), false));
    EXPECT_TRUE(messages.requests().empty());
    EXPECT_TRUE(dir.Entries().empty());
}

// The check asks the folder and leaves every name as it found it: a link stays a link, also
// one whose file does not exist yet, and the save then writes through it.
TEST(OutputFileCheck, CreatesAndRemovesNothing) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        bool linkToMissingFile;
        bool linkToExistingFile;
    };
    const Case cases[] = {
        {"a new name", false, false},
        {"a link whose file does not exist yet", true, false},
        {"a link to an existing file", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages messages;
        // Queued for all three cases, although a new name is expected to pass without a question.
        messages.Answer(MsgAnswer::Yes);  // "Replace existing file?"
        TempDir dir;
        fs::create_directory(dir / "data");
        if (c.linkToExistingFile) dir.Write("data/real.dat", "old data");
        const fs::path output = dir / "out.dat";
        // The link's target is relative and resolves from the folder holding the link, so it means
        // data/real.dat inside the temporary folder whatever the working directory is.
        if (c.linkToMissingFile || c.linkToExistingFile)
            fs::create_symlink(fs::path("data") / "real.dat", output);
        const std::vector<std::string> before = NamesUnder(dir.path());
        EXPECT_TRUE(ConfirmOutputFile(output.string(), false));
        EXPECT_EQ(NamesUnder(dir.path()), before);
        if (!c.linkToMissingFile) continue;
        ASSERT_TRUE(fs::is_symlink(output));
        AtomicFile save(output);
        ASSERT_TRUE(save.Open());
        ASSERT_TRUE(save.Write("rows\n") && save.Commit());
        // Renaming a finished file onto out.dat would replace the link itself. The link surviving
        // and the rows appearing in data/real.dat together show that the save went to the target.
        EXPECT_TRUE(fs::is_symlink(output));
        EXPECT_EQ("rows\n", TempDir::Read(dir / "data" / "real.dat"));
    }
}

TEST(OutputFileCheck, UncreatableFilesAreReportedWithTheReason) {
    ScriptedMessages messages;
    TempDir dir;
    const auto missing = dir / "no folder" / "out.dat";
    EXPECT_FALSE(ConfirmOutputFile(missing.string(), false));
    ASSERT_EQ(1u, messages.requests().size());
    EXPECT_EQ("File " + missing.string() + "\n\n" + OutputFileErrorReason(ENOENT),
              messages.requests()[0].text);
    // The effective user decides what the system permits, and root would get past the read-only
    // folder below. The missing-folder half has already run by this point.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const auto locked = dir / "locked";
    std::filesystem::create_directory(locked);
    // Read and execute let the folder be listed and entered, but creating a name in it needs write
    // permission, so the expected error is EACCES.
    std::filesystem::permissions(
        locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(ConfirmOutputFile((locked / "out.dat").string(), false));
    // Permissions come back before the next ASSERT, which could otherwise leave the test with the
    // folder still locked.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    ASSERT_EQ(2u, messages.requests().size());
    EXPECT_NE(std::string::npos, messages.requests()[1].text.find(OutputFileErrorReason(EACCES)));
}

}  // namespace
}  // namespace tarvex
