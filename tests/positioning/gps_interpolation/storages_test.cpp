// The data, line and additional-file storages of the interpolator.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/refused_lines.h"
#include "positioning/gps_interpolation/aux_storage.h"
#include "positioning/gps_interpolation/data_storage.h"
#include "positioning/gps_interpolation/line_storage.h"
#include "positioning/gps_interpolation/parse_date_time.h"
#include "support/interpolation_files.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::Epoch;

using File = test::ReadFile;
using test::OpenRead;

// Built from offset and length rather than up to a terminator, so records holding NUL bytes
// compare whole. The index must be below RecordCount().
std::string RecordText(const CDataStorage& s, int i) {
    return std::string(s.Buffer() + s.Offsets()[std::size_t(i)],
                       std::size_t(s.Lengths()[std::size_t(i)]));
}

// Reads one file in two calls on the same storage: the first fills the block with whole lines, the
// second must deliver the line that found no room, so nothing is lost at the block's edge.
TEST(GpsInterpolationStorages, TextBlocksHoldWholeLinesAndSkipLinesWithoutStamp) {
    test::TempDir dir;
    const std::string a = test::DataLine(36672), b = test::DataLine(36673);
    const auto path =
        dir.Write("data.txt", a + "\r\nheader without stamp\n" + b + "\n" + test::DataLine(36674));
    File f = OpenRead(path);
    // Room for the first two lines (each with its added carriage return) but not the third.
    const int capacity = int(a.size() + 2 + 22 + b.size() + 2 + 1);
    // The 22 is the refused header: 20 characters, its line feed and the added carriage return.
    // The capacity is one byte more than the two stamped lines and the header take, which is far
    // too little for the third line.
    CDataAndTimeStorage s(capacity);
    int eof = 0;
    RefusedLines refused;
    ASSERT_EQ(s.ReadLines(f.get(), &eof, nullptr, refused), 1);
    EXPECT_EQ(eof, 0);
    ASSERT_EQ(s.RecordCount(), 2);
    // The CR LF of the file comes back as LF CR, still two bytes, which is why the sizes here
    // count a.size() + 2.
    EXPECT_EQ(RecordText(s, 0), a + "\n\r");
    EXPECT_EQ(s.Offsets()[1], int(a.size() + 2 + 22)) << "the refused line stays in the block";
    EXPECT_EQ(s.BytesRead(), int(a.size() + 2 + 22 + b.size() + 2));
    double earliest = 0, latest = 0;
    // The range covers the records of the current block, 10:11:12.5 to 10:11:13.5; the third line
    // is not part of it yet.
    ASSERT_EQ(s.GetTimeRange(earliest, latest), 1);
    EXPECT_DOUBLE_EQ(earliest, Epoch(36672.5));
    EXPECT_DOUBLE_EQ(latest, Epoch(36673.5));

    ASSERT_EQ(s.ReadLines(f.get(), &eof, nullptr, refused),
              1);  // the line that did not fit, without a line end
    EXPECT_EQ(eof, 1);
    ASSERT_EQ(s.RecordCount(), 1);
    // The last line has no line feed in the file, so the carriage return is all that is added.
    EXPECT_EQ(RecordText(s, 0), test::DataLine(36674) + "\r");
    EXPECT_EQ(s.m_time[0], Epoch(36674.5));
}

// The records are 26, 22 and 23 bytes long and 4 loose bytes follow, 75 in all, read through a
// block of 40. Each ReadBlock must be followed by IndexRecords, which finds the records by their
// stamps; the bytes behind the last whole record move to the front of the next block.
TEST(GpsInterpolationStorages, BinaryBlocksEndRecordsAtTheirStampAndCarryTheTail) {
    test::TempDir dir;
    // Records: some bytes (one holds '/' and ':' of its own), then the 20-byte stamp.
    const std::string r1 = std::string("\x01\x02/:AB", 6) + "12/31/19 10:11:12.50";
    // The explicit length is needed because the text begins with a NUL byte, at which a plain C
    // string would end.
    const std::string r2 = std::string("\x00\x07", 2) + "12/31/19 10:11:13.50";
    const std::string r3 = "xyz12/31/19 10:11:14.50";
    const auto path = dir.Write("data.bin", r1 + r2 + r3 + "tail");
    File f = OpenRead(path);
    CDataAndTimeStorage s(40);
    int eof = 0;
    RefusedLines refused;
    ASSERT_EQ(s.ReadBlock(f.get(), eof), 1);
    s.IndexRecords(nullptr, CDataStorage::kStampLength, refused);
    // The first 40 bytes hold r1 (26) and 14 bytes of r2, whose stamp is cut and so ends no record
    // yet.
    ASSERT_EQ(s.RecordCount(), 1);
    EXPECT_EQ(RecordText(s, 0), r1);
    EXPECT_DOUBLE_EQ(s.m_time[0], Epoch(36672.5));

    ASSERT_EQ(s.ReadBlock(f.get(), eof), 1);  // 14 carried bytes and 26 new ones
    s.IndexRecords(nullptr, CDataStorage::kStampLength, refused);
    ASSERT_EQ(s.RecordCount(), 1);
    EXPECT_EQ(RecordText(s, 0), r2);

    // The second block ended 18 bytes into r3; these and the 9 bytes left in the file make the
    // last block, r3 and the loose tail.
    ASSERT_EQ(s.ReadBlock(f.get(), eof), 1);
    EXPECT_EQ(eof, 1);
    s.IndexRecords(nullptr, CDataStorage::kStampLength, refused);
    ASSERT_EQ(s.RecordCount(), 1);
    EXPECT_EQ(RecordText(s, 0), r3);
    // With the file used up, the 4 bytes of the tail do not count as another block.
    EXPECT_EQ(s.ReadBlock(f.get(), eof), 0);
}

