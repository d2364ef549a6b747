/*
 * Checks what lies behind the UTM set-up: reading typed coordinates, choosing a zone from a
 * position, committing the chosen values to the global settings, and saving and loading them as a
 * file. TUtmSetupValues carries the choices between these steps, and global settings change when
 * Commit is called. A choice number counts the two fixed entries first and then the list of PROJ
 * entries. Failures are reported through messages, which the tests capture.
 */
#include "positioning/utm_setup.h"

#include <sys/stat.h>

#include <cmath>

#include <gtest/gtest.h>

#include "positioning/utm_setup_file.h"
#include "settings/positioning_settings.h"
#include "settings/settings.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// Up to three numbers are read as degrees, minutes and seconds, so "12 15 36 E" is 12 + 15/60 +
// 36/3600 = 12.26. The letter argument is S for a latitude and W for a longitude; it sets which
// hemisphere letters and which limit apply. The sign comes from the letter in the text or from a
// minus, so "45 30 0" stays positive although the argument is S.
TEST(ParseLatLonText, DegreesMinutesSecondsAndHemisphere) {
    const struct {
        const char* text;
        char letter;
        double value;
    } cases[] = {
        {"45 30 S", 'S', -45.5},
        {"45 30 0", 'S', 45.5},
        {"-45.5", 'S', -45.5},
        {"0 30 W", 'W', -0.5},
        {"0 30 w", 'W', -0.5},
        {"45 30 N", 'S', 45.5},
        {"12 15 36 E", 'W', 12.26},
        {"N45.5", 'S', 45.5},
        {" 90 S ", 'S', -90},
        {"1.5e1", 'S', 15},
        {"-12 -30", 'S', -12.5},
        {"180 W", 'W', -180},
        {"+15\t30", 'W', 15.5},
        {"s45", 'S', -45},
        // A minus sign on zero degrees still means south or west.
        {"-0 30", 'S', -0.5},
        {"-0 0 36", 'W', -0.01},
    };
    for (const auto& c : cases) {
        const std::optional<double> read = ParseLatLonText(c.text, c.letter);
        ASSERT_TRUE(read) << '"' << c.text << '"';
        EXPECT_NEAR(*read, c.value, 1e-12) << '"' << c.text << '"';
    }
}

// Text that is not wholly a coordinate of its kind, or lies beyond the pole or the date
// line, reads as nothing rather than as 0 or a number past the limit.
TEST(ParseLatLonText, RefusesWhatIsNoCoordinate) {
    // The limits hold for the sum and for the parts: "89 60" fails because 60 is no minute value,
    // even though the sum would be exactly 90. A letter of the other axis, a second letter, a
    // fourth number and a lone minus sign are refused as well.
    const struct {
        const char* text;
        char letter;
    } cases[] = {
        {"", 'S'},     {"   ", 'W'},    {"abc", 'S'},    {"12abc", 'W'},    {"nan", 'S'},
        {"inf", 'W'},  {"1e999", 'S'},  {"1,5", 'W'},    {"95", 'S'},       {"90.001 N", 'S'},
        {"181", 'W'},  {"-180.5", 'W'}, {"89 60", 'S'},  {"15 30 75", 'W'}, {"1 2 3 4", 'W'},
        {"45 E", 'S'}, {"15 N", 'W'},   {"S 45 S", 'S'}, {"45 - 30", 'S'},  {"1e300", 'W'},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ParseLatLonText(c.text, c.letter)) << '"' << c.text << '"';
}

