// The binary record parser: its settings text, the field decoding of every type and byte
// order, and the 3DM-GX1 checksum.
#include "import/binary_parser/binary_parser.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/refused_lines.h"
#include "platform/tool_run.h"

namespace tarvex {
namespace {

// Channel lines follow the order of the title line. A stop of -1 gives the field the width of its
// type; any other stop is the index of its last byte. The text is also the expected output of the
// writer, so its spacing and number forms matter.
const char kSettings[] =
    "#Binary Parser\n"
    "19 ;buffer size\n"
    "1 ;check sum func\n"
    "0 ;check sum start\n"
    "19 ;check sum stop\n"
    "2 ;total channels\n"
    "Name,Start,Big Endian,Scale,Bias,Conv. type,Decimals,Stop\n"
    "Mag1,3,1,0.001,0,2,3,-1\n"
    "Temp,7,0,0.1,-40,7,1,-1\n";

// A record of the set-up above whose last two bytes hold the checksum 0xDD03.
const std::vector<std::uint8_t> kRecord = {0xc2, 0x00, 0x00, 0x00, 0x01, 0xe2, 0x40,
                                           0xfa, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                           0x00, 0x00, 0x00, 0xdd, 0x03};

// Expects 1 even for damaged settings: the reader reports what it left out through the refused
// lines, not through its return value.
void Read(CBinaryParser& parser, const std::string& text) {
    std::istringstream in(text);
    RefusedLines refused;  // what is left out is shown by the test of the refused lines
    EXPECT_EQ(parser.ReadSettings(in, refused), 1);
}

std::string Written(const CBinaryParser& parser) {
    std::ostringstream out;
    parser.WriteSettings(out);
    return out.str();
}

// Gives an empty list when the parser refuses the record. A parser without channels gives an empty
// list too, so a test that must tell the two apart passes result: 0 means refused, 1 means parsed.
std::vector<std::string> Texts(CBinaryParser& parser, const std::vector<std::uint8_t>& record,
                               int* result = nullptr) {
    std::vector<std::string> texts(parser.ChannelCount());
    const int r = parser.ParseRecordToText(record.data(), static_cast<int>(record.size()),
                                           texts.data(), static_cast<int>(texts.size()));
    if (result) *result = r;
    return r ? texts : std::vector<std::string>{};
}

TEST(BinaryParser, SettingsTextReadsBackAndWritesTheSameBytes) {
    CBinaryParser parser;
    Read(parser, kSettings);
    ASSERT_EQ(parser.ChannelCount(), 2);
    const BinaryChannelInfo mag = parser.GetChannelInfo(0);
    EXPECT_EQ(mag.name, "Mag1");
    EXPECT_EQ(mag.start, 3);
    EXPECT_EQ(mag.bigEndian, 1);
    EXPECT_EQ(mag.type, kFieldInt);
    EXPECT_EQ(mag.decimals, 3);
    EXPECT_EQ(mag.stop, -1);
    EXPECT_DOUBLE_EQ(parser.GetChannelInfo(1).bias, -40.0);
    EXPECT_EQ(parser.m_nRecordLength, 19);
    EXPECT_EQ(parser.m_nCheckFunc, 1);
    // Compares the whole text, which also covers the fields not checked one by one above, such as
    // scale and the checksum range.
    EXPECT_EQ(Written(parser), kSettings);

    // A CR LF copy of the same text reads to the same set-up.
    std::string crlf;
    // The copy must be written back with plain LF, which shows that no CR stays behind in a value
    // or a name.
    for (char c : std::string(kSettings))
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    CBinaryParser again;
    Read(again, crlf);
    EXPECT_EQ(Written(again), kSettings);
}

TEST(BinaryParser, ReadsTheSampleRecordAndRefusesEveryDamagedByte) {
    CBinaryParser parser;
    Read(parser, kSettings);
    // The reader leaves the checksum test to the caller.
    EXPECT_EQ(parser.SetCheckSumFunc(parser.m_nCheckFunc), 19);
    // Mag1 is bytes 3 to 6, 0x0001E240 = 123456, times 0.001. Temp is byte 7, 0xFA = 250, times
    // 0.1 and minus 40, which gives -15.0. The texts have as many decimals as each channel asks
    // for.
    EXPECT_EQ(Texts(parser, kRecord), (std::vector<std::string>{"123.456", "-15.0"}));

    // Bytes 0 to 16 are the summed ones; 17 and 18 hold the checksum. The undamaged sum is 0xC2 +
    // 0x0001 + 0xE240 + 0xFA00 = 0x1DD03, kept as 0xDD03. Flipping the lowest bit of a byte moves
    // the sum by 1 or by 256, so no such change can cancel out.
    for (std::size_t i = 0; i <= 16; ++i) {
        std::vector<std::uint8_t> damaged = kRecord;
        damaged[i] ^= 0x01;
        // Starts at -1, so that a 0 can only come from the parser.
        int result = -1;
        Texts(parser, damaged, &result);
        EXPECT_EQ(result, 0) << "byte " << i;
    }
    // Too few bytes for a record.
    int result = -1;
    Texts(parser, std::vector<std::uint8_t>(kRecord.begin(), kRecord.end() - 1), &result);
    EXPECT_EQ(result, 0);
}

TEST(BinaryParser, ChecksumSumsWordsUpToTheChecksumBytes) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> record;
        int pass;
    };
    // The first byte is added alone and the rest as big-endian words; the last two bytes of the
    // record hold the expected sum, high byte first. In the last case 0xFF + 0xFFFF + 0x0001 =
    // 0x100FF, which is kept as 0x00FF.
    const Case cases[] = {
        // Odd length 7: 0x01 + 0x0203 + 0x0405 = 0x0609.
        {"odd length sums every byte", {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x09}, 1},
        // Even length 8: byte 5 (0x55) is not summed: still 0x0609.
        {"even length skips the last byte", {0x01, 0x02, 0x03, 0x04, 0x05, 0x55, 0x06, 0x09}, 1},
        {"high byte wrong", {0x01, 0x02, 0x03, 0x04, 0x05, 0x07, 0x09}, 0},
        // Fewer than four bytes before the sum: the sum is 0xFFFF.
        {"short range", {0x10, 0x20, 0xFF, 0xFF}, 1},
        {"sum kept to 16 bits", {0xFF, 0xFF, 0xFF, 0x00, 0x01, 0x00, 0xFF}, 1},
    };
    for (const Case& c : cases) {
        CBinaryParser parser;
        // CheckRecord gets a pointer without a size, so the parser has to know the record length
        // beforehand.
        parser.m_nRecordLength = static_cast<int>(c.record.size());
        parser.SetCheckSumFunc(kChecksum3DMGX1);
        EXPECT_EQ(parser.CheckRecord(c.record.data()), c.pass) << c.what;
    }
}

