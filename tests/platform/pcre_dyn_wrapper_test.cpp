/*
 * Checks the wrapper that binds PCRE2 at run time, both with the real library loaded and with
 * nothing usable bound. With the library, a pattern from Compile goes to Exec, which fills a
 * vector of offsets; that vector and the return code then go to GetNamedSubstring. Patterns and
 * substrings are handed back through Free and FreeSubstring. Without it, each call must return a
 * harmless fixed value, so callers need no check of their own. The process's memory map shows
 * whether a library was really released.
 */
#include "platform/pcre_dyn_wrapper.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "support/build_paths.h"

namespace tarvex {
namespace {

// TARVEX_TEST_PCRE2 names another library file, e.g. a missing one to check that every
// call stays neutral on a system without the library.
std::string LibraryName() {
    const char* name = std::getenv("TARVEX_TEST_PCRE2");
    // An empty variable counts as unset. The result is a copy, so it does not depend on the
    // environment's own storage.
    return name && *name ? name : kPcre2LibraryName;
}

const std::string kStubLibrary = tarvex::test::BinFolder().string() + "/libtarvex_pcre2_stub.so";

// The map is read afresh on each call, so it shows the present state. Part of a name is enough,
// which also matches files with a version suffix; if the map cannot be opened, the answer is
// false.
bool Mapped(const std::string& fileNamePart) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(fileNamePart) != std::string::npos) return true;
    return false;
}

class PcreReal : public ::testing::Test {
protected:
    void SetUp() override {
        // This must come before Load, or the wrapper's own mapping would always make it true.
        mappedBeforeLoad = Mapped("libpcre2-8");
        // Skipping in SetUp also skips the test body, so the tests of this fixture can rely on a
        // bound wrapper.
        if (pcre.Load(LibraryName().c_str()) != 1)
            GTEST_SKIP() << LibraryName() << " cannot be loaded";
    }
    CPcreDynWrapper pcre;
    bool mappedBeforeLoad = false;
};

TEST_F(PcreReal, NamedGroupsResolveThroughTheNameTable) {
    const char* error = nullptr;
    int offset = -1;
    PcrePattern* code =
        pcre.Compile(R"((?<rbs_mag>\d+\.\d+),(?<rbs_time>\d\d:\d\d:\d\d))",
                     pcre_opt::kExtended | pcre_opt::kDupNames, &error, &offset, nullptr);
    ASSERT_NE(code, nullptr) << error;
    EXPECT_EQ(pcre.Study(code, 0, &error), nullptr);  // no study data, and no error
    EXPECT_EQ(error, nullptr);

    const char* subject = "RBS 48123.5,10:20:30 end";
    int ovector[30];
    const int rc = pcre.Exec(code, nullptr, subject, int(std::strlen(subject)), 0,
                             pcre_opt::kNoUtf8Check, ovector, 30);
    // The return code is the highest group that matched plus one: two groups give 3.
    ASSERT_EQ(rc, 3);
    // "RBS " takes offsets 0 to 3, so the match starts at 4. It is 7 + 1 + 8 = 16 characters long
    // and ends before offset 20.
    EXPECT_EQ(ovector[0], 4);
    EXPECT_EQ(ovector[1], 20);

    int captures = 0, count = 0, entrySize = 0;
    const unsigned char* table = nullptr;
    // FullInfo writes through an untyped pointer, so the variable must have the type the request
    // calls for: an int for the counts, a pointer for the table.
    EXPECT_EQ(pcre.FullInfo(code, nullptr, pcre_info::kCaptureCount, &captures), 0);
    EXPECT_EQ(pcre.FullInfo(code, nullptr, pcre_info::kNameCount, &count), 0);
    EXPECT_EQ(pcre.FullInfo(code, nullptr, pcre_info::kNameEntrySize, &entrySize), 0);
    EXPECT_EQ(pcre.FullInfo(code, nullptr, pcre_info::kNameTable, &table), 0);
    EXPECT_EQ(captures, 2);
    ASSERT_EQ(count, 2);
    ASSERT_NE(table, nullptr);

    // Each entry: 2-byte group number, then the zero-terminated name.
    std::set<std::string> names;
    for (int i = 0; i < count; ++i) {
        // Entries have a fixed width that fits the longest name, so entry i starts at i *
        // entrySize whatever the length of its own name.
        const unsigned char* entry = table + i * entrySize;
        const std::string name = reinterpret_cast<const char*>(entry + 2);
        names.insert(name);
        const char* text = nullptr;
        const int length = pcre.GetNamedSubstring(code, subject, ovector, rc, name.c_str(), &text);
        ASSERT_GT(length, 0) << name;
        // The high byte comes first: bytes 0 and 2 give group 2. Its offsets are then at
        // ovector[4] and ovector[5], here 12 and 20, which is "10:20:30".
        const int group = (entry[0] << 8) | entry[1];
        EXPECT_EQ(
            std::string(text, length),
            std::string(subject + ovector[2 * group], ovector[2 * group + 1] - ovector[2 * group]));
        pcre.FreeSubstring(text);
    }
    EXPECT_EQ(names, (std::set<std::string>{"rbs_mag", "rbs_time"}));

    const char* mag = nullptr;
    EXPECT_EQ(pcre.GetNamedSubstring(code, subject, ovector, rc, "rbs_mag", &mag), 7);
    EXPECT_STREQ(mag, "48123.5");
    pcre.FreeSubstring(mag);

    const char* none = nullptr;
    EXPECT_LT(pcre.GetNamedSubstring(code, subject, ovector, rc, "nope", &none), 0);
    EXPECT_EQ(none, nullptr);
    // With the library bound, an unknown request is an error, whereas an unbound wrapper answers 0
    // to any request tried here.
    EXPECT_LT(pcre.FullInfo(code, nullptr, 1234, &count), 0);
    pcre.Free(code);
}

