// Reading text a line at a time whatever ends its lines: the line ends, where a CR LF falls
// on the reader's block edge, a byte-order mark, NUL bytes and lines split into pieces.
#include "platform/text_line_reader.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

// Each line read with its number.
std::vector<std::pair<long, std::string>> ReadAll(const std::string& text, std::size_t longest) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), std::fclose);
    std::fwrite(text.data(), 1, text.size(), file.get());
    std::rewind(file.get());
    TextLineReader reader(file.get(), longest);
    std::vector<std::pair<long, std::string>> lines;
    RefusedLines refused;
    for (TextRecord line(refused); reader.Next(line); line.Keep())
        lines.emplace_back(line.Number(), line.Text());
    EXPECT_EQ(refused.Count(), 0);
    EXPECT_EQ(reader.BytesRead(), static_cast<double>(text.size()));
    return lines;
}

using Lines = std::vector<std::pair<long, std::string>>;

TEST(TextLineReader, LinesWhateverTheirEnds) {
    const std::string block(65535, 'a');  // a CR LF across the edge of the first read
    const struct {
        const char* what;
        std::string text;
        std::size_t longest;
        Lines lines;
    } cases[] = {
        {"empty", "", 0, {}},
        {"LF, CR LF and a lone CR mixed",
         "a\nb\r\nc\rd",
         0,
         {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}}},
        {"blank lines of each end", "\n\r\n\r", 0, {{1, ""}, {2, ""}, {3, ""}}},
        {"CR LF across the block edge", block + "\r\nz\r\n", 0, {{1, block}, {2, "z"}}},
        {"a mark before the first line only",
         "\xEF\xBB\xBFx\r\n\xEF\xBB\xBFy",
         0,
         {{1, "x"}, {2, "\xEF\xBB\xBFy"}}},
        {"NUL bytes stay", std::string("a\0b\n", 4), 0, {{1, std::string("a\0b", 3)}}},
        {"a long line in pieces of one number",
         "abcdefg\nhi\n",
         3,
         {{1, "abc"}, {1, "def"}, {1, "g"}, {2, "hi"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadAll(c.text, c.longest), c.lines) << c.what;
}

// A record the loop neither keeps nor refuses is refused by the record itself: when the next
// one is read, or when the loop leaves it behind.
TEST(TextRecord, ALinePassedOverIsRefusedAnyway) {
    const struct {
        const char* what;
        int stopAfter;      // lines read before the loop breaks off (0: all)
        int passOver;       // the line number the loop leaves undecided (0: none)
        int notARecord;     // the line number the loop names as no record (0: none)
        int refusedCount;   // what the tally counts
        long firstRefused;  // its first line
    } cases[] = {
        {"every line kept", 0, 0, 0, 0, 0},
        {"a line passed over with a continue", 0, 2, 0, 1, 2},
        {"the last line passed over", 0, 3, 0, 1, 3},
        {"a line named no record", 0, 0, 2, 0, 0},
        {"a break leaves its line behind", 2, 0, 0, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), std::fclose);
        const std::string text = "a\nb\nc\n";
        std::fwrite(text.data(), 1, text.size(), file.get());
        std::rewind(file.get());
        TextLineReader reader(file.get());
        RefusedLines refused;
        {
            TextRecord line(refused);
            while (reader.Next(line)) {
                if (line.Number() == c.stopAfter) break;
                if (line.Number() == c.passOver) continue;
                if (line.Number() == c.notARecord) {
                    line.NotARecord("a heading");
                    continue;
                }
                line.Keep();
            }
        }
        EXPECT_EQ(refused.Count(), c.refusedCount);
        if (c.refusedCount > 0) {
            EXPECT_EQ(refused.FirstLine(), c.firstRefused);
            EXPECT_EQ(refused.FirstReason(), "it was passed over without being read");
        }
    }
}

}  // namespace
}  // namespace tarvex
