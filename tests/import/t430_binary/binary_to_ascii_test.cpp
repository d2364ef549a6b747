// File > Utilities > Binary 430/431 -> ASCII, run the way the command runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "import/t430_binary/binary_to_ascii.h"
#include "import/t430_binary/dump_decoder_hooks.h"
#include "platform/progress.h"
#include "support/dump/dump_encoder.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

// Gives an empty string when the file cannot be opened, so a missing output shows up as a failed
// search for its text, not as a crash.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class BinaryToAscii : public ::testing::Test {
protected:
    UnspoolChoices ChoicesFor(const std::vector<uint8_t>& dump) {
        UnspoolChoices choices;
        // The string is built from the iterator pair because a binary dump may hold zero bytes;
        // building it from a char pointer would stop at the first one.
        choices.input = m_dir.Write("survey.bin", std::string(dump.begin(), dump.end())).string();
        choices.output = (m_dir.path() / "survey.stn").string();
        return choices;
    }
    static std::vector<uint8_t> SmallDump() {
        DumpEncoder e;
        e.Mark(100, 0, 0, 1, 1);
        // Five readings at 110, 120, 130, 140 and 150, whose first value climbs from 48000000 to
        // 48000004, so each reading can be told apart in the output.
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
    // The last reading, 48000004, is written as 48000.004, so finding it shows that the conversion
    // reached the end of the dump.
    EXPECT_NE(ReadAll(choices.output).find("48000.004"), std::string::npos) << ReadAll(choices.output);
    EXPECT_TRUE(m_messages.texts().empty()) << m_messages.last();
}

TEST_F(BinaryToAscii, ATruncatedDumpIsReportedAndWritesNothing) {
    std::vector<uint8_t> dump = SmallDump();
    // Keeps the first third of the bytes, rounded down, so the dump begins correctly and then
    // breaks off.
    dump.resize(dump.size() / 3);
    const UnspoolChoices choices = ChoicesFor(dump);
    EXPECT_FALSE(ConvertBinaryToAscii(choices, nullptr));
    ASSERT_FALSE(m_messages.texts().empty());
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the wording free.
    EXPECT_EQ(m_messages.last().rfind("Conversion error:", 0), 0u) << m_messages.last();
    EXPECT_FALSE(std::filesystem::exists(choices.output));
}

}  // namespace
}  // namespace tarvex::test