TEST_F(PcreReal, MatchResultsKeepTheClassicMeaning) {
    const char* error = nullptr;
    int offset = 0;
    PcrePattern* code = pcre.Compile("(a)(b)?(c)", 0, &error, &offset, nullptr);
    ASSERT_NE(code, nullptr);
    int ov[9];
    EXPECT_EQ(pcre.Exec(code, nullptr, "xyz", 3, 0, 0, ov, 9), kPcreErrorNoMatch);
    // A vector too small for every pair: 0, with the pairs that fit filled in.
    EXPECT_EQ(pcre.Exec(code, nullptr, "xac", 3, 0, 0, ov, 3), 0);
    EXPECT_EQ(ov[0], 1);
    EXPECT_EQ(ov[1], 3);
    // An unset group in the middle reads -1.
    int big[12];
    // Group 2 took no part but is still counted, because group 3 after it matched: 3 + 1 = 4.
    EXPECT_EQ(pcre.Exec(code, nullptr, "xac", 3, 0, 0, big, 12), 4);
    EXPECT_EQ(big[4], -1);
    EXPECT_EQ(big[5], -1);
    // Start offset and a caseless compile are passed through.
    PcrePattern* caseless = pcre.Compile("AC", pcre_opt::kCaseless, &error, &offset, nullptr);
    ASSERT_NE(caseless, nullptr);
    // The search starts at 1, so the "ac" at 0 is passed over. The offset found, 3, is still
    // measured from the start of the subject.
    EXPECT_EQ(pcre.Exec(caseless, nullptr, "acxac", 5, 1, 0, big, 12), 1);
    EXPECT_EQ(big[0], 3);
    pcre.Free(caseless);
    pcre.Free(code);
}

TEST_F(PcreReal, ANamedGroupThatDidNotTakePartHasNoText) {
    const char* error = nullptr;
    int offset = 0;
    PcrePattern* code = pcre.Compile("(?<a>x)(?<b>y)?(?<c>z)", 0, &error, &offset, nullptr);
    ASSERT_NE(code, nullptr);
    int ov[30];
    const int rc = pcre.Exec(code, nullptr, "xz", 2, 0, 0, ov, 30);
    ASSERT_EQ(rc, 4);
    const char* text = nullptr;
    // An unset group has its own error code, which lets a caller tell it from a name the pattern
    // does not have.
    EXPECT_EQ(pcre.GetNamedSubstring(code, "xz", ov, rc, "b", &text), kPcreErrorUnset);
    EXPECT_EQ(text, nullptr);
    ASSERT_EQ(pcre.GetNamedSubstring(code, "xz", ov, rc, "c", &text), 1);
    EXPECT_STREQ(text, "z");
    pcre.FreeSubstring(text);
    pcre.Free(code);
}