// Entries pair up by position, the first with the second, the third with the fourth, and a time
// within a pair gets the line of the pair's first entry. The comment line has no stamp and takes
// no place in this order.
TEST(GpsInterpolationStorages, LineFilePairsAndRestartingBuffer) {
    test::TempDir dir;
    std::string text =
        "START 1 7 12/31/19 10:11:12\r\nEND 1 7 12/31/19 10:11:13\r\n"
        "comment line\r\n"
        "START 2 8 12/31/19 10:11:14\nEND 2 9 12/31/19 10:11:15\n";
    // Longer than the buffer, every line accepted: read whole.
    for (int i = 0; i < 60; ++i) text += "X 0 99 12/31/19 11:00:00\n";
    text += "Y 0 5 12/31/19 12:00:00\n";
    const auto path = dir.Write("lines.txt", text);
    File f = OpenRead(path);
    CLineStorage s;
    RefusedLines refused;
    s.Read(f.get(), refused);
    // Four START and END entries, 60 X entries and the Y entry. The X lines alone are 25 bytes
    // each, 1500 together.
    ASSERT_EQ(s.m_time.size(), 65u);
    EXPECT_EQ(s.m_line[2], 8);
    EXPECT_EQ(s.LineAt(Epoch(36672.5)), 7);
    EXPECT_EQ(s.LineAt(Epoch(36673.5)), -1);
    EXPECT_EQ(s.LineAt(Epoch(36674)), 8) << "the pair carries its first entry's line";
    EXPECT_EQ(s.LineAt(Epoch(36671)), -1);

    CLineStorage none;
    EXPECT_EQ(none.LineAt(0), -1);
}

