/*
 * Exercises the list of coordinate systems, from parsing one init-file line to defining a custom
 * system and converting with it. The catalogue is a vector of text entries, each a source and code
 * followed by a title, which searches and the check for used codes go through. It is filled from
 * the PROJ database, init files and the user's own custom file. The fixture's tests share the
 * vector behind CsCatalog(), so it is loaded before and cleared after each of them. Defining a
 * system changes both the custom file and the vector, and loading again stands for a program
 * restart.
 */
#include "positioning/cs_catalog.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "positioning/cs_description.h"
#include "positioning/cs_lifecycle.h"
#include "positioning/custom_cs.h"
#include "positioning/init_file_catalog.h"
#include "positioning/projection.h"
#include "settings/settings.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The code is the text between the first angle brackets. The title runs from "+title=" to the next
// '+', keeping the blank before it ("Lambert "), or from a '#' to the end of the line. In the <b>
// line the '#' comes first, so the later "+title=" is merely part of the title. Lines without a
// code give 0.
TEST(InitFileCatalog, ParsesCodeLines) {
    const struct {
        const char* line;
        int result;
        const char* code;
        const char* title;
    } cases[] = {
        {"<32633> +proj=utm +zone=33 +datum=WGS84 <>", 1, "32633", ""},
        {"<a1> +title=Lambert +proj=lcc <>", 1, "a1", "Lambert "},
        {"<a2> +title=Lambert", 1, "a2", "Lambert"},
        {"  <b> +proj=utm # zone 5 +title=x", 1, "b", " zone 5 +title=x"},
        {"# WGS 84 / UTM zone 33N", 0, "", ""},
        {"no_defs <>", 0, "", ""},
        {"<>", 0, "", ""},
        {"", 0, "", ""},
    };
    for (const auto& c : cases) {
        // Both start as "x" so that a line without a code is seen to empty them, not just leave
        // them alone.
        std::string code = "x", title = "x";
        EXPECT_EQ(ParseInitLine(c.line, code, title), c.result) << c.line;
        EXPECT_EQ(code, c.code) << c.line;
        EXPECT_EQ(title, c.title) << c.line;
    }
}

// An entry is the file name, the code, one blank and the title. Without a "+title=" the title is
// the previous line less its first character: "# WGS 84" gives " WGS 84", hence two blanks after
// 32633, while "<untitled>" gives "untitled>" after a single blank. The <lcc> line has its own
// title, so the <metadata> line before it is not used, nor is that line listed itself.
TEST(InitFileCatalog, TitlesComeFromTheCommentBefore) {
    test::TempDir dir;
    const auto file = dir.Write("mine",
                                "# WGS 84 / UTM zone 33N\r\n"
                                "<32633> +proj=utm +zone=33 +datum=WGS84 <>\r\n"
                                "\n"
                                "<untitled> +proj=utm +zone=1 <>\n"
                                "<next> +proj=utm +zone=2 <>\n"
                                "<metadata> +lastupdate=2016\n"
                                "<lcc> +title=Lambert +proj=lcc <>");  // no line end
    std::vector<std::string> catalog = {"kept"};
    // The result is 4, while three entries are added behind the one already there.
    EXPECT_EQ(LoadCsInitFile("mine", file, catalog), 4);
    const std::vector<std::string> expected = {
        "kept", "mine:32633  WGS 84 / UTM zone 33N",
        // The untitled line after the blank one is not catalogued, but names the next.
        "mine:next untitled> +proj=utm +zone=1 <>", "mine:lcc Lambert "};
    EXPECT_EQ(catalog, expected);
    EXPECT_EQ(LoadCsInitFile("gone", dir / "gone", catalog), 0);
}

// Gives each test an empty configuration folder and an empty program folder, so the user's real
// settings and custom systems play no part. XDG_CONFIG_HOME has to be set before the settings are
// reset and the catalogue is loaded, because the custom file is looked for below it.
class CsCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_CONFIG_HOME", m_config.path().c_str(), 1);
        ResetSettings();
        LoadCsCatalog(CsCatalog(), m_projFolder.path());
    }
    void TearDown() override {
        // The projection and the catalogue outlive the fixture, so both are dropped here to keep
        // one test's systems out of the next.
        ReleaseProjection();
        CsCatalog().clear();
        ::unsetenv("XDG_CONFIG_HOME");
    }
    test::TempDir m_config;
    test::TempDir m_projFolder;
};

