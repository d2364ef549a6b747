// EM61 Mark II records and the conversion of a logger's EM61 log into text lines.
#include "import/em61/em61_conversion.h"

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "import/em61/em61_mk2_record.h"
#include "platform/progress.h"
#include "support/em61_log_builder.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::Em61Record;

// The record of the log's example: mode D, gains 1, raws 100 200 -50 0, t 1000, s 10,
// marker at byte 13, 500 ms.
Em61Record Example() {
    // Fields not set here keep the defaults of Em61Record. The tests copy this record and change
    // just the fields they examine, so a change here moves the expected lines, message texts and
    // times of nearly the whole suite.
    Em61Record r;
    r.raws[0] = 100;
    r.raws[1] = 200;
    r.raws[2] = -50;
    r.s = 10;
    r.milliseconds = 500;
    return r;
}

// Example() converted with model 0 and no trigger time. The four channels are the raws times
// 28.9998, so raw 100 gives 2899.980 and raw -50 gives -1449.990; t follows as 1000.000. The
// record's 500 milliseconds appear twice, as the value 500.000 and added to the logger's
// 10:22:31.00 to give 10:22:31.500.
const char kExampleLine[] =
    "d 2899.980 5799.960 -1449.990 0.000 1000.000 1.500 500.000 12/25/05 10:22:31.500";

// Runs each conversion through real files in a temporary folder, always from log.bin to log.txt.
// Result code and message stay in the members until the next conversion overwrites them, so a test
// must check them before it calls Convert again.
class Em61Conversion : public ::testing::Test {
protected:
    // Converts the records; the output's lines without their CR LF.
    std::vector<std::string> Convert(const std::vector<Em61Record>& records, int model = 0,
                                     bool trigger = false, IProgress* progress = nullptr) {
        // The log is rewritten on every call, but log.txt is left as the previous conversion or
        // the test put it. That lets a test place an earlier output there and see whether it
        // survives.
        const auto input = m_dir.Write("log.bin", test::Em61Log(records));
        m_result = ConvertEm61Mk2Log(input.string(), Output(), trigger, m_message, model, progress);
        std::vector<std::string> lines;
        // A conversion that wrote no output gives an empty list here instead of a failed read; the
        // test then judges m_result and m_message.
        if (!std::filesystem::exists(Output())) return lines;
        const std::string text = test::TempDir::Read(Output());
        std::size_t from = 0;
        // Each pass cuts the text up to the next CR LF and moves two characters on, past the pair.
        for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
            lines.push_back(text.substr(from, end - from));
        // After the loop, from stands behind the last CR LF found. It equals the size just when
        // nothing follows that pair, so a last line without its end is caught here rather than
        // silently dropped; an empty file passes with 0 on both sides.
        EXPECT_EQ(from, text.size()) << "every line ends CR LF";
        return lines;
    }
    std::string Output() const { return (m_dir.path() / "log.txt").string(); }

    test::TempDir m_dir;
    test::ScriptedMessages m_messages;
    std::string m_message;
    // 99 is neither of the results the tests expect, 0 and -1, so a check made before any
    // conversion ran fails.
    int m_result = 99;
};