TEST(BinaryParser, DecodesEveryTypeInBothByteOrders) {
    // Offsets the cases use: the float starts at byte 6, the double at byte 10, and 0x05 is the
    // last byte, at 19.
    const std::vector<std::uint8_t> r = {0x12, 0x34, 0x56, 0x80, 0xFF, 0xFE, 0x40,
                                         0x49, 0x0F, 0xDB, 0x3F, 0xF8, 0x00, 0x00,
                                         0x00, 0x00, 0x00, 0x00, 0x80, 0x05};
    struct Case {
        const char* what;
        int type, bigEndian, start, stop;
        double scale, bias, expected;
    };
    // A value is scaled first and then biased: 5 * 0.5 - 1 = 1.5. A little-endian field narrower
    // than its type fills the high bytes, hence the factor 256. A field that cannot be read gives
    // plain 0 without its bias, which is why the last two cases have a bias of 7 and still expect
    // 0. With 20 bytes of record and four beyond, index 23 is the last one a field may reach, so a
    // stop of 24 is too far.
    const Case cases[] = {
        {"3-byte big-endian unsigned int is the plain 24-bit number", kFieldUnsignedInt, 1, 0, 2, 1,
         0, 0x123456},
        {"1-byte little-endian short is the byte times 256", kFieldShort, 0, 0, 0, 1, 0,
         0x12 * 256},
        {"3-byte little-endian int is 24 bits times 256, signed", kFieldInt, 0, 1, 3, 1, 0,
         static_cast<double>(static_cast<std::int32_t>(0x80563400u))},
        {"big-endian short", kFieldShort, 1, 4, -1, 1, 0, -2},
        {"little-endian unsigned short", kFieldUnsignedShort, 0, 4, -1, 1, 0, 0xFEFF},
        {"unsigned int with the top bit set", kFieldUnsignedInt, 1, 3, -1, 1, 0, 0x80FFFE40u},
        {"big-endian float", kFieldFloat, 1, 6, -1, 1, 0, static_cast<double>(3.14159274101f)},
        {"big-endian double", kFieldDouble, 1, 10, -1, 1, 0, 1.5},
        {"signed char", kFieldChar, 0, 3, -1, 1, 0, -128},
        {"unsigned char with scale and bias", kFieldUnsignedChar, 0, 19, -1, 0.5, -1, 1.5},
        {"legacy 8-byte type reads its first four bytes", kFieldInt64Legacy, 0, 0, -1, 1, 0,
         static_cast<double>(static_cast<std::int32_t>(0x80563412u))},
        // Fields may reach four bytes past the record; those bytes are 0.
        {"field reaching past the record reads zeros there", kFieldUnsignedShort, 1, 19, 20, 1, 0,
         0x0500},
        {"field beyond the record plus four", kFieldInt, 1, 18, 24, 1, 0, 0},
        {"negative start", kFieldShort, 1, -1, -1, 1, 7, 0},
        {"field longer than 32 bytes", kFieldShort, 1, 0, 40, 1, 7, 0},
    };
    for (const Case& c : cases) {
        // A new parser per case keeps the tested channel at index 0.
        CBinaryParser parser;
        parser.m_nRecordLength = static_cast<int>(r.size());
        ASSERT_EQ(parser.AddChannel("x", c.type, c.bigEndian, c.start, c.scale, c.bias, 3, c.stop),
                  1)
            << c.what;
        std::vector<double> values;
        // The record as a whole is accepted even when its field cannot be read; only the value
        // becomes 0.
        ASSERT_TRUE(parser.ParseRecord(r.data(), static_cast<int>(r.size()), values)) << c.what;
        EXPECT_DOUBLE_EQ(values.at(0), c.expected) << c.what;
    }
}