// Longitudes are first brought into one turn: 369.2 becomes 9.2 and -540.5 becomes 179.5, which
// lies in the zone centred on 177. A zone includes its western edge, so 0 belongs to the zone
// around 3 and not to the one around -3.
TEST(AutosetUtm, ZoneMiddleAndHemisphere) {
    const struct {
        double lon, lat, cm;
        int south;
    } cases[] = {{9.2, -33, 9, 1},   {369.2, -33, 9, 1},   {-0.1, 51, -3, 0},
                 {179.9, 0, 177, 0}, {-540.5, 10, 177, 0}, {0, 0, 3, 0}};
    for (const auto& c : cases) {
        TCsInfo cs;
        // These values are not the UTM standard ones, so the checks below show that the call sets
        // them and does not merely leave defaults.
        cs.m_dScale = 1;
        cs.m_dFalseEasting = 7;
        cs.m_dFalseNorthing = 8;
        ASSERT_TRUE(AutosetUtm(c.lon, c.lat, cs)) << c.lon;
        EXPECT_EQ(cs.m_dCentralMeridian, c.cm) << c.lon;
        EXPECT_EQ(cs.m_bSouth, c.south) << c.lon;
        EXPECT_EQ(cs.m_dScale, 0.9996);
        EXPECT_EQ(cs.m_dFalseEasting, 0);
        EXPECT_EQ(cs.m_dFalseNorthing, 0);
        // The fit is asked with the longitude brought back into -180 to 180: for -540.5 the
        // rounded quotient is -2, which adds 720 and gives 179.5.
        EXPECT_TRUE(UtmParametersFit(cs, c.lon - 360 * std::round(c.lon / 360), c.lat));
    }
}

TEST(AutosetUtm, AbsurdLongitudeIsRefused) {
    for (double lon : {1e9, -1e9, std::nan("")}) {
        test::ScriptedMessages messages;
        TCsInfo cs;
        cs.m_dCentralMeridian = 21;
        EXPECT_FALSE(AutosetUtm(lon, 10, cs));
        EXPECT_EQ(messages.last(), "Can not autoset parameters. Check you data!");
        // A refusal must leave the record as it was, including the meridian 21 set above.
        EXPECT_EQ(cs.m_dCentralMeridian, 21);
        EXPECT_EQ(cs.m_dScale, 0.9996);
    }
}

TEST(UtmSetupValues, CommitWritesSettingsAndDefinition) {
    ResetCsSettings();
    TUtmSetupValues v = TUtmSetupValues::FromSettings();
    v.cs.m_dCentralMeridian = 15;
    v.cs.m_nEllipsoid = kUserEllipsoid;
    v.userA = 6378000;
    v.projList = {"epsg:32633  WGS 84 / UTM zone 33N", "nad83:3001  x"};
    // Choices 0 and 1 are the fixed entries, so 3 means the second entry of the list. Its code up
    // to the first blank is put behind "+init=" and the description is dropped.
    v.choice = 3;
    v.Commit();
    EXPECT_EQ(g_CsSettings.m_strProjDef, "+init=nad83:3001");
    EXPECT_EQ(g_CsSettings.m_bUseProj, 1);
    EXPECT_EQ(g_CsSettings.m_dCentralMeridian, 15);
    EXPECT_EQ(g_Ellipsoids[kUserEllipsoid].a, 6378000);
    // Choice 1 is standard UTM, which needs no definition. Committing it must clear the one from
    // the previous commit, or PROJ mode would stay on.
    v.choice = 1;
    v.Commit();
    EXPECT_EQ(g_CsSettings.m_strProjDef, "");
    EXPECT_EQ(g_CsSettings.m_bUseProj, 0);
    ResetCsSettings();
}

TEST(UtmSetupValues, FixedEntriesFollowTheDatum) {
    ResetSettings();
    EXPECT_EQ(FixedCsChoices()[0], "No projection (Latitude/Longitude, WGS84)");
    EXPECT_EQ(FixedCsChoices()[1], "Standard UTM WGS84, meters");
    AppPositioningSettings().m_bUseWgs84 = 0;
    EXPECT_EQ(FixedCsChoices()[0], "No projection (Latitude/Longitude, Your Datum)");
    EXPECT_EQ(FixedCsChoices()[1], "Standard UTM, your Datum, meters)");
    ResetSettings();
}

