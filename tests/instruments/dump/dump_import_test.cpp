// The dump import decoding into a target that records what it is given.
#include "instruments/dump/dump_import.h"

#include <gtest/gtest.h>

#include "instruments/dump/dump_decoder_state.h"
#include "platform/refused_lines.h"
#include "support/dump/dump_encoder.h"
#include "support/dump/dump_examples.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

// Stands in for the document and keeps what the decoder hands over, in order of arrival, so index
// 0 is the newest record. The -1 values mean that the decoder has not made that call. The decoder
// holds a pointer to it, so each test declares the target before the decoder.
struct RecordingTarget : IDumpImportTarget {
    struct Reading {
        double time;
        int32_t v1, v2;
    };
    std::vector<Reading> readings;
    std::vector<std::pair<dump::MarkRecord, bool>> marks;
    std::vector<std::pair<int, double>> pauses;
    std::vector<std::string> notes, serial;
    long reserved = -1;
    double interval = -1;
    int baseYear = -1;
    // Makes `AddReading` turn down each reading, which the decoder reports as error -20.
    bool refuse = false;

    void SetSetupBlock(const uint8_t*, int year) override { baseYear = year; }
    void Reserve(long n) override { reserved = n; }
    bool AddReading(double time, int32_t v1, int32_t v2) override {
        if (refuse) return false;
        readings.push_back({time, v1, v2});
        return true;
    }
    bool AddMark(const dump::MarkRecord& m, double, bool simple) override {
        marks.emplace_back(m, simple);
        return true;
    }
    void AddPause(int type, double time) override { pauses.emplace_back(type, time); }
    // The text is copied into a string of its own, so the list does not depend on the decoder's
    // record.
    void AddNote(const dump::TextRecord& t, double) override { notes.emplace_back(t.view()); }
    SerialTextOutcome AddSerialText(const dump::TextRecord& t, double) override {
        serial.emplace_back(t.view());
        return {};
    }
    // Counts the stored readings, so a refused one is not included.
    long ReadingCount() const override { return static_cast<long>(readings.size()); }
    void SetSampleInterval(double s) override { interval = s; }
};

std::string Save(const TempDir& dir, const std::vector<uint8_t>& bytes) {
    return dir.Write("dump.bin", std::string(bytes.begin(), bytes.end())).string();
}

// Steps until done or an error; returns the last result.
int RunSteps(CDecompress& d) {
    int r = 0;
    for (int i = 0; i < 300 && r == 0 && !d.done(); ++i) r = d.Step();
    return r;
}

TEST(DumpImport, ReadingsArriveNewestFirstWithTheSummary) {
    TempDir dir;
    RecordingTarget target;
    {
        RefusedLines refused("record");
        RefusedLines flagged("record");
        CDecompress d(&target, Save(dir, ExampleDump("three-readings")), refused, flagged);
        EXPECT_EQ(d.Step(), 0);  // header and the only block
        // One block is read, yet the import is not done: it takes a further step to find that no
        // block is left.
        EXPECT_FALSE(d.done());
        EXPECT_EQ(d.Step(), 0);
        EXPECT_TRUE(d.done());
        const DumpSummary& s = d.summary();
        EXPECT_EQ(s.version, "T430 3.0");
        EXPECT_EQ(s.mode, "MAPPED");
        EXPECT_EQ(s.totalEvents, "3");
        EXPECT_EQ(s.dataSet, "1");
        EXPECT_EQ(s.percent, 100);
        // Start and end follow the survey's time, not the decoding order. The start belongs to the
        // oldest reading, which is decoded last. Times count tenths of a second, so 125 is shown
        // as 12.50.
        EXPECT_EQ(s.startTime, "00:00:10.00");
        EXPECT_EQ(s.endTime, "00:00:12.50");
        EXPECT_EQ(s.endDate, "01/01/03");
        EXPECT_EQ(d.magicIndex(), 0);
    }
    ASSERT_EQ(target.readings.size(), 3u);
    EXPECT_EQ(target.readings[0].time, 125);
    EXPECT_EQ(target.readings[0].v1, 3000);
    EXPECT_EQ(target.readings[2].v1, 1000);
    EXPECT_EQ(target.baseYear, 3);
    EXPECT_EQ(target.reserved, 3);
    EXPECT_EQ(target.interval, -1);  // not a resistivity survey
}

