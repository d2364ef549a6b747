/*
 * Checks the INI text class by itself, with no settings store and no file on disk. Parse takes a
 * whole text, Get looks a value up by section and key, and Set and ReplaceSection edit the held
 * lines, which Text gives back. The expected texts pin down which duplicate wins and which lines
 * an edit must leave alone.
 */
#include "settings/ini_file.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(SettingsIniFile, LookupIgnoresCaseAndBlanksAndTakesTheFirstOccurrence) {
    IniFile file = IniFile::Parse(
        "; a comment=with an equals sign\r\n"
        "[grid]\r\n"
        "  LineSpacing  =  2.5  \r\n"
        "linespacing=9\r\n"
        "#not a comment=here\r\n"
        "[GRID]\r\n"
        "MarkSpacing=7\r\n"
        "[Other]\n"
        "Path=C:\\data\\survey #1\\a.stn\n");
    // Two keys match here; the earlier one wins, so 2.5 comes back and not 9.
    EXPECT_EQ(file.Get("GRID", "LINESPACING"), "2.5");
    // Only the semicolon begins a comment; a line with a leading hash is an ordinary key.
    EXPECT_EQ(file.Get("Grid", "#not a comment"), "here");
    // The second [GRID] is never looked at.
    EXPECT_EQ(file.Get("GRID", "MarkSpacing"), std::nullopt);
    EXPECT_EQ(file.Get("Other", "Path"), "C:\\data\\survey #1\\a.stn");
    EXPECT_EQ(file.Get("Missing", "Path"), std::nullopt);
    EXPECT_EQ(file.Get("Other", "; a comment"), std::nullopt);
}

TEST(SettingsIniFile, SlashesAndBytesAreOrdinaryCharacters) {
    IniFile file = IniFile::Parse("[TIME/FIELD MESH]\nBase time/date format=\xE9t\xE9\n");
    EXPECT_EQ(file.Get("time/field mesh", "BASE TIME/DATE FORMAT"), "\xE9t\xE9");
}

TEST(SettingsIniFile, LongValuesAreCutWhenRead) {
    IniFile file = IniFile::Parse("[S]\nK=" + std::string(5000, 'x') + "\n");
    EXPECT_EQ(file.Get("S", "K")->size(), IniFile::kMaxValueLength);
}

TEST(SettingsIniFile, WritingChangesValuesInPlaceAndAddsWhatIsMissing) {
    IniFile file = IniFile::Parse(
        "; keep me\n"
        "[file]\n"
        "path=old\n"
        "Stale9=x\n"
        "\n"
        "[Foreign]\n"
        "A=1\n");
    file.Set("File", "Path", "new");
    file.Set("File", "Type", "3");
    // No [COM] section exists yet, so it is added at the end, after the foreign one.
    file.Set("COM", "Port", "2");
    // The value ends at its line break; otherwise "second" would become a line of its own in the
    // file.
    file.Set("File", "Note", "first\nsecond");
    EXPECT_EQ(file.Text(),
              "; keep me\n"
              "[file]\n"
              "path=new\n"
              "Stale9=x\n"
              "Type=3\n"
              "Note=first\n"
              "\n"
              "[Foreign]\n"
              "A=1\n"
              "[COM]\n"
              "Port=2\n");
}

TEST(SettingsIniFile, ReplacingASectionDropsOnlyItsOwnLines) {
    IniFile file =
        IniFile::Parse("[Recent File List]\nFile1=a\nFile2=b\nFile3=c\n\n[Tip]\nShow=1\n");
    // The stored header keeps its spelling, and the blank line before [Tip] survives.
    file.ReplaceSection("recent file list", {{"File1", "z"}});
    EXPECT_EQ(file.Text(), "[Recent File List]\nFile1=z\n\n[Tip]\nShow=1\n");
}

}  // namespace
}  // namespace tarvex