// A refused channel returns 0 and is not stored, so of the four calls only the last leaves a
// channel behind.
TEST(BinaryParser, RefusesChannelsItCannotRead) {
    CBinaryParser parser;
    EXPECT_EQ(parser.AddChannel("bad type", 9, 0, 0, 1, 0, 3, -1), 0);
    EXPECT_EQ(parser.AddChannel("negative type", -1, 0, 0, 1, 0, 3, -1), 0);
    // A little-endian field wider than its type would be written before its scratch area.
    EXPECT_EQ(parser.AddChannel("wide little-endian", kFieldShort, 0, 0, 1, 0, 3, 5), 0);
    // The same six bytes, 0 to 5, are accepted for a two-byte type in big-endian order, so the
    // width limit depends on the byte order.
    EXPECT_EQ(parser.AddChannel("wide big-endian", kFieldShort, 1, 0, 1, 0, 3, 5), 1);
    EXPECT_EQ(parser.ChannelCount(), 1);
}

// The start of a settings block of 8-byte records, up to its channel count.
const std::string kHead =
    "#Binary Parser\n8 ;buffer size\n0 ;check sum func\n0 ;check sum start\n"
    "0 ;check sum stop\n";
// The titles take up one line between the channel count and the first channel; the line numbers
// expected further down count it.
const std::string kTitles = "Name,Start,Big Endian,Scale,Bias,Conv. type,Decimals,Stop\n";

std::vector<std::string> Names(const CBinaryParser& parser) {
    std::vector<std::string> names;
    for (int i = 0; i < parser.ChannelCount(); ++i) names.push_back(parser.GetChannelInfo(i).name);
    return names;
}

TEST(BinaryParser, SettingsReaderStopsAtShortLinesAndSkipsBadTypes) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
    };
    // The channel count limits how many lines are read: with 0, the line of A is ignored. A short
    // line ends the reading, so C is lost although it is whole, while a bad type costs only its
    // own line. Tests below pick cases by index, so new ones belong at the end.
    const Case cases[] = {
        {"no channels", kHead + "0 ;total channels\n" + kTitles + "A,0,0,1,0,0,2,-1\n", {}},
        {"seven fields end the reading",
         kHead + "3 ;total channels\n" + kTitles +
             "A,0,0,1,0,0,2,-1\nB,2,0,1,0,0,2\nC,4,0,1,0,0,2,-1\n",
         {"A"}},
        {"an invalid type is skipped",
         kHead + "3 ;total channels\n" + kTitles + "A,0,0,1,0,12,2,-1\nB,2,0,1,0,0,2.9,-1.0\n",
         {"B"}},
        {"the text ends early",
         kHead + "4 ;total channels\n" + kTitles + "A,0,0,1,0,0,2,-1\n",
         {"A"}},
        {"the text stops in its header", "#Binary Parser\n8 ;buffer size\n", {}},
    };
    for (const Case& c : cases) {
        CBinaryParser parser;
        // A channel from before must be gone after each read, even when the text stops in its
        // header and brings no channels of its own.
        parser.AddChannel("old", 0, 0, 0, 1, 0, 1, -1);
        Read(parser, c.text);
        EXPECT_EQ(Names(parser), c.names) << c.what;
    }

    // Decimals and stop are reals, truncated.
    CBinaryParser parser;
    // The third case has decimals 2.9 and stop -1.0 for B, which is channel 0 because A was
    // skipped.
    Read(parser, cases[2].text);
    EXPECT_EQ(parser.GetChannelInfo(0).decimals, 2);
    EXPECT_EQ(parser.GetChannelInfo(0).stop, -1);

    // Without channels a record parses to no texts.
    CBinaryParser empty;
    Read(empty, cases[0].text);
    const std::vector<std::uint8_t> record(8, 0);
    int result = -1;
    EXPECT_TRUE(Texts(empty, record, &result).empty());
    // Tells a parsed record with nothing to show from a refused one; the 8 bytes match the buffer
    // size in the settings.
    EXPECT_EQ(result, 1);
}

