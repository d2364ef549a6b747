// The column-file to KVR database converter: exact bytes, the header-line rule, fiducial
// and time defaults, token reading, the progress hook and its failures.
#include "kvr/surfer_to_kvr/columns_to_kvr.h"

#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "kvr/kvr_old_format.h"
#include "model/records/kvr_records.h"
#include "support/kvr_header_indices.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

using namespace kvr;

const char* const kFixture =
    "LINE X Y TIME MAG\r\n"
    "5 500000 4500000 10:00:00 51000.5\r\n"
    "5 500001 4500000 10:00:01 51001.5\r\n"
    "7 500002 4500010 10:00:02 51002.5\r\n";
// One entry per column, naming the field it fills: 2 is kXLocation, 3 kYLocation, 4 kTime and 10
// kMasterMag. The 0 leaves the line column out of the fields; its place is passed separately as
// lineColumn.
const int kFixtureMapping[] = {0, 2, 3, 4, 10};

using Indices = HeaderIndices;

class ColumnsToKvr : public ::testing::Test {
protected:
    // The progress hook is set through a free function and outlives a test, so it is cleared here;
    // otherwise the next conversion would call a SilentProgress that no longer exists.
    ~ColumnsToKvr() override { SetColumnsToKvrProgress(nullptr, 0); }
    // Writes text to in.dat, converts it to out.kvr and returns the output's bytes, or an empty
    // string when there is no output. Both names are fixed, so a second call in one test runs over
    // the first call's out.kvr, and a conversion that leaves that file alone returns the earlier
    // bytes.
    std::string Convert(const std::string& text, std::vector<int> mapping, int lineColumn,
                        int expectedResult = 0) {
        const auto in = dir.Write("in.dat", text);
        const auto out = dir / "out.kvr";
        message.clear();
        EXPECT_EQ(expectedResult,
                  ConvertColumnsToKvr(in.string(), out.string(), mapping.data(),
                                      static_cast<int>(mapping.size()), lineColumn, message))
            << message;
        return std::filesystem::exists(out) ? TempDir::Read(out) : std::string();
    }
    TempDir dir;
    ScriptedMessages messages;
    std::string message;
};

TEST_F(ColumnsToKvr, GoldenDatabaseOfTwoLines) {
    const std::string kvr = Convert(kFixture, {kFixtureMapping, kFixtureMapping + 5}, 0);
    // Seven records of 64 bytes: two line headers, two LAG records and three data records.
    ASSERT_EQ(448u, kvr.size());
    // The line number is right-aligned in 8 characters, then come five little-endian 32-bit
    // integers, 2, 4, 5, 1 and 1, and blanks up to the record's end.
    const uint8_t first32[] = {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x35, 0x02, 0x00, 0x00,
                               0x00, 0x04, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x01, 0x00,
                               0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x20, 0x20, 0x20, 0x20};
    EXPECT_EQ(0, std::memcmp(kvr.data(), first32, sizeof first32));
    EXPECT_EQ(std::string(36, ' '), kvr.substr(28, 36));
    // Record numbers count from 1: the LAG record is 2, the last data record 4 and the next line's
    // header 5.
    EXPECT_EQ((Indices{2, 4, 5, 1, 1}), IndicesOf(RecordAt(kvr, 1)));
    EXPECT_EQ("LAG 0.00" + std::string(56, ' '), kvr.substr(64, 64));
    EXPECT_EQ("       7", kvr.substr(256, 8));
    // The last line has no successor, so its next-header index, the third, names the header
    // itself.
    EXPECT_EQ((Indices{6, 7, 5, 5, 1}), IndicesOf(RecordAt(kvr, 5)));
    EXPECT_EQ(kvr.substr(64, 64), kvr.substr(320, 64));

    const DataRecord r1 = DecodeDataRecord(RecordAt(kvr, 3));
    DataRecord expected;
    // Starting from "no value" everywhere makes the comparison cover the unmapped fields too. The
    // fiducial has no column either, but is counted from 1.
    expected.fill(kNoValue);
    expected[kFiducial] = 1;
    expected[kXLocation] = 500000;
    expected[kYLocation] = 4500000;
    // 10:00:00 is stored as the number 100000, its digits read as hhmmss.
    expected[kTime] = 100000;
    expected[kMasterMag] = 51000.5f;
    EXPECT_EQ(expected, r1);
    // Byte 128 starts record 3, and 16 bytes in is its fifth float, the first field after the time
    // and one with no column. Checking raw bytes pins the value on disk, which a comparison with
    // kNoValue alone would not.
    EXPECT_EQ("\x16\x68\xA9\x65", kvr.substr(128 + 16, 4));  // "no value" bytes
    const DataRecord r2 = DecodeDataRecord(RecordAt(kvr, 4));
    EXPECT_EQ(2.0f, r2[kFiducial]);
    EXPECT_EQ(100001.0f, r2[kTime]);
    const DataRecord r3 = DecodeDataRecord(RecordAt(kvr, 7));
    EXPECT_EQ(3.0f, r3[kFiducial]);
    EXPECT_EQ(4500010.0f, r3[kYLocation]);
    EXPECT_EQ(51002.5f, r3[kMasterMag]);
}