TEST_F(CsCatalogTest, HoldsDatabaseAndInitFileSystems) {
    const auto& catalog = CsCatalog();
    EXPECT_GT(catalog.size(), 7000u);
    EXPECT_TRUE(Contains(catalog, "epsg:32633  WGS 84 / UTM zone 33N"));
    EXPECT_TRUE(std::any_of(catalog.begin(), catalog.end(), [](const std::string& e) {
        return e.starts_with("esri:54030  World_Robinson");
    }));
    // The blank in the prefix ends the code, so a longer code that merely begins with LAMB93 does
    // not count.
    EXPECT_TRUE(std::any_of(catalog.begin(), catalog.end(),
                            [](const std::string& e) { return e.starts_with("IGNF:LAMB93 "); }));
    EXPECT_TRUE(std::any_of(catalog.begin(), catalog.end(),
                            [](const std::string& e) { return e.starts_with("nad83:3001 "); }));
    // Sources keep their order: epsg before esri before nad27 … world.
    auto firstOf = [&](const std::string& prefix) {
        // Iterators into one vector compare by position, so EXPECT_LT below means "listed
        // earlier".
        return std::find_if(catalog.begin(), catalog.end(),
                            [&](const std::string& e) { return e.starts_with(prefix); });
    };
    EXPECT_LT(firstOf("epsg:"), firstOf("esri:"));
    EXPECT_LT(firstOf("esri:"), firstOf("nad27:"));
    EXPECT_LT(firstOf("nad83:"), firstOf("IGNF:"));
    EXPECT_LT(firstOf("IGNF:"), firstOf("world:"));
}

// The program's start leaves the listing to the first use; that use then sees what an
// immediate load gives, the program folder's files included, and only once.
TEST_F(CsCatalogTest, TheStartFillsTheCatalogueOnItsFirstUse) {
    m_projFolder.Write("world", "# my world\n<w1> +proj=utm +zone=3 <>\n");
    std::vector<std::string> loadedAtOnce;
    // Loaded into a separate vector as the yardstick; the shared catalogue is then emptied, so
    // what it holds after InitCoordinateSystems must come from the first use.
    LoadCsCatalog(loadedAtOnce, m_projFolder.path());
    CsCatalog().clear();
    InitCoordinateSystems(m_projFolder.path());
    EXPECT_EQ(CsCatalog(), loadedAtOnce);
    EXPECT_TRUE(Contains(CsCatalog(), "world:w1  my world"));
    // Reading the sources again would displace this entry, as it is in none of them; finding it
    // still last shows that later uses return the same list.
    CsCatalog().push_back("custom:x  added since");
    EXPECT_EQ(CsCatalog().back(), "custom:x  added since") << "the catalogue was read again";
}

TEST_F(CsCatalogTest, FindIgnoresCase) {
    // The old content shows that a search replaces the result, and the search without hits below
    // shows that it then ends up empty.
    std::vector<std::string> result = {"old"};
    EXPECT_GT(FindCS("utm zone 33", result), 1);
    EXPECT_TRUE(Contains(result, "epsg:32633  WGS 84 / UTM zone 33N"));
    EXPECT_TRUE(std::any_of(result.begin(), result.end(), [](const std::string& e) {
        return e.find("ETRS89 / UTM zone 33N") != std::string::npos;
    }));
    EXPECT_FALSE(Contains(result, "old"));
    EXPECT_EQ(FindCS("no such system anywhere", result), 0);
    EXPECT_TRUE(result.empty());

    // An empty catalogue is a different case: the filter returns 0 and leaves the output as it
    // was.
    std::vector<std::string> empty, kept = {"kept"};
    EXPECT_EQ(FilterCsCatalog("x", empty, kept), 0);
    EXPECT_EQ(kept, std::vector<std::string>{"kept"});
}

