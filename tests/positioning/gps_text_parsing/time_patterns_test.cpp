/*
 * Runs the built-in time patterns over one sample line each through PCRE2, which is loaded at run
 * time, then checks the table's kinds and edits. Samples and table entries are paired by index, so
 * a reordered default shows up first as a name mismatch. Each pattern is compiled and executed,
 * and its named groups are then cut from the sample by the match offsets. The second test needs no
 * PCRE2 and runs even where the first is skipped.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "platform/pcre_dyn_wrapper.h"
#include "positioning/gps_parsing/time_pattern_table.h"

namespace tarvex {
namespace {

// The built-in time patterns compile without options (as the wizard compiles them) and
// find the time and date in lines of each kind.
TEST(DefaultTimePatterns, EachCompilesAndExtractsItsFields) {
    CPcreDynWrapper pcre;
    if (pcre.Load(kPcre2LibraryName) != 1) GTEST_SKIP() << "PCRE2 is not installed";
    const TTimePatternTable table = TTimePatternTable::Defaults();
    ASSERT_EQ(table.GetCount(), 11);

    struct Case {
        const char* name;
        const char* line;
        const char* hh;
        const char* mm;
        const char* ss;
        const char* mt;
        const char* dd;
        const char* yy;
    } cases[] = {
        {"T430 Base Station data", "48123.456 12:34:56.5 03/15/09 ok", "12", "34", "56.5", "03",
         "15", "09"},
        {"Quenda data", "03/15/09 12:34:56 x", "12", "34", "56", "03", "15", "09"},
        {"GPS GGA (needs date)", "$GPGGA,123519,4807.038,N", "12", "35", "19", nullptr, nullptr,
         nullptr},
        {"GPS ZDA", "$GPZDA,201530.00,04,07,2002,00,00*60", "20", "15", "30.00", "07", "04",
         "2002"},
        {"GPS RMC", "$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,230394,020.3,E*68", "22",
         "54", "46", "03", "23", "94"},
        {"430 PPS", "21 12:34:56.0 03/15/09", "12", "34", "56.0", "03", "15", "09"},
        {"Quenda PPS", "1AAAAAAA", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"Generic date, time (US)", "x 03/15/09 12:34:56", "12", "34", "56", "03", "15", "09"},
        {"Generic time, date (US)", "12:34:56\t03/15/09", "12", "34", "56", "03", "15", "09"},
        {"GPS RMC data", "$GPRMC,225446.25,A,4916.45,N,12311.12,W,000.5,054.7,230394,020.3,E*68",
         "22", "54", "46.25", "03", "23", "94"},
        {"GPS GGA data", "$GPGGA,123519.50,4807.038,N", "12", "35", "19.50", nullptr, nullptr,
         nullptr},
    };
    // The loop uses one index for both the samples and the table, so both sizes are pinned to 11
    // first.
    ASSERT_EQ(std::size(cases), 11u);
    for (int i = 0; i < 11; ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(table.names[i], c.name);
        const char* error = nullptr;
        int offset = 0;
        PcrePattern* code = pcre.Compile(table.patterns[i].c_str(), 0, &error, &offset, nullptr);
        ASSERT_NE(code, nullptr) << c.name << ": " << (error ? error : "");
        int ovector[900];
        const int rc =
            pcre.Exec(code, nullptr, c.line, int(std::strlen(c.line)), 0, 0, ovector, 900);
        // Without a match there are no groups to read: the group loop is skipped on rc, and the
        // next pattern still gets its turn.
        EXPECT_GT(rc, 0) << c.name;
        // Must stay in the same order as the group names below. ZDA and RMC send the day before
        // the month, so 230394 gives dd 23, mt 03, yy 94. A null means the group must yield a
        // negative length, as for the date of a GGA line.
        const char* expected[] = {c.hh, c.mm, c.ss, c.mt, c.dd, c.yy};
        const char* groups[] = {"hh", "mm", "ss", "mt", "dd", "yy"};
        for (int k = 0; k < 6 && rc > 0; ++k) {
            const char* text = nullptr;
            const int length = pcre.GetNamedSubstring(code, c.line, ovector, rc, groups[k], &text);
            if (!expected[k]) {
                EXPECT_LT(length, 0) << c.name << " " << groups[k];
            } else {
                ASSERT_GE(length, 0) << c.name << " " << groups[k];
                EXPECT_EQ(std::string(text, length), expected[k]) << c.name << " " << groups[k];
            }
            if (text) pcre.FreeSubstring(text);
        }
        pcre.Free(code);
    }
}

TEST(DefaultTimePatterns, KindsAndTableEdits) {
    TTimePatternTable t = TTimePatternTable::Defaults();
    // The two entries named "GPS ... data" at the end are of kind 0, not 1: the kind does not
    // follow from the name.
    EXPECT_EQ(t.kinds, (std::vector<std::uint16_t>{0, 0, 1, 1, 1, 2, 2, 0, 0, 0, 0}));
    EXPECT_EQ(t.patterns[9], t.patterns[4]);  // "GPS RMC data" is the "GPS RMC" pattern
    EXPECT_EQ(t.patterns[6], "^\\dAAAAAAA");
    EXPECT_EQ(t.NamesOfKind(tpPps), (std::vector<std::string>{"430 PPS", "Quenda PPS"}));
    EXPECT_EQ(TimePatternKindText(tpData), "DATA");
    EXPECT_EQ(TimePatternKindText(tpGps), "GPS");
    EXPECT_EQ(TimePatternKindText(tpPps), "PPS");

    t.RemoveAt(0);
    // Index 0 is now the former second entry. The count goes 11, 10 after the removal, 10 after
    // this replacement, and 11 after the append.
    t.Replace(0, tpGps, "Mine", "x");
    t.Append(tpPps, "Last", "y");
    t.RemoveAt(99);  // outside: nothing
    EXPECT_EQ(t.GetCount(), 11);
    EXPECT_EQ(t.names.front(), "Mine");
    EXPECT_EQ(t.kinds.front(), tpGps);
    EXPECT_EQ(t.names.back(), "Last");
    t.RestoreDefaults();
    EXPECT_EQ(t.names, TTimePatternTable::Defaults().names);
}

}  // namespace
}  // namespace tarvex