// Builds an old-format file out of the new one: a 64-byte file header goes in front, and the last
// line's data index is one lower, 6 for 7. Converting it in place has to undo both.
TEST_F(ColumnsToKvr, OldFormatTwinConvertsToTheSameBytes) {
    const std::string kvr = Convert(kFixture, {kFixtureMapping, kFixtureMapping + 5}, 0);
    std::string old(64, '\0');
    old[0] = static_cast<char>(0xF7);
    old[1] = 0x40;
    old += kvr;
    LineHeader last = DecodeLineHeader(RecordAt(kvr, 5));
    last.lastDataIndex = 6;
    const RecordBytes lastBytes = EncodeLineHeader(last, Filler::Blanks);
    // The file header moves record 5 from byte 256 to 320.
    old.replace(64 + 256, 64, reinterpret_cast<const char*>(lastBytes.data()), 64);
    const auto oldPath = dir.Write("old.kvr", old);
    ASSERT_TRUE(IsOldFormatFile(oldPath.string()));
    ASSERT_TRUE(ConvertKvrToNewFormat(oldPath.string()));
    EXPECT_EQ(kvr, TempDir::Read(oldPath));
    // The conversion leaves no working file behind.
    EXPECT_EQ((std::vector<std::string>{"in.dat", "old.kvr", "out.kvr"}), dir.Entries());
}

// Blanks around the digits do not matter, but a blank between them or a decimal point makes the
// first line a header, which is skipped.
TEST_F(ColumnsToKvr, FirstLineIsDataOnlyWhenAllDigits) {
    struct Case {
        const char* first;
        int records;  // data records written
    };
    for (const Case& c :
         {Case{"12345", 2}, Case{"5", 2}, Case{"12 34", 1}, Case{"1.5", 1}, Case{"  678  ", 2}}) {
        SCOPED_TRACE(c.first);
        const std::string kvr = Convert(std::string(c.first) + "\n9 1 2\n", {0, 2, 3}, 0);
        ASSERT_FALSE(kvr.empty()) << message;
        const LineHeader h = DecodeLineHeader(RecordAt(kvr, 1));
        int records = 0;
        // Follows the header chain. The break must come before the step, since the last header
        // points to itself and the loop would never end.
        for (LineHeader line = h;; line = DecodeLineHeader(RecordAt(kvr, line.nextHeaderIndex))) {
            records += line.DataRecordCount();
            if (line.IsLastLine()) break;
        }
        EXPECT_EQ(c.records, records);
        // Each line costs a header and a LAG record. A first row taken as data has another number
        // than 9 and so makes a line of its own: 2 * 2 + 2 = 6 records, against 2 * 1 + 1 = 3.
        EXPECT_EQ(static_cast<size_t>(64 * (2 * (c.records == 2 ? 2 : 1) + c.records)), kvr.size());
    }
}

