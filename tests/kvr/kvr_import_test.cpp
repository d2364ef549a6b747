// KVR databases opened through the document loader.
#include "kvr/kvr_import.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "kvr/kvr_data_walk.h"
#include "kvr/kvr_detect.h"
#include "kvr/kvr_record_fault.h"
#include "kvr/newest_first_place.h"
#include "model/containers/array_memory.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/importer_registry.h"
#include "model/document/survey_doc.h"
#include "processing/filters/filter_commands.h"
#include "settings/settings.h"
#include "support/importer_fixture.h"
#include "support/kvr_file_builder.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

using kvr::DataRecord;

class KvrImport : public ::testing::Test, protected KvrImporterFixture {
protected:
    std::unique_ptr<SurveyDoc> Open(const std::string& bytes) {
        return LoadKvr(tmp.Write("survey.kvr", bytes));
    }
    // Opens bytes twice, in containers sized from the file and in containers that take the
    // records one by one, and expects the same survey of `readings` readings and the same
    // messages of both.
    void ExpectAlikeInPlaceAndRecordByRecord(const std::string& bytes, int readings);
};

DataRecord Rec(float fiducial, float x, float y, float hhmmss, float mag = 51000.5f) {
    DataRecord r = KvrFileBuilder::Record(fiducial, x, y, hhmmss);
    r[kvr::kSlvMagAdj] = mag;
    return r;
}

TEST_F(KvrImport, ProjectedTwoLinesReadNewestFirst) {
    const std::string bytes =
        KvrFileBuilder()
            .Line(5, {Rec(1, 500000, 4500000, 100000), Rec(2, 500001, 4500000, 100001)}, 1.5f)
            .Line(7, {Rec(3, 500002, 4500010, 100002, 51002.5f)})
            .Bytes();
    auto doc = Open(bytes);
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(kDocMappedSurvey, doc->GetDocKind());
    EXPECT_EQ(1, doc->m_bKvrDatabase);
    EXPECT_EQ(100.0, doc->m_dCoordScale);
    EXPECT_EQ(17, doc->m_nChannelCount);
    EXPECT_STREQ("Fiducial", doc->m_aChannelNames[0]);
    EXPECT_STREQ("Slv_Mag_Adj", doc->m_aChannelNames[10]);
    EXPECT_STREQ("Line", doc->m_aChannelNames[16]);

    const TReadingArray& readings = *doc->m_pReadingArray;
    const TPositionArray& positions = *doc->m_pPositionArray;
    ASSERT_EQ(2, readings.GetLastIndex());
    ASSERT_EQ(2, positions.GetLastIndex());
    // The first reading is the file's last data record.
    EXPECT_EQ(3000.0, readings.GetValue(0, 0));
    EXPECT_EQ(51002500.0, readings.GetValue(0, 10));
    EXPECT_EQ(7.0, readings.GetValue(0, 16));
    EXPECT_EQ(5.0, readings.GetValue(2, 16));
    EXPECT_DOUBLE_EQ(static_cast<double>(kvr::kNoValue) * 1000.0, readings.GetValue(0, 4));
    EXPECT_EQ(7, positions.GetLine(0));
    EXPECT_EQ(3, positions.GetMark(0));
    EXPECT_EQ(50000200.0, positions.GetX(0));
    EXPECT_EQ(450001000.0, positions.GetY(0));
    EXPECT_EQ(0, positions.GetReadingIndex(0));
    EXPECT_EQ(2, positions.GetReadingIndex(2));
    EXPECT_EQ(2, positions.GetGpsQuality(1));
    EXPECT_FLOAT_EQ(1.5f, positions.GetAt(2).GetLag());
    EXPECT_FLOAT_EQ(0.0f, positions.GetAt(0).GetLag());
    EXPECT_EQ(readings.GetTime(0), positions.GetTime(0));
}

TEST_F(KvrImport, GeographicKeepsDegreesTimesTenMillion) {
    auto doc = Open(KvrFileBuilder().Line(1, {Rec(1, 12.5f, 45.1f, 100000)}).Bytes());
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(10000000.0, doc->m_dCoordScale);
    EXPECT_NEAR(125000000.0, doc->m_pPositionArray->GetX(0), 1.0);
    EXPECT_NEAR(451000000.0, doc->m_pPositionArray->GetY(0), 20.0);  // float32 in the file
}

TEST_F(KvrImport, DayRollsOverWhenTimeStepsBack) {
    auto doc = Open(KvrFileBuilder()
                        .Line(1, {Rec(1, 1, 1, 235958), Rec(2, 1, 1, 235959), Rec(3, 1, 1, 1)})
                        .Bytes());
    ASSERT_NE(doc, nullptr) << messages.last();
    const TReadingArray& readings = *doc->m_pReadingArray;
    EXPECT_EQ((86400.0 + 1) * 10, readings.GetTime(0));
    EXPECT_EQ((86399.0) * 10, readings.GetTime(1));
    EXPECT_EQ((86398.0) * 10, readings.GetTime(2));
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
}

TEST_F(KvrImport, BaseStationKeepsPositionOrderButReversesReadings) {
    std::vector<DataRecord> records;
    for (int i = 0; i < 6; ++i)
        records.push_back(Rec(i + 1.0f, kvr::kNoValue, kvr::kNoValue, 100000.0f + i));
    auto doc = Open(KvrFileBuilder().Line(1, records).Bytes());
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(kDocBaseStation, doc->GetDocKind());
    EXPECT_EQ(1, doc->m_pPositionArray->GetMark(0));
    EXPECT_EQ(6000.0, doc->m_pReadingArray->GetValue(0, 0));
}

TEST_F(KvrImport, DuplicateTimesAskedOnceAndSmoothedOnYes) {
    messages.Answer(MsgAnswer::Yes);
    auto doc = Open(KvrFileBuilder()
                        .Line(1, {Rec(1, 1, 1, 100000), Rec(2, 1, 1, 100000), Rec(3, 1, 1, 100000),
                                  Rec(4, 1, 1, 100003)})
                        .Bytes());
    ASSERT_NE(doc, nullptr) << messages.last();
    int asked = 0;
    for (const std::string& t : messages.texts())
        if (t.find("duplicate time stamp found") != std::string::npos) ++asked;
    EXPECT_EQ(1, asked);
    const TReadingArray& readings = *doc->m_pReadingArray;
    for (int i = 0; i < readings.GetLastIndex(); ++i)
        EXPECT_GT(readings.GetTime(i), readings.GetTime(i + 1)) << i;
}

