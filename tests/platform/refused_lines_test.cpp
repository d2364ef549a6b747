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

// A run that notes lines out of file order (a time merge notes the lines no GPS time
// brackets after the whole file) still names the earliest line as the first.
TEST(RefusedLines, TheFirstIsTheEarliestLineOfTheFile) {
    RefusedLines refused;
    refused.Note(12, "twelve", "its date or time cannot be read");
    refused.Note(3, "three", "no two GPS times lie around it to correct it");
    refused.Note(7, "seven");
    EXPECT_EQ(refused.Count(), 3);
    EXPECT_EQ(refused.FirstLine(), 3);
    EXPECT_EQ(refused.FirstText(), "three");
    EXPECT_EQ(refused.FirstReason(), "no two GPS times lie around it to correct it");
}

// A file of records names them as records, in the count and in the first one.
TEST(RefusedLines, RecordsAreNamedByTheirUnit) {
    RefusedLines refused;
    refused.Note(101, "line 1, fiducial 101, time 100175", "its seconds 75 are outside 0-59");
    EXPECT_EQ(refused.Report("s.kvr", "was left out", "were left out", "record"),
              "1 record of s.kvr was left out; the first is record 101 \"line 1, fiducial 101, "
              "time 100175\": its seconds 75 are outside 0-59.");
    refused.Note(102, "another");
    EXPECT_EQ(refused.Report("s.kvr", "was left out", "were left out", "record").substr(0, 30),
              "2 records of s.kvr were left o");
}

// Two tallies of one file (a reader's and its load's) count together, the earlier line first,
// and the load's report names the unit of the file's records.
TEST(RefusedLines, TalliesOfOneFileAddUp) {
    RefusedLines load;
    RefusedLines reader("record");
    reader.Note(12, "later", "its time is cut");
    reader.Note(20, "last");
    load.Add(reader);
    RefusedLines earlier;
    earlier.Note(4, "first", "its date is outside the years held");
    load.Add(earlier);
    load.Add(RefusedLines());
    EXPECT_EQ(load.Report("s.kvr"),
              "3 records of s.kvr were left out: they cannot be read whole; the first is record 4 "
              "\"first\": its date is outside the years held.");
}

// A load's tally handed to a reader of records words records; one already counting lines
// keeps counting lines.
TEST(RefusedLines, AnEmptyTallyTakesTheUnitOfTheRecordsItIsHanded) {
    RefusedLines load;
    load.NameUnit("record");
    load.Note(7, "a reading of time 20", "it was passed over without being read");
    EXPECT_EQ(load.Report("d.dmp").substr(0, 22), "1 record of d.dmp was ");
    RefusedLines counting;
    counting.Note(3, "text");
    counting.NameUnit("record");
    EXPECT_EQ(counting.Report("a.txt").substr(0, 20), "1 line of a.txt was ");
}

}  // namespace
}  // namespace tarvex