TEST(UtmSetupValues, EntriesAreCheckedByTheLibrary) {
    EXPECT_EQ(CheckCsEntry("epsg:32633  WGS 84 / UTM zone 33N"), "");
    // A code the library does not know yields the complete message for the user, with the entry
    // quoted as it stood in the list.
    EXPECT_EQ(CheckCsEntry("epsg:999999  gone"),
              "Selected projection string:\n\nepsg:999999  gone\n\nis not valid. CS has been "
              "removed from the data base.\nPlease select different CS!");
    EXPECT_TRUE(IsLatLongEntry("epsg:4326  WGS 84"));
    EXPECT_FALSE(IsLatLongEntry("epsg:32633  WGS 84 / UTM zone 33N"));
}

// Each setting is a value, a tab and a label, ended by CR LF; the line of possible names is for
// the reader. The axis and flattening are written even for a fixed ellipsoid. The last two numbers
// are the choice and the count of list entries that follow, here 2 and 1.
constexpr const char* kSavedFile =
    "1\t;Use Lat/Lon->UTM on input    (0=no,1=yes)\r\n"
    "0\t;Use UTM->Lat/Lon on output   (0=no,1=yes)\r\n"
    "1\t;Auto choose central meridian (0=no,1=yes)\r\n"
    "Bessel\t; name of ellipsoid\r\n"
    "Possible names are: WGS-84 GRS-80 WGS-72 Australian Krasovsky International Hayford-1909 "
    "Clarke-1880 Clarke-1866 Airy Bessel Everest \r\n"
    "6377397.155000000\t;a-axis of ellipsoid\r\n"
    "299.152812800\t;flattening\r\n"
    "9.000000000\t;central meridian\r\n"
    "0.999600000\t;scale\r\n"
    "100.000000000\t;false easting\r\n"
    "-20.500000000\t;false northing\r\n"
    "2\t PROJ selection\r\n"
    "1\t PROJ projections strings\r\n"
    "epsg:32633  WGS 84 / UTM zone 33N\r\n";

TEST(UtmSetupFile, WritesEveryLineAndReadsItBack) {
    test::TempDir dir;
    TUtmSetupFile data;
    data.useOnInput = 1;
    data.autoChoose = 1;
    data.values.cs.m_nEllipsoid = 10;
    data.values.cs.m_dCentralMeridian = 9;
    data.values.cs.m_dFalseEasting = 100;
    data.values.cs.m_dFalseNorthing = -20.5;
    data.values.choice = 2;
    data.values.projList = {"epsg:32633  WGS 84 / UTM zone 33N"};
    ASSERT_TRUE(SaveUtmSetupFile(dir / "utm.dat", data));
    EXPECT_EQ(test::TempDir::Read(dir / "utm.dat"), kSavedFile);

    TUtmSetupFile back;
    // The old entry must be replaced by the loaded list, not kept in front of it.
    back.values.projList = {"old"};
    ASSERT_TRUE(LoadUtmSetupFile(dir / "utm.dat", back));
    EXPECT_EQ(back.useOnInput, 1);
    EXPECT_EQ(back.autoChoose, 1);
    EXPECT_EQ(back.values.cs, data.values.cs);
    EXPECT_EQ(back.values.choice, 2);
    EXPECT_EQ(back.values.projList, data.values.projList);
}

// Only the exact name of a fixed row selects it; anything else is the user's ellipsoid.
TEST(UtmSetupFile, EllipsoidByExactName) {
    test::TempDir dir;
    // The axis 6377000.5 and flattening 299.5 belong to no fixed row, so the shown values tell
    // whether the table or the file supplied them. "bessel" differs from the fixed name in case
    // alone and already counts as the user's own ellipsoid.
    const std::string tail =
        "\t; name\nnames\n6377000.5\t;a\n299.5\t;flattening\n3\n0.9996\n0\n0\n0\n0\n";
    const struct {
        const char* name;
        int row;
        double a, rf;
    } cases[] = {{"Bessel", 10, 6377397.155, 299.1528128},
                 {"bessel", kUserEllipsoid, 6377000.5, 299.5},
                 {"User defined", kUserEllipsoid, 6377000.5, 299.5},
                 {"Airy", 9, 6377563.396, 299.3249646}};
    for (const auto& c : cases) {
        TUtmSetupFile data;
        ASSERT_TRUE(
            LoadUtmSetupFile(dir.Write("u.dat", std::string("0\n0\n0\n") + c.name + tail), data));
        EXPECT_EQ(data.values.cs.m_nEllipsoid, c.row) << c.name;
        EXPECT_EQ(data.values.ShownA(), c.a) << c.name;
        EXPECT_EQ(data.values.ShownInverseFlattening(), c.rf) << c.name;
        EXPECT_EQ(data.values.cs.m_dCentralMeridian, 3) << c.name;
    }
}

