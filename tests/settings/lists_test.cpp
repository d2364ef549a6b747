// Counted lists: what a shorter list leaves behind, merges, drops and caps.
#include "settings/recent_files.h"
#include "settings/settings.h"
#include "settings/shell_settings.h"
#include "settings_fixture.h"

namespace tarvex::test {
namespace {

class SettingsLists : public SettingsTest {};

TEST_F(SettingsLists, AShorterListLeavesStaleKeysThatAreNotReadBack) {
    Settings s = FreshSettings();
    // The five lists are parallel: entry n of each describes the same auxiliary file, so they grow
    // and shrink together.
    for (int i = 1; i <= 5; ++i) {
        std::string n = std::to_string(i);
        s.positioning.m_aInterpAuxFiles.push_back("aux" + n);
        s.positioning.m_aInterpAuxChannelNums.push_back(n);
        s.positioning.m_aInterpAuxChannelNames.push_back("C" + n);
        s.positioning.m_aInterpAuxFilePrefixes.push_back("p" + n);
        s.positioning.m_aInterpAuxChannelAngles.push_back("0");
    }
    std::string five = SaveText(s);
    for (auto* list :
         {&s.positioning.m_aInterpAuxFiles, &s.positioning.m_aInterpAuxChannelNums,
          &s.positioning.m_aInterpAuxChannelNames, &s.positioning.m_aInterpAuxFilePrefixes,
          &s.positioning.m_aInterpAuxChannelAngles}) {
        list->resize(3);
    }
    // Saving over the five-entry text rewrites keys 1 to 3 and the count but deletes nothing, so
    // AuxFile5 is still there. Only AuxNumber=3 keeps the reader from picking it up.
    IniFile file = IniFile::Parse(SaveText(s, five));
    EXPECT_EQ(file.Get("GPS_INTERPOLATOR", "AuxNumber"), "3");
    EXPECT_EQ(file.Get("GPS_INTERPOLATOR", "AuxFile5"), "aux5");
    Settings back = LoadText(file.Text());
    EXPECT_EQ(back.positioning.m_aInterpAuxFiles,
              (std::vector<std::string>{"aux1", "aux2", "aux3"}));
    EXPECT_EQ(back.positioning.m_aInterpAuxChannelNames.size(), 3u);
}

TEST_F(SettingsLists, BaseTimePatternsAreMergedWithoutDuplicates) {
    Settings fresh = FreshSettings();
    const std::size_t presets = fresh.positioning.m_aBaseRegexes.size();
    // The store being loaded already holds the presets and the text lists them again, so a plain
    // append would double the list on each start.
    Settings once = LoadText(SaveText(fresh));
    EXPECT_EQ(once.positioning.m_aBaseRegexes.size(), presets);
    Settings twice = LoadText(SaveText(once));
    EXPECT_EQ(twice.positioning.m_aBaseRegexes, fresh.positioning.m_aBaseRegexes);

    // Entry 1 has a preset's pattern under a new name and is still added, so an equal pattern
    // alone does not make a duplicate. Entry 2 has no pattern and is dropped, and entry 3 adds
    // nothing either: three stored entries lengthen the list by one.
    Settings merged = LoadText(
        "[GPS BASE STATION WIZARD]\nN REGEX=3\n"
        "TYPE1=1\nNAME1=Renamed GGA\nREGEX1=" +
        fresh.positioning.m_aBaseRegexes[2] +
        "\n"
        "TYPE2=0\nNAME2=No pattern\nREGEX2=\n"
        "TYPE3=1\nNAME3=GPS GGA (needs date)\nREGEX3=" +
        fresh.positioning.m_aBaseRegexes[2] + "\n");
    ASSERT_EQ(merged.positioning.m_aBaseRegexes.size(), presets + 1);
    EXPECT_EQ(merged.positioning.m_aBaseRegexNames.back(), "Renamed GGA");
    EXPECT_EQ(merged.positioning.m_awBaseRegexKinds.back(), 1);
}

TEST_F(SettingsLists, InputFilesAreReplacedAndOutputFilesAppended) {
    Settings s = FreshSettings();
    s.positioning.m_aBaseInputFiles = {"old.txt"};
    s.positioning.m_aBaseOutputFiles = {"kept.txt"};
    // Loads straight into a store that already has entries, since an empty one could not tell
    // replacing from appending. Loading into a store in use therefore keeps its earlier output
    // files.
    LoadSettings(s,
                 IniFile::Parse("[GPS BASE STATION WIZARD]\nN INPUT FILES=1\nFILE1=new.txt\n"
                                "N OUTPUT FILES=1\nOUTPUT_FILE1=more.txt\n"),
                 m_context);
    EXPECT_EQ(s.positioning.m_aBaseInputFiles, (std::vector<std::string>{"new.txt"}));
    EXPECT_EQ(s.positioning.m_aBaseOutputFiles, (std::vector<std::string>{"kept.txt", "more.txt"}));
}

TEST_F(SettingsLists, ConverterDevicesMergeByAlias) {
    // A known alias keeps its place and takes the stored description, an empty alias is skipped,
    // and an unknown one goes to the end. Three stored devices thus add one.
    Settings s = LoadText(
        "[Tarvex GPS Babel interface]\nNumber of supported devices=3\n"
        "Device description1=Garmin over USB\nDevice alias1=garmin\n"
        "Device description2=No alias\nDevice alias2=\n"
        "Device description3=Own logger\nDevice alias3=own\n");
    Settings fresh = FreshSettings();
    ASSERT_EQ(s.positioning.m_mapBabelDevices.size(),
              fresh.positioning.m_mapBabelDevices.size() + 1);
    EXPECT_EQ(s.positioning.m_mapBabelDevices[3],
              (std::pair<std::string, std::string>{"garmin", "Garmin over USB"}));
    EXPECT_EQ(s.positioning.m_mapBabelDevices.back().first, "own");
}

TEST_F(SettingsLists, ProjectionsDropEmptyEntriesAndCheckTheSelection) {
    // The text stops after the equals sign so that each load below can supply its own selection.
    const char* text =
        "[Projections]\nNumber of projections=3\nProjection #1=+init=epsg:32633\n"
        "Projection #2=\nProjection #3=+init=epsg:2263\nLast used projection selection=";
    Settings s = LoadText(std::string(text) + "4\n");
    EXPECT_EQ(s.positioning.m_aProjections,
              (std::vector<std::string>{"+init=epsg:32633", "+init=epsg:2263"}));
    // The selection is compared with the stored count of 3, before the empty entry counts as
    // dropped: 4 is out of range and becomes 0, while 3 is kept although two projections remain.
    // The save then writes the real length, 2.
    EXPECT_EQ(s.positioning.m_nLastProjection, 0);
    s = LoadText(std::string(text) + "3\n");
    EXPECT_EQ(s.positioning.m_nLastProjection, 3);
    EXPECT_EQ(IniFile::Parse(SaveText(s)).Get("Projections", "Number of projections"), "2");
}

TEST_F(SettingsLists, AdditionalShifts) {
    EXPECT_TRUE(
        LoadText("[ADDITIONAL SHIFTS]\nN OF SHIFTS=0\n").positioning.g_aAdditionalShifts.empty());

    // With no shift count stored there is still one shift, and it takes its drag mode and distance
    // from the [DRUGGING] keys. A stored count of 0, as above, really means none.
    Settings one = LoadText("[DRUGGING]\nUSE DRUGGING=1\nDRUG DISTANCE=12.5\n");
    ASSERT_EQ(one.positioning.g_aAdditionalShifts.size(), 1u);
    EXPECT_STREQ(one.positioning.g_aAdditionalShifts[0].m_szName, "POS_1");
    EXPECT_EQ(one.positioning.g_aAdditionalShifts[0].m_dBack, 0.0);
    EXPECT_EQ(one.positioning.g_aAdditionalShifts[0].m_dDragDistance, 12.5);
    EXPECT_EQ(one.positioning.g_aAdditionalShifts[0].m_nDragMode, 1);

    std::string longName(150, 'N');
    Settings named = LoadText("[ADDITIONAL SHIFTS]\nN OF SHIFTS=1\nPOS_1=" + longName +
                              "\nPOS_X1=abc\nPOS_Y1=2.5\n");
    // The name is a character array: 150 letters are cut to 99 and must still end in a null, or
    // this conversion would read past them.
    EXPECT_EQ(std::string(named.positioning.g_aAdditionalShifts[0].m_szName),
              longName.substr(0, 99));
    // X fills m_dBack and Y fills m_dRight. The unreadable X becomes 0 without disturbing the Y
    // beside it.
    EXPECT_EQ(named.positioning.g_aAdditionalShifts[0].m_dBack, 0.0);
    EXPECT_EQ(named.positioning.g_aAdditionalShifts[0].m_dRight, 2.5);
}

TEST_F(SettingsLists, FontNamesAreCutToTheirField) {
    Settings s = LoadText("[COORDINATE MESH]\nFONT NAME=" + std::string(40, 'F') + "\n");
    EXPECT_EQ(std::string(s.views.g_MeshMap.fontName), std::string(31, 'F'));
}

TEST_F(SettingsLists, TheRecentFileListIsRewrittenWhole) {
    Settings s = LoadText("[Recent File List]\nFile1=/a.stn\nFile2=\nFile3=/c.stn\n");
    EXPECT_EQ(s.shell.m_aRecentFiles, (std::vector<std::string>{"/a.stn", "/c.stn"}));
    s.shell.m_aRecentFiles = {"/new.stn"};
    // This section has no count key that could hide leftovers, so the old File2 has to disappear
    // from the text or the next load would bring it back.
    IniFile file = IniFile::Parse(SaveText(s, "[Recent File List]\nFile1=/a.stn\nFile2=/b.stn\n"));
    EXPECT_EQ(file.Get("Recent File List", "File1"), "/new.stn");
    EXPECT_EQ(file.Get("Recent File List", "File2"), std::nullopt);
}

// Reopening a recent file passes an entry of the list itself; the paths are long enough to
// live outside the string, where a reference pulled from under the call reads freed memory.
TEST_F(SettingsLists, AnEntryOfTheRecentListItselfMovesUpOrLeaves) {
    // The two functions take no store and work on the program-wide list, so its contents are put
    // aside here and restored at the end for the tests that follow.
    std::vector<std::string>& list = AppShellSettings().m_aRecentFiles;
    const std::vector<std::string> kept = list;
    const std::string a = "/surveys/2026/first_block.stn", b = "/surveys/2026/second_block.stn",
                      c = "/surveys/2026/third_block.stn";
    list = {a, b, c};
    AddRecentFile(list[2]);
    EXPECT_EQ(list, (std::vector<std::string>{c, a, b}));
    // After the move, list[1] is the first block, so that one leaves and the order of the others
    // stays.
    RemoveRecentFile(list[1]);
    EXPECT_EQ(list, (std::vector<std::string>{c, b}));
    list = kept;
}

}  // namespace
}  // namespace tarvex::test