// A file in the program folder stands in for the whole source of that name and is not merged with
// it: "world" then lists w1 but no longer bng.
TEST_F(CsCatalogTest, ProgramFolderFileWins) {
    m_projFolder.Write("world", "# my world\n<w1> +proj=utm +zone=3 <>\n");
    LoadCsCatalog(CsCatalog(), m_projFolder.path());
    EXPECT_TRUE(Contains(CsCatalog(), "world:w1  my world"));
    EXPECT_FALSE(std::any_of(CsCatalog().begin(), CsCatalog().end(),
                             [](const std::string& e) { return e.starts_with("world:bng "); }));
}

// A +datum= counts as a datum transformation, and so does a +towgs84= with at least one value
// other than zero: "0,0,0" gives 0, but "0,0,0,0,0,0,1.5" gives 1 through its seventh value alone.
// A unit that is missing or unknown, such as furlong, reads "Not defined".
TEST(CsDescription, UnitsAndDatum) {
    const struct {
        const char* options;
        const char* units;
        int datum;
    } cases[] = {
        {"+proj=utm +zone=33 +datum=WGS84 +units=m +no_defs", "Meter", 1},
        {"+proj=lcc +units=us-ft +towgs84=0,0,0", "U.S. Surveyor's Foot", 0},
        {"+proj=lcc +units=ind-ch +towgs84=0,0,0,0,0,0,1.5", "Indian Chain", 1},
        {"+proj=tmerc +towgs84=0,0,4 +units=furlong", "Not defined", 1},
        {"+proj=tmerc", "Not defined", 0},
    };
    for (const auto& c : cases) {
        std::string units;
        GetProjUnitsName(c.options, units);
        EXPECT_EQ(units, c.units) << c.options;
        EXPECT_EQ(HasDatumTransformation(c.options), c.datum) << c.options;
    }
}

TEST(CsDescription, DescribesCatalogueCodes) {
    const struct {
        const char* code;
        const char* text;
    } cases[] = {
        {"epsg:32633", "Cartesian CS,Datum transformation,Units: Meter"},
        {"epsg:2263", "Cartesian CS,Datum transformation,Units: U.S. Surveyor's Foot"},
        {"epsg:4326", "WARNING: Lat/Long CS,Datum transformation,Units: degrees"},
        {"epsg:4978", "Cartesian CS,Geocentric,Datum transformation,Units: Meter"},
        {"epsg:999999", "Cartesian CS,Units: Not defined"},
    };
    for (const auto& c : cases) {
        const CsDescription d = DescribeCs(c.code);
        EXPECT_EQ(d.text, c.text) << c.code;
        // The flag and the expansion must agree, since a code such as epsg:999999 still gets a
        // descriptive text.
        EXPECT_EQ(d.resolved, !d.expansion.empty()) << c.code;
    }
    EXPECT_EQ(DescribeCs("epsg:32633").expansion,
              "+proj=utm +zone=33 +datum=WGS84 +units=m +no_defs");
}

// The option is cut from "+init=" up to the next blank or tab, and the white space on both sides
// stays, which leaves two blanks in the first case. An option at the very end has no white space
// after it and is kept.
TEST(CustomCs, StripsTheInitOption) {
    EXPECT_EQ(StripInitOption("+proj=utm +init=epsg:4326 +zone=32"), "+proj=utm  +zone=32");
    EXPECT_EQ(StripInitOption("+init=a:1 +x=1 +init=a:1 +y"), " +x=1  +y");
    EXPECT_EQ(StripInitOption("+proj=utm\t+init=a:1\t+zone=3"), "+proj=utm\t\t+zone=3");
    EXPECT_EQ(StripInitOption("+proj=utm +init=epsg:4326"), "+proj=utm +init=epsg:4326");
}