TEST_F(KvrImport, DuplicateTimesLeftOnNoWithAHint) {
    messages.Answer(MsgAnswer::No);
    auto doc = Open(KvrFileBuilder().Line(1, {Rec(1, 1, 1, 100000), Rec(2, 1, 1, 100000)}).Bytes());
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(messages.Saw("You can do the smoothing later by selecting"));
    EXPECT_EQ(doc->m_pReadingArray->GetTime(0), doc->m_pReadingArray->GetTime(1));
}

TEST_F(KvrImport, OldFormatAndEmptyLinesRead) {
    auto old = Open(KvrFileBuilder()
                        .OldFormat()
                        .Line(5, {Rec(1, 500000, 1, 100000)})
                        .Line(7, {Rec(2, 500000, 1, 100001)})
                        .Bytes());
    ASSERT_NE(old, nullptr) << messages.last();
    EXPECT_EQ(1, old->m_pReadingArray->GetLastIndex());
    EXPECT_EQ(7, old->m_pPositionArray->GetLine(0));

    // A line without data records is stepped over, not read as data.
    auto gap = Open(KvrFileBuilder()
                        .Line(5, {Rec(1, 500000, 1, 100000)})
                        .Line(6, {})
                        .Line(7, {Rec(2, 500000, 1, 100001)})
                        .Bytes());
    ASSERT_NE(gap, nullptr) << messages.last();
    ASSERT_EQ(1, gap->m_pReadingArray->GetLastIndex());
    EXPECT_EQ(7, gap->m_pPositionArray->GetLine(0));
    EXPECT_EQ(5, gap->m_pPositionArray->GetLine(1));
}

TEST_F(KvrImport, NoDataRecordsIsRefusedWithAMessage) {
    EXPECT_EQ(nullptr, Open(KvrFileBuilder().Line(5, {}).Bytes()));
    EXPECT_TRUE(messages.Saw("Error - No valid readings in this file"));
}

// A reader of the database that neither keeps nor refuses one of its records: the record is
// refused all the same, and the open tells it.
TEST_F(KvrImport, ARecordTheReaderPassesOverIsToldByTheOpen) {
    const auto path =
        tmp.Write("survey.kvr",
                  KvrFileBuilder()
                      .Line(1, {Rec(1, 1, 1, 100000), Rec(2, 1, 2, 100001), Rec(3, 1, 3, 100002)})
                      .Bytes());
    const ImporterFn real = ReplaceImporterRead("kvr", [](SurveyDoc& doc, const std::string& file,
                                                          DocumentLoad& load) {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                           std::fclose);
        RefusedLines refused("record");
        kvr::DataRecordWalk walk(in.get(), static_cast<int64_t>(std::filesystem::file_size(file)),
                                 file, doc.m_kvrLinesAsRead, refused);
        if (!walk.Begin()) return 0;
        {
            kvr::KvrRecord record(refused);
            while (walk.Next(record))
                if (record.Number() != 2) record.Keep();
        }
        load.refused.Add(refused);
        return 0;
    });
    LoadKvr(path);
    ReplaceImporterRead("kvr", real);
    EXPECT_TRUE(messages.Saw("1 record of " + path.string() + " was left out"));
    EXPECT_TRUE(messages.Saw("the first is record 2 \""));
    EXPECT_TRUE(messages.Saw(": it was passed over without being read."));
}

// The walk an open makes over a database the test wrote.
struct WalkOf {
    WalkOf(const std::filesystem::path& path, const std::string& bytes)
        : in(std::fopen(path.c_str(), "rb"), std::fclose),
          walk(in.get(), static_cast<int64_t>(bytes.size()), path.string(), linesAsRead, refused) {}
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in;
    RefusedLines refused{"record"};
    std::vector<kvr::LineStartAsRead> linesAsRead;
    kvr::DataRecordWalk walk;
};

// The walk takes records from blocks of 4096 read at a time: lines that end on a block's end,
// one record before and after it, and a last record cut short give every whole record once,
// in file order, numbered on across the lines.
TEST_F(KvrImport, TheWalkGivesEveryWholeRecordOnceAcrossBlockAndLineEnds) {
    // With its header and LAG record, the first line fills the first block exactly.
    const int sizes[] = {4094, 1, 4093, 3, 9000};
    KvrFileBuilder builder;
    float fiducial = 0.0f;
    for (int line = 0; line < 5; ++line) {
        std::vector<DataRecord> records;
        for (int i = 0; i < sizes[line]; ++i) records.push_back(Rec(fiducial++, 1, 1, 100000));
        builder.Line(line + 1, records);
    }
    std::string bytes = builder.Bytes();
    bytes.resize(bytes.size() - 30);  // the last record cut short
    WalkOf file(tmp.Write("survey.kvr", bytes), bytes);
    kvr::DataRecordWalk& walk = file.walk;
    RefusedLines& refused = file.refused;
    ASSERT_TRUE(walk.Begin());
    std::vector<int> lineOf;  // the line of each record given out
    kvr::KvrRecord record(refused);
    while (walk.Next(record)) {
        const float got = kvr::DecodeDataRecord(record.Data())[kvr::kFiducial];
        ASSERT_EQ(static_cast<float>(lineOf.size()), got) << "record " << walk.Walked();
        ASSERT_EQ(static_cast<long>(lineOf.size()) + 1, walk.Walked());
        lineOf.push_back(walk.Line());
        record.Keep();
    }
    std::vector<int> expected;
    for (int line = 0; line < 5; ++line) expected.insert(expected.end(), sizes[line], line + 1);
    expected.pop_back();
    EXPECT_EQ(expected, lineOf);
    EXPECT_EQ(0, refused.Count());
    EXPECT_EQ(5u, file.linesAsRead.size());
}