TEST_F(ColumnsToKvr, UnmappedFiducialCountsAcrossLinesAndUnmappedTimeIsTwelve) {
    const std::string kvr = Convert("L M\n1 10.0\n1 11.0\n2 12.5m\n2 1e23\n", {0, 9}, 0);
    ASSERT_EQ(static_cast<size_t>(64 * 8), kvr.size());
    // Records 1 and 2 are the first line's header and LAG record, 5 and 6 the second's.
    const int dataRecords[] = {3, 4, 7, 8};
    for (int i = 0; i < 4; ++i) {
        const DataRecord r = DecodeDataRecord(RecordAt(kvr, dataRecords[i]));
        EXPECT_EQ(i + 1.0f, r[kFiducial]) << i;
        EXPECT_EQ(12.0f, r[kTime]) << i;
    }
    // A number is read up to the letter that follows it, while 1e23 comes out as "no value".
    EXPECT_EQ(12.5f, DecodeDataRecord(RecordAt(kvr, 7))[kSlaveMag]);
    EXPECT_TRUE(IsNoValue(DecodeDataRecord(RecordAt(kvr, 8))[kSlaveMag]));
    EXPECT_EQ("       2", kvr.substr(64 * 4, 8));
}

TEST_F(ColumnsToKvr, LaterColumnWinsAFieldAndMissingColumnsHaveNoValue) {
    const std::string kvr = Convert("L M M\n1 7 8\n1 9\n", {0, 10, 10}, 0);
    ASSERT_EQ(static_cast<size_t>(64 * 4), kvr.size());
    EXPECT_EQ(8.0f, DecodeDataRecord(RecordAt(kvr, 3))[kMasterMag]);
    // The second row has no third column, and that absence still wins: the field ends up without a
    // value, not with the 9 of the second column.
    EXPECT_TRUE(IsNoValue(DecodeDataRecord(RecordAt(kvr, 4))[kMasterMag]));
}

// Each long row is 10,004 characters and 2002 columns, and only its last column is mapped, so a
// row read in part would lose the 42. The leading blank line takes the header's place and the one
// between the rows adds no record.
TEST_F(ColumnsToKvr, LongLinesAndBlankLinesAreReadWhole) {
    std::string longLine = "3";
    for (int i = 0; i < 2000; ++i) longLine += " 1.25";
    longLine += " 42";
    std::vector<int> mapping(2002, 0);
    mapping[2001] = 16;
    const std::string kvr = Convert("\n" + longLine + "\n\n" + longLine + "\n", mapping, 0);
    ASSERT_EQ(static_cast<size_t>(64 * 4), kvr.size());
    EXPECT_EQ(42.0f, DecodeDataRecord(RecordAt(kvr, 3))[kSpare]);
    EXPECT_EQ(42.0f, DecodeDataRecord(RecordAt(kvr, 4))[kSpare]);
}