// Every channel line the reader leaves out is noted, numbered in the file, whatever the
// damage: a short line (and the lines after it, never read), an unusable channel, lines
// missing at the end. A whole block notes nothing.
TEST(BinaryParser, SettingsReaderNotesEveryChannelLineItLeavesOut) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
        int refused;
        long firstLine;  // in a block starting at line 10
        std::string firstText;
        std::string reason;
    };
    // Shared by the table and by the message at the end, which adds the full stop itself.
    const std::string shortReason =
        "it has fewer than the 8 fields of a channel; the settings end there";
    const Case cases[] = {
        {"a whole block", kSettings, {"Mag1", "Temp"}, 0, 0, "", ""},
        {"a short line and the line after it",
         kHead + "3 ;total channels\n" + kTitles +
             "A,0,0,1,0,0,2,-1\nB,2,0,1,0,0,2\nC,4,0,1,0,0,2,-1\n",
         {"A"},
         2,
         18,
         "B,2,0,1,0,0,2",
         shortReason},
        {"a short last line",
         kHead + "2 ;total channels\n" + kTitles + "A,0,0,1,0,0,2,-1\nB\n",
         {"A"},
         1,
         18,
         "B",
         shortReason},
        {"an unusable type",
         kHead + "3 ;total channels\n" + kTitles +
             "A,0,0,1,0,12,2,-1\nB,2,0,1,0,0,2,-1\nC,0,0,1,0,0,2,9\n",
         {"B"},
         2,
         17,
         "A,0,0,1,0,12,2,-1",
         "its conversion type or field size cannot be used"},
        {"a missing last line",
         kHead + "2 ;total channels\n" + kTitles + "A,0,0,1,0,0,2,-1\n",
         {"A"},
         1,
         18,
         "",
         "the settings end early"},
        {"every channel line missing",
         kHead + "3 ;total channels\n" + kTitles,
         {},
         3,
         17,
         "",
         "the settings end early"},
        {"no kTitles either",
         kHead + "2 ;total channels\n",
         {},
         2,
         17,
         "",
         "the settings end early"},
        {"a negative channel count", kHead + "-4 ;total channels\n" + kTitles, {}, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        CBinaryParser parser;
        RefusedLines refused;
        std::istringstream in(c.text);
        // The 10 is the number of the block's first line in its file. Left-out lines do not change
        // the return value of 1.
        EXPECT_EQ(parser.ReadSettings(in, refused, 10), 1) << c.what;
        EXPECT_EQ(Names(parser), c.names) << c.what;
        EXPECT_EQ(refused.Count(), c.refused) << c.what;
        EXPECT_EQ(refused.FirstLine(), c.firstLine) << c.what;
        EXPECT_EQ(refused.FirstText(), c.firstText) << c.what;
        EXPECT_EQ(refused.FirstReason(), c.reason) << c.what;
    }

    // What the user is told, by the run that reads the settings, names the file and the first
    // line.
    std::vector<std::string> told;
    {
        // The inner block ends the run before the messages are checked. Two lines were left out,
        // but the user gets one message that counts them and quotes the first.
        ToolRun run([&](const std::string& text) { told.push_back(text); });
        CBinaryParser parser;
        std::istringstream in(cases[1].text);
        parser.ReadSettings(in, run.Refused("dev.par"));
    }
    EXPECT_EQ(told, std::vector<std::string>{"2 lines of dev.par were left out: they cannot be "
                                             "read whole; the first is line 9 \"B,2,0,1,0,0,2\": " +
                                             shortReason + "."});
}

TEST(BinaryParser, SetCheckSumFuncKeepsUnknownNumbersOut) {
    CBinaryParser parser;
    parser.m_nRecordLength = 4;
    EXPECT_EQ(parser.SetCheckSumFunc(1), 4);
    // Only two bytes come before the checksum, so the expected sum is 0xFFFF, and 0x0304 does not
    // match it.
    const std::uint8_t bad[4] = {1, 2, 3, 4};
    EXPECT_EQ(parser.CheckRecord(bad), 0);
    // An unknown number leaves the test that was set before in force, so the bad record is still
    // refused afterwards.
    EXPECT_EQ(parser.SetCheckSumFunc(5), 0);  // changes nothing
    EXPECT_EQ(parser.CheckRecord(bad), 0);
    EXPECT_EQ(parser.m_nCheckFunc, 1);
    // Turning the test off also returns 0, so the return value alone does not tell it from an
    // unknown number. With the test off, the same bad record passes.
    EXPECT_EQ(parser.SetCheckSumFunc(0), 0);
    EXPECT_EQ(parser.CheckRecord(bad), 1);
}

}  // namespace
}  // namespace tarvex
