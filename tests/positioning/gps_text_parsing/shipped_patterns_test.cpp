// The pattern file that ships with the program, on made-up lines and on real NMEA logs.
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "model/document/run_session.h"
#include "pattern_fixture.h"
#include "platform/folders.h"
#include "positioning/gps_parsing/parse_gps_line.h"
#include "settings/ini_file.h"
#include "settings/positioning_settings.h"
#include "settings/settings_io.h"
#include "support/real_fixtures.h"
#include "support/scripted_messages.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

// Fills the set from the shipped regexp.dat instead of a scratch file. It asserts the count of
// four and an empty error result, so the tests below can rely on fixed indexes.
class ShippedPatterns : public test::PatternTest {
protected:
    void SetUp() override {
        PatternTest::SetUp();
        if (IsSkipped()) return;
        const fs::path file = DataFolder() / "regexp.dat";
        ASSERT_TRUE(fs::exists(file)) << file;
        ASSERT_EQ(m_set->LoadPatternFile(file.string()), 4);
        ASSERT_EQ(m_set->CompileAll(m_report), 0) << m_report;
    }
    // Forgets the remembered pattern first. After a GGK match index 1 would be locked in and tried
    // alone, and a following GGA line would fail. The fresh fix makes untouched members show their
    // start values.
    int Parse(const std::string& line) {
        m_set->SetPreferred(ptGps, -1);
        m_fix = TGpsFix{};
        return ParseGpsLine(*m_set, line, m_fix);
    }
    TGpsFix m_fix;
};

// ddmm.mmmm -> degrees x 100, done the long way.
double Degrees100(const std::string& field, int degreeDigits) {
    // For "4807.038" with two degree digits: 48 + 7.038 / 60 = 48.1173, times 100 gives 4811.73.
    // The sign is left to the caller.
    const double degrees = std::stod(field.substr(0, degreeDigits));
    const double minutes = std::stod(field.substr(degreeDigits));
    return (degrees + minutes / 60.0) * 100.0;
}

// Splits at commas and at the "*", so the checksum becomes a field of its own. Empty fields are
// kept, which holds the later ones at their fixed numbers: "a,,b*47" gives "a", "", "b", "47".
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find_first_of(",*", start);
        // For the last field comma is npos; the difference is then larger than the rest of the
        // line, and substr stops at its end.
        out.push_back(line.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// hhmmss with optional decimals, blanks around it allowed.
bool IsNmeaTime(std::string field) {
    while (!field.empty() && field.front() == ' ') field.erase(0, 1);
    while (!field.empty() && field.back() == ' ') field.pop_back();
    if (field.size() < 6) return false;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The cast is needed because isdigit is undefined for negative char values.
        const bool digit = std::isdigit(static_cast<unsigned char>(field[i])) != 0;
        // The first six places must be digits and a point may stand only at place 6. "123519.00"
        // passes, "12351.9" and "123519.0.0" do not.
        if (i < 6 ? !digit : !(digit || (i == 6 && field[i] == '.'))) return false;
    }
    return true;
}

TEST_F(ShippedPatterns, TypesAndNames) {
    std::vector<std::string> names;
    for (int i = 0; i < m_set->GetCount(); ++i) {
        std::uint16_t type = 0, enabled = 0;
        std::string name;
        ASSERT_EQ(m_set->GetPatternInfo(i, type, enabled, name), 0);
        EXPECT_EQ(enabled, 1) << name;
        names.push_back(std::to_string(type) + " " + name);
    }
    // The order matters as much as the names: GGA at index 0 is never locked in, while GGK at
    // index 1 is.
    EXPECT_EQ(names, (std::vector<std::string>{"0 NMEA GGA", "0 NMEA PTNL GGK", "1 NMEA checksum",
                                               "2 RBS magnetometer"}));
}