TEST_F(PcreReal, InvalidPatternGivesMessageAndOffset) {
    const char* error = nullptr;
    int offset = -1;
    EXPECT_EQ(pcre.Compile("(", 0, &error, &offset, nullptr), nullptr);
    ASSERT_NE(error, nullptr);
    EXPECT_GT(std::strlen(error), 0u);
    // The offset points just past the "(", where the pattern ends without its closing parenthesis.
    EXPECT_EQ(offset, 1);
}

TEST_F(PcreReal, LoadingAgainReleasesTheFirstLibrary) {
    // With another user of the library in the process, the file would stay mapped whatever the
    // wrapper does, and the last check would prove nothing.
    if (mappedBeforeLoad) GTEST_SKIP() << "another part of the process maps the library";
    // SetUp has already loaded the library once, so this is the second load, and the single Unload
    // below must leave neither open.
    EXPECT_EQ(pcre.Load(LibraryName().c_str()), 1);
    pcre.Unload();
    EXPECT_FALSE(pcre.IsLoaded());
    // The loader counts references: a first load left open would keep the file mapped.
    EXPECT_FALSE(Mapped("libpcre2-8"));
}

TEST_F(PcreReal, FailedLoadUnbindsEvenAWorkingWrapper) {
    ASSERT_TRUE(pcre.IsLoaded());
    // A failed load does not fall back to the earlier binding, so a caller must check the result
    // even when the wrapper worked before.
    EXPECT_EQ(pcre.Load("/nonexistent.so"), -1);
    EXPECT_FALSE(pcre.IsLoaded());
    EXPECT_EQ(pcre.Compile("a", 0, nullptr, nullptr, nullptr), nullptr);
}

TEST(PcreUnbound, EveryCallIsNeutral) {
    // Covers both ways to be unbound: never loaded, and left so by a load that failed.
    for (const char* attempt : {static_cast<const char*>(nullptr), "/nonexistent.so"}) {
        CPcreDynWrapper pcre;
        if (attempt) {
            EXPECT_EQ(pcre.Load(attempt), -1);
        }
        EXPECT_FALSE(pcre.IsLoaded());
        const char* error = "untouched";
        int offset = 77;
        EXPECT_EQ(pcre.Compile("a", 0, &error, &offset, nullptr), nullptr);
        int ov[3] = {5, 5, 5};
        auto* fake = reinterpret_cast<const PcrePattern*>(ov);  // never dereferenced
        // Unbound, Exec gives 0, the same value as for a vector that is too small, so 0 must not
        // be taken as a sign that offsets were filled in.
        EXPECT_EQ(pcre.Exec(fake, nullptr, "a", 1, 0, 0, ov, 3), 0);
        EXPECT_EQ(ov[0], 5);
        int where = 42;
        EXPECT_EQ(pcre.FullInfo(fake, nullptr, pcre_info::kNameCount, &where), 0);
        EXPECT_EQ(where, 42);
        const char* text = nullptr;
        EXPECT_EQ(pcre.GetNamedSubstring(fake, "a", ov, 1, "x", &text), -1);
        EXPECT_EQ(pcre.Free(nullptr), 0);
        EXPECT_EQ(pcre.FreeSubstring(nullptr), 0);
        EXPECT_EQ(pcre.Study(nullptr, 0, nullptr), nullptr);
        EXPECT_EQ(pcre.Unload(), 1);
    }
}

TEST(PcreUnbound, IncompleteLibraryIsRefusedAndReleased) {
    CPcreDynWrapper pcre;
    EXPECT_EQ(pcre.Load(kStubLibrary.c_str()), -1);
    EXPECT_FALSE(pcre.IsLoaded());
    // The stub is refused only after it has been opened, so the failure path has to close it again
    // or it would stay mapped.
    EXPECT_FALSE(Mapped("libtarvex_pcre2_stub"));
}

}  // namespace
}  // namespace tarvex
