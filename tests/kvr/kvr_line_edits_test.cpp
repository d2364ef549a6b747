// Merge, split and modify of a KVR database's lines, and the line lists they work from.
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "kvr/kvr_line_walk.h"
#include "kvr/line_edits/kvr_line_stream.h"
#include "kvr/line_edits/kvr_merge_lines.h"
#include "kvr/line_edits/kvr_modify_lines.h"
#include "kvr/line_edits/kvr_split_line.h"
#include "model/records/kvr_records.h"
#include "support/kvr_file_builder.h"
#include "support/kvr_header_indices.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

using namespace kvr;

// Each test writes a small database into a temporary folder, runs an edit or a listing on it, and
// checks the result against bytes, indices or values worked out beforehand. Positions count
// 64-byte records from 1: a line is a header record, a lag record and then its data records, and
// its header holds the indices of its own records and of the neighbouring headers. The fixture
// supplies the folder and collects the messages. Write puts its bytes under the one name db.kvr,
// so a second Write in a test starts that test's database afresh, while successive edits build on
// each other.
std::vector<DataRecord> Fiducials(std::initializer_list<float> fiducials) {
    std::vector<DataRecord> records;
    // The other values follow from the fiducial, so a record that lands in the wrong place shows
    // up in a byte comparison: fiducial 3 gives 500003 and time 100003. The time is a clock
    // reading, 10:00:03 here, so fiducials from 60 up would give seconds out of range.
    for (float f : fiducials)
        records.push_back(KvrFileBuilder::Record(f, 500000 + f, 4500000, 100000 + f));
    return records;
}