// A record the walk hands out where it lies in its read block, and that its reader then
// neither keeps nor refuses, is still told as passed over, with its own fields.
TEST_F(KvrImport, ARecordHandedOutInPlaceAndLeftUndecidedIsToldWithItsOwnFields) {
    const std::string bytes =
        KvrFileBuilder()
            .Line(5, {Rec(1, 1, 1, 100000), Rec(2, 1, 1, 100001), Rec(3, 1, 1, 100002)})
            .Bytes();
    WalkOf file(tmp.Write("survey.kvr", bytes), bytes);
    kvr::DataRecordWalk& walk = file.walk;
    RefusedLines& refused = file.refused;
    ASSERT_TRUE(walk.Begin());
    {
        kvr::KvrRecord record(refused, [](const kvr::RecordBytes& r) {
            return kvr::DataRecordText(5, kvr::DecodeDataRecord(r));
        });
        ASSERT_NE(nullptr, walk.NextInPlace(record));
        record.Keep();
        ASSERT_NE(nullptr, walk.NextInPlace(record));  // record 2, left undecided
        ASSERT_NE(nullptr, walk.NextInPlace(record));
        record.Keep();
        EXPECT_EQ(nullptr, walk.NextInPlace(record));
    }
    ASSERT_EQ(1, refused.Count());
    EXPECT_EQ(2, refused.FirstLine());
    EXPECT_EQ("line 5, fiducial 2, time 100001", refused.FirstText());
}

