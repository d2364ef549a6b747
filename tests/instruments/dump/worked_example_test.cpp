// The three-reading dump worked out by hand: its bytes and the lines it decodes to.
#include <gtest/gtest.h>

#include "decode_bytes.h"
#include "instruments/dump/dump_layout.h"
#include "support/dump/dump_encoder.h"
#include "support/dump/dump_examples.h"

namespace tarvex::test {
namespace {

TEST(DumpWorkedExample, EncoderLaysOutTheHandPackedBytes) {
    auto file = ExampleDump("three-readings");
    ASSERT_EQ(file.size(), 68480u);
    const uint8_t* block = &file[2944];
    // The length is stored low byte first and counts the 8 bytes ahead of the data: 8 + 6 data
    // bytes = 14.
    EXPECT_EQ(block[4] | block[5] << 8, 14);
    EXPECT_EQ(std::vector<uint8_t>(block + 8, block + 14),
              (std::vector<uint8_t>{0x80, 0x80, 0x0C, 0xFE, 0x05, 0xC2}));
    const uint8_t* table = &file[256];
    // V holds the newest record's value and D the step from it back to the record before. Times
    // are in tenths: 12.50 s gives 125, and 11.00 - 12.50 gives -15. Value 1 is in thousandths:
    // 3.000 gives 3000, and 1.500 - 3.000 gives -1500.
    EXPECT_EQ(dump::LoadI32(table + 56 + 4), 125);   // reading time V
    EXPECT_EQ(dump::LoadI32(table + 56), -15);       // reading time D
    EXPECT_EQ(dump::LoadI32(table + 64 + 4), 3000);  // value 1 V
    EXPECT_EQ(dump::LoadI32(table + 64), -1500);
    const uint8_t* setup = &file[128];
    EXPECT_EQ(dump::LoadI32(setup + 42), 3);
    EXPECT_EQ(dump::LoadI32(setup + 46), 3);
    EXPECT_EQ(setup[84], 0);
}

TEST(DumpWorkedExample, DecodesNewestFirstInEveryLayout) {
    auto file = ExampleDump("three-readings");
    DecodeOutcome fixed = DecodeBytes(file);
    EXPECT_EQ(fixed.errorCode, 0) << fixed.errorText;
    EXPECT_EQ(fixed.text,
              "0       3.000      0.000 00:00:12.50 01/01/03   0\r\n"
              "0       1.500      0.000 00:00:11.00 01/01/03   0\r\n"
              "0       1.000      0.000 00:00:10.00 01/01/03   0\r\n");

    DecodeSetup minimum;
    // A selector of 1 drops the column padding; the default used above keeps fixed widths.
    minimum.selectors.reading = 1;
    EXPECT_EQ(DecodeBytes(file, minimum).text,
              "0   3.000 0.000 00:00:12.50 01/01/03 0\r\n"
              "0   1.500 0.000 00:00:11.00 01/01/03 0\r\n"
              "0   1.000 0.000 00:00:10.00 01/01/03 0\r\n");
}

TEST(DumpWorkedExample, ReadingsLeftOutStillCountAndSetTheYear) {
    auto file = ExampleDump("three-readings");
    DecodeSetup none;
    none.selectors.reading = -1;
    dump::TextDecoder decoder;
    // The year starts at 60, a value the file does not hold, so the 3 read back at the end can
    // only come from decoding it, even though no line was written.
    decoder.SetLastDecodedYear(60);
    DecodeOutcome o = DecodeBytes(file, none, &decoder);
    EXPECT_EQ(o.text, "");
    EXPECT_EQ(o.errorCode, 0) << o.errorText;  // all three records counted: no code 21
    EXPECT_EQ(decoder.GetLastDecodedYear(), 3);
}

}  // namespace
}  // namespace tarvex::test
