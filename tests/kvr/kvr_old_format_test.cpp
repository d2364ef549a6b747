// Old-format databases: the conversion, the question before it and its failures.
#include "kvr/kvr_old_format.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "model/records/kvr_records.h"
#include "support/kvr_file_builder.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

using namespace kvr;

// Builds one database in either format and checks that conversion turns the old form into exactly
// the new one, that the user is asked first, and that a refusal or failure leaves the bytes as
// they were. The three lines take nine records, ten with the old format's file header, and the
// empty middle line makes sure a line without data passes through. Answers are queued before the
// call that asks for them.
std::string ThreeLines(bool old) {
    return KvrFileBuilder()
        .OldFormat(old)
        .Line(5, {KvrFileBuilder::Record(1, 1, 1, 100000), KvrFileBuilder::Record(2, 1, 1, 100001)})
        .Line(6, {})
        .Line(7, {KvrFileBuilder::Record(3, 1, 1, 100002)})
        .Bytes();
}

TEST(KvrOldFormat, ConversionDropsTheFileHeaderAndRaisesOnlyTheLastLineEnd) {
    TempDir dir;
    ScriptedMessages messages;
    const std::string old = ThreeLines(true);
    const auto path = dir.Write("old.kvr", old);
    // An unusual mode is set before converting, so the check further down shows that the resulting
    // file carries the original permissions.
    chmod(path.c_str(), 0640);
    ASSERT_TRUE(ConvertKvrToNewFormat(path.string()));
    const std::string converted = TempDir::Read(path);
    ASSERT_EQ(old.size() - 64, converted.size());
    EXPECT_EQ(ThreeLines(false), converted);
    // Byte for byte the old records, except the 4 bytes of the last LastDataIndex.
    const std::size_t lastHeader = 64 * 6;
    // The old bytes are read 64 further on, past the file header. The two comparisons leave out
    // only bytes 12 to 15 of the last header, where its last data index lies.
    EXPECT_EQ(old.substr(64, lastHeader + 12), converted.substr(0, lastHeader + 12));
    EXPECT_EQ(old.substr(64 + lastHeader + 16), converted.substr(lastHeader + 16));
    struct stat st {};
    ASSERT_EQ(0, stat(path.c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 0777);
    EXPECT_EQ((std::vector<std::string>{"old.kvr"}), dir.Entries());
    EXPECT_TRUE(messages.texts().empty());
}

TEST(KvrOldFormat, AskedFirstAndRefusalLeavesTheFile) {
    TempDir dir;
    ScriptedMessages messages;
    const auto path = dir.Write("old.kvr", ThreeLines(true));
    messages.Answer(MsgAnswer::No);
    EXPECT_FALSE(EnsureNewFormat(path.string(), ConversionAsker::CurrentFile));
    EXPECT_EQ(
        (std::vector<std::string>{"Current KVR file has old format - convert to new format now?",
                                  "Cannot run KVR tools with KVR old format file!"}),
        messages.texts());
    EXPECT_EQ(ThreeLines(true), TempDir::Read(path));

    messages.Clear();
    // The refusal left the file in the old format, so the same file can be asked about again, this
    // time with the wording for a selected file.
    messages.Answer(MsgAnswer::Yes);
    EXPECT_TRUE(EnsureNewFormat(path.string(), ConversionAsker::SelectedFile));
    EXPECT_EQ(
        (std::vector<std::string>{"Selected KVR file has old format - convert to new format now?"}),
        messages.texts());
    EXPECT_EQ(ThreeLines(false), TempDir::Read(path));

    // A new-format file is not asked about.
    messages.Clear();
    EXPECT_TRUE(EnsureNewFormat(path.string(), ConversionAsker::CurrentFile));
    EXPECT_TRUE(messages.texts().empty());
}

TEST(KvrOldFormat, FailuresKeepTheDatabase) {
    TempDir dir;
    ScriptedMessages messages;
    EXPECT_FALSE(ConvertKvrToNewFormat((dir / "gone.kvr").string()));
    EXPECT_EQ("Cannot open input KVR file " + (dir / "gone.kvr").string(), messages.last());

    // A write-protected database stays as it is, whoever runs the program.
    const auto locked = dir.Write("locked.kvr", ThreeLines(true));
    chmod(locked.c_str(), 0444);
    EXPECT_FALSE(ConvertKvrToNewFormat(locked.string()));
    // The reason given is the write protection itself, not the system's error text as in the
    // folder case below.
    EXPECT_EQ("Cannot open temporary file for converting\nCannot write " + locked.string() +
                  ": it is write-protected",
              messages.last());
    EXPECT_EQ(ThreeLines(true), TempDir::Read(locked));

    // A folder that cannot take the temporary file.
    const auto sub = dir / "ro";
    std::filesystem::create_directory(sub);
    const std::string old = ThreeLines(true);
    const auto path = dir.Write("ro/old.kvr", old);
    chmod(sub.c_str(), 0555);
    // Some users, such as root, can write despite the mode, and then the failure cannot be
    // provoked. Write permission is given back before skipping so that the folder's contents can
    // be removed.
    if (access(sub.c_str(), W_OK) == 0) {
        chmod(sub.c_str(), 0755);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    EXPECT_FALSE(ConvertKvrToNewFormat(path.string()));
    EXPECT_EQ("Cannot open temporary file for converting\nCannot write " + path.string() +
                  ": Permission denied",
              messages.last());
    // The checks above use EXPECT, so this line is reached and the folder made writable again even
    // when one of them fails.
    chmod(sub.c_str(), 0755);
    EXPECT_EQ(old, TempDir::Read(path));
}

}  // namespace
}  // namespace tarvex::test
