// File > Utilities > Binary 430/431 -> ASCII, run the way the command runs it.
#include "instruments/dump/binary_to_ascii.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "instruments/dump/dump_decoder_hooks.h"
#include "instruments/dump/firmware_year_advice.h"
#include "platform/message_box.h"
#include "platform/progress.h"
#include "support/dump/dump_encoder.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

// Binary mode keeps the line endings as they were written. A file that cannot be opened reads as
// an empty string, so a search in its text finds nothing.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class BinaryToAscii : public ::testing::Test {
protected:
    // The dump is written here but the output is only named, so a test can take the existence of
    // survey.stn as proof that the conversion created it. The file names are fixed: a second call
    // in one test would reuse both paths.
    UnspoolChoices ChoicesFor(const std::vector<uint8_t>& dump) {
        UnspoolChoices choices;
        choices.input = m_dir.Write("survey.bin", std::string(dump.begin(), dump.end())).string();
        choices.output = (m_dir.path() / "survey.stn").string();
        return choices;
    }
    // A mark at 100, then readings at 110, 120, 130, 140 and 150 with first values 48000000 to
    // 48000004. The last value appears in the station file as 48000.004, the text the first test
    // looks for.
    static std::vector<uint8_t> SmallDump() {
        DumpEncoder e;
        e.Mark(100, 0, 0, 1, 1);
        for (int i = 0; i < 5; ++i) e.Reading(110 + 10 * i, 48000000 + i, 48000100);
        return e.Build();
    }

    TempDir m_dir{true};
    ScriptedMessages m_messages;
};

TEST_F(BinaryToAscii, WritesTheStationFileAndShowsTheProgressWindow) {
    const UnspoolChoices choices = ChoicesFor(SmallDump());
    SilentProgress progress;
    EXPECT_TRUE(ConvertBinaryToAscii(choices, &progress));
    EXPECT_EQ(progress.title(), "T-430/431 Binary to ASCII conversion");
    EXPECT_EQ(g_pDecoderProgressDlg, nullptr);  // no window left for a later scan
    EXPECT_NE(ReadAll(choices.output).find("48000.004"), std::string::npos)
        << ReadAll(choices.output);
    EXPECT_TRUE(m_messages.texts().empty()) << m_messages.last();
}

TEST_F(BinaryToAscii, ATruncatedDumpIsReportedAndWritesNothing) {
    std::vector<uint8_t> dump = SmallDump();
    dump.resize(dump.size() / 3);
    const UnspoolChoices choices = ChoicesFor(dump);
    EXPECT_FALSE(ConvertBinaryToAscii(choices, nullptr));
    ASSERT_FALSE(m_messages.texts().empty());
    // A search from position 0 backwards can match only at the very start, so this tests the
    // prefix and leaves the rest of the text open.
    EXPECT_EQ(m_messages.last().rfind("Conversion error:", 0), 0u) << m_messages.last();
    EXPECT_FALSE(std::filesystem::exists(choices.output));
}

// The converter's own exit codes for files it cannot open come without a decoder text;
// they are failures all the same and say which file.
TEST_F(BinaryToAscii, InputOrOutputThatCannotBeOpenedIsReportedAsAFailure) {
    const UnspoolChoices good = ChoicesFor(SmallDump());
    UnspoolChoices noInput = good;
    noInput.input = (m_dir.path() / "gone.bin").string();
    UnspoolChoices noOutput = good;
    noOutput.output = (m_dir.path() / "no-such-folder" / "survey.stn").string();
    const struct {
        // Held by reference, so noInput and noOutput must stay alive through the loop below.
        const UnspoolChoices& choices;
        std::string text;
    } cases[] = {
        {noInput, "Conversion error:\n\tCannot open compress file: " + noInput.input + "\n"},
        {noOutput, "Conversion error:\n\tCannot create ASCII file: " + noOutput.output + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this the second case would count the first one's message too, and the check for
        // exactly one request would fail.
        m_messages.Clear();
        EXPECT_FALSE(ConvertBinaryToAscii(c.choices, nullptr));
        ASSERT_EQ(m_messages.requests().size(), 1u);
        EXPECT_EQ(m_messages.last(), c.text);
        EXPECT_EQ(m_messages.requests()[0].icon, MsgIcon::Stop);
    }
    // noInput still names the good output path, so this shows that a missing input leaves no empty
    // station file behind.
    EXPECT_FALSE(std::filesystem::exists(good.output));
}

// A dump based in 1985: the station file would hold dates its reader (1994 on) refuses, so
// nothing is written and the first such record is named.
TEST_F(BinaryToAscii, DatesTheStationFileCannotHoldAreRefusedWithTheRecordNamed) {
    DumpOptions options;
    options.baseYear[0] = '8';
    options.baseYear[1] = '5';
    DumpEncoder e(options);
    // Record times are tenths of a second from the start of the base year: 36000 tenths are 3600
    // seconds, one hour.
    e.Mark(36000, 0, 0, 1, 1);  // 1 January 1985, 01:00
    const UnspoolChoices choices = ChoicesFor(e.Build());
    EXPECT_FALSE(ConvertBinaryToAscii(choices, nullptr));
    EXPECT_EQ(m_messages.last(),
              "Conversion error:\n\tRecord 1 is dated 01/01/1985 01:00:00: the station file's "
              "reader takes the years 1994-2129 only, so the dump is not converted (ERROR 24)\n"
              "Input file: " +
                  choices.input + "\nOutput file: " + choices.output);
    EXPECT_FALSE(std::filesystem::exists(choices.output));
}

// The same advice as the dump import gives, naming the settings file the program reads.
TEST_F(BinaryToAscii, OldFirmwareYearsGetTheAdviceNamingTheSettingsFile) {
    DumpOptions v2;
    v2.major = 2;
    DumpEncoder e(v2);
    // A day has 864000 tenths of a second, so this is 365 whole days after the base; from 1
    // January 1994 that gives 1 January 1995.
    e.Reading(365u * 864000u, 1000, 0);  // 1995
    const UnspoolChoices choices = ChoicesFor(e.Build());
    // The conversion succeeds and still shows a message: the advice informs, so the return value
    // must stay true.
    EXPECT_TRUE(ConvertBinaryToAscii(choices, nullptr));
    ASSERT_EQ(m_messages.requests().size(), 1u);
    EXPECT_EQ(m_messages.last(), FirmwareYearAdvice());
    EXPECT_EQ(m_messages.last().find("TARVEX.INI"), std::string::npos);
    EXPECT_EQ(m_messages.requests()[0].icon, MsgIcon::Information);
}

}  // namespace
}  // namespace tarvex::test