TEST_F(ShippedPatterns, GgkSentenceGivesDateTimeQualityAndHeight) {
    // With the test switched on, the sentence's own checksum has to be right for it to parse.
    AppPositioningSettings().m_bCheckNmeaChecksum = 1;
    const std::string ggk =
        "$PTNL,GGK,172814.00,071296,3723.46587704,N,12202.26957864,W,3,06,1.7,EHT-6.777,M*4B";
    ASSERT_EQ(Parse(ggk), 1);
    EXPECT_NEAR(m_fix.latitude, Degrees100("3723.46587704", 2), 1e-7);
    EXPECT_NEAR(m_fix.longitude, -Degrees100("12202.26957864", 3), 1e-7);
    EXPECT_DOUBLE_EQ(m_fix.quality, 3);
    EXPECT_DOUBLE_EQ(m_fix.hdop, 1.7);
    // The letters in front of the height are left out and the minus sign is kept.
    EXPECT_DOUBLE_EQ(m_fix.altitude, -6.777);
    // The field 071296 is read as month, day, year. The same digits fill the gps members below,
    // where the year stays 96.
    EXPECT_EQ(m_fix.dateText, "07/12/96");
    EXPECT_EQ(m_fix.timeText, "17:28:14.000");
    EXPECT_EQ(m_fix.gpsMonth, 7);
    EXPECT_EQ(m_fix.gpsYear, 96);
    EXPECT_EQ(m_set->GetPreferredName(ptGps), "NMEA PTNL GGK");
    EXPECT_EQ(ThisRun().nmeaChecksumErrors, 0);
}

TEST_F(ShippedPatterns, GgaWithoutFixOrWithEmptyFieldsIsNoFix) {
    EXPECT_EQ(Parse("$GPGGA,123519,,,,,0,00,,,M,,M,,*66"), 0);
    // The position is complete here; the status 0 alone makes it no fix.
    EXPECT_EQ(Parse("$GPGGA,123519,4807.038,N,01131.000,E,0,08,0.9,545.4,M,46.9,M,,*46"), 0);
    // Another talker than GP is accepted, and so is a line that ends without a checksum.
    ASSERT_EQ(Parse("$GNGGA,123519.00,4807.038,S,01131.000,W,2,08,,,M,,M,,"), 1);
    EXPECT_DOUBLE_EQ(m_fix.quality, 2);
    EXPECT_DOUBLE_EQ(m_fix.hdop, 1);      // empty HDOP: the start value stays
    EXPECT_DOUBLE_EQ(m_fix.altitude, 0);  // empty altitude likewise
    EXPECT_LT(m_fix.latitude, 0);
    EXPECT_LT(m_fix.longitude, 0);
}

TEST_F(ShippedPatterns, RbsLineGivesTheGroupsTheReaderReads) {
    TNamedGroupMap g;
    ASSERT_EQ(m_set->Match(ptRbs, "48123.456 99 0 03/15/2009 12:34:56.00", g), 1);
    // The whole map is compared, so an extra or missing group fails as well as a wrong text.
    EXPECT_EQ(g, (TNamedGroupMap{{"rbs_date", "03/15/2009"},
                                 {"rbs_mag", "48123.456"},
                                 {"rbs_signal", "99"},
                                 {"rbs_status", "0"},
                                 {"rbs_time", "12:34:56.00"}}));
    EXPECT_EQ(m_set->Match(ptRbs, "$GPGGA,123519,4807.038,N", g), 0);
}

// Every GGA fix of the real logs parses to the position its fields give, and every
// checksum of those logs passes.
TEST_F(ShippedPatterns, RealNmeaLogs) {
    TARVEX_REAL_FIXTURE_OR_SKIP(folder, "nmea");
    AppPositioningSettings().m_bCheckNmeaChecksum = 1;
    int fixes = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".nmea") continue;
        // Binary mode leaves a carriage return at the end of the line, which the parser must
        // ignore like other trailing blanks.
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            // Compares from the fourth character on, so the two talker letters are free. The
            // length test comes first because compare throws when the start is past the end. The
            // matched comma also means that f[1] exists.
            if (line.size() < 7 || line[0] != '$' || line.compare(3, 4, "GGA,") != 0) continue;
            const auto f = Fields(line);
            // Logs that test odd time fields are left to the readers that take them.
            if (!IsNmeaTime(f[1])) continue;
            // Works out the expected result from the fields alone, independently of the patterns.
            // The size is tested before field 6 is read.
            const bool hasFix = f.size() > 6 && !f[2].empty() && !f[4].empty() && f[6] != "0";
            const int result = Parse(line);
            EXPECT_EQ(result, hasFix ? 1 : 0) << entry.path().filename() << ": " << line;
            // EXPECT_EQ does not stop the loop, so a line that failed to parse is left here before
            // its values are compared.
            if (!hasFix || !result) continue;
            ++fixes;
            const double lat = Degrees100(f[2], 2) * (f[3] == "S" ? -1 : 1);
            const double lon = Degrees100(f[4], 3) * (f[5] == "W" ? -1 : 1);
            EXPECT_NEAR(m_fix.latitude, lat, 1e-7) << line;
            EXPECT_NEAR(m_fix.longitude, lon, 1e-7) << line;
            EXPECT_DOUBLE_EQ(m_fix.quality, std::stod(f[6])) << line;
            if (!f[9].empty()) {
                EXPECT_DOUBLE_EQ(m_fix.altitude, std::stod(f[9])) << line;
            }
        }
    }
    EXPECT_EQ(ThisRun().nmeaChecksumErrors, 0);
    // Without this a folder with no usable fix would pass without having compared a position.
    EXPECT_GT(fixes, 0);
}