TEST(UtmSetupFile, ShortOrGarbledFilesKeepWhatWasRead) {
    test::TempDir dir;
    TUtmSetupFile data;
    data.values.cs.m_dCentralMeridian = 21;
    data.values.projList = {"kept"};
    // The file stops after the ellipsoid name. Loading still succeeds, and the meridian and the
    // list keep the values preset above.
    ASSERT_TRUE(LoadUtmSetupFile(dir.Write("short.dat", "1\n1\n0\nWGS-84\n"), data));
    EXPECT_EQ(data.useOnInput, 1);
    EXPECT_EQ(data.inverseOnOutput, 1);
    EXPECT_EQ(data.values.cs.m_nEllipsoid, 0);
    EXPECT_EQ(data.values.cs.m_dCentralMeridian, 21);
    EXPECT_EQ(data.values.projList, std::vector<std::string>{"kept"});

    // Garbled values keep theirs; a list shorter than announced ends at the file's end;
    // a selection past the list falls back to none.
    ASSERT_TRUE(LoadUtmSetupFile(
        dir.Write("odd.dat", "x\n1\n0\nGRS-80 t\nn\nabc\n1\n-3\n1\n0\n0\n7\n5\nepsg:1 a\nepsg:2 b"),
        data));
    // The first line of the file is "x", so the 1 from the previous load stays.
    EXPECT_EQ(data.useOnInput, 1);
    EXPECT_EQ(data.values.cs.m_nEllipsoid, 1);
    EXPECT_EQ(data.values.cs.m_dCentralMeridian, -3);
    EXPECT_EQ(data.values.projList, (std::vector<std::string>{"epsg:1 a", "epsg:2 b"}));
    // The file selects 7 and announces five entries but holds two. With the two fixed ones the
    // valid choices are 0 to 3, so the selection becomes 0.
    EXPECT_EQ(data.values.choice, 0);

    test::ScriptedMessages messages;
    // The user's own data file: private whatever the umask.
    const mode_t old = ::umask(002);
    EXPECT_TRUE(SaveUtmSetupFile(dir / "utm.dat", data));
    ::umask(old);
    struct stat st;
    ASSERT_EQ(::stat((dir / "utm.dat").c_str(), &st), 0);
    // With the umask above, an ordinarily created file would be readable by everyone. The mask
    // 07777 also covers the set-id and sticky bits, so exactly 0600 is required.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_FALSE(LoadUtmSetupFile(dir / "missing.dat", data));
    EXPECT_EQ(messages.last(), "Can not open file " + (dir / "missing.dat").string());
    EXPECT_FALSE(SaveUtmSetupFile(dir / "no" / "such" / "utm.dat", data));
    // The missing file and the missing folder give one message each; the successful save gives
    // none.
    EXPECT_EQ(messages.requests().size(), 2u);
    EXPECT_EQ(messages.requests().back().icon, MsgIcon::Stop);
    // One the user made read-only stays so, and the message says why.
    ::chmod((dir / "utm.dat").c_str(), 0400);
    // The content is kept for comparison, since a refused save must not truncate or replace the
    // file.
    const std::string before = test::TempDir::Read(dir / "utm.dat");
    data.values.choice = 1;
    EXPECT_FALSE(SaveUtmSetupFile(dir / "utm.dat", data));
    EXPECT_EQ(messages.last(),
              "Can not open file " + (dir / "utm.dat").string() + "\nit is write-protected");
    EXPECT_EQ(test::TempDir::Read(dir / "utm.dat"), before);
}

}  // namespace
}  // namespace tarvex
