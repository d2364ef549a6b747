// Every stored setting survives a save and a load, under its own key.
#include <cstring>

#include "settings/catalogue.h"
#include "settings_fixture.h"

namespace tarvex::test {
namespace {

// Keys whose value is not simply read back: both switches are reset at every start, and
// the shading switch is never read.
bool NotReadBack(const ini::KeyRule& rule) {
    return rule.form == ini::Form::WriteOnly || rule.key == "USE UTM" ||
           rule.key == "Correct in sec";
}

// Gives every holder of the catalogue its own value, inside the key's bounds.
void SetEveryKey(Settings& s) {
    int k = 0;
    for (const ini::SectionRules& section : ini::SettingsCatalogue()) {
        for (const ini::Item& item : section.items) {
            auto rule = std::get_if<ini::KeyRule>(&item);
            // Items that are not a KeyRule give a null pointer here; lists are filled by
            // SetEveryList instead.
            if (!rule || NotReadBack(*rule)) continue;
            ++k;
            long long n = 3 + k;
            // With both bounds given, the value wraps inside them: for bounds 1 and 12 and k = 14
            // it is 1 + 14 % 12 = 3. Keys with narrow bounds can therefore share a value, so a
            // mix-up between two of them may not show in this test.
            if (rule->min && rule->max) {
                n = static_cast<long long>(*rule->min) +
                    k % static_cast<long long>(*rule->max - *rule->min + 1);
            }
            // The holder is a variant of pointers into the store, and the lambda matching its type
            // does the writing. Only int holders use n; the others derive their value from k. The
            // AtomicDouble values are whole days in seconds (562982400 is 6516 times 86400), so a
            // text that keeps just the date can hold them. The character field is cut to its size
            // by snprintf, which also ends it with a zero.
            std::visit(
                ini::Overload{
                    [&](int* p) { *p = static_cast<int>(n); }, [&](double* p) { *p = 1.25 + k; },
                    [&](std::string* p) { *p = "text " + std::to_string(k); },
                    [&](std::int64_t* p) { *p = 1052971200 + 1000LL * k; },
                    [&](AtomicDouble* p) { *p = 562982400.0 + 86400.0 * k; },
                    [&](std::uint8_t* p) { *p = static_cast<std::uint8_t>(k); },
                    [&](ini::CharField f) { std::snprintf(f.data, f.size, "Face %d", k); }},
                rule->holder(s));
        }
    }
}

void SetEveryList(Settings& s) {
    TAdditionalShift a, b;
    std::strcpy(a.m_szName, "MAG1");
    a.m_dBack = 1.5, a.m_dRight = -2.25, a.m_dHeight = 0.75;
    std::strcpy(b.m_szName, "MAG2");
    b.m_dBack = 3, b.m_dRight = 4, b.m_dHeight = 5;
    s.positioning.g_aAdditionalShifts = {a, b};
    s.positioning.m_aInterpAuxFiles = {"aux1.dat", "aux2.dat"};
    // An element may itself contain commas, so "1,2" has to come back as one element and not as
    // two.
    s.positioning.m_aInterpAuxChannelNums = {"1,2", "3"};
    s.positioning.m_aInterpAuxChannelNames = {"A,B", "C"};
    s.positioning.m_aInterpAuxFilePrefixes = {"p1", "p2"};
    s.positioning.m_aInterpAuxChannelAngles = {"10", "20"};
    s.processing.m_dDestripeXMin = 10, s.processing.m_dDestripeYMin = 20,
    s.processing.m_dDestripeXMax = 30, s.processing.m_dDestripeYMax = 40;
    // Kept equal to the number of time corrections set on the next line.
    s.processing.m_nReceiverCount = 3;
    s.processing.m_adReceiverTimeCorrection = {0.35, 0.45, 0.55};
    // Kind, name and expression of one entry lie at the same index of three vectors, so each gets
    // one element here. Appending keeps whatever entries the start values put there.
    s.positioning.m_awBaseRegexKinds.push_back(2);
    s.positioning.m_aBaseRegexNames.push_back("My PPS");
    s.positioning.m_aBaseRegexes.push_back("^PPS (?<hh>\\d\\d)");
    s.positioning.m_aBaseInputFiles = {"/data/in1.txt", "/data/in2.txt"};
    s.positioning.m_aBaseOutputFiles = {"/data/out.txt"};
    s.positioning.m_mapBabelDevices.emplace_back("mylogger", "My own logger");
    s.positioning.m_aProjections = {"+init=epsg:32633", "+init=epsg:2263"};
    s.positioning.m_nLastProjection = 3;
    s.shell.m_aRecentFiles = {"/surveys/a.stn", "/surveys/b.stn"};
}

class SettingsRoundTrip : public SettingsTest {};

TEST_F(SettingsRoundTrip, EveryHolderComesBackAndASecondSaveIsIdentical) {
    Settings changed = FreshSettings();
    SetEveryKey(changed);
    SetEveryList(changed);
    std::string first = SaveText(changed);
    // Guards the test itself: if the setters changed nothing, the round trip below would compare
    // default texts and pass. SaveText takes a non-const reference, which a temporary cannot bind
    // to, hence the detour through a unique_ptr.
    EXPECT_NE(first, SaveText(*std::make_unique<Settings>(FreshSettings())));

    // The coordinate-system settings are globals outside the store. Left as they were, they would
    // still hold the values saved above, and a key that is never read would go unnoticed.
    ResetCsSettings();
    m_context.regexLibraryLoaded = true;  // else the load switches pattern parsing off
    Settings loaded = LoadText(first);
    // Comparing saved texts covers the holders without naming them, and a real that was rounded
    // when first written does not count as a difference.
    ExpectSameLines(SaveText(loaded), first);
    // The pure lists, compared directly.
    EXPECT_EQ(loaded.positioning.m_aProjections, changed.positioning.m_aProjections);
    EXPECT_EQ(loaded.positioning.m_aBaseRegexes, changed.positioning.m_aBaseRegexes);
    EXPECT_EQ(loaded.positioning.m_mapBabelDevices, changed.positioning.m_mapBabelDevices);
    EXPECT_EQ(loaded.shell.m_aRecentFiles, changed.shell.m_aRecentFiles);
    // Fatal on a wrong size, since the next line indexes the second element.
    ASSERT_EQ(loaded.positioning.g_aAdditionalShifts.size(), 2u);
    EXPECT_STREQ(loaded.positioning.g_aAdditionalShifts[1].m_szName, "MAG2");
}

// Keys that sit next to each other or share a name in several sections: each value must
// land under its own key and come back into its own holder.
TEST_F(SettingsRoundTrip, NeighbouringKeysKeepTheirOwnValues) {
    // Holders that could be confused get different values, so a value stored under the neighbour's
    // key shows up as a wrong number and not as a chance match.
    Settings s = FreshSettings();
    s.instrumentFiles.m_strRbsLogFile = "rbs.log";
    s.instrumentFiles.m_nRbsTimeZone = 7;
    // These three share the key "Clock bias unit" and differ only in their section; the time zones
    // below are built the same way.
    s.processing.g_iBaseClockBiasUnit = 1, s.positioning.g_iReadingsClockBiasUnit = 2,
    s.positioning.g_iPositionsClockBiasUnit = 3;
    s.processing.g_iBaseTimeZone = 4, s.positioning.g_iReadingsTimeZone = 5,
    s.positioning.g_iPositionsTimeZone = 6;
    s.views.g_MeshMap.stepX = 10, s.views.g_MeshTimeField.stepX = 20,
    s.views.g_MeshSpectrum.stepX = 30;
    s.processing.m_strDestripeOutputFile = "destriped.dat";
    s.positioning.m_strInterpOutputFile = "interp.dat";
    s.instrumentFiles.m_strQuendaBinOutputFile = "quenda.txt";
    s.kvr.m_nSpecXColumn = 5, s.processing.m_nDestripeXColumn = 6;
    s.positioning.m_dDatumA = 6377397.125;
    // The ellipsoid table and g_CsSettings are globals, yet they are saved along with the store
    // and end up in the UTM section.
    g_Ellipsoids[kUserEllipsoid].a = 6378388.0;
    g_CsSettings.m_bUseProj = 1;
    g_CsSettings.m_strProjDef = "+init=epsg:32633";
    TAdditionalShift shift;
    std::strcpy(shift.m_szName, "TOWED");
    shift.m_dBack = 12, shift.m_dRight = -1, shift.m_dHeight = 2;
    s.positioning.g_aAdditionalShifts = {shift};

    IniFile file = IniFile::Parse(SaveText(s));
    // In each row the first pair is section and key, and the first half of the second pair is the
    // expected text. The empty second half only fills the pair type and is never read.
    const std::pair<const char*, const char*> expected[][2] = {
        {{"RBS", "RBS log file name"}, {"rbs.log", ""}},
        {{"RBS", "RBS time zone"}, {"7", ""}},
        {{"BASE_STATION", "Clock bias unit"}, {"1", ""}},
        {{"READINGS TIME OFFSET", "Clock bias unit"}, {"2", ""}},
        {{"POSITION TIME OFFSET", "Clock bias unit"}, {"3", ""}},
        {{"BASE_STATION", "Time zone"}, {"4", ""}},
        {{"READINGS TIME OFFSET", "Time zone"}, {"5", ""}},
        {{"POSITION TIME OFFSET", "Time zone"}, {"6", ""}},
        {{"COORDINATE MESH", "STEP X"}, {"10.000000", ""}},
        {{"TIME/FIELD MESH", "STEP X"}, {"20.000000", ""}},
        {{"K/AMPLITUDE MESH", "STEP X"}, {"30.000000", ""}},
        {{"DESTRIPE", "Output file"}, {"destriped.dat", ""}},
        {{"GPS_INTERPOLATOR", "Output file"}, {"interp.dat", ""}},
        {{"QUENDA BINARY TO ASCII", "Output file"}, {"quenda.txt", ""}},
        {{"KVR SPECTRAL MODEL", "X column"}, {"5", ""}},
        {{"DESTRIPE", "X column"}, {"6", ""}},
        {{"GPS DATUM", "A"}, {"6377397.1250000000", ""}},
        {{"UTM", "A"}, {"6378388.0000000000", ""}},
        {{"UTM", "USE PROJ"}, {"1", ""}},
        {{"UTM", "PROJ DEFINITION"}, {"+init=epsg:32633", ""}},
        {{"ADDITIONAL SHIFTS", "POS_1"}, {"TOWED", ""}},
        {{"ADDITIONAL SHIFTS", "POS_X1"}, {"12.000000", ""}},
        {{"ADDITIONAL SHIFTS", "POS_Y1"}, {"-1.000000", ""}},
        {{"ADDITIONAL SHIFTS", "POS_Z1"}, {"2.000000", ""}},
    };
    for (const auto& row : expected) {
        EXPECT_EQ(file.Get(row[0].first, row[0].second), row[1].first)
            << "[" << row[0].first << "] " << row[0].second;
    }

    // Clears the globals so that the UTM values checked below can come only from the file text.
    ResetCsSettings();
    Settings back = LoadText(file.Text());
    EXPECT_EQ(back.instrumentFiles.m_strRbsLogFile, "rbs.log");
    EXPECT_EQ(back.instrumentFiles.m_nRbsTimeZone, 7);
    EXPECT_EQ(back.positioning.g_iPositionsTimeZone, 6);
    EXPECT_EQ(back.views.g_MeshSpectrum.stepX, 30);
    // Exact comparison works because 6377397.125 has an exact binary form and is written with ten
    // decimals.
    EXPECT_EQ(back.positioning.m_dDatumA, 6377397.125);
    EXPECT_EQ(g_Ellipsoids[kUserEllipsoid].a, 6378388.0);
    EXPECT_EQ(g_CsSettings.m_strProjDef, "+init=epsg:32633");
    ASSERT_EQ(back.positioning.g_aAdditionalShifts.size(), 1u);
    EXPECT_EQ(back.positioning.g_aAdditionalShifts[0].m_dBack, 12);
    EXPECT_EQ(back.positioning.g_aAdditionalShifts[0].m_dRight, -1);
    EXPECT_EQ(back.positioning.g_aAdditionalShifts[0].m_dHeight, 2);
}

}  // namespace
}  // namespace tarvex::test
