// The Quenda trigger-file conversion and its parser file.
#include "import/quenda_binary/quenda_binary_conversion.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "import/binary_parser/binary_parser.h"
#include "import/quenda_binary/quenda_parser_file.h"
#include "platform/progress.h"
#include "platform/refused_lines.h"
#include "support/quenda_trigger_file.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::TriggerRecord;
using test::TwoChannelRecord;

// Runs the conversion from trigger.bin to trigger.txt in a temporary directory. Each test starts
// with a fresh two-channel parser, which it may alter before converting.
class QuendaBinaryConversion : public ::testing::Test {
protected:
    void SetUp() override { test::SetTwoChannelParser(m_parser); }

    // Writes the bytes as the input file and converts them. The result is 0 on success and -1 on a
    // refusal or cancel, with the reason in m_message. The default length of 4 is the size of the
    // device record that TwoChannelRecord builds, without the logger's stamp.
    int Convert(const std::string& bytes, bool trigger = false, int length = 4,
                IProgress* progress = nullptr) {
        const auto input = m_dir.Write("trigger.bin", bytes);
        return ConvertQuendaBinaryToAscii(input.string(), Output(), trigger, m_message, m_parser,
                                          length, progress);
    }
    std::string Output() const { return (m_dir.path() / "trigger.txt").string(); }
    std::string Written() const { return test::TempDir::Read(Output()); }

    test::TempDir m_dir;
    test::ScriptedMessages m_messages;
    CBinaryParser m_parser;
    std::string m_message;
};

TEST_F(QuendaBinaryConversion, WritesChannelsAndStampPerRecordAndIgnoresAPartialLastRecord) {
    // The second channel is written in hundredths, so 2150 becomes 21.50, and the 1500
    // milliseconds move the stamp from 12:00:00.000 to 12:00:01.500.
    TriggerRecord first{TwoChannelRecord(300, 2150), 1500};
    TriggerRecord second{TwoChannelRecord(-12, 5), 0, "12/31/09 ", "23:59:59.990"};
    // 23:59:59.990 plus 20 ms is 00:00:00.010 on the next day, which here carries through day,
    // month and year to 01/01/10.
    second.milliseconds = 20;  // runs into the next day
    std::string bytes = test::TriggerFile({first, second});
    // Ten bytes are too few for another record; the conversion must still succeed and write no
    // third line.
    bytes += std::string(10, '\x7f');  // the logger stopped in the middle of a record

    ASSERT_EQ(Convert(bytes), 0) << m_message;
    EXPECT_EQ(Written(),
              "300 21.50 12/25/05 12:00:01.500\r\n"
              "-12 0.05 01/01/10 00:00:00.010\r\n");
}

TEST_F(QuendaBinaryConversion, TriggerTimeKeepsTheLoggersTextAsItIs) {
    // With trigger time on, the 1500 milliseconds are not added: the output keeps 12:00:00.000.
    TriggerRecord spaced{TwoChannelRecord(1, 0), 1500};
    // The explicit length keeps the null character as the ninth character of the date. The
    // logger's text ends there, so the line shows the date without the time; in the record above a
    // space fills that place and the time follows.
    TriggerRecord dateOnly{TwoChannelRecord(2, 0), 1500, std::string("12/25/05\0", 9),
                           "12:00:00.000"};
    ASSERT_EQ(Convert(test::TriggerFile({spaced, dateOnly}), true), 0) << m_message;
    EXPECT_EQ(Written(), "1 0.00 12/25/05 12:00:00.000\r\n2 0.00 12/25/05\r\n");
}

TEST_F(QuendaBinaryConversion, ARecordTheParserRefusesStillGetsItsTime) {
    m_parser.m_nRecordLength = 6;  // longer than the device's records: none parses
    TriggerRecord r{TwoChannelRecord(300, 2150)};
    // Neither the channels nor the stamp can be read, yet the record still gets a line, holding a
    // single space, so output lines keep matching records one to one.
    TriggerRecord unreadable{TwoChannelRecord(300, 2150), 0, "99/99/99 ", "xx"};
    ASSERT_EQ(Convert(test::TriggerFile({r, unreadable})), 0) << m_message;
    EXPECT_EQ(Written(), "12/25/05 12:00:00.000\r\n \r\n");
}

