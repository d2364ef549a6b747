// Every error code of the dump-to-text decoder from a crafted file, and the sticky rule.
#include <gtest/gtest.h>

#include "decode_bytes.h"
#include "instruments/dump/dump_layout.h"
#include "settings/settings.h"
#include "support/dump/dump_encoder.h"
#include "support/dump/dump_examples.h"

namespace tarvex::test {
namespace {

std::vector<uint8_t> ThreeReadings() { return ExampleDump("three-readings"); }

// Builds a dump whose single record is the given bytes, listed in the order the decoder reads
// them, so a fault in them is met before any good record.
std::vector<uint8_t> WithRaw(std::vector<uint8_t> decodeOrder, int major = 3) {
    DumpOptions o;
    o.major = major;
    DumpEncoder e(o);
    e.Raw(std::move(decodeOrder));
    return e.Build();
}

// The reading at 110 goes into the second block, which is decoded first. Cutting the file inside
// that block therefore fails before the first block is reached.
std::vector<uint8_t> TwoBlocks() {
    DumpEncoder e;
    e.Reading(100, 1000, 0);
    e.NewBlock();
    e.Reading(110, 2000, 0);
    return e.Build();
}

struct ErrorCase {
    const char* name;
    std::vector<uint8_t> file;
    int code;
    // Must be false for files cut inside a block: the length check runs first and would report 10,
    // and the first error is the one kept.
    bool checkLength = true;
};

std::vector<ErrorCase> Cases() {
    std::vector<ErrorCase> cases;
    auto f = ThreeReadings();
    cases.push_back({"header shorter than 128 bytes", {f.begin(), f.begin() + 127}, 5});
    auto magic = f;
    magic[2] = 'X';
    cases.push_back({"wrong magic", magic, 6});
    auto major1 = f;
    major1[1] = 1;
    cases.push_back({"major 1", major1, 6});
    auto major4 = f;
    major4[1] = 4;
    cases.push_back({"major 4", major4, 6});
    DumpOptions t420;
    t420.t420Magic = true;
    DumpEncoder e420(t420);
    e420.Reading(1, 1, 1);
    cases.push_back({"T420 magic is for the import only", e420.Build(), 6});
    // 226 bytes hold the whole 128-byte header but end before the state table at 256, so the read
    // fails in the setup.
    cases.push_back({"setup short", {f.begin(), f.begin() + 226}, 7});
    // The state table starts at byte 256 and is 2600 bytes long, ending at 2856; 2855 bytes leave
    // it one short.
    cases.push_back({"state table short", {f.begin(), f.begin() + 2855}, 8});
    auto longer = f;
    longer.push_back(0);
    cases.push_back({"one byte too long", longer, 10});
    cases.push_back({"one byte short", {f.begin(), f.end() - 1}, 10});
    auto two = TwoBlocks();
    const size_t block1 = DumpBlockOffset(3, 1);
    // Four bytes are half of the 8-byte bank header. The cut at 8 further down keeps the header
    // whole and loses the data behind it, which gives 13 instead of 11.
    cases.push_back({"bank header cut", {two.begin(), two.begin() + block1 + 4}, 11, false});
    auto used = f;
    // Low byte of the block's used count. The count includes the 8-byte header itself, so no valid
    // block can say 5.
    used[2944 + 4] = 5;
    cases.push_back({"used count below 8", used, 12});
    cases.push_back({"bank data cut", {two.begin(), two.begin() + block1 + 8}, 13, false});
    // A reading whose value 1 needs four bytes, with none left in the block.
    cases.push_back({"record runs past the block start", WithRaw({0xE0}), 15});
    cases.push_back({"undecodable type 0x20", WithRaw({0x20}), 16});
    cases.push_back({"undecodable type 0x3D", WithRaw({0x3D}), 16});
    DumpEncoder more;
    more.Reading(100, 1000, 0);
    // The setup claims two records where the data holds one; the next case claims one where there
    // are two. Both directions of the mismatch give 21.
    more.PatchSetup(dump::setup::kRecordCount, 2);
    cases.push_back({"records missing at the end", more.Build(), 21});
    DumpEncoder fewer;
    fewer.Reading(100, 1000, 0);
    fewer.Reading(101, 1000, 0);
    fewer.PatchSetup(dump::setup::kRecordCount, 1);
    cases.push_back({"more records than counted", fewer.Build(), 21});
    // A mark whose field-note block restates 125 ints.
    cases.push_back({"explicit count 125", WithRaw({0x00, 0x00, 125}), 22});
    cases.push_back({"explicit count 125 (version 2)", WithRaw({0x00, 0x00, 125}, 2), 22});
    return cases;
}

TEST(DumpDecoderErrors, EachCraftedFileGivesItsCode) {
    for (const ErrorCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        DecodeSetup setup;
        setup.checkLength = c.checkLength;
        DecodeOutcome o = DecodeBytes(c.file, setup);
        EXPECT_EQ(o.errorCode, c.code);
        EXPECT_NE(o.errorText.find("(ERROR " + std::to_string(c.code) + ")"), std::string::npos)
            << o.errorText;
    }
}

// Each code needs a fresh decoder, because a second error on the same one would leave the first
// text in place. A code without a table entry, such as 40, gets only its number.
TEST(DumpDecoderErrors, TextsAreTheTableTexts) {
    dump::TextDecoder d;
    d.ReportError(17);
    EXPECT_EQ(d.errorText(),
              "\n\t\tARE YOU KIDDING !!! \n\tThis program will not destroy itself (ERROR 17)\n");
    dump::TextDecoder cancelled;
    cancelled.ReportError(23);
    EXPECT_EQ(cancelled.errorText(), "\n\tConversion has been canceled by user (ERROR 23)\n");
    dump::TextDecoder unknown;
    unknown.ReportError(40);
    EXPECT_EQ(unknown.errorText(), "\nERROR 40\n");
}

TEST(DumpDecoderErrors, OnlyTheFirstErrorIsKept) {
    dump::TextDecoder d;
    std::vector<std::string> printed;
    d.SetPrinter([&](std::string_view s) { printed.emplace_back(s); });
    EXPECT_EQ(d.ReportError(15), 15);
    // The call returns the code it was given, even though 15 stays stored and nothing more is
    // printed.
    EXPECT_EQ(d.ReportError(21), 21);
    EXPECT_EQ(d.errorCode(), 15);
    EXPECT_EQ(d.errorText(), "\n\tCompressed data file is corrupted (ERROR 15)\n");
    EXPECT_EQ(printed.size(), 1u);
    // Every step returns at once while the error stands.
    std::FILE* nothing = std::tmpfile();
    // An empty file would give 5 on a decoder without an error, so 15 shows that the header was
    // not read.
    EXPECT_EQ(d.ReadHeader(nothing), 15);
    std::fclose(nothing);
    d.ResetErrorState();
    EXPECT_EQ(d.errorText(), "");
}

TEST(DumpDecoderErrors, RecordsBeforeACorruptOneAreWritten) {
    DumpEncoder e;
    // Records are decoded newest first, so the reading added after this one is already written
    // when the bad type stops the decode.
    e.Raw({0x20});  // oldest: undecodable
    e.Reading(100, 1000, 0);
    DecodeOutcome o = DecodeBytes(e.Build());
    EXPECT_EQ(o.errorCode, 16);
    EXPECT_EQ(o.text, "0       1.000      0.000 00:00:10.00 01/01/03   0\r\n");
}

TEST(DumpDecoderErrors, FullDiskIsAWriteError) {
    DecodeSetup setup;
    // This Linux device opens normally but fails writes as a full disk does, so the error comes
    // from writing, not from opening.
    setup.outputPath = "/dev/full";
    DecodeOutcome o = DecodeBytes(ThreeReadings(), setup);
    EXPECT_EQ(o.errorCode, 20);
    EXPECT_EQ(o.errorText, "\n\tCannot write to output file (ERROR 20)\n");
}

TEST(DumpDecoderErrors, CancelByTheProgressHookIsError23) {
    DumpEncoder e;
    for (uint32_t t = 0; t < 300; ++t) e.Reading(t * 10, 1000 + static_cast<int32_t>(t), 0);
    DecodeSetup setup;
    int calls = 0;
    // The hook runs once per record, and a nonzero return cancels. Here the fifth call does so,
    // leaving 295 of the 300 readings without a call.
    setup.hook = [&](long, long, const char*, int, int) { return ++calls == 5 ? 1 : 0; };
    DecodeOutcome o = DecodeBytes(e.Build(), setup);
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.errorCode, 23);
    EXPECT_EQ(calls, 5);
    // The console's hook never stops a conversion.
    setup.profile = dump::DecoderProfile::Console();
    // The hook holds this counter by reference, so without the reset it would go on from 5 and
    // never return 1 in the console run.
    calls = 0;
    o = DecodeBytes(e.Build(), setup);
    EXPECT_EQ(o.errorCode, 0);
    EXPECT_EQ(calls, 300);
}

}  // namespace
}  // namespace tarvex::test
