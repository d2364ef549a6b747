/*
 * Checks how ReadPatternFile turns the text of a pattern file into blocks of flag, type, name and
 * pattern. The text cases go through ReadText, which puts the string in a scratch file and returns
 * the blocks read from it. A block runs from a header line over a name line and the pattern lines
 * to a line containing "end" in either case, and lines that are no header are passed over between
 * blocks.
 */
#include "positioning/gps_parsing/pattern_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::TempDir;

// The scratch folder lives only for this call; the blocks are returned by value. A missing result
// becomes an empty list, so the callers' size checks fail without touching an empty optional.
std::vector<PatternBlock> ReadText(const std::string& text) {
    TempDir dir;
    auto blocks = ReadPatternFile(dir.Write("p.dat", text).string());
    EXPECT_TRUE(blocks.has_value());
    return blocks.value_or(std::vector<PatternBlock>{});
}

TEST(PatternFile, BlocksAreReadInOrderWithTypeFlagNameAndJoinedPattern) {
    auto blocks = ReadText(
        "not a header\n"
        "1 gps\nThree lines\n(?<a>\\d)\n  ,(?<b>x)\n[y]\nEND\n"
        "  0nmea\nNo blank\nabc\nthe end\n"
        "7 rbs\nBase\nq\nEND\n"
        "70000 GPS\nUpper case\nz\nEND\n");
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0].enabled, 1);
    EXPECT_EQ(blocks[0].type, 0);
    EXPECT_EQ(blocks[0].name, "Three lines");
    // Lines are joined with nothing between them, and the two leading blanks of the second line
    // are kept.
    EXPECT_EQ(blocks[0].pattern, "(?<a>\\d)  ,(?<b>x)[y]");
    EXPECT_EQ(blocks[1].enabled, 0);  // leading blanks, no blank before the word
    EXPECT_EQ(blocks[1].type, 1);
    EXPECT_EQ(blocks[1].pattern, "abc");  // "the end" closes the block
    EXPECT_EQ(blocks[2].enabled, 7);
    EXPECT_EQ(blocks[2].type, 2);
    EXPECT_EQ(blocks[3].type, 65535);  // type words are case-sensitive
    // The flag is cut to 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(blocks[3].enabled, static_cast<std::uint16_t>(70000));
}

TEST(PatternFile, ALineContainingEndClosesThePatternEarly) {
    auto blocks = ReadText("1 gps\nAppend\nfirst\nappend(?<x>\\d)\nmore\nEND\n");
    ASSERT_GE(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].pattern, "first");
    // "more" and "END" are then tried as headers and skipped.
    EXPECT_EQ(blocks.size(), 1u);
}

TEST(PatternFile, AnUnfinishedLastBlockIsDropped) {
    // A block counts only once its closing line is read, so the second one is lost here and the
    // finished first one stays.
    EXPECT_EQ(ReadText("1 gps\nDone\nx\nEND\n1 gps\nCut after name\n").size(), 1u);
    EXPECT_EQ(ReadText("1 gps\nDone\nx\nEND\n1 gps\nCut in pattern\nx\n").size(), 1u);
    EXPECT_TRUE(ReadText("1 gps\n").empty());
    EXPECT_TRUE(ReadText("").empty());
}

TEST(PatternFile, CrLfFilesReadLikeLfFilesAndOnlyTheLineEndIsTrimmed) {
    auto lf = ReadText("1 gps\n Name with blanks \nab\ncd\nEND\n");
    auto crlf = ReadText("1 gps\r\n Name with blanks \r\nab\r\ncd\r\nEND\r\n");
    ASSERT_EQ(lf.size(), 1u);
    ASSERT_EQ(crlf.size(), 1u);
    EXPECT_EQ(crlf[0].name, " Name with blanks ");
    EXPECT_EQ(crlf[0].name, lf[0].name);
    EXPECT_EQ(crlf[0].pattern, "abcd");
    // A last line without a line end still closes its block.
    EXPECT_EQ(ReadText("1 gps\nN\np\nEND").size(), 1u);
}

TEST(PatternFile, LongLinesAreReadIn1021ByteParts) {
    // The line has 1024 bytes, so it is read as 1021 and 3; joining the parts must give the text
    // back without a gap.
    const std::string longPart(1021, 'a');
    auto blocks = ReadText("1 gps\nLong\n" + longPart + "bbb\nEND\n");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].pattern, longPart + "bbb");
    // The type word holds at most 199 characters; a longer one is still an unknown type.
    auto wide = ReadText("1 " + std::string(300, 'g') + "\nW\np\nEND\n");
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].type, 65535);
}

TEST(PatternFile, AMissingFileIsNoPatternFile) {
    TempDir dir;
    // No value means no file, whereas an empty file gives a value with no blocks.
    EXPECT_FALSE(ReadPatternFile((dir / "absent.dat").string()).has_value());
}

}  // namespace
}  // namespace tarvex
