#include "platform/background_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace tarvex {
namespace {

std::string ReadAll(std::FILE* f) {
    std::rewind(f);
    std::string text;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) text.append(chunk, n);
    return text;
}

TEST(BackgroundWriter, WritesWhatIsHandedOverInOrderAndHandsBackEmptyBuffers) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::string expected;
    {
        BackgroundWriter writer(f);
        std::string buffer;
        for (int i = 0; i < 200; ++i) {
            // Pieces of many sizes, an empty one among them.
            buffer.append(static_cast<size_t>(i % 7 * 1000), static_cast<char>('a' + i % 26));
            buffer += std::to_string(i) + "\r\n";
            if (i == 100) buffer.clear();
            expected += buffer;
            ASSERT_TRUE(writer.Hand(buffer));
            EXPECT_TRUE(buffer.empty());
        }
        EXPECT_TRUE(writer.Finish());
    }
    ASSERT_EQ(std::fflush(f), 0);
    EXPECT_EQ(ReadAll(f), expected);
    std::fclose(f);
}

TEST(BackgroundWriter, AFailedWriteFailsTheFinishAndLaterHandsDropTheirText) {
    std::FILE* full = std::fopen("/dev/full", "wb");
    if (!full) GTEST_SKIP() << "no /dev/full here";
    // Unbuffered, so that the write itself fails rather than a later flush.
    std::setvbuf(full, nullptr, _IONBF, 0);
    BackgroundWriter writer(full);
    std::string buffer = "readings";
    writer.Hand(buffer);
    EXPECT_FALSE(writer.Finish());
    buffer = "more";
    EXPECT_FALSE(writer.Hand(buffer));
    EXPECT_TRUE(buffer.empty());
    EXPECT_FALSE(writer.Finish());
    std::fclose(full);
}

}  // namespace
}  // namespace tarvex
