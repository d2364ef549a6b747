// The decoder's text made in blocks on several threads is the text of one thread, byte for
// byte: for every way of cutting the lines into blocks, with faults late in the dump, a
// cancel, the serial-channel scan and a failing disk.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "decode_bytes.h"
#include "instruments/dump/dump_layout.h"
#include "settings/instrument_settings.h"
#include "settings/settings.h"
#include "support/dump/dump_encoder.h"

namespace tarvex::test {
namespace {

struct Threads {
    int formatters;
    size_t linesPerBlock;
};

// One thread, every line in one block: the text as the decoder always wrote it.
constexpr Threads kOneThread{0, size_t{1} << 30};

// Blocks of every small size put each kind of line at a block's start and end.
const std::vector<Threads>& SmallSplits() {
    static const std::vector<Threads> splits = {
        {1, 1}, {2, 2}, {3, 3}, {4, 4}, {2, 5}, {4, 7}, {0, 3}, {3, 64},
    };
    return splits;
}

// Large blocks cross the 1 MiB at which text goes to the file inside a block and between
// blocks.
const std::vector<Threads>& LargeSplits() {
    static const std::vector<Threads> splits = {
        {0, 1000}, {3, 64}, {1, 777}, {4, 4096}, {6, 16384}, {2, 100000},
    };
    return splits;
}

struct DecodedRun {
    DecodeOutcome outcome;
    int lastYear = 0;
    long recordsDecoded = 0;
};

DecodedRun DecodeWith(const std::vector<uint8_t>& dump, const DecodeSetup& setup, Threads threads) {
    dump::TextDecoder d;
    d.SetTextThreads(threads.formatters, threads.linesPerBlock);
    d.SetLastDecodedYear(60);
    DecodedRun run;
    run.outcome = DecodeBytes(dump, setup, &d);
    run.lastYear = d.GetLastDecodedYear();
    run.recordsDecoded = d.recordsDecoded();
    return run;
}

// sameCount: whether the decode must stop at the same record (a write error is seen a little
// sooner or later, as the writing thread gets to it).
void ExpectSameAsOneThread(const std::vector<Threads>& splits, const std::vector<uint8_t>& dump,
                           const DecodeSetup& setup = {}, bool sameCount = true) {
    const DecodedRun expected = DecodeWith(dump, setup, kOneThread);
    for (const Threads& t : splits) {
        SCOPED_TRACE("formatters " + std::to_string(t.formatters) + ", lines per block " +
                     std::to_string(t.linesPerBlock));
        const DecodedRun got = DecodeWith(dump, setup, t);
        EXPECT_EQ(got.outcome.errorCode, expected.outcome.errorCode);
        EXPECT_EQ(got.outcome.errorText, expected.outcome.errorText);
        if (!sameCount) continue;
        EXPECT_EQ(got.outcome.result, expected.outcome.result);
        EXPECT_EQ(got.lastYear, expected.lastYear);
        EXPECT_EQ(got.recordsDecoded, expected.recordsDecoded);
        EXPECT_EQ(got.outcome.text.size(), expected.outcome.text.size());
        EXPECT_TRUE(got.outcome.text == expected.outcome.text) << "the texts differ";
    }
}

// Every kind of record, lines headed by marks and discontinuities, spread over several dump
// blocks.
std::vector<uint8_t> MixedDump(DumpOptions options = {}) {
    DumpEncoder e(options);
    uint32_t t = 36000;
    for (int line = 0; line < 6; ++line) {
        if (line == 3) e.NewBlock();
        if (line % 2)
            e.Discontinuity(t++, 1500 * line, -250 * line, line, 1, line);
        else
            e.Mark(t++, 125 * line, 99999 * line, line, 1);
        for (int k = 0; k < 9; ++k) {
            const int32_t v = (k % 3 == 0 ? -1 : 1) * (48000000 + 4999 * k * line);
            e.Reading(t += 10, v, 47000005 - k, k % 4 == 0 ? -1 : k);
            if (k == 4) e.Pause(t += 3);
            if (k == 5) e.Unpause(t += 7);
            if (k == 6) e.FieldNote(t++, "TRSV 2.5 5 1 10.25");
            if (k == 7) e.SerialText(t++, "21 1.234 Locked 5.5", 0);
            if (k == 8) e.SerialText(t++, "1.5 on channel 1", 1, 9);
            if (k == 2) e.FieldNote(t++, "note " + std::to_string(line));
            if (k == 3) e.Filler();
        }
    }
    // Readings far from the others, past midnight into the next day.
    e.Reading(863990, 2147483647, -2147483647, 255);
    e.Reading(864010, -5, 5, 0);
    return e.Build();
}

TEST(DumpDecoderTextBlocks, MixedRecordsGiveTheTextOfOneThread) {
    struct Case {
        const char* name;
        dump::Selectors selectors;
        bool qlx;
        dump::DecoderProfile profile;
    };
    dump::Selectors minimum{1, 1, 1, 1, 1, 1, 1};
    dump::Selectors noReadings;
    noReadings.reading = -1;
    dump::Selectors onlyReadings{0, -1, -1, -1, -1, -1, -1};
    const Case cases[] = {
        {"fixed columns", {}, false, dump::DecoderProfile::Program()},
        {"minimum spacing", minimum, false, dump::DecoderProfile::Program()},
        {"without readings", noReadings, true, dump::DecoderProfile::Program()},
        {"only readings", onlyReadings, false, dump::DecoderProfile::Program()},
        {"console", {}, true, dump::DecoderProfile::Console()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodeSetup setup;
        setup.selectors = c.selectors;
        setup.qlx = c.qlx;
        setup.profile = c.profile;
        ExpectSameAsOneThread(SmallSplits(), MixedDump(), setup);
    }
}

TEST(DumpDecoderTextBlocks, TimesAreConvertedAlikeOnEveryThread) {
    // Years written whole from 2051 on, and a time correction that moves every record.
    DumpOptions late;
    late.baseYear[0] = '4';
    late.baseYear[1] = '8';
    DumpEncoder e(late);
    for (uint32_t k = 0; k < 400; ++k)
        e.Reading(946000000u + k * 4000000u, static_cast<int32_t>(k), 0);
    ResetSettings();
    AppInstrumentSettings().m_d430TimeCorrection = 12345.67;
    ExpectSameAsOneThread(SmallSplits(), e.Build());
    ExpectSameAsOneThread(SmallSplits(), MixedDump());
    ResetSettings();
    const DecodedRun run = DecodeWith(e.Build(), {}, {3, 7});
    EXPECT_NE(run.outcome.text.find(" 12/"), std::string::npos);
    EXPECT_NE(run.outcome.text.find("/2051 "), std::string::npos)
        << run.outcome.text.substr(0, 200);
    EXPECT_EQ(run.lastYear, 50);  // the oldest reading (30 December 2050) is decoded last
}

// Readings enough for several MiB of text over many dump blocks; the oldest records (the
// last decoded) are given by the caller.
template <typename Oldest>
std::vector<uint8_t> LargeDump(Oldest oldest, int readings = 60000) {
    DumpEncoder e;
    oldest(e);
    for (int k = 0; k < readings; ++k)
        e.Reading(100000 + 10 * static_cast<uint32_t>(k),
                  48000000 + (k % 997) * 13 - (k % 2) * 100000000, 47000000 - (k % 991) * 11,
                  k % 5);
    return e.Build();
}

// What a decode that stops at a fault leaves in the file: the text went there whenever a
// line end left 1 MiB or more of it unwritten, and what came after the last such line end
// is lost.
std::string DueBeforeAFault(const std::string& text) {
    size_t due = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && i + 1 - due >= (size_t{1} << 20)) due = i + 1;
    return text.substr(0, due);
}

TEST(DumpDecoderTextBlocks, FaultsInALaterBlockGiveTheTextOfOneThread) {
    const std::vector<uint8_t> clean = LargeDump([](DumpEncoder&) {});
    const std::string cleanText = DecodeWith(clean, {}, kOneThread).outcome.text;
    ASSERT_GT(cleanText.size(), size_t{2} << 20);

    struct Case {
        const char* name;
        std::vector<uint8_t> dump;
        int code;
        bool stopsAtOnce;  // the decode ends at the fault (else it goes through the data)
    };
    std::vector<Case> cases;
    cases.push_back({"record running past its block's start",
                     LargeDump([](DumpEncoder& e) { e.Raw({0xE0}); }), 15, false});
    cases.push_back(
        {"undecodable record", LargeDump([](DumpEncoder& e) { e.Raw({0x20}); }), 16, false});
    cases.push_back({"explicit count too large", LargeDump([](DumpEncoder& e) {
                         e.Raw({0x00, 0x00, 125});
                     }),
                     22, true});
    // The first block (decoded last) holds one reading and says it holds fewer than 8 bytes.
    std::vector<uint8_t> usedBelow8 = LargeDump([](DumpEncoder& e) {
        e.Reading(50, 1000, 0);
        e.NewBlock();
    });
    usedBelow8[DumpBlockOffset(3, 0) + 4] = 5;
    usedBelow8[DumpBlockOffset(3, 0) + 5] = 0;
    cases.push_back({"block header cut short", usedBelow8, 12, true});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodeSetup setup;
        setup.checkLength = false;
        const DecodedRun one = DecodeWith(c.dump, setup, kOneThread);
        EXPECT_EQ(one.outcome.errorCode, c.code) << one.outcome.errorText;
        if (c.stopsAtOnce) {
            // Every reading was decoded before the fault, but only what was due is in the file.
            const std::string due = DueBeforeAFault(cleanText);
            EXPECT_LT(due.size(), cleanText.size());
            EXPECT_TRUE(one.outcome.text == due)
                << one.outcome.text.size() << " bytes, not " << due.size();
        } else {
            EXPECT_TRUE(one.outcome.text == cleanText);
        }
        ExpectSameAsOneThread(LargeSplits(), c.dump, setup);
    }
}

TEST(DumpDecoderTextBlocks, CancelAndScanGiveTheTextOfOneThread) {
    const std::vector<uint8_t> dump = LargeDump([](DumpEncoder&) {}, 30000);
    DecodeSetup cancel;
    cancel.hook = [](long, long remaining, const char*, int, int) {
        return remaining == 5000 ? 1 : 0;
    };
    ExpectSameAsOneThread(LargeSplits(), dump, cancel);
    const DecodedRun cancelled = DecodeWith(dump, cancel, {4, 64});
    EXPECT_EQ(cancelled.outcome.errorCode, 23);
    // Every line up to the cancelled record is in the file.
    EXPECT_EQ(std::count(cancelled.outcome.text.begin(), cancelled.outcome.text.end(), '\n'),
              25000);

    for (const Threads& t : SmallSplits()) {
        dump::TextDecoder d;
        d.SetTextThreads(t.formatters, t.linesPerBlock);
        d.BeginSerialChannelScan();
        const DecodeOutcome o = DecodeBytes(dump, {}, &d);
        int counts[10] = {};
        d.EndSerialChannelScan(counts, 10, nullptr);
        EXPECT_EQ(d.recordsDecoded(), 20);
        EXPECT_EQ(std::count(o.text.begin(), o.text.end(), '\n'), 20);
        EXPECT_TRUE(o.text ==
                    DecodeWith(dump, {}, kOneThread).outcome.text.substr(0, o.text.size()));
    }
}

TEST(DumpDecoderTextBlocks, AFullDiskIsAWriteErrorOnEveryThread) {
    DecodeSetup setup;
    setup.outputPath = "/dev/full";
    ExpectSameAsOneThread(LargeSplits(), LargeDump([](DumpEncoder&) {}, 30000), setup, false);
    const DecodedRun run = DecodeWith(LargeDump([](DumpEncoder&) {}, 30000), setup, {4, 16});
    EXPECT_EQ(run.outcome.errorCode, 20);
}

}  // namespace
}  // namespace tarvex::test
