// The station line reader cuts files into lines exactly as the importers always have.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/station/station_line_reader.h"

namespace tarvex {
namespace {

std::vector<std::string> Lines(const std::string& bytes, int n = kStationLineChunk,
                               std::size_t bufferSize = kStationLoadBuffer) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    StationLineReader reader(f, bufferSize);
    std::vector<std::string> lines;
    std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
    while (reader.ReadLine(buffer.data(), n)) lines.emplace_back(buffer.data());
    std::fclose(f);
    return lines;
}

using V = std::vector<std::string>;

TEST(StationFormatReadLine, LineEnds) {
    struct Case {
        const char* name;
        std::string bytes;
        V lines;
    };
    const std::string x278(278, 'x'), x280(280, 'x'), x281(281, 'x');
    const Case cases[] = {
        {"CR LF", "a\r\nbb\r\n", {"a", "bb"}},
        {"CR only", "a\rbb\r", {"a", "bb"}},
        {"bare LF", "a\nbb\n", {"a", "bb"}},
        {"no end on the last line", "a\r\nbb", {"a", "bb"}},
        {"empty lines", "\r\n\r\na\n\n", {"", "", "a", ""}},
        {"278 characters", x278 + "\r\nb\r\n", {x278, "b"}},
        {"280 characters", x280 + "\r\nb\r\n", {x280, "", "b"}},
        {"281 characters", x281 + "\r\nb\r\n", {x280, "x", "b"}},
        // 279 characters: the CR is the piece's last byte, so its LF stays and begins the
        // next line.
        {"CR as 280th byte", std::string(279, 'y') + "\r\nb\r\n", {std::string(279, 'y'), "\nb"}},
        // An editor's UTF-8 byte-order mark is no part of the first line, nor of a later one.
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "99 1 0\r\n\xEF\xBB\xBF"
         "a\r\n",
         {"99 1 0",
          "\xEF\xBB\xBF"
          "a"}},
        {"byte-order mark before a whole piece", "\xEF\xBB\xBF" + x280 + "\r\n", {x280, ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(c.bytes), c.lines) << c.name;
        EXPECT_EQ(Lines(c.bytes, kStationLineChunk, kStationSniffBuffer), c.lines) << c.name;
    }
}

TEST(StationFormatReadLine, LinesAcrossTheBufferEdge) {
    // More than one buffer's worth of numbered lines comes back complete and in order.
    std::string bytes;
    const int count = 120000;
    for (int i = 0; i < count; ++i) bytes += "0 " + std::to_string(i) + "\r\n";
    // The small buffer of a sniff crosses its edge every few hundred lines.
    for (std::size_t size : {kStationLoadBuffer, kStationSniffBuffer}) {
        V lines = Lines(bytes, kStationLineChunk, size);
        ASSERT_EQ(static_cast<int>(lines.size()), count) << size;
        for (int i = 0; i < count; i += 9973) EXPECT_EQ(lines[i], "0 " + std::to_string(i));
        EXPECT_EQ(lines.back(), "0 " + std::to_string(count - 1));
    }
}

TEST(StationFormatReadLine, RewindStartsAgain) {
    std::FILE* f = std::tmpfile();
    std::fputs("\xEF\xBB\xBFone\r\ntwo\r\n", f);
    std::rewind(f);
    StationLineReader reader(f);
    char buffer[kStationLineChunk + 1];
    ASSERT_TRUE(reader.ReadLine(buffer, kStationLineChunk));
    EXPECT_STREQ(buffer, "one");
    ASSERT_TRUE(reader.ReadLine(buffer, kStationLineChunk));
    EXPECT_FALSE(reader.ReadLine(buffer, kStationLineChunk));
    EXPECT_EQ(reader.FileLength(), 13);
    reader.Rewind();
    ASSERT_TRUE(reader.ReadLine(buffer, kStationLineChunk));
    EXPECT_STREQ(buffer, "one");
    std::fclose(f);
}

}  // namespace
}  // namespace tarvex
