// The GPS pattern file named in the settings: read after the three keys of its section,
// with each pattern's enabled flag kept under the pattern's name.
#include <map>

#include "platform/pcre_dyn_wrapper.h"
#include "settings_fixture.h"
#include "support/scripted_messages.h"

namespace tarvex::test {
namespace {

// Stands in for the real pattern set and logs the three calls whose order the tests compare. The
// getters and SetEnabledByName leave no entry, so an expected call list holds only RemoveAll,
// LoadPatternFile and CompileAll.
class FakePatternSet final : public PatternSetAccess {
public:
    // Serves both as the return value of LoadPatternFile and as the number of patterns it creates.
    // With -1 the loop there does not run, so a failed load leaves the set empty.
    int loadResult = 2;
    std::string compileReport;
    std::vector<std::pair<std::string, int>> patterns;  // name, enabled
    std::vector<std::string> calls;
    std::string loadedPath;

    void RemoveAll() override {
        calls.push_back("RemoveAll");
        patterns.clear();
    }
    int LoadPatternFile(const std::string& path) override {
        calls.push_back("LoadPatternFile");
        loadedPath = path;
        // Names are dealt out in turn: with the two default names and a loadResult of 3, the third
        // pattern is "NMEA GGA" again. The name list must not be empty when loadResult is
        // positive, or the modulus divides by zero.
        for (int i = 0; i < loadResult; ++i) patterns.emplace_back(m_names[i % m_names.size()], 1);
        return loadResult;
    }
    int CompileAll(std::string& report) override {
        calls.push_back("CompileAll");
        // Appended, so text the caller already put in the report stays in front. A non-empty
        // compileReport is also what turns the result into -1.
        report += compileReport;
        return compileReport.empty() ? 0 : -1;
    }
    int GetCount() const override { return static_cast<int>(patterns.size()); }
    int GetEnabledAndName(int index, int& enabled, std::string& name) const override {
        if (index < 0 || index >= GetCount()) return 0;
        enabled = patterns[index].second;
        name = patterns[index].first;
        return 1;
    }
    // Changes the first pattern of that name and ignores an unknown name without a sign, so a test
    // must look at the flags themselves.
    void SetEnabledByName(int enabled, const std::string& name) override {
        for (auto& p : patterns) {
            if (p.first == name) {
                p.second = enabled;
                return;
            }
        }
    }
    // Has to run before the settings are loaded, because the names are read only while
    // LoadPatternFile fills the set.
    void UseNames(std::vector<std::string> names) { m_names = std::move(names); }

private:
    std::vector<std::string> m_names = {"NMEA GGA", "Trimble"};
};

class SettingsPatternStep : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        m_context.patterns = &m_set;
        m_context.regexLibraryLoaded = true;
    }
    FakePatternSet m_set;
    ScriptedMessages m_messages;
};

TEST_F(SettingsPatternStep, WithoutTheLibraryTheFileIsNotReadAndParsingIsOff) {
    m_context.regexLibraryLoaded = false;
    // The key asks for parsing, so the 0 expected below can come only from the absent library.
    Settings s = LoadText("[Use regular expressions for parsing]\nUse regexp for GPS parsing=1\n");
    EXPECT_EQ(s.positioning.m_bUseRegexForGps, 0);
    EXPECT_TRUE(m_set.calls.empty());
    EXPECT_TRUE(m_messages.requests().empty());
}

TEST_F(SettingsPatternStep, AnUnreadableFileSwitchesParsingOffWithAMessage) {
    m_set.loadResult = -1;
    Settings s = LoadText("[Use regular expressions for parsing]\nRegExp file name=mine.dat\n");
    EXPECT_EQ(s.positioning.m_bUseRegexForGps, 0);
    // No CompileAll in the list: the step ends at the failed load.
    EXPECT_EQ(m_set.calls, (std::vector<std::string>{"RemoveAll", "LoadPatternFile"}));
    // Only the file name is searched for, which leaves open what folder precedes it in the path.
    EXPECT_NE(m_set.loadedPath.find("mine.dat"), std::string::npos);
    ASSERT_EQ(m_messages.requests().size(), 1u);
    EXPECT_EQ(m_messages.last(),
              "Cannot load regular expression file: mine.dat\nGPS Regular exressions is disabled.");
    EXPECT_EQ(m_messages.requests()[0].icon, MsgIcon::Information);
    // The switch is written back off.
    EXPECT_EQ(IniFile::Parse(SaveText(s))
                  .Get("Use regular expressions for parsing", "Use regexp for GPS parsing"),
              "0");
}

TEST_F(SettingsPatternStep, CompileErrorsAreShown) {
    m_set.compileReport = "Trimble: missing )\n";
    Settings s = LoadText("");
    // Unlike an unreadable file, a pattern that does not compile leaves parsing switched on.
    EXPECT_EQ(s.positioning.m_bUseRegexForGps, 1);
    EXPECT_EQ(m_messages.texts(),
              (std::vector<std::string>{"Regexp parsing errors:\n\nTrimble: missing )\n"}));
}

TEST_F(SettingsPatternStep, EachPatternKeepsItsFlagUnderItsName) {
    Settings s = LoadText("[Use regular expressions for parsing]\nTrimble=0\n");
    EXPECT_EQ(m_set.patterns[0].second, 1);  // no key: enabled
    EXPECT_EQ(m_set.patterns[1].second, 0);
    IniFile saved = IniFile::Parse(SaveText(s));
    EXPECT_EQ(saved.Get("Use regular expressions for parsing", "NMEA GGA"), "1");
    EXPECT_EQ(saved.Get("Use regular expressions for parsing", "Trimble"), "0");
}

TEST_F(SettingsPatternStep, NamesThatWouldBreakTheSectionAreNotStored) {
    // The first name equals a fixed key of the section but for its case, and the others would be
    // cut at "=", taken for a section header or a comment, or split over two lines.
    m_set.UseNames({"accept not valid GPS", "a=b", "[x", ";note", "two\nlines"});
    m_set.loadResult = 5;
    Settings s =
        LoadText("[Use regular expressions for parsing]\nAccept Not Valid GPS=1\na=0\n;note=0\n");
    for (const auto& p : m_set.patterns) EXPECT_EQ(p.second, 1) << p.first;
    EXPECT_EQ(s.positioning.m_bAcceptInvalidGps, 1);
    // With every flag at 0, a pattern written under the fixed key would turn its "1" into "0",
    // which the check after the save would catch.
    for (auto& p : m_set.patterns) p.second = 0;
    std::string text = SaveText(s);
    IniFile saved = IniFile::Parse(text);
    EXPECT_EQ(saved.Get("Use regular expressions for parsing", "Accept Not Valid GPS"), "1");
    EXPECT_EQ(text.find("\na=b="), std::string::npos);
    EXPECT_EQ(text.find("\n[x="), std::string::npos);
    EXPECT_EQ(text.find("\n;note="), std::string::npos);
    EXPECT_EQ(text.find("\ntwo"), std::string::npos);
}

TEST_F(SettingsPatternStep, TheRealLibraryCountsAsLoaded) {
    CPcreDynWrapper pcre;
    if (pcre.Load(kPcre2LibraryName) != 1) GTEST_SKIP() << kPcre2LibraryName << " is not installed";
    m_context.regexLibraryLoaded = pcre.IsLoaded();
    Settings s = LoadText("");
    EXPECT_EQ(s.positioning.m_bUseRegexForGps, 1);
    EXPECT_EQ(m_set.calls,
              (std::vector<std::string>{"RemoveAll", "LoadPatternFile", "CompileAll"}));
}

}  // namespace
}  // namespace tarvex::test