// The code is checked for white space first, then for being in use, and PROJ sees the definition
// last: "a\t1" with the unknown projection foo reports the white space. Codes are compared whole,
// so with a12 taken both a1 and a remain free.
TEST_F(CsCatalogTest, DefinitionChecksInOrder) {
    CsCatalog().push_back("custom:a12  twelve");
    const struct {
        const char* code;
        const char* definition;
        const char* message;
    } cases[] = {
        {"a 1", "+proj=utm +zone=33", "Error: there should be no spaces in your projection code"},
        {"a\t1", "+proj=foo", "Error: there should be no spaces in your projection code"},
        {"a12", "+proj=utm +zone=33",
         "Error: Custom projection code \"a12\" is already used. Please enter unique code."},
        {"a1", "+proj=utm +zone=33", ""},  // a different code that only begins alike
        {"a", "+proj=utm +zone=33", ""},
        {"b1", "+proj=foo", "PROJ definition error: Unknown projection"},
        {"b1", "+proj=utm +zone=99", "PROJ definition error: utm: Invalid value for zone"},
        {"b1", "+proj=utm +init=epsg:4326 +zone=32", ""},
    };
    for (const auto& c : cases) {
        // A copy, because the check may rewrite the definition; the lines after the loop show it
        // removing the +init option in place.
        std::string def = c.definition;
        EXPECT_EQ(CheckCustomCsDefinition(c.code, def), c.message) << c.code << " " << c.definition;
    }
    std::string def = "+proj=utm +init=epsg:4326 +zone=32";
    CheckCustomCsDefinition("b1", def);
    EXPECT_EQ(def, "+proj=utm  +zone=32");
}

// Follows two codes through the file, the catalogue and the projection. The first argument of
// DefineCustomCS tells whether the old definitions are dropped: with 1, a1 may be defined again
// although it is in use, and b2 disappears with the old file.
TEST_F(CsCatalogTest, CustomSystemLifecycle) {
    const auto customFile = m_config.path() / "tarvex" / "custom";
    std::string entry;
    ASSERT_EQ(DefineCustomCS(0, "a1", "UTM 33 mine", "+proj=utm +zone=33 +datum=WGS84", entry), 1);
    // The entry reads as the file gives it after a restart.
    EXPECT_EQ(entry, "custom:a1  UTM 33 mine");
    EXPECT_EQ(CsCatalog().back(), entry);
    EXPECT_EQ(
        test::TempDir::Read(customFile),
        std::string(kCustomCsHeader) + "# UTM 33 mine\n<a1> +proj=utm +zone=33 +datum=WGS84 <>\n");

    double x, y, k;
    ASSERT_TRUE(SetupProjection(0, 6378137, 298.257223563, "+init=custom:a1"));
    ASSERT_TRUE(GeoToTransverseMercator(52, 15, x, y, k));
    // Longitude 15 is the central meridian of UTM zone 33 (6 * 33 - 183), where the easting is
    // exactly the false easting of 500000 m.
    EXPECT_NEAR(x, 500000, 1e-4);

    ASSERT_EQ(DefineCustomCS(0, "b2", "second", "+proj=utm +zone=31 +datum=WGS84", entry), 1);
    EXPECT_EQ(entry, "custom:b2  second");
    // Redefined with "remove old": the file starts afresh, the catalogue keeps no custom
    // code the file lost, and conversions follow it.
    ASSERT_EQ(DefineCustomCS(1, "a1", "UTM 20 mine", "+proj=utm +zone=20 +datum=WGS84", entry), 1);
    EXPECT_EQ(
        test::TempDir::Read(customFile),
        std::string(kCustomCsHeader) + "# UTM 20 mine\n<a1> +proj=utm +zone=20 +datum=WGS84 <>\n");
    EXPECT_EQ(std::count_if(CsCatalog().begin(), CsCatalog().end(),
                            [](const std::string& e) { return e.starts_with("custom:"); }),
              1);
    EXPECT_EQ(CsCatalog().back(), entry);
    EXPECT_FALSE(IsCustomCS("custom:b2"));
    // The same "+init=custom:a1" must now resolve to the new definition. Zone 20 has its central
    // meridian at 6 * 20 - 183 = -63, so the easting is 500000 again only if nothing of zone 33
    // was kept.
    ASSERT_TRUE(SetupProjection(0, 6378137, 298.257223563, "+init=custom:a1"));
    ASSERT_TRUE(GeoToTransverseMercator(10, -63, x, y, k));
    EXPECT_NEAR(x, 500000, 1e-4);

    // After a restart the catalogue reads the user's file again: the same entry.
    LoadCsCatalog(CsCatalog(), m_projFolder.path());
    EXPECT_EQ(CsCatalog().back(), entry);
    EXPECT_EQ(entry, "custom:a1  UTM 20 mine");
}