TEST_F(Em61Conversion, WritesOneGoldenLinePerModel) {
    // With t = 1400 the factor is 1840 / 1400 = 1.3143. The model 1 row at t = 1000 fits a factor
    // of 0.92, and 1.3143 / 0.92 = 1.4286 is the ratio between the two rows: 763.238 grows to
    // 1090.341.
    Em61Record highT = Example();
    highT.t = 1400;
    struct Case {
        int model;
        Em61Record record;
        const char* values;
    };
    const Case cases[] = {
        {0, Example(), "2899.980 5799.960 -1449.990 0.000 1000.000"},
        {1, Example(), "763.238 2258.713 -830.409 0.000 1000.000"},
        {2, Example(), "931.649 2757.103 -1013.641 0.000 1000.000"},
        // Above the model's threshold the current factor changes: 1840 / t.
        {1, highT, "1090.341 3226.733 -1186.299 0.000 1400.000"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = Convert({c.record}, c.model);
        // ASSERT ends the test here, because lines[0] below must not be read from an empty list.
        ASSERT_EQ(lines.size(), 1u) << c.model;
        EXPECT_EQ(lines[0], std::string("d ") + c.values + " 1.500 500.000 12/25/05 10:22:31.500")
            << "model " << c.model;
        EXPECT_EQ(m_result, 0);
    }
}

// The same record can be good for one model and bad for another. The high-power models use t as a
// divisor, so t = 0 or below is refused there, while the standard model 0 accepts t = 0. Besides
// the verdict, each case checks that the values stay finite, also when the decoder refuses.
TEST_F(Em61Conversion, DecoderRefusesBadRecordsAndNeverGivesInfiniteValues) {
    struct Case {
        const char* what;
        Em61Record record;
        int model;
        int valid;
    };
    Em61Record noMarker = Example();
    // Only byte 13 is changed; byte 14 keeps its default, which is no valid marker either, so the
    // record has none left.
    noMarker.marker13 = 0x7E;
    Em61Record secondMarker = Example();
    // The marker moves from byte 13 to byte 14. One of the two places holding 0x7F is enough.
    secondMarker.marker13 = 0;
    secondMarker.marker14 = 0x7F;
    Em61Record badMode = Example();
    badMode.mode = 'X';
    Em61Record timeMode = Example();
    timeMode.mode = 't';
    Em61Record noTime = Example();
    noTime.t = 0;
    Em61Record negativeTime = Example();
    negativeTime.t = -5;
    const Case cases[] = {
        {"both markers other than 0x7F", noMarker, 0, 0},
        {"marker at byte 14", secondMarker, 0, 1},
        {"unknown mode letter", badMode, 0, 0},
        {"lower-case t", timeMode, 0, 1},
        {"standard record with t = 0", noTime, 0, 1},
        {"high-power record with t = 0", noTime, 1, 0},
        {"high-power record with t < 0", negativeTime, 2, 0},
        {"high-power model unknown", Example(), 3, 0},
    };
    for (const Case& c : cases) {
        // Zeroed for each case, so that a refused record cannot show values left over from the
        // case before and the finite check reads defined numbers.
        double values[kEm61Mk2Values] = {};
        const std::vector<std::uint8_t> bytes = c.record.Bytes();
        // 19 is the size of the binary part alone; the date and time text behind it is not part of
        // what the decoder takes.
        EXPECT_EQ(DecodeEm61Mk2ForModel(bytes.data(), 19, values, c.model), c.valid) << c.what;
        for (double v : values) EXPECT_TRUE(std::isfinite(v)) << c.what;
    }
    double values[kEm61Mk2Values] = {};
    const std::vector<std::uint8_t> bytes = Example().Bytes();
    // 41 is the length of a whole record in the log, text included. Handing that over instead of
    // the 19 binary bytes must be refused, even though the bytes themselves are good.
    EXPECT_EQ(DecodeEm61Mk2Record(bytes.data(), 41, values), 0) << "the size must be 19";
    EXPECT_EQ(Em61Mk2RecordSize(), 19);

    // A standard record with t = 0 still converts, its channels 0.
    const std::vector<std::string> lines = Convert({noTime});
    ASSERT_EQ(lines.size(), 1u);
    // The first 34 characters are the mode letter with its blank, five fields of "0.000 " and the
    // start of the next value: 2 + 5 * 6 + 2 = 34. The five zeros are the four channels and t
    // itself.
    EXPECT_EQ(lines[0].substr(0, 34), "d 0.000 0.000 0.000 0.000 0.000 1.");
}

// Code 0 is gain 1, code 1 is gain 10, and codes 2 and 3 are both gain 100. Raw 1000 at gain 100
// gives 1000 * 28.9998 / 100 = 289.998, and raw -50 at gain 10 gives -50 * 2.89998 = -144.999.
TEST_F(Em61Conversion, GainCodesTwoAndThreeBothMeanOneHundred) {
    Em61Record r = Example();
    r.raws[0] = r.raws[1] = 1000;
    r.gainCodes[0] = 2;
    r.gainCodes[1] = 3;
    r.gainCodes[2] = 1;
    double values[kEm61Mk2Values] = {};
    const std::vector<std::uint8_t> bytes = r.Bytes();
    ASSERT_EQ(DecodeEm61Mk2Record(bytes.data(), 19, values), 1);
    // The channels start at values[1], so raws[0] is found in values[1] and raws[2] in values[3].
    EXPECT_DOUBLE_EQ(values[1], 289.998);
    EXPECT_DOUBLE_EQ(values[2], 289.998);
    EXPECT_DOUBLE_EQ(values[3], -50 * 28999.8 / 10000.0);
}

// With the trigger flag on, the line ends with the text the logger stored and the milliseconds are
// not added to it. With the flag off, the time is built from the stored seconds plus the
// milliseconds field.
TEST_F(Em61Conversion, TriggerTimeKeepsTheLoggersTextWithinItsField) {
    Em61Record a = Example(), b = Example();
    // The two records differ in their milliseconds alone, 500 against 750. Equal line ends
    // therefore show that the trigger text ignores the field, and 31.500 against 31.750 below that
    // the other mode uses it.
    b.milliseconds = 750;
    std::vector<std::string> lines = Convert({a, b}, 0, true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 9), " 12/25/05");
    EXPECT_EQ(lines[0].substr(lines[0].size() - 8), lines[1].substr(lines[1].size() - 8));

    lines = Convert({a, b});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 12), "10:22:31.500");
    EXPECT_EQ(lines[1].substr(lines[1].size() - 12), "10:22:31.750");

    // Text fields without a zero byte end with the record: the next record's bytes stay out.
    Em61Record full = Example();
    // Nine characters of date and thirteen of time fill the 22 text bytes completely: 19 + 9 + 13
    // = 41. No room is left for a zero byte, so only the record's length can end the text.
    full.date = "12/25/05 ";
    full.time = "10:22:31.0000";
    lines = Convert({full, a}, 0, true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 23), " 12/25/05 10:22:31.0000");
}