// Takes the first list by value, so the caller's list stays intact and can be used again for a
// later expected database.
std::vector<DataRecord> Join(std::vector<DataRecord> a, const std::vector<DataRecord>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using Indices = HeaderIndices;

// The builder writes line numbers right-aligned; a split writes the new one left-aligned.
std::string WithLineText(std::string bytes, int record, const std::string& text) {
    // Records count from 1, so record 8 starts at byte 448. The text must be exactly 8 characters:
    // a shorter or longer one would shift everything after it.
    bytes.replace(64 * (record - 1), 8, text);
    return bytes;
}

class KvrLineEdits : public ::testing::Test {
protected:
    std::string Write(const std::string& bytes) { return dir.Write("db.kvr", bytes).string(); }
    // Reads the file anew at each call, so a copy taken before an edit stays as the earlier state.
    std::string Read() const { return TempDir::Read(dir / "db.kvr"); }
    TempDir dir;
    ScriptedMessages messages;
};

TEST_F(KvrLineEdits, MergeJoinsTheNextLineUnderTheFirstHeader) {
    const auto a = Fiducials({1, 2}), b = Fiducials({3}), c = Fiducials({4, 5});
    const std::string path = Write(KvrFileBuilder().Line(5, a).Line(7, b).Bytes());
    ASSERT_EQ((Indices{2, 4, 5, 1, 1}), HeaderAt(Read(), 1));
    ASSERT_TRUE(MergeKvrLines(path, 5)) << messages.last();
    EXPECT_EQ(5u * 64, Read().size());
    EXPECT_EQ((Indices{2, 5, 1, 1, 1}), HeaderAt(Read(), 1));
    EXPECT_EQ(KvrFileBuilder().Line(5, Join(a, b)).Bytes(), Read());

    // In the middle: the later lines move up two records and point at the joined line.
    Write(KvrFileBuilder().Line(5, a).Line(6, b, 1.5f).Line(7, c).Line(8, b).Bytes());
    ASSERT_TRUE(MergeKvrLines(path, 6)) << messages.last();
    EXPECT_EQ(KvrFileBuilder().Line(5, a).Line(6, Join(b, c), 1.5f).Line(8, b).Bytes(), Read());
    // The database is alone in its folder, so the edit has left no working file behind.
    EXPECT_EQ((std::vector<std::string>{"db.kvr"}), dir.Entries());
}

TEST_F(KvrLineEdits, MergeRefusesTheLastLineAndKeepsTheFile) {
    const std::string bytes =
        KvrFileBuilder().Line(5, Fiducials({1})).Line(7, Fiducials({2})).Bytes();
    const std::string path = Write(bytes);
    EXPECT_FALSE(MergeKvrLines(path, 7));
    EXPECT_EQ("CANNOT MERGE THE LAST LINE", messages.last());
    EXPECT_FALSE(MergeKvrLines(path, 9));
    EXPECT_EQ(bytes, Read());
    EXPECT_EQ((std::vector<std::string>{"db.kvr"}), dir.Entries());
}

TEST_F(KvrLineEdits, SplitAtAFiducialMakesANewLineAfterIt) {
    const auto all = Fiducials({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const std::string path = Write(KvrFileBuilder().Line(1, all, 2.5f).Bytes());
    ASSERT_TRUE(SplitKvrLine(path, 1, 6, 9999)) << messages.last();
    const std::string after = Read();
    // Twelve records grow to fourteen, because the new line needs a header and a lag record of its
    // own.
    EXPECT_EQ(14u * 64, after.size());
    EXPECT_EQ((Indices{2, 7, 8, 1, 1}), HeaderAt(after, 1));
    // Five data records stay in records 3 to 7, so the new header is record 8, its lag 9 and its
    // data 10 to 14. Being last, it names itself as next.
    EXPECT_EQ((Indices{9, 14, 8, 8, 1}), HeaderAt(after, 8));
    EXPECT_EQ("9999    ", after.substr(7 * 64, 8));
    const auto kept = Fiducials({1, 2, 3, 4, 5}), moved = Fiducials({6, 7, 8, 9, 10});
    // The lag of 2.5 is expected on both halves. Only the number text of record 8 has to be
    // patched, since the builder would align it to the right.
    EXPECT_EQ(WithLineText(KvrFileBuilder().Line(1, kept, 2.5f).Line(9999, moved, 2.5f).Bytes(), 8,
                           "9999    "),
              after);
}

TEST_F(KvrLineEdits, SplitWithoutTheExactFiducialCutsBeforeTheFirstLargerOne) {
    const auto before = Fiducials({1, 2, 3}), rest = Fiducials({5, 7, 9});
    const auto last = Fiducials({20});
    const std::string path = Write(
        KvrFileBuilder().Line(3, Fiducials({0})).Line(4, Join(before, rest)).Line(6, last).Bytes());
    ASSERT_TRUE(SplitKvrLine(path, 4, 5, 40)) << messages.last();
    const std::string expected = KvrFileBuilder()
                                     .Line(3, Fiducials({0}))
                                     .Line(4, before)
                                     .Line(40, rest)
                                     .Line(6, last)
                                     .Bytes();
    EXPECT_EQ(WithLineText(expected, 9, "40      "), Read());
}

TEST_F(KvrLineEdits, SplitLeavingAnEmptyLineIsRefused) {
    const std::string bytes = KvrFileBuilder().Line(1, Fiducials({1, 2, 3, 4})).Bytes();
    const std::string path = Write(bytes);
    // Cutting at 1 would leave the old line without data; 5 and 50 lie past the last fiducial, 4,
    // and would leave the new line without any.
    for (int f : {1, 5, 50}) {
        SCOPED_TRACE(f);
        messages.Clear();
        EXPECT_FALSE(SplitKvrLine(path, 1, f, 2));
        EXPECT_EQ("Selected fiducial number exceeds the available range", messages.last());
    }
    EXPECT_EQ(bytes, Read());
    EXPECT_EQ((std::vector<std::string>{"db.kvr"}), dir.Entries());
}

TEST_F(KvrLineEdits, DamagedDatabaseIsNotRewritten) {
    std::string bytes =
        KvrFileBuilder().Line(1, Fiducials({1, 2})).Line(2, Fiducials({3, 4})).Bytes();
    bytes.resize(bytes.size() - 64);
    const std::string path = Write(bytes);
    EXPECT_FALSE(MergeKvrLines(path, 1));
    EXPECT_TRUE(messages.Saw("is damaged"));
    EXPECT_EQ(bytes, Read());
}

TEST_F(KvrLineEdits, ListsShowTheFileOrderAndStepOverEmptyLines) {
    const std::string path = Write(KvrFileBuilder()
                                       .OldFormat()
                                       .Line(5, Fiducials({1, 2, 3}), 1.25f)
                                       .Line(6, {})
                                       .Line(7, Fiducials({8, 9}))
                                       .Bytes());
    const KvrLineList list = WalkKvrLines(path, true);
    ASSERT_TRUE(list.opened);
    EXPECT_TRUE(list.oldFormat);
    ASSERT_EQ(3u, list.lines.size());
    EXPECT_EQ("       5", list.lines[0].text);
    EXPECT_EQ(5, list.lines[0].number);
    EXPECT_EQ("1.25", list.lines[0].lagText);
    EXPECT_EQ(1, list.lines[0].firstFiducial);
    EXPECT_EQ(3, list.lines[0].lastFiducial);
    EXPECT_FALSE(list.lines[1].hasData);
    EXPECT_TRUE(list.lines[2].hasData);
    EXPECT_EQ(8, list.lines[2].firstFiducial);
    // The old format's last line ends one record early in its header; its real last record counts.
    EXPECT_EQ(9, list.lines[2].lastFiducial);

    EXPECT_FALSE(WalkKvrLines((dir / "gone.kvr").string(), true).opened);

    // The tool dialogs' list leaves the empty line out.
    const KvrLineList tools = LoadLineList(path);
    ASSERT_EQ(2u, tools.lines.size());
    EXPECT_EQ(7, tools.lines[1].number);
    EXPECT_FALSE(LoadLineList((dir / "gone.kvr").string()).opened);
}

TEST_F(KvrLineEdits, ModifyRewritesEveryHeaderLeftAligned) {
    const std::string path =
        Write(KvrFileBuilder().Line(5, Fiducials({1, 2})).Line(7, Fiducials({3})).Bytes());
    EXPECT_EQ("       5", WalkKvrLines(path, false).lines[0].text);
    const std::string before = Read();
    ASSERT_TRUE(ModifyKvrLines(path, {{5, "12", "2.5"}, {7, "7", "0.00"}}, nullptr));
    const std::string after = Read();
    ASSERT_EQ(before.size(), after.size());
    EXPECT_EQ("12      ", after.substr(0, 8));
    // Only the first 8 bytes of a header may change; the indices behind them stay valid because no
    // record moves.
    EXPECT_EQ(before.substr(8, 56), after.substr(8, 56));
    // The lag is written as a number with six decimals, not as the typed text, and zero bytes fill
    // the record: 12 characters and 52 zeros make 64.
    EXPECT_EQ(std::string("LAG 2.500000") + std::string(52, '\0'), after.substr(64, 64));
    EXPECT_EQ("7       ", after.substr(4 * 64, 8));
    EXPECT_EQ(std::string("LAG 0.000000") + std::string(52, '\0'), after.substr(5 * 64, 64));
    EXPECT_EQ(before.substr(2 * 64, 128), after.substr(2 * 64, 128));
    const KvrLineList list = WalkKvrLines(path, false);
    EXPECT_EQ(12, list.lines[0].number);
    EXPECT_EQ("2.500000", list.lines[0].lagText);
}

TEST_F(KvrLineEdits, ModifyRefusesADatabaseNoLongerAsListed) {
    // Lines listed as 5 and 7; the database meanwhile holds 5 and 8, or only 5.
    for (const std::string& bytes :
         {KvrFileBuilder().Line(5, Fiducials({1})).Line(8, Fiducials({2})).Bytes(),
          KvrFileBuilder().Line(5, Fiducials({1})).Bytes()}) {
        const std::string path = Write(bytes);
        messages.Clear();
        EXPECT_FALSE(ModifyKvrLines(path, {{5, "12", "2.5"}, {7, "9", "1.0"}}, nullptr));
        EXPECT_EQ("Line 7 is not in the KVR file " + path, messages.last());
        EXPECT_EQ(bytes, Read());
        EXPECT_EQ((std::vector<std::string>{"db.kvr"}), dir.Entries());
    }
}

// The last line runs to the end of the file whatever its header counts, as the open reads
// it: records after those it counts are the line's, and every edit carries them over.
TEST_F(KvrLineEdits, RecordsPastTheLastLinesCountAreCarriedOver) {
    const RecordBytes extra = EncodeDataRecord(Fiducials({4})[0]);
    const std::string more(reinterpret_cast<const char*>(extra.data()), extra.size());
    const std::string path =
        Write(KvrFileBuilder().Line(5, Fiducials({1, 2})).Line(7, Fiducials({3})).Bytes() + more);
    const struct {
        const char* what;
        std::function<bool()> edit;
        std::size_t records;  // in the database after the edit
    } cases[] = {
        {"modify",
         [&] {
             return ModifyKvrLines(path, {{5, "5", "0"}, {7, "8", "0"}}, nullptr);
         },
         8},
        {"split the last line", [&] { return SplitKvrLine(path, 8, 4, 9); }, 10},
        {"merge into the last line", [&] { return MergeKvrLines(path, 5); }, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.edit()) << messages.last();
        EXPECT_EQ(c.records * 64, Read().size());
        // The uncounted record, fiducial 4, must still close the file after every edit.
        EXPECT_EQ(Read().substr(Read().size() - 64), more);
    }
}

// An edit that goes on to the next line without reading all of this one's records: those it
// passed over are refused and told, and the database stays as it was.
TEST_F(KvrLineEdits, RecordsAnEditPassesOverAreToldAndTheFileKept) {
    const std::string bytes =
        KvrFileBuilder().Line(5, Fiducials({1, 2})).Line(7, Fiducials({3})).Bytes();
    const std::string path = Write(bytes);
    KvrRewrite rewrite(path);
    ASSERT_TRUE(rewrite.Begin());
    LineHeader header;
    RecordBytes headerBytes, lag;
    bool ok = true;
    while (ok && rewrite.in().NextLine(header, headerBytes, lag))
        ok = rewrite.writer().Append(headerBytes) && rewrite.writer().Append(lag);
    // Every append succeeded, so ok is true here; Finish must refuse on its own account of the
    // records that were not read.
    EXPECT_FALSE(rewrite.Finish(ok));
    EXPECT_EQ("3 records of " + path +
                  " were left out: they cannot be read whole; the first is record 3 \"line 5, "
                  "fiducial 1, time 100001\": it was passed over without being read.\nThe KVR "
                  "file has not been changed.",
              messages.last());
    EXPECT_EQ(bytes, Read());
    EXPECT_EQ((std::vector<std::string>{"db.kvr"}), dir.Entries());
}

}  // namespace
}  // namespace tarvex::test