void PutInt32(std::string& bytes, std::size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

// A line header that does not match the records is damage: the lines before it are kept,
// nothing after it is read as data, and the user learns which file and where.
TEST_F(KvrImport, DamagedLineHeaderKeepsTheLinesBeforeItAndSaysWhere) {
    // Line 5: header 1, LAG 2, data 3-4; line 7: header 5, LAG 6, data 7; line 9: 8, 9, 10.
    const std::string whole = KvrFileBuilder()
                                  .Line(5, {Rec(1, 500000, 1, 100000), Rec(2, 500000, 2, 100001)})
                                  .Line(7, {Rec(3, 500000, 3, 100002)})
                                  .Line(9, {Rec(4, 500000, 4, 100003)})
                                  .Bytes();
    std::string cut = whole;
    cut.resize(64 * 4 + 10);  // line 7's header is cut short
    std::string noLag = whole;
    noLag.replace(64 * 5, 3, "XXX");  // line 7's LAG record is gone
    std::string beyondTheEnd = whole;
    PutInt32(beyondTheEnd, 64 * 4 + 12,
             0x7FFFFFFF);  // line 7 counts more records than the file holds
    const struct {
        const char* name;
        const std::string& bytes;
    } cases[] = {{"cut", cut}, {"no lag", noLag}, {"beyond the end", beyondTheEnd}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        auto doc = Open(c.bytes);
        ASSERT_NE(doc, nullptr) << messages.last();
        ASSERT_EQ(1, doc->m_pReadingArray->GetLastIndex());
        EXPECT_EQ(5, doc->m_pPositionArray->GetLine(0));
        EXPECT_EQ(5, doc->m_pPositionArray->GetLine(1));
        ASSERT_EQ(1u, messages.requests().size());
        EXPECT_EQ("The KVR file " + (tmp / "survey.kvr").string() +
                      " is damaged after line 5: its line headers do not match its records.\n"
                      "The lines up to line 5 have been loaded.",
                  messages.last());
    }
    // Damage in the first line leaves nothing to keep: the open fails and says so.
    std::string firstDamaged = whole;
    PutInt32(firstDamaged, 12, 0x7FFFFFFF);
    messages.Clear();
    EXPECT_EQ(nullptr, Open(firstDamaged));
    EXPECT_TRUE(messages.Saw("ERROR WHILE READING KVR FILE"));
}

// A file cut short inside a line (a copy or a download broken off) keeps every whole record
// before the cut, in the first line too, and one message names the file and the line.
TEST_F(KvrImport, CutShortInsideALineKeepsEveryWholeRecordAndSaysWhere) {
    // Line 5: header 1, LAG 2, data 3-5; line 7: header 6, LAG 7, data 8-9; line 9: 10, 11, 12-13.
    const std::string whole = KvrFileBuilder()
                                  .Line(5, {Rec(1, 500000, 1, 100000), Rec(2, 500000, 2, 100001),
                                            Rec(3, 500000, 3, 100002)})
                                  .Line(7, {Rec(4, 500000, 4, 100003), Rec(5, 500000, 5, 100004)})
                                  .Line(9, {Rec(6, 500000, 6, 100005), Rec(7, 500000, 7, 100006)})
                                  .Bytes();
    const struct {
        const char* name;
        std::size_t length;
        int readings;  // whole data records kept
        int lastLine;
        const char* where;  // empty: no message
    } cases[] = {
        {"whole", whole.size(), 7, 9, ""},
        {"first line, mid record", 64 * 3 + 20, 1, 5,
         "line 5: the file ends after 1 of the line's 3 data records"},
        {"first line, between records", 64 * 4, 2, 5,
         "line 5: the file ends after 2 of the line's 3 data records"},
        {"middle line", 64 * 8 + 63, 4, 7,
         "line 7: the file ends after 1 of the line's 2 data records"},
        {"last line", 64 * 12, 6, 9, "line 9: the file ends after 1 of the line's 2 data records"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        auto doc = Open(whole.substr(0, c.length));
        ASSERT_NE(doc, nullptr) << messages.last();
        ASSERT_EQ(c.readings - 1, doc->m_pReadingArray->GetLastIndex());
        // Newest first: the first reading is the last whole record before the cut.
        EXPECT_EQ(c.readings * 1000.0, doc->m_pReadingArray->GetValue(0, 0));
        EXPECT_EQ(c.lastLine, doc->m_pPositionArray->GetLine(0));
        EXPECT_EQ(5, doc->m_pPositionArray->GetLine(c.readings - 1));
        if (*c.where == 0) {
            EXPECT_TRUE(messages.requests().empty()) << messages.last();
            continue;
        }
        ASSERT_EQ(1u, messages.requests().size());
        EXPECT_EQ("The KVR file " + (tmp / "survey.kvr").string() + " is damaged after " + c.where +
                      ".\nEvery whole record up to there has been loaded.",
                  messages.last());
    }
    // A first line with no whole data record leaves nothing to open.
    messages.Clear();
    EXPECT_EQ(nullptr, Open(whole.substr(0, 64 * 2 + 40)));
    EXPECT_TRUE(messages.Saw("Error - No valid readings in this file"));
}

// A long line that lost bytes, or was cut short, is probed a block of the file at a time
// from both of its ends: wherever the damage lies against those blocks, only the record that
// lost the bytes is left out, and a cut keeps every whole record before it. The same holds
// in a database big enough to be read ahead on a thread of its own.
TEST_F(KvrImport, DamageInALongLineLeavesOutOnlyTheRecordsItReaches) {
    for (const int perLine : {3000, 20000}) {
        const std::string whole = SurveyDatabase(2, perLine);
        const std::string cutText =
            "the file ends after 2499 of the line's " + std::to_string(perLine) + " data records";
        const struct {
            int record;  // where the damage starts
            std::size_t into;
            std::size_t lost;  // bytes cut out; 0: the file ends there
            int readings;
            std::string told;
        } cases[] = {
            {5, 0, 37, 2 * perLine - 1, "the line has lost 37 bytes there"},
            {1025, 10, 37, 2 * perLine - 1, "the line has lost 37 bytes there"},
            {2100, 0, 64, 2 * perLine - 1, "the line has lost 64 bytes there"},
            {2998, 3, 1, 2 * perLine - 1, "the line has lost 1 bytes there"},
            {perLine + 2500, 20, 0, perLine + 2499, cutText},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << perLine << " a line, record " << c.record);
            messages.Clear();
            std::string bytes = whole;
            const std::size_t at = SurveyDataRecordOffset(c.record, perLine) + c.into;
            if (c.lost > 0)
                bytes.erase(at, c.lost);
            else
                bytes.resize(at);
            auto doc = Open(bytes);
            ASSERT_NE(doc, nullptr) << messages.last();
            EXPECT_EQ(c.readings - 1, doc->m_pReadingArray->GetLastIndex());
            EXPECT_TRUE(messages.Saw(c.told)) << messages.last();
        }
    }
}

// A LagIndex at the top of the int range counts on without overflowing.
TEST_F(KvrImport, LagIndexAtTheEndOfTheIntRangeStillReads) {
    std::string bytes =
        KvrFileBuilder().Line(5, {Rec(1, 500000, 1, 100000), Rec(2, 500000, 2, 100001)}).Bytes();
    PutInt32(bytes, 8, 0x7FFFFFFF);
    auto doc = Open(bytes);
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(1, doc->m_pReadingArray->GetLastIndex());
}

// Every reading (time, flags, values and their flags) and every position, byte for byte.
void ExpectSameRecords(const SurveyDoc& expected, const SurveyDoc& actual) {
    const TReadingArray& want = *expected.m_pReadingArray;
    const TReadingArray& got = *actual.m_pReadingArray;
    ASSERT_EQ(want.GetLastIndex(), got.GetLastIndex());
    for (int r = 0; r <= want.GetLastIndex(); ++r) {
        const TReading a = want.GetAt(r), b = got.GetAt(r);
        ASSERT_EQ(a.GetTime(), b.GetTime()) << r;
        ASSERT_EQ(a.GetFlags(), b.GetFlags()) << r;
        ASSERT_EQ(a.GetUserFlag(), b.GetUserFlag()) << r;
        ASSERT_EQ(a.GetValueCount(), b.GetValueCount()) << r;
        for (int c = 0; c < a.GetValueCount(); ++c) {
            ASSERT_EQ(a.GetValue(c), b.GetValue(c)) << r << " channel " << c;
            ASSERT_EQ(a.GetValueFlag(c), b.GetValueFlag(c)) << r << " channel " << c;
        }
    }
    const TPositionArray& wantPositions = *expected.m_pPositionArray;
    const TPositionArray& gotPositions = *actual.m_pPositionArray;
    ASSERT_EQ(wantPositions.GetLastIndex(), gotPositions.GetLastIndex());
    for (int i = 0; i <= wantPositions.GetLastIndex(); ++i) {
        const TPosition a = wantPositions.GetAt(i), b = gotPositions.GetAt(i);
        ASSERT_EQ(0, std::memcmp(&a, &b, sizeof a)) << i;
    }
}

void KvrImport::ExpectAlikeInPlaceAndRecordByRecord(const std::string& bytes, int readings) {
    messages.Clear();
    messages.Answer(MsgAnswer::No);
    auto inPlace = Open(bytes);
    ASSERT_NE(inPlace, nullptr) << messages.last();
    ASSERT_TRUE(inPlace->m_pReadingArray->IsInMemory());
    const std::vector<std::string> told = messages.texts();

    messages.Clear();
    FailNextArrayAllocations(3);  // the readings, values and positions find no memory
    messages.Answer(MsgAnswer::No);
    auto oneByOne = Open(bytes);
    FailNextArrayAllocations(0);
    ASSERT_NE(oneByOne, nullptr) << messages.last();
    ASSERT_FALSE(oneByOne->m_pReadingArray->IsInMemory());

    EXPECT_EQ(told, messages.texts());
    EXPECT_EQ(readings - 1, inPlace->m_pReadingArray->GetLastIndex());
    EXPECT_EQ(inPlace->m_kvrLinesAsRead.size(), oneByOne->m_kvrLinesAsRead.size());
    for (std::size_t i = 0; i < inPlace->m_kvrLinesAsRead.size(); ++i) {
        EXPECT_EQ(inPlace->m_kvrLinesAsRead[i].header, oneByOne->m_kvrLinesAsRead[i].header) << i;
        EXPECT_EQ(inPlace->m_kvrLinesAsRead[i].lag, oneByOne->m_kvrLinesAsRead[i].lag) << i;
    }
    ExpectSameRecords(*inPlace, *oneByOne);
}

// Many thousands of records: a line that ends where one of the reader's batches ends, a
// one-record line, a day's end and a time repeated across that edge. The containers sized
// from the file take the records a batch at a time in place; containers that cannot (here
// in their temporary files) take them one by one. Both hold the same survey.
TEST_F(KvrImport, ABigDatabaseReadsAlikeInPlaceAndRecordByRecord) {
    std::vector<DataRecord> lines[3];
    int second = 86400 - 5000;
    for (int i = 0; i < 40000; ++i) {
        // Record 16384 (the short line's) repeats the time of the one before it.
        if (i != 16384) ++second;
        const int s = second % 86400;
        const float hhmmss = static_cast<float>(s / 3600 * 10000 + s / 60 % 60 * 100 + s % 60);
        DataRecord r = Rec(static_cast<float>(i), 500000.0f + static_cast<float>(i % 977) * 8.0f,
                           4500000.0f + static_cast<float>(i / 977) * 50.0f, hhmmss,
                           51000.0f + static_cast<float>((i * 7919) % 1000) * 0.01f);
        r[kvr::kHeading] = static_cast<float>(i % 360);
        lines[i < 16384 ? 0 : i == 16384 ? 1 : 2].push_back(r);
    }
    const std::string bytes = KvrFileBuilder()
                                  .Line(10, lines[0], 1.5f)
                                  .Line(11, lines[1], 2.0f)
                                  .Line(12, lines[2], -0.5f)
                                  .Bytes();

    messages.Answer(MsgAnswer::No);
    auto inPlace = Open(bytes);
    ASSERT_NE(inPlace, nullptr) << messages.last();
    EXPECT_TRUE(messages.Saw("duplicate time stamp found"));

    // The first containers made (readings, values, positions) find no memory.
    FailNextArrayAllocations(3);
    messages.Answer(MsgAnswer::No);
    auto oneByOne = Open(bytes);
    FailNextArrayAllocations(0);
    ASSERT_NE(oneByOne, nullptr) << messages.last();
    ASSERT_FALSE(oneByOne->m_pReadingArray->IsInMemory());
    ASSERT_FALSE(oneByOne->m_pPositionArray->IsInMemory());

    ASSERT_EQ(39999, inPlace->m_pReadingArray->GetLastIndex());
    // Newest first: the last record of line 12, the day after the first record's.
    EXPECT_EQ(12.0, inPlace->m_pReadingArray->GetValue(0, kvr::kDataFieldCount));
    EXPECT_EQ(39999000.0, inPlace->m_pReadingArray->GetValue(0, kvr::kFiducial));
    EXPECT_EQ(11.0, inPlace->m_pReadingArray->GetValue(39999 - 16384, kvr::kDataFieldCount));
    EXPECT_EQ(1, inPlace->m_pPositionArray->GetReadingCount(0));
    ExpectSameRecords(*inPlace, *oneByOne);
}

// A database big enough to be read on several threads, a few lines to each: each of its
// lines starts a day but one, which starts at the time the line before it ends (a time
// repeated across the edge of two threads' parts); lines share a number, and a number and
// lag; one line holds no record. It holds what the records taken one by one hold, as a
// survey, a base station and in the old format.
TEST_F(KvrImport, ASoundDatabaseReadsAlikeOnThreadsAndRecordByRecord) {
    constexpr int kLines = 5, kPerLine = 20000;
    const struct {
        const char* name;
        bool baseStation, oldFormat;
    } cases[] = {
        {"survey", false, false}, {"base station", true, false}, {"old format", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KvrFileBuilder builder;
        builder.OldFormat(c.oldFormat);
        int fiducial = 1;
        for (int line = 0; line < kLines; ++line) {
            std::vector<DataRecord> records;
            const int first = line == 3 ? kPerLine - 1 : 0;
            for (int i = 0; i < kPerLine; ++i, ++fiducial) {
                const float x = c.baseStation ? kvr::kNoValue : 500000.0f + static_cast<float>(i);
                const float y = c.baseStation ? kvr::kNoValue : 4500000.0f + 50.0f * line;
                records.push_back(Rec(static_cast<float>(fiducial), x, y, HhmmssAfterTen(first + i),
                                      51000.0f + static_cast<float>(fiducial % 1000) * 0.25f));
            }
            // Lines 20 and 21 by turns, the first, third and fifth with the same lag.
            builder.Line(20 + line % 2, std::move(records), line == 3 ? 1.0f : 0.5f * (line % 2));
            if (line == 1) builder.Line(90, {});
        }
        ExpectAlikeInPlaceAndRecordByRecord(builder.Bytes(), kLines * kPerLine);
        EXPECT_TRUE(messages.Saw("duplicate time stamp found"));
    }
}

// A database big enough to be read on several threads: lines 1 to 4 of 12,000 records, a
// second apart from 10:00:00, laid along X; each record as shape(its number in the file from
// 0, record) leaves it.
constexpr int kBigLines = 4, kBigPerLine = 12000;
template <class Shape>
std::string BigSurveyDatabase(Shape shape) {
    KvrFileBuilder builder;
    for (int line = 0; line < kBigLines; ++line) {
        std::vector<DataRecord> records;
        for (int i = 0; i < kBigPerLine; ++i) {
            const int second = line * kBigPerLine + i;
            DataRecord r = Rec(static_cast<float>(second), 500000.0f + static_cast<float>(i),
                               4500000.0f + 50.0f * line, HhmmssAfterTen(second));
            shape(second, r);
            records.push_back(r);
        }
        builder.Line(1 + line, std::move(records));
    }
    return builder.Bytes();
}

// Such a database opened on threads is edited, undone and saved as one whose records were
// taken one by one: the filters, a value written, Undo, and the database saved and opened
// again give the same survey.
TEST_F(KvrImport, ASoundDatabaseOpenedOnThreadsEditsUndoesAndSavesAlike) {
    // Drop-outs and spikes for the filters to mend.
    const std::string bytes = BigSurveyDatabase([](int second, DataRecord& r) {
        r[kvr::kSlvMagAdj] = second % 1000 == 7 ? 0.0f
                             : second % 777 == 5
                                 ? 59000.0f
                                 : 51000.0f + static_cast<float>(second % 50) * 0.1f;
    });
    auto onThreads = Open(bytes);
    ASSERT_NE(onThreads, nullptr) << messages.last();
    FailNextArrayAllocations(3);  // the readings, values and positions find no memory
    auto oneByOne = Open(bytes);
    FailNextArrayAllocations(0);
    ASSERT_NE(oneByOne, nullptr) << messages.last();
    ASSERT_TRUE(onThreads->m_pReadingArray->IsInMemory());
    ASSERT_FALSE(oneByOne->m_pReadingArray->IsInMemory());

    for (SurveyDoc* doc : {onThreads.get(), oneByOne.get()}) {
        messages.Answer(MsgAnswer::Yes);
        EXPECT_TRUE(OnInterpolateDropOuts(*doc));
        messages.Answer(MsgAnswer::Yes);
        EXPECT_TRUE(OnFilterDespike(*doc));
        doc->m_pReadingArray->SetValue(100, kvr::kSlvMagAdj, 0.1);
    }
    ExpectSameRecords(*onThreads, *oneByOne);
    // Newest first: the drop-out of the file's eighth record was mended.
    EXPECT_NE(0.0,
              onThreads->m_pReadingArray->GetValue(kBigLines * kBigPerLine - 8, kvr::kSlvMagAdj));
    EXPECT_EQ(0.1, onThreads->m_pReadingArray->GetValue(100, kvr::kSlvMagAdj));
    EXPECT_EQ(1, onThreads->Undo());
    EXPECT_EQ(1, oneByOne->Undo());
    ExpectSameRecords(*onThreads, *oneByOne);

    const auto savedOnThreads = SaveAndReopenKvr(*onThreads, tmp / "threads.kvr");
    const auto savedOneByOne = SaveAndReopenKvr(*oneByOne, tmp / "one_by_one.kvr");
    ASSERT_NE(savedOnThreads, nullptr) << messages.last();
    ASSERT_NE(savedOneByOne, nullptr) << messages.last();
    ExpectSameRecords(*savedOnThreads, *savedOneByOne);
    EXPECT_EQ(kBigLines * kBigPerLine - 1, savedOnThreads->m_pReadingArray->GetLastIndex());
}

// A record of such a database that the walk leaves out (one whose time runs against both of
// its neighbours, one whose time is not a number) is left out and told as when the records
// are taken one by one.
TEST_F(KvrImport, ARecordLeftOutOfABigDatabaseIsToldAsRecordByRecord) {
    const struct {
        int record;  // its number in the file from 0
        float time;
        const char* told;
    } cases[] = {
        {2 * kBigPerLine + 700, HhmmssAfterTen(2 * kBigPerLine + 5700),
         "its time runs against the records on both"},
        {3 * kBigPerLine + 500, std::numeric_limits<float>::quiet_NaN(),
         "its Time field is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        const std::string bytes = BigSurveyDatabase([&c](int second, DataRecord& r) {
            if (second == c.record) r[kvr::kTime] = c.time;
        });
        ExpectAlikeInPlaceAndRecordByRecord(bytes, kBigLines * kBigPerLine - 1);
        EXPECT_TRUE(messages.Saw(c.told)) << messages.last();
    }
}

// Lines that follow one another inside one of the reader's batches with the same number
// (with another lag or the same one) or back to an earlier number: read in place, every
// record keeps its own line value and its position its own line and lag, as when the
// records are taken one by one; the pool still holds each line's number once per run.
TEST_F(KvrImport, LinesSharingANumberReadAlikeInPlaceAndRecordByRecord) {
    const struct {
        int number, records;
        float lag;
    } layout[] = {{7, 300, 1.5f},  {7, 5, 2.5f},    {7, 700, 2.5f}, {8, 1, 2.5f},
                  {7, 1000, 1.5f}, {9, 900, -0.0f}, {9, 94, 0.0f}};
    KvrFileBuilder builder;
    int i = 0;
    for (const auto& line : layout) {
        std::vector<DataRecord> records;
        for (int k = 0; k < line.records; ++k, ++i)
            records.push_back(Rec(static_cast<float>(i), 500000.0f + static_cast<float>(i),
                                  4500000.0f, HhmmssAfterTen(i),
                                  51000.0f + static_cast<float>(i % 100) * 0.25f));
        builder.Line(line.number, records, line.lag);
    }
    const std::string bytes = builder.Bytes();

    auto inPlace = Open(bytes);
    ASSERT_NE(inPlace, nullptr) << messages.last();
    EXPECT_TRUE(inPlace->m_pSensorArray->HoldsRuns());
    // Both fills keep the values as the file gave them, 16 float32 a record.
    EXPECT_TRUE(inPlace->m_pSensorArray->IsDense());
    FailNextArrayAllocations(3);
    auto oneByOne = Open(bytes);
    FailNextArrayAllocations(0);
    ASSERT_NE(oneByOne, nullptr) << messages.last();
    ASSERT_FALSE(oneByOne->m_pReadingArray->IsInMemory());
    EXPECT_TRUE(oneByOne->m_pSensorArray->IsDense());

    ASSERT_EQ(i - 1, inPlace->m_pReadingArray->GetLastIndex());
    // Newest first: the one record of line 8 is reading 1000 + 900 + 94.
    EXPECT_EQ(8.0, inPlace->m_pReadingArray->GetValue(1994, kvr::kDataFieldCount));
    EXPECT_EQ(7.0, inPlace->m_pReadingArray->GetValue(1995, kvr::kDataFieldCount));
    ExpectSameRecords(*inPlace, *oneByOne);
}

// A plain database's records go straight to where they end up, newest first, in containers
// sized from the file: no second pass turns them round afterwards.
TEST(KvrNewestFirstPlace, PlainDatabaseFitsInTheContainersSizedForIt) {
    const struct {
        int lines, perLine;
        bool baseStation;
    } cases[] = {{2, 200, false}, {3, 5000, false}, {1, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " x " << c.perLine);
        const std::string bytes = SurveyDatabase(c.lines, c.perLine);
        const int64_t fileRecords = static_cast<int64_t>(bytes.size()) / kvr::kRecordSize;
        TReadingArray readings;
        TPositionArray positions;
        TSensorArray pool;
        const NewestFirstPlace place = NewestFirstPlace::ForLoad(
            readings, positions, &pool, fileRecords, int64_t{c.lines} * c.perLine, c.baseStation);
        ASSERT_TRUE(place.Active());
        EXPECT_EQ(fileRecords, place.room);
        EXPECT_EQ(c.lines * c.perLine - 1, place.next);
    }
}

// Cancel is asked at the first record, of a database of one record as of one big enough to
// be read on several threads.
TEST_F(KvrImport, ConfirmedCancelStopsTheRead) {
    const std::string databases[] = {KvrFileBuilder().Line(1, {Rec(1, 500000, 1, 100000)}).Bytes(),
                                     SurveyDatabase(4, 12000)};
    for (const std::string& bytes : databases) {
        test::TempDir dir;
        const auto path = dir.Write("c.kvr", bytes);
        SurveyDoc doc;
        doc.m_pReadingArray = std::make_unique<TReadingArray>();
        doc.m_pPositionArray = std::make_unique<TPositionArray>();
        doc.m_pSensorArray = std::make_unique<TSensorArray>();
        doc.m_pOpenFile = std::fopen(path.c_str(), "rb");
        SilentProgress progress;
        progress.RequestCancel(1);
        messages.Answer(MsgAnswer::Yes);
        CImportKVR reader(doc, path.string(), kvr::kNewProjected, progress);
        EXPECT_EQ(0, reader.Read());
        EXPECT_EQ("Loading KVR File...", progress.title());
        EXPECT_EQ("Reading line 1", progress.status());
        std::fclose(doc.m_pOpenFile);
        doc.m_pOpenFile = nullptr;
    }
}

// Remembers what the loader reported, in order.
class ReportLog final : public IProgress {
public:
    void SetTitle(const std::string&) override {}
    int SetRange(int, int) override { return 0; }
    int SetStep(int) override { return 0; }
    int SetPos(int pos) override {
        positions.push_back(pos);
        return 0;
    }
    int OffsetPos(int) override { return 0; }
    int StepIt() override { return 0; }
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void SetInfoText1(const std::string&) override {}
    void SetInfoText2(const std::string&) override {}
    void SetByteCountText(const std::string&) override {}
    bool CheckCancel() override {
        ++polls;
        return false;
    }
    std::vector<int> positions;
    std::vector<std::string> statuses;
    long polls = 0;
};

// The bar hears of each percentage once, and the record count is shown as often as the bar
// moves: a window redrawn for every record of a big database made its open many times
// slower than the read. Cancel is still asked every few hundred records.
TEST_F(KvrImport, ProgressIsReportedOncePerPercentage) {
    constexpr int kLines = 3, kPerLine = 1000;
    KvrFileBuilder builder;
    for (int line = 0; line < kLines; ++line) {
        std::vector<DataRecord> records;
        for (int i = 0; i < kPerLine; ++i) {
            const int second = 36000 + line * kPerLine + i;
            const float hhmmss =
                static_cast<float>(second / 3600 * 10000 + second / 60 % 60 * 100 + second % 60);
            records.push_back(
                Rec(static_cast<float>(second), 500000.0f + i, 4500000.0f + line * 50.0f, hhmmss));
        }
        builder.Line(10 + line, std::move(records));
    }
    const std::string bytes = builder.Bytes();
    test::TempDir dir;
    const auto path = dir.Write("p.kvr", bytes);
    SurveyDoc doc;
    doc.m_pReadingArray = std::make_unique<TReadingArray>();
    doc.m_pPositionArray = std::make_unique<TPositionArray>();
    doc.m_pOpenFile = std::fopen(path.c_str(), "rb");
    ReportLog log;
    CImportKVR reader(doc, path.string(), kvr::kNewProjected, log);
    EXPECT_EQ(1, reader.Read()) << messages.last();
    std::fclose(doc.m_pOpenFile);
    doc.m_pOpenFile = nullptr;
    EXPECT_EQ(kLines * kPerLine - 1, doc.m_pReadingArray->GetLastIndex());

    ASSERT_FALSE(log.positions.empty());
    EXPECT_EQ(100, log.positions.back());
    for (std::size_t i = 1; i + 1 < log.positions.size(); ++i)
        EXPECT_LT(log.positions[i - 1], log.positions[i]) << "report " << i;
    EXPECT_LE(log.positions.size(), 102u);
    // Every percentage the records pass through, as the share of the file's records read so
    // far, none skipped; then the full bar.
    const long fileRecords = static_cast<long>(bytes.size()) / kvr::kRecordSize;
    std::vector<int> passed;
    for (long k = 1; k <= kLines * kPerLine; ++k) {
        const int percent = static_cast<int>(std::min<long>(100, 100 * k / fileRecords));
        if (passed.empty() || passed.back() != percent) passed.push_back(percent);
    }
    passed.push_back(100);
    EXPECT_EQ(passed, log.positions);

    ASSERT_FALSE(log.statuses.empty());
    EXPECT_EQ("Reading line 1", log.statuses.front());
    EXPECT_LE(log.statuses.size(), 101u);
    EXPECT_GE(log.polls, kLines * kPerLine / 200);
}

// Damaged records are read in batches like the others: a run of them longer than a batch
// does not end the file, and they do not count as the day's last time.
TEST_F(KvrImport, LongRunOfDamagedRecordsIsToldAndTheRecordsAfterItAreRead) {
    constexpr int kDamaged = 5000;
    std::vector<DataRecord> records = {Rec(1, 500000, 4500000, 100000)};
    for (int k = 0; k < kDamaged; ++k) records.push_back(Rec(2, 500000, 4500000, 235999));
    records.push_back(Rec(3, 500001, 4500000, 100001));
    auto doc = Open(KvrFileBuilder().Line(5, records).Bytes());
    ASSERT_NE(doc, nullptr) << messages.last();
    ASSERT_EQ(1, doc->m_pReadingArray->GetLastIndex());
    EXPECT_EQ(3, doc->m_pPositionArray->GetMark(0));
    // 10:00:01 of the first day, one second after the first record.
    EXPECT_EQ(10.0, doc->m_pReadingArray->GetTime(0) - doc->m_pReadingArray->GetTime(1));
    EXPECT_TRUE(messages.Saw(std::to_string(kDamaged) + " records of")) << messages.last();
    EXPECT_TRUE(
        messages.Saw("the first is record 2 \"line 5, fiducial 2, time 235999\": its "
                     "seconds 99 are outside 0-59."))
        << messages.last();
}

// The records are read in batches of about a thousand: a record out of time order on its own,
// or a new day, where a batch ends is read as anywhere else.
TEST_F(KvrImport, ALoneTimeOrANewDayAtABatchEndIsReadAsAnywhereElse) {
    constexpr int kRecords = 2100;
    const auto hhmmss = [](int seconds) {
        return static_cast<float>(seconds / 3600 * 10000 + seconds % 3600 / 60 * 100 +
                                  seconds % 60);
    };
    for (const int at : {1022, 1023, 1024, 1025, 2047, 2048}) {
        SCOPED_TRACE(at);
        // A lone time at record `at`; in a second file, a new day from record `at` on.
        std::vector<DataRecord> lone, newDay;
        for (int i = 0; i < kRecords; ++i) {
            lone.push_back(Rec(static_cast<float>(i), 500000, 4500000,
                               hhmmss(i == at ? 5 * 3600 : 10 * 3600 + i)));
            newDay.push_back(
                Rec(static_cast<float>(i), 500000, 4500000, hhmmss((86400 - at + i) % 86400)));
        }
        messages.Clear();
        auto doc = Open(KvrFileBuilder().Line(5, lone).Bytes());
        ASSERT_NE(doc, nullptr) << messages.last();
        const TReadingArray* readings = doc->m_pReadingArray.get();
        ASSERT_EQ(kRecords - 2, readings->GetLastIndex());
        EXPECT_TRUE(messages.Saw("the first is record " + std::to_string(at + 1) +
                                 " \"line 5, "
                                 "fiducial " +
                                 std::to_string(at)))
            << messages.last();
        // Newest first: reading 0 is the file's last record.
        for (int reading = 0, i = kRecords - 1; i >= 0; --i) {
            if (i == at) continue;
            ASSERT_EQ((36000.0 + i) * 10, readings->GetTime(reading++)) << i;
        }

        messages.Clear();
        doc = Open(KvrFileBuilder().Line(5, newDay).Bytes());
        ASSERT_NE(doc, nullptr) << messages.last();
        readings = doc->m_pReadingArray.get();
        ASSERT_EQ(kRecords - 1, readings->GetLastIndex());
        for (int i = 0; i < kRecords; ++i)
            ASSERT_EQ((86400.0 - at + i) * 10, readings->GetTime(kRecords - 1 - i)) << i;
        EXPECT_TRUE(messages.texts().empty()) << messages.last();
    }
}

// Reload after a tool rewrote the values: the document follows the file line by line.
class KvrReload : public KvrImport {
protected:
    static std::string TwoLines(float mag5, float mag7, int extraOn7 = 0, bool gap = false) {
        KvrFileBuilder b;
        b.Line(5, {Rec(1, 500000, 4500000, 235959, mag5), Rec(2, 500001, 4500000, 1, mag5)});
        if (gap) b.Line(6, {});
        std::vector<DataRecord> seven = {Rec(3, 500002, 4500010, 2, mag7)};
        for (int i = 0; i < extraOn7; ++i) seven.push_back(Rec(4.0f + i, 500003, 4500010, 3, mag7));
        b.Line(7, seven);
        return b.Bytes();
    }
    int Reload(SurveyDoc& doc, int allLines, int line) {
        CImportKVR reader(doc, (tmp / "survey.kvr").string(), doc.m_nKvrFormatKind, progress);
        return reader.Reload(allLines, line);
    }
    SilentProgress progress;
};

TEST_F(KvrReload, OneLineOrAllLinesTakeTheFileValues) {
    auto doc = Open(TwoLines(100, 200));
    ASSERT_NE(doc, nullptr) << messages.last();
    const TReadingArray& readings = *doc->m_pReadingArray;
    tmp.Write("survey.kvr", TwoLines(111, 222));
    EXPECT_EQ(1, Reload(*doc, 0, 7));
    EXPECT_EQ(222000.0, readings.GetValue(0, 10));
    EXPECT_EQ(100000.0, readings.GetValue(1, 10));
    EXPECT_EQ(100000.0, readings.GetValue(2, 10));
    EXPECT_EQ("Loading KVR File...", progress.title());
    EXPECT_EQ(100, progress.pos());

    tmp.Write("survey.kvr", TwoLines(333, 444, 0, true));
    EXPECT_EQ(1, Reload(*doc, 1, 0));
    EXPECT_EQ(444000.0, readings.GetValue(0, 10));
    EXPECT_EQ(333000.0, readings.GetValue(1, 10));
    EXPECT_EQ(333000.0, readings.GetValue(2, 10));
    // The day counter runs over the records the walk reads: 23:59:59, then 00:00:01 next day.
    EXPECT_EQ(86399.0 * 10, readings.GetTime(2));
    EXPECT_EQ((86400.0 + 1) * 10, readings.GetTime(1));
    EXPECT_EQ(1, doc->m_pPositionArray->GetMark(2));
    EXPECT_EQ(50000100.0, doc->m_pPositionArray->GetX(1));
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
}

// A record refused when the database opened is refused again when a tool's values come back:
// the line's other records still meet the document's one for one.
TEST_F(KvrReload, RecordRefusedAtOpenStaysOutAndTheOthersTakeTheFileValues) {
    const struct {
        const char* name;
        float time;  // of line 7's second record (file record 8), between 00:00:02 and 00:00:03
        const char* told;
    } cases[] = {{"seconds 75", 100175.0f, "its seconds 75 are outside 0-59"},
                 {"a lone time", 50000.0f, "its time runs against the records on both sides"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto damaged = [&c](float mag5, float mag7) {
            std::string bytes = TwoLines(mag5, mag7, 2);
            DamageDataRecord(bytes, 7 * kvr::kRecordSize,
                             [&c](DataRecord& r) { r[kvr::kTime] = c.time; });
            return bytes;
        };
        messages.Clear();
        auto doc = Open(damaged(100, 200));
        ASSERT_NE(doc, nullptr) << messages.last();
        ASSERT_EQ(3, doc->m_pReadingArray->GetLastIndex());
        EXPECT_TRUE(messages.Saw(c.told)) << messages.last();
        messages.Clear();
        tmp.Write("survey.kvr", damaged(111, 222));
        EXPECT_EQ(1, Reload(*doc, 1, 0)) << messages.last();
        EXPECT_EQ(222000.0, doc->m_pReadingArray->GetValue(0, 10));
        EXPECT_EQ(111000.0, doc->m_pReadingArray->GetValue(3, 10));
        EXPECT_TRUE(messages.texts().empty()) << messages.last();
    }
}

TEST_F(KvrReload, ChangedRecordCountStopsBeforeThatLine) {
    auto doc = Open(TwoLines(100, 200));
    ASSERT_NE(doc, nullptr) << messages.last();
    const TReadingArray& readings = *doc->m_pReadingArray;
    tmp.Write("survey.kvr", TwoLines(111, 222, 1));
    EXPECT_EQ(0, Reload(*doc, 1, 0));
    EXPECT_EQ("ERROR WHILE READING KVR FILE AFTER PROCESSING", messages.last());
    EXPECT_EQ(200000.0, readings.GetValue(0, 10));  // untouched
    EXPECT_EQ(111000.0, readings.GetValue(1, 10));  // the line before it was updated
}

TEST_F(KvrReload, UnknownLineEndsTheWalkQuietly) {
    auto doc = Open(TwoLines(100, 200));
    ASSERT_NE(doc, nullptr) << messages.last();
    std::string bytes = TwoLines(111, 222);
    bytes.replace(0, 8, "      15");
    tmp.Write("survey.kvr", bytes);
    EXPECT_EQ(1, Reload(*doc, 1, 0));
    EXPECT_EQ(200000.0, doc->m_pReadingArray->GetValue(0, 10));
    EXPECT_TRUE(messages.texts().empty());
}

}  // namespace
}  // namespace tarvex::test
