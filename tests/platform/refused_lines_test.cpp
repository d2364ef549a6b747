#include "platform/refused_lines.h"

#include <string>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(RefusedLines, CountsEveryLineAndShowsTheFirstWithItsDamage) {
    RefusedLines refused;
    EXPECT_EQ(refused.Report("a.txt", "was left out", "were left out"), "");
    refused.Note(3, std::string("102\0 2 3\t4\r\n", 12), "it holds a NUL byte");
    refused.Note(9, "later line");
    EXPECT_EQ(refused.Count(), 2);
    EXPECT_EQ(refused.FirstLine(), 3);
    EXPECT_EQ(refused.Report("a.txt", "was left out", "were left out"),
              "2 lines of a.txt were left out; the first is line 3 \"102\\x00 2 3\t4\": it holds "
              "a NUL byte.");
}

}  // namespace
}  // namespace tarvex