// Start-up through the settings store with the real set: the shipped file loads silently,
// a missing one switches pattern parsing off with the message, and the ini flags apply.
class PatternStartUp : public test::PatternTest {
protected:
    // Hands the fixture's set and the state of the library to LoadSettings. The settings come back
    // by value, while the patterns end up in m_set, where the tests look for them.
    Settings LoadWith(const std::string& iniText) {
        Settings s;
        ini::SettingsContext context;
        context.patterns = m_set.get();
        context.regexLibraryLoaded = m_pcre.IsLoaded();
        LoadSettings(s, IniFile::Parse(iniText), context);
        return s;
    }
    // The variable belongs to the whole process, so one left set would carry over into later
    // tests.
    void TearDown() override {
        ::unsetenv("TARVEX_DATA_DIR");
        PatternTest::TearDown();
    }
    test::ScriptedMessages m_messages;
};

TEST_F(PatternStartUp, ShippedFileLoadsAndIniFlagsOverrideIt) {
    ::setenv("TARVEX_DATA_DIR", DataFolder().c_str(), 1);
    // The ini flag is found by pattern name. A name that is not in the set is passed over without
    // a message.
    Settings s =
        LoadWith("[Use regular expressions for parsing]\nNMEA PTNL GGK=0\nNo such pattern=0\n");
    // The streamed text is evaluated only when the check fails, so last() is not called on an
    // empty list.
    EXPECT_TRUE(m_messages.requests().empty()) << m_messages.last();
    EXPECT_EQ(s.positioning.m_bUseRegexForGps, 1);
    ASSERT_EQ(m_set->GetCount(), 4);
    int enabled = -1;
    std::string name;
    m_set->GetEnabledAndName(1, enabled, name);
    EXPECT_EQ(enabled, 0);
    // GGA is not named in the ini text and keeps the flag from the pattern file.
    m_set->GetEnabledAndName(0, enabled, name);
    EXPECT_EQ(enabled, 1);
}

TEST_F(PatternStartUp, MissingFileSwitchesGpsPatternsOff) {
    ::setenv("TARVEX_DATA_DIR", m_dir.path().c_str(), 1);
    // The data folder now points at the empty scratch folder, so there is no regexp.dat to find.
    Settings s = LoadWith("");
    EXPECT_EQ(m_messages.texts(),
              (std::vector<std::string>{"Cannot load regular expression file: regexp.dat\n"
                                        "GPS Regular exressions is disabled."}));
    EXPECT_EQ(s.positioning.m_bUseRegexForGps, 0);
    EXPECT_EQ(m_set->GetCount(), 0);
    TNamedGroupMap g;
    EXPECT_EQ(m_set->Match(ptNmea, "$GPGGA*47", g), 0);  // still callable, never matches
}

TEST_F(PatternStartUp, WithoutTheLibraryNothingIsLoaded) {
    // A wrapper and set of its own, because the fixture's wrapper has already loaded the real
    // library.
    CPcreDynWrapper missing;
    ASSERT_EQ(missing.Load("libtarvex-no-such-pcre.so"), -1);
    CRegExPatternSet set(missing);
    Settings s;
    ini::SettingsContext context;
    context.patterns = &set;
    context.regexLibraryLoaded = missing.IsLoaded();
    LoadSettings(
        s, IniFile::Parse("[Use regular expressions for parsing]\nUse regexp for GPS parsing=1\n"),
        context);
    // The ini text asks for 1, but the absent library overrules it.
    EXPECT_EQ(s.positioning.m_bUseRegexForGps, 0);
    EXPECT_EQ(set.GetCount(), 0);
    // Unlike a missing pattern file, a missing library is passed over silently.
    EXPECT_TRUE(m_messages.requests().empty());
}

}  // namespace
}  // namespace tarvex
