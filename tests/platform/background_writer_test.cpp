/*
 * Checks that text handed to a BackgroundWriter reaches the file complete and in the order of the
 * Hand calls, whether it comes as one buffer or as a span of several. The tests gather the
 * expected text themselves, call Finish to learn whether the writing succeeded, and only then
 * flush and read the file. A buffer handed over comes back empty, even after a failed write.
 */
#include "platform/background_writer.h"

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
            // Copied before Hand, which empties the buffer.
            expected += buffer;
            ASSERT_TRUE(writer.Hand(buffer));
            EXPECT_TRUE(buffer.empty());
        }
        EXPECT_TRUE(writer.Finish());
    }
    // The stream may still hold text of its own, and the rewind in ReadAll reports no error, so
    // the flush is checked here.
    ASSERT_EQ(std::fflush(f), 0);
    EXPECT_EQ(ReadAll(f), expected);
    std::fclose(f);
}

TEST(BackgroundWriter, RoundsOfBuffersAreWrittenInTheirOrderAmongSingleOnes) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::string expected;
    {
        BackgroundWriter writer(f);
        std::vector<std::string> round(5);
        std::string single;
        for (int i = 0; i < 100; ++i) {
            // Rounds of 1 to 5 buffers, some of them empty, and now and then a single buffer.
            const size_t count = static_cast<size_t>(i % 5 + 1);
            for (size_t k = 0; k < count; ++k) {
                // For i = 4 the buffers 0 and 4 get only their label, such as "4:0", while 1 to 3
                // get 148 letters before it.
                if ((i + static_cast<int>(k)) % 4 != 0)
                    round[k].append(static_cast<size_t>(i * 37 % 3000), static_cast<char>('a' + k));
                round[k] += std::to_string(i) + ":" + std::to_string(k) + "\r\n";
                expected += round[k];
            }
            // The span covers just the first count buffers, and they are written from index 0
            // upwards.
            ASSERT_TRUE(writer.Hand(std::span<std::string>(round.data(), count)));
            for (size_t k = 0; k < count; ++k) EXPECT_TRUE(round[k].empty());
            if (i % 7 == 0) {
                single = "single " + std::to_string(i) + "\n";
                expected += single;
                ASSERT_TRUE(writer.Hand(single));
            }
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
    // The result is not checked, because the write runs in the background and may not have failed
    // yet; Finish has to tell.
    writer.Hand(buffer);
    EXPECT_FALSE(writer.Finish());
    buffer = "more";
    EXPECT_FALSE(writer.Hand(buffer));
    EXPECT_TRUE(buffer.empty());
    std::string round[2] = {"a", "b"};
    EXPECT_FALSE(writer.Hand(round));
    EXPECT_TRUE(round[0].empty() && round[1].empty());
    EXPECT_FALSE(writer.Finish());
    std::fclose(full);
}

}  // namespace
}  // namespace tarvex
