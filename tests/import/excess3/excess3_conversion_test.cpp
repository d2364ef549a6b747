// Excess-3 coded marine magnetometer logs and their conversion to plain numbers.
#include "import/excess3/excess3_conversion.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "import/excess3/excess3_record.h"
#include "platform/progress.h"
#include "support/logger_lines.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// Checks how Excess-3 coded lines are recognised, parsed, turned into text and converted as whole
// files. Test lines are built by encoding plain digits and appending a date and time, so the
// expected numbers can be read from the source. The first tests call the line functions directly;
// the fixture tests write a log into a temporary folder, convert it, and compare result code,
// message and output. A file conversion reports lines it leaves out and still counts as done, but
// a refused, cancelled or fruitless one must leave an existing output as it was.
std::string Enc(const std::string& digits) { return test::Excess3Bytes(digits); }

// The leading blank separates the stamp from the coded bytes; tests that need the date itself take
// substr(1).
const std::string kStamp = " 12/25/05 10:22:31.50";
// One field of two values: eight digits in thousandths, 51234500 for 51234.5, open it, and four
// digits, 0012 for 12, follow.
const std::string kOneField = "$," + Enc("51234500") + Enc("0012") + kStamp;

// Recognition and parsing are separate steps: a line may have the look of a coded one and still
// fail to decode. The cases drop one feature at a time, the coded bytes, the date or whatever
// stands before the date.
TEST(Excess3Record, RecognisesCodedLinesOnly) {
    struct Case {
        const char* what;
        std::string line;
        int excess3;
    };
    const Case cases[] = {
        {"a coded line", kOneField, 1},
        {"a coded line with a CR LF end", kOneField + "\r\n", 1},
        {"a converted line", "$ 51234.500,0012" + kStamp, 0},
        {"plain numbers", "51234.5 12.3" + kStamp, 0},
        {"no date", "$," + Enc("51234500") + " 10:22:31.50", 0},
        {"nothing before the date", "12/25/05 10:22:31.50", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(IsExcess3Line(c.line), c.excess3) << c.what;

    Excess3Record record;
    ASSERT_EQ(ParseExcess3Line(kOneField, record), 1);
    EXPECT_EQ(record.values, (std::vector<double>{51234.5, 12}));
    // True marks a value that opens a field. The text output depends on it, for it decides between
    // the format with three decimals and the four plain digits.
    EXPECT_EQ(record.opensGroup, (std::vector<bool>{true, false}));
    // Both starts are offsets into the line as given, so the stamp can be copied from it
    // unchanged.
    EXPECT_EQ(kOneField.substr(record.dateStart), kStamp.substr(1));
    EXPECT_EQ(kOneField.substr(record.timeStart), "10:22:31.50");
    // Excess-3 stores a digit d as d + 3, so its codes run from 3 to 12. The 1s and 2s of the
    // first two bytes lie below that range, and the whole line is refused.
    EXPECT_EQ(ParseExcess3Line("$," + std::string("\x11\x22\x33\x44") + kStamp, record), 0)
        << "bytes that are not Excess-3 digits";
}

TEST(Excess3Conversion, WritesGoldenLines) {
    struct Case {
        std::string line;
        std::string text;
    };
    // In the second case 0034 stands before a new field, so a blank follows it in place of a
    // comma, and 12.345 is padded on the left. In the third, an opening value directly before
    // another opening value keeps its comma.
    const Case cases[] = {
        {kOneField, "$ 51234.500,0012 12/25/05 10:22:31.50"},
        // A value before the next field's opening value ends with a blank.
        {"$," + Enc("51234500") + Enc("0012") + Enc("0034") + "," + Enc("00012345") + Enc("0007") +
             kStamp,
         "$ 51234.500,0012,0034   12.345,0007 12/25/05 10:22:31.50"},
        {"$," + Enc("51234500") + "," + Enc("51235000") + kStamp,
         "$ 51234.500,51235.000 12/25/05 10:22:31.50"},
    };
    for (const Case& c : cases) {
        std::string text;
        ASSERT_TRUE(Excess3LineToText(c.line, text)) << c.text;
        EXPECT_EQ(text, c.text);
    }
}

// Converts log.e3 to log.txt in a temporary folder and keeps the last message. Only the input is
// rewritten by Convert, so a test can put an earlier log.txt there first and look at it
// afterwards.
class Excess3File : public ::testing::Test {
protected:
    int Convert(const std::string& input, IProgress* progress = nullptr) {
        m_dir.Write("log.e3", input);
        return ConvertExcess3File(In(), Out(), progress, m_message);
    }
    std::string In() const { return (m_dir.path() / "log.e3").string(); }
    std::string Out() const { return (m_dir.path() / "log.txt").string(); }

    test::TempDir m_dir;
    test::ScriptedMessages m_messages;
    std::string m_message;
};

TEST_F(Excess3File, ConvertsEveryDecodableLineWithCrLf) {
    // The bad line has a proper stamp but no valid digits, so it passes for a log line and fails
    // only in decoding.
    const std::string bad = "$," + std::string("\x11\x22\x33\x44") + kStamp;
    // The three lines end in CR LF, in LF alone and with the end of the file. All three endings
    // are accepted, and each written line gets CR LF.
    EXPECT_EQ(Convert(kOneField + "\r\n" + bad + "\n" + kOneField), kExcess3Done);
    EXPECT_EQ(test::TempDir::Read(Out()),
              "$ 51234.500,0012 12/25/05 10:22:31.50\r\n$ 51234.500,0012 12/25/05 10:22:31.50\r\n");
}

// One damaged line among good ones (one fault each): the rest is converted as it was, the
// damaged line is left out, and the done conversion tells the count and that line.
TEST_F(Excess3File, LeavesOutADamagedLineAndTellsIt) {
    const std::string first = "$," + Enc("51234500") + Enc("0012") + " 12/25/05 10:22:31.50";
    // Differs from the first line in values and time, so a line written twice or in the wrong
    // place would show in the output.
    const std::string last = "$," + Enc("51234600") + Enc("0013") + " 12/25/05 10:22:32.50";
    struct Case {
        const char* what;
        std::string line;
        std::string shown;  // the line as the message shows it
        std::string reason;
    };
    const std::string values = "$," + Enc("51234550") + Enc("0014");
    // An empty shown text means that the message repeats the line as it is. Only the NUL case
    // needs its own, because the message writes that byte as the four characters \x00. The byte is
    // added as std::string(1, '\0'), since a plain literal would end at it.
    const Case cases[] = {
        {"seconds 75", values + " 12/25/05 00:00:75.50", "", "its seconds 75 are outside 0-59"},
        {"minutes 60", values + " 12/25/05 10:60:01.50", "", "its minutes 60 are outside 0-59"},
        {"an impossible date", values + " 02/30/05 10:22:32.00", "",
         "its day 30 is beyond the 28 days of February 2005"},
        {"a NUL byte", values + " 12/25/05 10:22:3" + std::string(1, '\0') + ".00",
         values + " 12/25/05 10:22:3\\x00.00", "it holds the byte \\x00"},
        {"a cut line", values + " 12/25/05 10:2", "", "its time \"10:2\" cannot be read"},
    };
    for (const Case& c : cases) {
        // The result is done although a line was lost; a caller learns of the loss from the
        // message alone.
        EXPECT_EQ(Convert(first + "\r\n" + c.line + "\r\n" + last + "\r\n"), kExcess3Done)
            << c.what;
        EXPECT_EQ(test::TempDir::Read(Out()),
                  "$ 51234.500,0012 12/25/05 10:22:31.50\r\n"
                  "$ 51234.600,0013 12/25/05 10:22:32.50\r\n")
            << c.what;
        EXPECT_EQ(m_message, "Conversion completed with lines left out.\n1 line of " + In() +
                                 " was left out: it cannot be read whole; the first is line 2 \"" +
                                 (c.shown.empty() ? c.line : c.shown) + "\": " + c.reason + ".")
            << c.what;
    }
    EXPECT_EQ(Convert(first + "\r\n" + last + "\r\n"), kExcess3Done);
    // The member still holds the last case's message at this point, so the conversion has to clear
    // it itself.
    EXPECT_EQ(m_message, "") << "an undamaged log converts without a word";
}

TEST_F(Excess3File, RefusesFilesThatAreNotExcess3AndWritesNothing) {
    struct Case {
        const char* what;
        std::string input;
        int result;
    };
    // In the second case a coded line follows the converted one and does not save the file. The
    // two cases share one message and differ in their result code only.
    const Case cases[] = {
        {"empty input", "", kExcess3Empty},
        {"already converted", "$ 51234.500,0012" + kStamp + "\r\n" + kOneField + "\r\n",
         kExcess3NotExcess3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Convert(c.input), c.result) << c.what;
        EXPECT_EQ(m_message,
                  "Excess3 -> ASCII conversion failed. Please check you input file!\n" + In());
        EXPECT_EQ(m_dir.Entries(), std::vector<std::string>{"log.e3"}) << c.what;
    }
}

// A log whose lines all look like Excess-3 but none decodes (no time in any) gives no line:
// the output the user had stays, and the conversion is not done.
TEST_F(Excess3File, ALogOfWhichNoLineDecodesKeepsTheEarlierOutput) {
    m_dir.Write("log.txt", "earlier work\r\n");
    // The dashes take the place of the colons, so no time is found, while coded values and date
    // are still there to make it look like a log line.
    const std::string undecodable = "$," + Enc("51234500") + " 12/25/05 10-22-31.50\r\n";
    // The result is the one an empty input gives; the message tells the two apart.
    EXPECT_EQ(Convert(undecodable + undecodable), kExcess3Empty);
    EXPECT_EQ(m_message, "No line of " + In() + " could be converted.\nNothing was written to " +
                             Out() + "; it is unchanged.\n2 lines of " + In() +
                             " were left out: they cannot be read whole; the first is line 1 \"" +
                             undecodable.substr(0, undecodable.size() - 2) +
                             "\": its values or its date and time cannot be read.");
    EXPECT_EQ(test::TempDir::Read(Out()), "earlier work\r\n");
    EXPECT_EQ(m_dir.Entries(), (std::vector<std::string>{"log.e3", "log.txt"}));
}

TEST_F(Excess3File, NeverWritesOverItsInput) {
    m_dir.Write("log.e3", kOneField);
    // Another spelling of the input's own path. Opening it for output would empty the log before a
    // line was read, so the check must go by the file and not by its name.
    const std::string sameFile = (m_dir.path() / "." / "log.e3").string();
    EXPECT_EQ(ConvertExcess3File(In(), sameFile, nullptr, m_message), kExcess3CannotOpen);
    EXPECT_EQ(m_message, "Output file name is identical to input. Plase change.\n" + sameFile);
    EXPECT_EQ(test::TempDir::Read(In()), kOneField);

    EXPECT_EQ(ConvertExcess3File((m_dir.path() / "missing").string(), Out(), nullptr, m_message),
              kExcess3CannotOpen);
    EXPECT_EQ(m_message, "Can not open input file. Please check and try again.\n" +
                             (m_dir.path() / "missing").string());
}

TEST_F(Excess3File, CancelLeavesAnExistingOutputUntouched) {
    m_dir.Write("log.txt", "earlier work\r\n");
    std::string input;
    // The log has to be long enough for the conversion to reach a progress step, as the cancel
    // request is noticed only there.
    for (int i = 0; i < 1500; ++i) input += kOneField + "\r\n";
    SilentProgress progress;
    progress.RequestCancel(1);
    m_messages.Answer(MsgAnswer::Yes);
    // Lines had been converted by then, yet the earlier output stays and no additional file
    // remains in the folder.
    EXPECT_EQ(Convert(input, &progress), kExcess3Cancelled);
    EXPECT_EQ(m_message, "Excess3 -> ASCII conversion has been canceled by user.");
    EXPECT_EQ(test::TempDir::Read(Out()), "earlier work\r\n");
    EXPECT_EQ(m_dir.Entries(), (std::vector<std::string>{"log.e3", "log.txt"}));
}

}  // namespace
}  // namespace tarvex
