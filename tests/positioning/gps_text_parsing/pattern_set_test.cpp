/*
 * Takes CRegExPatternSet through loading, compiling and matching by type, with the named groups
 * handed back in a map. A pattern's place in the file is its index, used for its flag, its name
 * and the remembered choice. The outcome of Match also depends on state outside the call: the
 * enabled flags and remembered indexes in the set, and the GPS switch in the settings. The
 * PatternTest cases use Load, which compiles at once; the last test works without the regex
 * library.
 */
#include <gtest/gtest.h>

#include "pattern_fixture.h"
#include "settings/positioning_settings.h"

namespace tarvex {
namespace {

using test::Block;
using test::PatternTest;

TEST_F(PatternTest, ABadPatternIsReportedAndTheOthersStillMatch) {
    Load(Block("gps", "Good", "(?<londeg>\\d+)") + Block("gps", "BadName", "(?<x>") +
         Block("rbs", "Also good", "(?<rbs_mag>\\d+\\.\\d+)"));
    // One failure makes the whole result -1, yet compiling goes on: the rbs pattern after the bad
    // one still matches below.
    EXPECT_EQ(m_compileResult, -1);
    EXPECT_EQ(m_report.rfind("BadName\nError: ", 0), 0u) << m_report;
    // Each report entry ends with a blank line, which keeps the entries of several bad patterns
    // apart.
    EXPECT_EQ(m_report.substr(m_report.size() - 2), "\n\n");
    EXPECT_FALSE(m_set->IsCompiled(1));
    EXPECT_TRUE(m_set->GetGroupNames(1).empty());
    ASSERT_EQ(m_set->GetCount(), 3);

    TNamedGroupMap g;
    EXPECT_EQ(m_set->Match(ptGps, "12", g), 1);
    EXPECT_EQ(g.at("londeg"), "12");
    EXPECT_EQ(m_set->Match(ptRbs, "x 4.5", g), 1);
    EXPECT_EQ(g.at("rbs_mag"), "4.5");

    // A good set compiles with an empty report, emptied first.
    m_set->RemoveAll();
    ASSERT_EQ(m_set->LoadPatternFile(m_dir.Write("ok.dat", Block("gps", "G", "a")).string()), 1);
    EXPECT_EQ(m_set->CompileAll(m_report), 0);
    EXPECT_TRUE(m_report.empty());
}

TEST_F(PatternTest, GroupNamesComeInNameTableOrderAndPatternsAreExtended) {
    // Blanks are not significant, and a "#" comments out the rest of the joined pattern.
    Load(Block("gps", "Spread", "(?<zeta> \\d )\n , \n(?<alpha>[a-z]+) # comment (?<c>x)"));
    EXPECT_EQ(m_compileResult, 0) << m_report;
    // The name table is sorted by name, so alpha comes before zeta although zeta opens first.
    // Group c lies in the comment and does not exist.
    EXPECT_EQ(m_set->GetGroupNames(0), (std::vector<std::string>{"alpha", "zeta"}));
    TNamedGroupMap g;
    ASSERT_EQ(m_set->Match(ptGps, "7,abc", g), 1);
    EXPECT_EQ(g, (TNamedGroupMap{{"alpha", "abc"}, {"zeta", "7"}}));
}

TEST_F(PatternTest, UnsetGroupsAreAbsentAndTheFirstSetDuplicateWins) {
    Load(Block("gps", "Dup", "(?:A(?<v>\\d)|B(?<v>\\d\\d)|C(?<v>x)?)(?<opt>y)?(?<empty>z*)"));
    ASSERT_EQ(m_compileResult, 0) << m_report;
    TNamedGroupMap g;
    ASSERT_EQ(m_set->Match(ptGps, "B42", g), 1);
    // Three groups share the name v. For "B42" the first is unset, the second holds "42" and the
    // third is unset, so the second one supplies the text.
    EXPECT_EQ(g.at("v"), "42");
    EXPECT_EQ(g.count("opt"), 0u);
    EXPECT_EQ(g.at("empty"), "");  // took part with an empty text
    // Only the third branch matches and its optional v stays unset. The map still holds "42" from
    // the call before, so this also shows that Match drops old entries.
    ASSERT_EQ(m_set->Match(ptGps, "C", g), 1);
    EXPECT_EQ(g.count("v"), 0u);  // never the text of a neighbouring group
}

TEST_F(PatternTest, TypeGateFollowsTheGpsOptionAndSkipsOtherTypes) {
    Load(Block("gps", "G", "(?<londeg>\\d)") + Block("nmea", "N", "(?<checksum>\\d)") +
         Block("GPS", "Upper", "(?<londeg>\\d)"));
    TNamedGroupMap g;
    int index = -1;
    EXPECT_EQ(m_set->FindMatchingPattern(ptGps, "5", &index), 1);
    EXPECT_EQ(index, 0);
    // The switch is looked up at match time, so it works without compiling again, and it stops
    // only the gps type.
    AppPositioningSettings().m_bUseRegexForGps = 0;
    EXPECT_EQ(m_set->Match(ptGps, "5", g), 0);
    EXPECT_EQ(m_set->FindMatchingPattern(ptGps, "5"), 0);
    EXPECT_EQ(m_set->Match(ptNmea, "5", g), 1);
    EXPECT_EQ(m_set->FindMatchingPattern(ptNmea, "5", &index), 1);
    // The index is the place in the whole set, not the place among the nmea patterns.
    EXPECT_EQ(index, 1);
    // The upper-case type word is never matched, not even under its own number.
    EXPECT_EQ(m_set->Match(ptOther, "5", g), 0);
    EXPECT_EQ(m_set->FindMatchingPattern(65535, "5"), 0);
}

TEST_F(PatternTest, DisabledPatternsAreSkippedAndFlagsGoByExactName) {
    Load(Block("gps", "First", "a(?<x>\\d)") + Block("gps", "Second", "(?<x>\\d)"));
    m_set->SetEnabledByName(0, "first");  // case matters: no effect
    m_set->SetEnabledByName(0, "Unknown");
    TNamedGroupMap g;
    int index = -1;
    ASSERT_EQ(m_set->Match(ptGps, "a1", g, &index), 1);
    EXPECT_EQ(index, 0);
    m_set->SetEnabledByName(0, "First");
    // Both patterns fit "a1". With First switched off the scan reaches Second, which is not
    // anchored and finds the digit after the "a".
    ASSERT_EQ(m_set->Match(ptGps, "a1", g, &index), 1);
    EXPECT_EQ(index, 1);

    int enabled = -1;
    std::string name;
    EXPECT_EQ(m_set->GetEnabledAndName(0, enabled, name), 1);
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(name, "First");
    // The two kinds of call report differently: GetEnabledAndName gives 1 for success and 0 for a
    // bad index, while GetPatternInfo and SetPatternInfo give 0 and -1.
    EXPECT_EQ(m_set->GetEnabledAndName(2, enabled, name), 0);
    std::uint16_t type = 9, flag = 9;
    EXPECT_EQ(m_set->GetPatternInfo(-1, type, flag, name), -1);
    EXPECT_EQ(m_set->SetPatternInfo(2, 0, 1, "x"), -1);
    EXPECT_EQ(m_set->SetPatternInfo(1, ptGps, 1, "Renamed"), 0);
    EXPECT_EQ(m_set->GetPattern(1), "(?<x>\\d)");  // the text stays
}

TEST_F(PatternTest, ARememberedPatternAboveZeroIsTriedAlone) {
    Load(Block("gps", "A", "^A(?<x>\\d)") + Block("gps", "B", "^B(?<x>\\d)"));
    TNamedGroupMap g;
    m_set->SetPreferred(ptGps, 1);
    EXPECT_EQ(m_set->GetPreferredName(ptGps), "B");
    // Pattern A would match this line, but with index 1 remembered it is not tried.
    EXPECT_EQ(m_set->Match(ptGps, "A1", g), 0);
    // A value no search would return, so that an untouched index can be told from a written one.
    int index = -7;
    EXPECT_EQ(m_set->Match(ptGps, "B2", g, &index), 1);
    EXPECT_EQ(index, -7);  // not written for the remembered pattern
    EXPECT_EQ(m_set->FindMatchingPattern(ptGps, "A1", &index), 1);  // ignores it
    EXPECT_EQ(index, 0);
    // Index 0, or one beyond the set, counts as none: the scan runs.
    m_set->SetPreferred(ptGps, 0);
    EXPECT_EQ(m_set->GetPreferredName(ptGps), "");
    EXPECT_EQ(m_set->Match(ptGps, "A1", g), 1);
    // The set has two patterns, so 5 points at nothing and must not be used for a lookup.
    m_set->SetPreferred(ptGps, 5);
    EXPECT_EQ(m_set->Match(ptGps, "A1", g), 1);
    // RemoveAll keeps the remembered indexes; types outside 0-9 are ignored.
    m_set->SetPreferred(ptGps, 1);
    m_set->RemoveAll();
    // A kept index applies to whatever pattern is loaded into that place next, unless it is set
    // back to -1.
    EXPECT_EQ(m_set->GetPreferred(ptGps), 1);
    m_set->SetPreferred(10, 3);
    EXPECT_EQ(m_set->GetPreferred(10), -1);
}

// A plain TEST, because the PatternTest fixture skips when the library is absent and this case
// needs it absent.
TEST(PatternSetWithoutLibrary, NothingCompilesOrMatches) {
    CPcreDynWrapper pcre;
    ASSERT_EQ(pcre.Load("libtarvex-no-such-pcre.so"), -1);
    CRegExPatternSet set(pcre);
    test::TempDir dir;
    // Reading the file needs no regex library, so the block is counted even though it cannot be
    // compiled.
    ASSERT_EQ(set.LoadPatternFile(dir.Write("p.dat", Block("nmea", "N", "x")).string()), 1);
    std::string report;
    set.CompileAll(report);
    EXPECT_FALSE(set.IsCompiled(0));
    TNamedGroupMap g;
    EXPECT_EQ(set.Match(ptNmea, "x", g), 0);
    EXPECT_EQ(set.FindMatchingPattern(ptNmea, "x"), 0);
    EXPECT_EQ(set.LoadPatternFile((dir / "absent.dat").string()), -1);
}

}  // namespace
}  // namespace tarvex