TEST_F(ColumnsToKvr, CancelThroughTheHookStillLeavesACompleteDatabase) {
    std::string text = "LINE X\n";
    for (int i = 0; i < 50; ++i)
        text += std::to_string(1 + i / 10) + " " + std::to_string(i) + "\n";
    SilentProgress progress;
    progress.RequestCancel(15);
    messages.Answer(MsgAnswer::Yes);
    SetColumnsToKvrProgress(&progress, static_cast<int64_t>(text.size()));
    // No database was there: the lines read go under the output's name, and a cancel is no
    // success.
    const std::string kvr = Convert(text, {0, 2}, 0, -1);
    EXPECT_NE(message.find("was cancelled"), std::string::npos) << message;
    EXPECT_NE(message.find((dir / "out.kvr").string()), std::string::npos) << message;
    EXPECT_TRUE(messages.Saw("Are you sure you want to Cancel?"));
    // 14 lines read: line 1 with 10 records, line 2 with 4.
    ASSERT_EQ(static_cast<size_t>(64 * 18), kvr.size());
    const LineHeader first = DecodeLineHeader(RecordAt(kvr, 1));
    EXPECT_EQ((Indices{2, 12, 13, 1, 1}), IndicesOf(RecordAt(kvr, 1)));
    EXPECT_EQ((Indices{14, 18, 13, 13, 1}), IndicesOf(RecordAt(kvr, first.nextHeaderIndex)));
    EXPECT_GT(progress.pos(), 0);

    // A total size of 0 stops before the first record: the database already there stays.
    SetColumnsToKvrProgress(&progress, 0);
    // Convert returns whatever out.kvr holds, so equal bytes mean the earlier database was not
    // touched.
    EXPECT_EQ(kvr, Convert(text, {0, 2}, 0, -1));

    // Over a database already there, the lines read are kept beside it.
    SilentProgress again;
    again.RequestCancel(15);
    messages.Answer(MsgAnswer::Yes);
    SetColumnsToKvrProgress(&again, static_cast<int64_t>(text.size()));
    const auto in = dir.Write("more.dat", text);
    const auto had = dir.Write("had.kvr", "what the user had");
    EXPECT_EQ(-1, ConvertColumnsToKvr(in.string(), had.string(), std::vector<int>{0, 2}.data(), 2,
                                      0, message));
    EXPECT_EQ("what the user had", TempDir::Read(had));
    // The same text cancelled at the same point gives the same bytes as the first run, here under
    // the output's name with "-cut-short" added.
    EXPECT_TRUE(kvr == TempDir::Read(dir / "had-cut-short.kvr"));
    EXPECT_NE(message.find((dir / "had-cut-short.kvr").string()), std::string::npos) << message;
}

TEST_F(ColumnsToKvr, FailuresNameTheFileAndLeaveAnOldOutputAlone) {
    const std::vector<int> mapping = {0, 2};
    std::string msg;
    EXPECT_EQ(-1, ConvertColumnsToKvr((dir / "gone.dat").string(), (dir / "o.kvr").string(),
                                      mapping.data(), 2, 0, msg));
    EXPECT_EQ("Unable to open input file, " + (dir / "gone.dat").string() + ".\n Please try again.",
              msg);

    const auto empty = dir.Write("empty.dat", "");
    EXPECT_EQ(-1, ConvertColumnsToKvr(empty.string(), (dir / "o.kvr").string(), mapping.data(), 2,
                                      0, msg));
    EXPECT_EQ("Sorry, can't read input file. Please try again.", msg);

    const auto in = dir.Write("in.dat", "1 2\n");
    const std::string noFolder = (dir / "nowhere" / "o.kvr").string();
    EXPECT_EQ(-1, ConvertColumnsToKvr(in.string(), noFolder, mapping.data(), 2, 0, msg));
    EXPECT_EQ("Unable to open output file, " + noFolder + ".\n Please try again.\nCannot write " +
                  noFolder + ": No such file or directory",
              msg);

    // The output may not be the input, and an existing output stays when nothing is read.
    EXPECT_EQ(-1, ConvertColumnsToKvr(in.string(), in.string(), mapping.data(), 2, 0, msg));
    EXPECT_EQ("1 2\n", TempDir::Read(in));
    const auto kept = dir.Write("kept.kvr", "previous database");
    const auto headerOnly = dir.Write("h.dat", "LINE X\n");
    // The only row is a header, so there is no record to write and the previous database must
    // survive.
    EXPECT_EQ(-1,
              ConvertColumnsToKvr(headerOnly.string(), kept.string(), mapping.data(), 2, 0, msg));
    EXPECT_EQ("previous database", TempDir::Read(kept));
    // A write-protected output is refused before anything is read, for root too.
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read);
    EXPECT_EQ(-1, ConvertColumnsToKvr(in.string(), kept.string(), mapping.data(), 2, 0, msg));
    EXPECT_EQ("Unable to open output file, " + kept.string() +
                  ".\n Please try again.\nCannot write " + kept.string() +
                  ": it is write-protected",
              msg);
    EXPECT_EQ("previous database", TempDir::Read(kept));
    // No o.kvr is listed: none of the refused conversions left a partial output.
    EXPECT_EQ((std::vector<std::string>{"empty.dat", "h.dat", "in.dat", "kept.kvr"}),
              dir.Entries());
}

}  // namespace
}  // namespace tarvex::test
