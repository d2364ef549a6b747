/*
 * Checks the text and file helpers on literal input and on files in a temporary folder. Separators
 * are collapsed in place, once in a growing string and once in a buffer of fixed size.
 */
#include "model/files/file_helpers.h"

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tarvex {
namespace {

TEST(NormalizeSeparators, JoinsTokensWithSingleBlanks) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"1.5,\t2  3\n", "1.5 2 3 "},
        {"a,b", "a b "},
        {"  12 , 13\r\n", "12 13 "},
        {" , ,\t\n", " , ,\t\n"},  // only separators: unchanged
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        NormalizeSeparators(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(NormalizeSeparators, StaysInsideAnExactBuffer) {
    // "a,b" becomes "a b " (one character longer): the buffer holds only "a,b".
    auto buffer = std::make_unique<char[]>(4);
    // Four bytes take the terminator along and fill the buffer completely.
    std::memcpy(buffer.get(), "a,b", 4);
    // With room for three characters and the terminator, the closing blank is dropped; the roomy
    // buffer below keeps it.
    NormalizeSeparators(buffer.get(), 4);
    EXPECT_STREQ(buffer.get(), "a b");
    char roomy[16] = "a,b";
    NormalizeSeparators(roomy, sizeof roomy);
    EXPECT_STREQ(roomy, "a b ");
}

TEST(FileHelpers, FileLengthLeavesThePositionAlone) {
    test::TempDir tmp;
    const auto file = tmp.Write("data.txt", "0123456789");
    std::FILE* stream = std::fopen(file.c_str(), "rb");
    ASSERT_TRUE(stream);
    // Position 4 is neither start nor end, so a length found by seeking without going back would
    // show.
    std::fseek(stream, 4, SEEK_SET);
    EXPECT_EQ(GetFileLength(stream), 10);
    EXPECT_EQ(std::ftell(stream), 4);
    std::fclose(stream);
}

TEST(FileHelpers, FreeBytesOfAPath) {
    test::TempDir tmp;
    EXPECT_GT(GetDriveFreeBytes(tmp.path().string()), 0.0);
    EXPECT_EQ(GetDriveFreeBytes((tmp.path() / "missing" / "deeper").string()), 0.0);
}

}  // namespace
}  // namespace tarvex