TEST_F(QuendaBinaryConversion, RefusalsWriteNothing) {
    const std::string bytes = test::TriggerFile({TriggerRecord{TwoChannelRecord(1, 1)}});
    for (int length : {0, -26}) {
        EXPECT_EQ(Convert(bytes, false, length), -1);
        EXPECT_EQ(m_message, "Record length must be at least 1 byte.");
    }
    EXPECT_EQ(ConvertQuendaBinaryToAscii((m_dir.path() / "none.bin").string(), Output(), false,
                                         m_message, m_parser, 4, nullptr),
              -1);
    EXPECT_EQ(m_message, "Can not open input file. Stop.\n" + (m_dir.path() / "none.bin").string() +
                             ": No such file or directory");
    const auto input = m_dir.Write("same.bin", bytes);
    // The "." makes the two paths differ as text while they name one file, so comparing the
    // strings alone would miss it and the input would be overwritten.
    EXPECT_EQ(ConvertQuendaBinaryToAscii(input.string(), (m_dir.path() / "." / "same.bin").string(),
                                         false, m_message, m_parser, 4, nullptr),
              -1);
    EXPECT_EQ(m_message, "Output file name is identical to input. Plase change.\n" +
                             (m_dir.path() / "." / "same.bin").string());
    // The refusal must come before the output is opened, or the input would already be emptied.
    EXPECT_EQ(test::TempDir::Read(input), bytes);
    EXPECT_FALSE(std::filesystem::exists(Output()));
}

TEST_F(QuendaBinaryConversion, CancelKeepsAnExistingOutput) {
    m_dir.Write("trigger.txt", "earlier\r\n");
    const std::vector<TriggerRecord> records(250, TriggerRecord{TwoChannelRecord(1, 1)});
    SilentProgress progress;
    // Steps come every 100 records, so the 250 records are enough to reach the second one with 50
    // still unread.
    progress.RequestCancel(2);  // the second progress step, after 200 records
    // Answers the question whether to cancel.
    m_messages.Answer(MsgAnswer::Yes);
    EXPECT_EQ(Convert(test::TriggerFile(records), false, 4, &progress), -1);
    EXPECT_EQ(m_message, "Quenda BINARY -> ASCII conversion has been canceled by user.");
    EXPECT_EQ(Written(), "earlier\r\n");
    // 100 of 250 is 40 percent; the cancelled step at 200 records does not move the position to
    // 80.
    EXPECT_EQ(progress.pos(), 40);  // the first step: 100 of 250 records
    // No partial or temporary file stays beside the input and the earlier output.
    EXPECT_EQ(m_dir.Entries(), (std::vector<std::string>{"trigger.bin", "trigger.txt"}));
}

TEST(QuendaParserFile, WritesNineLinesAndTheParserAndReadsThemBack) {
    test::TempDir dir;
    CBinaryParser parser;
    test::SetTwoChannelParser(parser);
    QuendaParserHeader header;
    header.m_nRecordLength = 4;
    header.m_strText1 = "COM1";
    const std::string path = (dir.path() / "device.par").string();
    ASSERT_TRUE(WriteQuendaParserFile(path, header, parser));
    const std::string text = test::TempDir::Read(path);
    // Only the part before the parser's own heading is compared here. The ninth header line is
    // empty, which is why the text ends in two line breaks.
    EXPECT_EQ(text.substr(0, text.find("#Binary Parser")),
              "0  ; max. hardware channel\r\n4  ; record length\r\n10  ; termination char\r\n"
              "COM1\r\n1  ; device type\r\n2  ; channels number\r\n1  ; trigger type\r\nA\r\n\r\n");

    QuendaParserHeader read;
    CBinaryParser again;
    RefusedLines whole;
    ASSERT_TRUE(ReadQuendaParserFile(path, read, again, whole));
    EXPECT_EQ(whole.Count(), 0);
    EXPECT_EQ(read.m_nRecordLength, 4);
    EXPECT_EQ(read.m_strText1, "COM1");
    EXPECT_EQ(read.m_strText2, "A");
    ASSERT_EQ(again.ChannelCount(), 2);
    EXPECT_EQ(again.GetChannelInfo(1).name, "Temp");
    const std::string path2 = (dir.path() / "again.par").string();
    ASSERT_TRUE(WriteQuendaParserFile(path2, read, again));
    // Writing what was read must give the same bytes, which also covers the header fields and
    // channel settings not checked one by one above.
    EXPECT_EQ(test::TempDir::Read(path2), text);

    EXPECT_FALSE(ReadQuendaParserFile((dir.path() / "none.par").string(), read, again, whole));
    // A failed read leaves the parser as it was, with its two channels.
    EXPECT_EQ(again.ChannelCount(), 2);

    // A file cut before its last channel line: the missing line is noted with its number in
    // the file, after the nine header lines and the parser's seven.
    const std::string cut = text.substr(0, text.rfind("Temp,"));
    CBinaryParser shorter;
    RefusedLines refused;
    // A file that ends early still reads as a success; the loss shows only in the refused lines,
    // so a caller has to look at them too.
    ASSERT_TRUE(ReadQuendaParserFile(dir.Write("cut.par", cut).string(), read, shorter, refused));
    EXPECT_EQ(shorter.ChannelCount(), 1);
    EXPECT_EQ(refused.Count(), 1);
    EXPECT_EQ(refused.FirstLine(), 18);
    EXPECT_EQ(refused.FirstReason(), "the settings end early");
}

}  // namespace
}  // namespace tarvex