// The message of records left out: their count, then the first of them with the log's name.
std::string LeftOut(const std::string& log, int count, int first, const std::string& text,
                    const std::string& reason) {
    // The parentheses hold the choice of wording together. Without them the + would bind first,
    // and the part from "; the first is record" on would be added to the plural sentence only.
    return (count == 1 ? "1 record of " + log + " was left out: it cannot be read whole"
                       : std::to_string(count) + " records of " + log +
                             " were left out: they cannot be read whole") +
           "; the first is record " + std::to_string(first) + " \"" + text + "\": " + reason + ".";
}

// Refused records make the result -1, yet the good lines are still written, so -1 alone does not
// mean that there is no output. The message numbers records from 1 and counts the refused ones
// too.
TEST_F(Em61Conversion, CountsRefusedRecordsAndKeepsTheGoodLines) {
    const std::string log = (m_dir.path() / "log.bin").string();
    Em61Record bad = Example();
    bad.marker13 = 0;
    Em61Record later = Example();
    later.time = "10:22:32.00";
    // em61_sample.bin: three records, the second with bad markers.
    std::vector<std::string> lines = Convert({Example(), bad, later});
    EXPECT_EQ(m_result, -1);
    EXPECT_EQ(m_message,
              LeftOut(log, 1, 2, "12/25/05 10:22:31.00", "its values cannot be decoded"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], kExampleLine);

    // Here records 1 and 3 are bad for different reasons, a marker and a mode letter. The message
    // gives the count 2 but describes the first alone.
    Em61Record badMode = Example();
    badMode.mode = '?';
    lines = Convert({bad, Example(), badMode});
    EXPECT_EQ(m_message,
              LeftOut(log, 2, 1, "12/25/05 10:22:31.00", "its values cannot be decoded"));
    EXPECT_EQ(lines.size(), 1u);
}

// One damaged record among good ones (one fault each), in both time modes: the others are
// written as they were, the damaged one is left out and told, never written without a time.
TEST_F(Em61Conversion, LeavesOutADamagedRecordAndTellsIt) {
    const std::string log = (m_dir.path() / "log.bin").string();
    Em61Record later = Example();
    later.time = "10:22:32.00";
    struct Case {
        const char* what;
        std::string date, time;
        std::string reason;
    };
    const Case cases[] = {
        {"seconds 75", "12/31/05", "23:59:75.0", "its seconds 75 are outside 0-59"},
        {"hour 24", "12/31/05", "24:00:01.0", "its hour 24 is outside 0-23"},
        {"an impossible date", "02/29/05", "10:22:31.5",
         "its day 29 is beyond the 28 days of February 2005"},
        {"month 13", "13/01/05", "10:22:31.5", "its month 13 is outside 1-12"},
        {"garbage time", "12/25/05", "1?:22:31.5", "its time \"1?:22:31.5\" cannot be read"},
    };
    for (const bool trigger : {false, true}) {
        for (const Case& c : cases) {
            Em61Record damaged = Example();
            damaged.date = c.date;
            damaged.time = c.time;
            const std::vector<std::string> lines = Convert({Example(), damaged, later}, 0, trigger);
            // The expected lines come from the same conversion without the damaged record, so the
            // comparison holds in both time modes without spelling out either format.
            const std::vector<std::string> good = Convert({Example(), later}, 0, trigger);
            // Repeated because the conversion of the good records replaced m_result and m_message;
            // the checks below need those of the damaged log.
            Convert({Example(), damaged, later}, 0, trigger);
            EXPECT_EQ(lines, good) << c.what;
            EXPECT_EQ(m_result, -1) << c.what;
            EXPECT_EQ(m_message, LeftOut(log, 1, 2, c.date + " " + c.time, c.reason)) << c.what;
        }
    }
    // A last record cut short where the card filled.
    const std::string bytes = test::Em61Log({Example()}) + test::Em61Log({later}).substr(0, 30);
    const auto input = m_dir.Write("log.bin", bytes);
    EXPECT_EQ(ConvertEm61Mk2Log(input.string(), Output(), false, m_message, 0, nullptr), -1);
    EXPECT_EQ(m_message, LeftOut(log, 1, 2, "12/25/05 10", "it is cut: it has 30 of its 41 bytes"));
    EXPECT_EQ(test::TempDir::Read(Output()), std::string(kExampleLine) + "\r\n");
}

