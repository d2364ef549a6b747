// Selectors, QL-X, geometry notes, serial-channel scans, time correction and long texts.
#include <utility>

#include <gtest/gtest.h>

#include "decode_bytes.h"
#include "instruments/dump/dump_decoder_state.h"
#include "instruments/dump/dump_record_decoder.h"
#include "platform/refused_lines.h"
#include "settings/instrument_settings.h"
#include "settings/settings.h"
#include "support/dump/dump_encoder.h"
#include "support/dump/dump_examples.h"

namespace tarvex::test {
namespace {

TEST(DumpDecoder, GeometryNotesAreWrittenEvenWithFieldNotesOff) {
    DumpEncoder e;
    e.FieldNote(100, "TRSV 2.5 5 1 10.25\r\nrest");
    e.FieldNote(110, "TRSV 2.5 five");  // numbers do not convert: nothing
    e.FieldNote(120, "an ordinary note");
    DecodeSetup setup;
    setup.selectors.fieldNote = -1;
    DecodeOutcome o = DecodeBytes(e.Build(), setup);
    EXPECT_EQ(o.errorCode, 0) << o.errorText;
    EXPECT_EQ(o.text,
              "33  TRSV      2.500      5.000      1.000     10.250 00:00:10.00 01/01/03\r\n");
    // The console has no geometry form: the note is an ordinary text there.
    setup.profile = dump::DecoderProfile::Console();
    setup.selectors.fieldNote = 0;
    o = DecodeBytes(e.Build(), setup);
    EXPECT_NE(o.text.find("33 TRSV 2.5 5 1 10.25 00:00:10.00"), std::string::npos) << o.text;
}

// A note that only mentions "TRSV" carries no geometry: it is the operator's note and is
// written like any other, as the dump import keeps it.
TEST(DumpDecoder, TextThatOnlyMentionsTrsvIsKeptAsANote) {
    DumpEncoder e;
    e.FieldNote(110, "TRSV 2.5 five");
    e.FieldNote(120, "check TRSV cable");
    e.FieldNote(130, "an ordinary note");
    const DecodeOutcome o = DecodeBytes(e.Build());
    EXPECT_EQ(o.errorCode, 0) << o.errorText;
    EXPECT_EQ(o.text,
              "33 an ordinary note 00:00:13.00 01/01/03\r\n"
              "33 check TRSV cable 00:00:12.00 01/01/03\r\n"
              "33 TRSV 2.5 five 00:00:11.00 01/01/03\r\n");
}

TEST(DumpDecoder, QlxRecordsFollowTheSerialSelector) {
    DumpEncoder e;
    e.SerialText(100, "21 1.234 Locked 5.5", 0);
    e.SerialText(110, "no numbers here", 0);
    e.SerialText(120, "1.5 on channel 1", 1, 9);
    DecodeSetup setup;
    setup.qlx = true;
    DecodeOutcome o = DecodeBytes(e.Build(), setup);
    EXPECT_EQ(o.text,
              "21 1.5 on channel 1 00:00:12.00 01/01/03   9 1\r\n"
              "30 3 1.234 0  0.000 0  5.500 0  00:00:10.00 01/01/03\r\n");
    setup.selectors.serial = -1;
    EXPECT_EQ(DecodeBytes(e.Build(), setup).text, "");
}

// A QL-X value that is not a number is written flagged, as a station file writes a deleted
// value, and the decoder notes the record for the run to tell; a QL-X text without any value
// is left out and noted as refused.
TEST(DumpDecoder, QlxValuesThatAreNotNumbersAreWrittenFlaggedAndNoted) {
    const std::string time = " 00:00:10.00 01/01/03\r\n";
    const struct {
        const char* what;
        dump::DecoderProfile profile;
        const char* text;
        std::string line, flagged, refused;
    } cases[] = {
        {"program, a word with a point", dump::DecoderProfile::Program(), "21 1.234 1.2x5 5.5",
         "30 3 1.234 0  \"\" 0  5.500 0 " + time, "its value 2 \"1.2x5\" is not a number", ""},
        {"console, NaN", dump::DecoderProfile::Console(), "21 1.234 NaN 5.5",
         "30 3 1.234 0  \"\" 0  5.500 0 " + time, "its value 2 \"NaN\" is not a number", ""},
        {"console, a decimal comma", dump::DecoderProfile::Console(), "21 5,5 1.234",
         "30 2 \"\" 0  1.234 0 " + time, "its value 1 \"5,5\" is not a number", ""},
        {"program, no value", dump::DecoderProfile::Program(), "no values here", "", "",
         "it holds no QL-X values"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DumpEncoder e;
        e.SerialText(100, c.text, 0);
        DecodeSetup setup;
        setup.qlx = true;
        setup.profile = c.profile;
        dump::TextDecoder d;
        const DecodeOutcome o = DecodeBytes(e.Build(), setup, &d);
        EXPECT_EQ(o.errorCode, 0) << o.errorText;
        EXPECT_EQ(o.text, c.line);
        for (const auto& [tally, reason] :
             {std::pair{&o.flagged, c.flagged}, std::pair{&o.refused, c.refused}}) {
            EXPECT_EQ(tally->Count(), reason.empty() ? 0 : 1);
            EXPECT_EQ(tally->FirstReason(), reason);
            if (!reason.empty()) {
                EXPECT_EQ(tally->FirstLine(), 1);
                EXPECT_EQ(tally->FirstText(), c.text);
            }
        }
    }
}

TEST(DumpDecoder, SerialChannelScanStopsAfterTwentyRecords) {
    DumpEncoder e;
    for (int i = 0; i < 100; ++i) {
        if (i == 90)
            e.SerialText(1000 + 10 * i, "1 2 3 4 5", 2);
        else if (i == 95)
            e.SerialText(1000 + 10 * i, "$GPGGA,1,2,3,4,5,6,7", 1);
        else if (i == 10)
            e.SerialText(1000 + 10 * i, "1 2 3 4 5 6 7", 3);  // not among the last 20
        else
            e.Reading(1000 + 10 * i, i, 0);
    }
    dump::TextDecoder d;
    d.BeginSerialChannelScan();
    DecodeSetup setup;
    setup.outputPath = "/dev/null";
    DecodeOutcome o = DecodeBytes(e.Build(), setup, &d);
    int counts[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int largest = -1;
    d.EndSerialChannelScan(counts, 10, &largest);
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.errorCode, 0) << o.errorText;
    EXPECT_EQ(d.recordsDecoded(), 20);
    EXPECT_EQ(counts[2], 5);
    EXPECT_EQ(counts[1], 0);  // GPS sentences are not counted
    EXPECT_EQ(counts[3], 0);
    EXPECT_EQ(largest, 5);
}

TEST(DumpDecoder, TimeCorrectionDoesNotWrapAt32Bits) {
    DumpOptions v2;
    v2.major = 2;
    DumpEncoder e(v2);
    e.Reading(365u * 864000u, 1000, 0);  // 1 January 1995
    ResetSettings();
    AppInstrumentSettings().m_d430TimeCorrection = 429496729.07;
    DecodeOutcome o = DecodeBytes(e.Build());
    ResetSettings();
    EXPECT_EQ(o.text, "0       1.000      0.000 00:38:49.07 08/11/08   0\r\n");
    DecodeSetup console;
    console.profile = dump::DecoderProfile::Console();
    AppInstrumentSettings().m_d430TimeCorrection = 429496729.07;
    o = DecodeBytes(e.Build(), console);
    ResetSettings();
    EXPECT_EQ(o.text, "0       1.000      0.000 00:00:00.00 01/01/95   0\r\n");
}

TEST(DumpDecoder, MinorFFMarksTheDumpForTheFirmwareYearRule) {
    DumpOptions v2;
    v2.major = 2;
    v2.minor = 0xFF;
    DumpEncoder e(v2);
    e.Reading(365u * 864000u, 1000, 0);
    dump::TextDecoder d;
    d.SetLastDecodedYear(60);
    DecodeBytes(e.Build(), {}, &d);
    EXPECT_EQ(GetDumpMinorFFFlag(), 1);
    EXPECT_EQ(d.minor(), 0);
    EXPECT_EQ(d.GetLastDecodedYear(), 95);
    DecodeBytes(ExampleDump("three-readings"), {}, &d);
    EXPECT_EQ(GetDumpMinorFFFlag(), 0);
}

TEST(DumpDecoder, TextsLongerThanTheRegionLeaveOtherStateAlone) {
    // Channel 0's region is followed by channel 1's time pair: a 255-byte text on channel 0
    // must not change it.
    DumpEncoder e;
    e.SerialText(500, "older text on channel 1", 1, 1);
    e.SerialText(600, std::string(255, 'x'), 0, 2);
    e.FieldNote(700, std::string(255, 'y'));  // the last region of the table
    DecodeOutcome o = DecodeBytes(e.Build());
    EXPECT_EQ(o.errorCode, 0) << o.errorText;
    EXPECT_NE(o.text.find("21 older text on channel 1 00:00:50.00 01/01/03   1 1\r\n"),
              std::string::npos)
        << o.text;
    EXPECT_NE(o.text.find("21 " + std::string(248, 'x')), std::string::npos);
    EXPECT_NE(o.text.find("33 " + std::string(248, 'y')), std::string::npos);
}

TEST(DumpDecoder, MinimalMarkZeroesPauseAndReadingState) {
    DumpEncoder e;
    e.Raw({0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0x04}, true);
    auto file = e.Build();
    // Give the mark pairs values in the table; the reading pairs something to clear.
    dump::StoreI32(&file[256 + 16 + 4], 12345);  // X V
    dump::StoreI32(&file[256 + 56 + 4], 999);    // reading time V
    dump::RecordDecoder records(3);
    records.LoadStateTable(&file[256], 2600);
    const uint8_t* data = &file[2944 + 8];
    records.SetBlock(data, 11);
    EXPECT_EQ(records.DecodeRecord(), dump::kMark);
    EXPECT_EQ(records.fault(), dump::RecordFault::None);
    EXPECT_TRUE(records.AtBlockStart());
    EXPECT_EQ(records.mark().x, 12345);
    EXPECT_EQ(records.mark().flag, 4);
    EXPECT_EQ(records.StateInt(56 + 4), 0);
}

// A reader of the dump's records that neither keeps nor refuses one of them: the record is
// refused all the same, shown by its type and time.
TEST(DumpDecoder, ARecordItsReaderPassesOverIsRefusedAnyway) {
    DumpEncoder e;
    e.Reading(10, 50000000, 0);
    e.Filler();
    e.Reading(20, 50001000, 0);
    e.Reading(30, 50002000, 0);
    const auto file = e.Build();
    dump::RecordDecoder records(3);
    records.LoadStateTable(&file[256], 2600);
    const std::size_t used = file[2944 + 4] | (file[2944 + 5] << 8);
    records.SetBlock(&file[2944 + 8], used - 8);
    RefusedLines refused("record");
    int kept = 0;
    {
        dump::DumpRecord record = records.NewRecord(refused);
        while (records.NextRecord(record)) {
            if (record.Data() == dump::kFiller) {
                record.NotARecord("filler");
                continue;
            }
            if (records.reading().time == 20) continue;  // passed over
            record.Keep();
            ++kept;
        }
    }
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(refused.Report("d.dmp"),
              "1 record of d.dmp was left out: it cannot be read whole; the first is record 2 "
              "\"a reading of time 20\": it was passed over without being read.");
}

}  // namespace
}  // namespace tarvex::test