// The same kind of mark is summed up in two ways. A simple survey shows its line and mark numbers,
// 7 and 42, while a base station shows the coordinates in hundredths, so 12345 becomes 123.45.
TEST(DumpImport, SummaryOfSimpleAndBaseStationSurveys) {
    TempDir dir;
    DumpOptions simple;
    simple.mode = 1;
    DumpEncoder e(simple);
    e.Mark(10, 12345, 67890, 7, 42, 4);
    e.Reading(20, 1, 2);
    e.Mark(30, 22345, 77890, 8, 43, 4);
    RecordingTarget target;
    RefusedLines refused("record");
    RefusedLines flagged("record");
    CDecompress d(&target, Save(dir, e.Build()), refused, flagged);
    EXPECT_EQ(RunSteps(d), 0);
    EXPECT_EQ(d.summary().mode, "SIMPLE");
    EXPECT_EQ(d.summary().startX, "7.00");  // line and mark in place of coordinates
    EXPECT_EQ(d.summary().startY, "42.00");
    // The end comes from the newest mark and the start from the oldest, though the newest is
    // decoded first.
    EXPECT_EQ(d.summary().endX, "8.00");
    ASSERT_EQ(target.marks.size(), 2u);
    EXPECT_TRUE(target.marks[0].second);

    DumpOptions base;
    base.mode = 3;
    DumpEncoder b(base);
    b.Mark(10, 12345, 67890, 7, 42, 4);
    RecordingTarget baseTarget;
    RefusedLines baseRefused("record");
    RefusedLines baseFlagged("record");
    CDecompress db(&baseTarget, Save(dir, b.Build()), baseRefused, baseFlagged);
    EXPECT_EQ(RunSteps(db), 0);
    EXPECT_EQ(db.summary().mode, "BASE STATION");
    EXPECT_TRUE(db.summary().baseStation);
    EXPECT_EQ(db.summary().startX, "123.45");
    EXPECT_EQ(baseTarget.marks.size(), 1u);  // marks still reach the document
}

TEST(DumpImport, T420MagicAndAurixValues) {
    TempDir dir;
    DumpOptions t420;
    t420.t420Magic = true;
    DumpEncoder e(t420);
    e.Reading(10, 50001000, 50002000);
    RecordingTarget target;
    RefusedLines refused("record");
    RefusedLines flagged("record");
    CDecompress d(&target, Save(dir, e.Build()), refused, flagged);
    // Must come before the first step, since readings go to the target while stepping. It takes
    // 50000000 off both values, so 50001000 arrives as 1000.
    d.SetAurixData(true);
    EXPECT_EQ(RunSteps(d), 0);
    EXPECT_EQ(d.magicIndex(), 1);
    ASSERT_EQ(target.readings.size(), 1u);
    EXPECT_EQ(target.readings[0].v1, 1000);
    EXPECT_EQ(target.readings[0].v2, 2000);
}

TEST(DumpImport, ResistivitySampleInterval) {
    TempDir dir;
    struct Case {
        std::vector<uint32_t> times;
        double interval;
    };
    for (const Case& c :
         {Case{{0, 10, 20, 31, 35}, 1.0}, Case{{0, 5, 10, 14, 24}, 0.5}, Case{{0, 30, 60}, -1.0}}) {
        DumpOptions o;
        o.resistivity = 1;
        DumpEncoder e(o);
        for (uint32_t t : c.times) e.Reading(t, 1, 1);
        RecordingTarget target;
        {
            RefusedLines refused("record");
            RefusedLines flagged("record");
            CDecompress d(&target, Save(dir, e.Build()), refused, flagged);
            EXPECT_EQ(RunSteps(d), 0);
        }
        EXPECT_EQ(target.interval, c.interval);
    }
}

TEST(DumpImport, PauseNewerThanEveryReadingIsDropped) {
    TempDir dir;
    DumpEncoder e;
    e.Reading(10, 1, 1);
    e.Pause(20);
    e.Unpause(30);
    e.Reading(40, 1, 1);
    e.Pause(50);  // newest: decoded before any reading
    e.FieldNote(60, "note");
    e.SerialText(70, "$GPGGA", 1, 3);
    RecordingTarget target;
    RefusedLines refused("record");
    RefusedLines flagged("record");
    CDecompress d(&target, Save(dir, e.Build()), refused, flagged);
    EXPECT_EQ(RunSteps(d), 0);
    // Type 12 is the unpause and 9 the pause, newest first. The pause at 50 is missing because no
    // reading had been decoded when it came up. The note and the serial text are newer still, and
    // they are kept.
    EXPECT_EQ(target.pauses, (std::vector<std::pair<int, double>>{{12, 30}, {9, 20}}));
    EXPECT_EQ(target.notes, std::vector<std::string>{"note"});
    EXPECT_EQ(target.serial, std::vector<std::string>{"$GPGGA"});
}