TEST_F(Em61Conversion, ReportsATimeThatGoesBack) {
    Em61Record earlier = Example();
    earlier.time = "10:22:30.00";
    ::testing::internal::CaptureStderr();
    // The times run 31.5, 30.5, 31.5. Only the second record lies before its predecessor, so one
    // report is due, and it goes to stderr, not into the message.
    Convert({Example(), earlier, Example()});
    const std::string diagnostics = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(diagnostics.find("Error: sample time goes back!\n"), std::string::npos);
    EXPECT_EQ(diagnostics.find("goes back!\nError"), std::string::npos) << "once only";
}

// The converter asks for cancellation at every 100th good record. Since log.txt keeps its old text
// and no further file remains in the folder, the new lines must not reach the output before the
// conversion is through.
TEST_F(Em61Conversion, CancelLeavesAnExistingOutputUntouched) {
    m_dir.Write("log.txt", "earlier work\r\n");
    std::vector<Em61Record> records(250, Example());
    SilentProgress progress;
    progress.RequestCancel(2);  // at the 200th good record
    // The answer has to be scripted before the conversion starts, as the question is put in the
    // middle of it.
    m_messages.Answer(MsgAnswer::Yes);
    Convert(records, 0, false, &progress);
    EXPECT_EQ(m_result, -1);
    EXPECT_EQ(m_message, "EM61MII -> ASCII conversion has been canceled by user.");
    EXPECT_EQ(test::TempDir::Read(Output()), "earlier work\r\n");
    EXPECT_EQ(m_dir.Entries(), (std::vector<std::string>{"log.bin", "log.txt"}));

    // Answering No goes on to the end.
    SilentProgress again;
    again.RequestCancel(1);
    m_messages.Answer(MsgAnswer::No);
    EXPECT_EQ(Convert(records, 0, false, &again).size(), 250u);
    EXPECT_EQ(again.pos(), 80);  // 200 of 250 records read at the last step
}

// Each case must fail before anything is written: no output appears and the input keeps its bytes.
TEST_F(Em61Conversion, UnopenableFilesWriteNothing) {
    const std::string input = m_dir.Write("log.bin", test::Em61Log({Example()})).string();
    struct Case {
        std::string input, output, message;
    };
    // The last case names the input through an extra "." folder. The two strings differ while the
    // file is the same, so comparing the names as text would not be enough to protect the input.
    const Case cases[] = {
        {(m_dir.path() / "missing.bin").string(), Output(),
         "Can not open input file. Stop.\n" + (m_dir.path() / "missing.bin").string() +
             ": No such file or directory"},
        {input, (m_dir.path() / "no-folder" / "x.txt").string(),
         "Can not open output file. Stop.\nCannot write " +
             (m_dir.path() / "no-folder" / "x.txt").string() + ": No such file or directory"},
        {input, (m_dir.path() / "." / "log.bin").string(),
         "Output file name is identical to input. Plase change.\n" +
             (m_dir.path() / "." / "log.bin").string()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertEm61Mk2Log(c.input, c.output, false, m_message, 0, nullptr), -1);
        EXPECT_EQ(m_message, c.message);
    }
    EXPECT_EQ(m_dir.Entries(), (std::vector<std::string>{"log.bin"}));
    EXPECT_EQ(test::TempDir::Read(input), test::Em61Log({Example()}));
}

// A write-protected output is refused before the conversion starts, also for root: the
// message names it and says why.
TEST_F(Em61Conversion, AWriteProtectedOutputIsRefusedAndStaysAsItWas) {
    const std::string input = m_dir.Write("log.bin", test::Em61Log({Example()})).string();
    m_dir.Write("log.txt", "kept\r\n");
    ::chmod(Output().c_str(), 0444);
    EXPECT_EQ(ConvertEm61Mk2Log(input, Output(), false, m_message, 0, nullptr), -1);
    // The reason is not the system's text for a failed open, since for root such an open succeeds;
    // the file's mode has to be looked at instead.
    EXPECT_EQ(m_message, "Can not open output file. Stop.\nCannot write " + Output() +
                             ": it is write-protected");
    EXPECT_EQ(test::TempDir::Read(Output()), "kept\r\n");
    EXPECT_EQ(m_dir.Entries(), (std::vector<std::string>{"log.bin", "log.txt"}));
}

}  // namespace
}  // namespace tarvex