// Like the settings, the custom definitions are kept only in a folder no other user can
// change: they would feed PROJ whatever that user planted.
TEST_F(CsCatalogTest, CustomFileInAFolderOthersCanWriteIsIgnored) {
    const auto folder = m_config.path() / "tarvex";
    std::filesystem::create_directories(folder);
    m_config.Write("tarvex/custom", "# planted\n<p1> +proj=utm +zone=5 <>\n");
    ::chmod(folder.c_str(), 0777);
    // An empty path means that no folder is acceptable, so the planted file is not read, and the
    // definition attempted below must fail without changing it.
    EXPECT_TRUE(CustomCsFolder().empty());
    LoadCsCatalog(CsCatalog(), m_projFolder.path());
    EXPECT_FALSE(IsCustomCS("custom:p1"));
    std::string entry;
    EXPECT_EQ(DefineCustomCS(0, "c1", "x", "+proj=utm +zone=3", entry), 0);
    EXPECT_EQ(test::TempDir::Read(folder / "custom"), "# planted\n<p1> +proj=utm +zone=5 <>\n");
    ::chmod(folder.c_str(), 0700);
    // The same file is accepted once the folder is private again: the folder's mode made the
    // difference, not the content.
    EXPECT_EQ(CustomCsFolder(), folder);
    LoadCsCatalog(CsCatalog(), m_projFolder.path());
    EXPECT_TRUE(IsCustomCS("custom:p1"));
}

// Under Debian's umask 002 the user's own definitions must be kept, and read back.
TEST_F(CsCatalogTest, TheCustomFileAndItsFolderArePrivateWhateverTheUmask) {
    for (const mode_t mask : {mode_t{002}, mode_t{022}}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        // Each round needs a new folder, or the second would find the one created under the first
        // mask.
        std::filesystem::remove_all(m_config.path() / "tarvex");
        // The mask applies to the whole process, so it is restored right after the call, before an
        // ASSERT can leave the test early.
        const mode_t old = ::umask(mask);
        std::string entry;
        const int defined =
            DefineCustomCS(1, "u1", "mine", "+proj=utm +zone=33 +datum=WGS84", entry);
        ::umask(old);
        ASSERT_EQ(defined, 1);
        struct stat st;
        ASSERT_EQ(::stat((m_config.path() / "tarvex").c_str(), &st), 0);
        // The mask 07777 drops the file type from st_mode but keeps the set-id and sticky bits, so
        // these must be clear too.
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        ASSERT_EQ(::stat((m_config.path() / "tarvex" / "custom").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        // After a restart the file is still the user's and is read.
        EXPECT_EQ(CustomCsFolder(), m_config.path() / "tarvex");
        LoadCsCatalog(CsCatalog(), m_projFolder.path());
        EXPECT_TRUE(IsCustomCS("custom:u1"));
    }
}

TEST_F(CsCatalogTest, UnwritableCustomFileIsReported) {
    // Must exist before the definition is tried, so that the failure's message is recorded here.
    test::ScriptedMessages messages;
    // A folder where the file should be: it cannot be replaced.
    std::filesystem::create_directories(m_config.path() / "tarvex" / "custom");
    std::string entry;
    // The failure shows twice: as the result 0 and as exactly one message to the user.
    EXPECT_EQ(DefineCustomCS(1, "c1", "x", "+proj=utm +zone=3", entry), 0);
    EXPECT_EQ(messages.requests().size(), 1u);
}

}  // namespace
}  // namespace tarvex