TEST(DumpImport, ErrorCodes) {
    TempDir dir;
    auto three = ExampleDump("three-readings");
    // Changes a copy, so each case differs from a valid dump in one respect.
    auto with = [&](auto change) {
        auto f = three;
        change(f);
        return f;
    };
    auto raw = [](std::vector<uint8_t> bytes) {
        DumpEncoder e;
        e.Raw(std::move(bytes));
        return e.Build();
    };
    DumpEncoder more;
    more.Reading(1, 1, 1);
    // The setup promises two records and the dump holds one. The blocks run out first, so this is
    // the one case that ends both done and with an error.
    more.PatchSetup(dump::setup::kRecordCount, 2);
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        int code;
        bool done;
    };
    const std::vector<Case> cases = {
        {"short header", {three.begin(), three.begin() + 100}, -5, false},
        {"magic", with([](auto& f) { f[2] = 'X'; }), -6, false},
        {"T420 without its zero byte", with([](auto& f) {
             f[3] = '2';
             f[14] = 'x';
         }),
         -6, false},
        {"major 4", with([](auto& f) { f[1] = 4; }), -6, false},
        {"empty survey", with([](auto& f) { f[128] = 0; }), -7, false},
        {"undefined survey", with([](auto& f) { f[128] = 5; }), -7, false},
        {"short setup", {three.begin(), three.begin() + 200}, -7, false},
        {"short table", {three.begin(), three.begin() + 2000}, -8, false},
        {"length", with([](auto& f) { f.push_back(0); }), -10, false},
        {"used below 8", with([](auto& f) { f[2944 + 4] = 2; }), -12, false},
        {"cursor", raw({0xE0}), -15, false},
        {"bad type", raw({0x3E}), -16, false},
        {"explicit count", raw({0x00, 0x00, 125}), -21, false},
        {"records remaining", more.Build(), -21, true},
    };
    for (const Case& c : cases) {
        // Several cases share a code, such as -7 for a bad survey type and for a short setup, so a
        // failure has to name its case.
        SCOPED_TRACE(c.name);
        RecordingTarget target;
        RefusedLines refused("record");
        RefusedLines flagged("record");
        CDecompress d(&target, Save(dir, c.file), refused, flagged);
        EXPECT_EQ(RunSteps(d), c.code);
        EXPECT_EQ(d.error(), c.code);
        // After an error a further step returns the same code and does not resume decoding.
        EXPECT_EQ(d.Step(), c.code);  // sticky
        EXPECT_EQ(d.done(), c.done);
    }
    RecordingTarget refusing;
    refusing.refuse = true;
    RefusedLines refused("record");
    RefusedLines flagged("record");
    CDecompress d(&refusing, Save(dir, three), refused, flagged);
    EXPECT_EQ(RunSteps(d), -20);
}

TEST(DumpImport, AbsurdSetupCountsDoNotDrivePreSizing) {
    TempDir dir;
    DumpEncoder e;
    e.Reading(1, 1, 1);
    // The reading count is only a claim made by the file. The decoder may ask for room for 65536
    // readings at most, so a damaged count cannot demand memory for two billion.
    e.PatchSetup(dump::setup::kReadingCount, 2000000000);
    RecordingTarget target;
    RefusedLines refused("record");
    RefusedLines flagged("record");
    CDecompress d(&target, Save(dir, e.Build()), refused, flagged);
    // One step is enough, because it reads the header. Its result does not matter here.
    d.Step();
    EXPECT_LE(target.reserved, 65536);
}

TEST(DumpImport, SurveyModeOfADump) {
    TempDir dir;
    // The result is not the mode byte itself: base station, 3 in the file, is returned as 0, and
    // the values 0 and 7 give -1.
    for (auto [mode, expected] : {std::pair{1, 1}, {2, 2}, {3, 0}, {0, -1}, {7, -1}}) {
        DumpOptions o;
        o.mode = static_cast<uint8_t>(mode);
        o.minor = 0xFF;
        DumpEncoder e(o);
        e.Reading(1, 1, 1);
        CDecompress d(Save(dir, e.Build()));
        EXPECT_EQ(d.GetSurveyMode(), expected) << mode;
        // Read after `GetSurveyMode` and through a free function, so the flag lives outside the
        // object. It is set even when the mode gives -1.
        EXPECT_EQ(GetDumpMinorFFFlag(), 1);
        EXPECT_EQ(d.m_byOldVersion, 255);
    }
    auto old = ExampleDump("three-readings");
    // Byte 1 is the major version. At 1 the mode is refused, and `m_byOldVersion` holds that 1,
    // where the dumps above left their minor 255 in it.
    old[1] = 1;
    CDecompress d(Save(dir, old));
    EXPECT_EQ(d.GetSurveyMode(), -1);
    EXPECT_EQ(d.m_byOldVersion, 1);
    CDecompress missing((dir / "none.bin").string());
    // A file that does not exist gives the same -1 as an unknown mode.
    EXPECT_EQ(missing.GetSurveyMode(), -1);
}

}  // namespace
}  // namespace tarvex::test