// Every line of the file is read, however many lines the block of 1024 bytes must refuse
// between two entries; a damaged entry keeps its place, so the pairs after it keep theirs.
TEST(GpsInterpolationStorages, LineFileIsReadWholeAndADamagedEntryKeepsItsPlace) {
    test::TempDir dir;
    const std::string line1 = "START 1 7 12/31/19 10:11:12\n", end1 = "END 1 7 12/31/19 10:11:13\n";
    const std::string tail = "START 2 8 12/31/19 10:11:14\nEND 2 8 12/31/19 10:11:15\n";
    std::string comments, damaged;
    for (int i = 0; i < 40; ++i) comments += "refused line of some thirty bytes\n";
    // These lines have a stamp with an impossible date, so they count as refused and keep their
    // places. There are 40 of them, an even number, so START 2 still opens a pair.
    for (int i = 0; i < 40; ++i) damaged += "NOTE 0 0 02/30/20 10:00:00 refused\n";
    // An array with its size, because the NUL inside the time would cut a C string short; sizeof
    // less one drops just the closing terminator.
    static constexpr char kNulEnd[] = "END 1 7 12/31/19 10:\0:13\n";
    // In the cases with a damaged end the first pair yields -1 and the second still yields 8. Were
    // the damaged entry dropped instead, START 1 would pair with START 2, giving 7 at 10:11:12.5
    // and no line at 10:11:14.5.
    struct Case {
        const char* what;
        std::string text;
        int line1, line2;  // the line at 10:11:12.5 and at 10:11:14.5
        int refused;
    } cases[] = {
        {"comments fill the block", line1 + comments + end1 + tail, 7, 8, 0},
        {"damaged dates fill the block", line1 + end1 + damaged + tail, 7, 8, 40},
        {"a cut end", line1 + "END 1 7 12/3\n" + tail, -1, 8, 1},
        {"an end at seconds 75", line1 + "END 1 7 12/31/19 10:11:75\n" + tail, -1, 8, 1},
        {"an end on 29 February 2100", line1 + "END 1 7 02/29/2100 10:11:13\n" + tail, -1, 8, 1},
        {"a NUL byte in an end", line1 + std::string(kNulEnd, sizeof kNulEnd - 1) + tail, -1, 8, 1},
        // a line number that is not a number: refused, never line 7 from its leading digit
        {"a line number run into letters", line1 + "END 1 7x 12/31/19 10:11:13\n" + tail, -1, 8, 1},
        {"a line number with a point", line1 + "END 1 7.5 12/31/19 10:11:13\n" + tail, -1, 8, 1},
        {"a line number beyond an int", line1 + "END 1 99999999999 12/31/19 10:11:13\n" + tail, -1,
         8, 1},
        {"a date in place of the line number", line1 + "END 1 12/31/19 10:11:13\n" + tail, -1, 8,
         1},
        {"lone CR line ends",
         "START 1 7 12/31/19 10:11:12\rEND 1 7 12/31/19 10:11:13\r"
         "START 2 8 12/31/19 10:11:14\rEND 2 8 12/31/19 10:11:15\r",
         7, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = dir.Write("lines.txt", c.text);
        File f = OpenRead(path);
        CLineStorage s;
        // New for each case, so that the count is the case's own. The plain comment lines have no
        // stamp and are not counted, hence 0 in the first case.
        RefusedLines refused;
        s.Read(f.get(), refused);
        EXPECT_EQ(s.LineAt(Epoch(36672.5)), c.line1);
        EXPECT_EQ(s.LineAt(Epoch(36674.5)), c.line2);
        EXPECT_EQ(refused.Count(), c.refused);
    }
}

// Writes 3000 rows, one a second from midnight, with the prefix on the odd seconds, so 1500 must
// be kept. Then the same storage object is opened on a second file and on a missing one.
TEST(GpsInterpolationStorages, AdditionalFileWindowsAndAngles) {
    test::TempDir dir;
    std::string text = "heading file\n";
    for (int s = 0; s < 3000; ++s) {
        char line[96];
        std::snprintf(line, sizeof line, "%s12/31/19 %s %d %d\n", s % 2 ? "$HDG " : "",
                      test::ClockText(s).c_str(), s % 360 - 400, s);
        text += line;
    }
    const auto path = dir.Write("aux.txt", text);
    CAuxStorage aux;
    RefusedLines refused;
    TAuxFileSpec spec;
    spec.path = path.string();
    spec.columns = {6, 7};  // after the date's and time's six numbers
    spec.names = "Heading,Count";
    spec.prefix = "$HDG";
    spec.angle = true;
    ASSERT_EQ(aux.Open(spec, refused), 1);
    EXPECT_EQ(aux.ChannelCount(), 2);
    EXPECT_EQ(aux.Name(0), "Heading");
    EXPECT_EQ(aux.Name(1), "Count");
    ASSERT_EQ(aux.Times().size(), 1500u) << "every row with the prefix";
    EXPECT_DOUBLE_EQ(aux.Times()[0], Epoch(1));
    // The first row kept is second 1: 1 % 360 - 400 = -399, and two full turns added give 321.
    EXPECT_DOUBLE_EQ(aux.Values(0)[0], 321.0) << "-399 folded into [0, 360]";
    EXPECT_DOUBLE_EQ(aux.Values(1)[0], 1.0);
    EXPECT_DOUBLE_EQ(aux.Times().back(), Epoch(2999));

    // Rows newest first are held in time order all the same.
    std::string reversed;
    // These rows end in a lone carriage return, which must also count as a line end.
    for (int s = 3; s >= 1; --s)
        reversed += "12/31/19 " + test::ClockText(s) + " " + std::to_string(s) + "\r";
    spec.path = dir.Write("reversed.txt", reversed).string();
    spec.columns = {6};
    spec.names = "Count";
    // The new rows carry no prefix, so the old one would match none of them.
    spec.prefix.clear();
    spec.angle = false;
    ASSERT_EQ(aux.Open(spec, refused), 1);
    // Exactly three times: opening another file replaces the 1500 rows of the first, and the
    // values are reordered together with their times.
    EXPECT_EQ(aux.Times(), (std::vector<double>{Epoch(1), Epoch(2), Epoch(3)}));
    EXPECT_EQ(aux.Values(0), (std::vector<double>{1, 2, 3}));

    spec.path = (dir / "missing.txt").string();
    EXPECT_EQ(aux.Open(spec, refused), 0);
}

}  // namespace
}  // namespace tarvex
