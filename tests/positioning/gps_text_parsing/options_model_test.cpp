/*
 * Checks how the options page model and the sheet values travel between the pattern set, the
 * settings and the user's choices. SetUp loads four patterns and lets Init build the rows from
 * them; the tests then change rows, switches or values and look at what Commit or
 * ApplyOptionsSheet writes back. The set and the application settings are shared state, so the
 * results are read from there and not from the model.
 */
#include <gtest/gtest.h>

#include "pattern_fixture.h"
#include "positioning/options/gps_regexp_page_model.h"
#include "positioning/options/options_values.h"
#include "settings/export_file_settings.h"
#include "settings/positioning_settings.h"
#include "support/scripted_messages.h"

namespace tarvex {
namespace {

using test::Block;

class OptionsModel : public test::PatternTest {
protected:
    void SetUp() override {
        PatternTest::SetUp();
        if (IsSkipped()) return;
        // Indexes in the set: G1 is 0, N is 1, G2 is 2 and switched off, Upper is 3. The type word
        // is case-sensitive, so "GPS" is an unknown type and gets no row.
        Load(Block("gps", "G1", "a") + Block("nmea", "N", "b") + Block("gps", "G2", "c", 0) +
             Block("GPS", "Upper", "d"));
        m_model.Init(*m_set, AppSettings());
    }
    // Starts at -1 so that a flag that was not written cannot pass for 0 or 1.
    int Enabled(int index) {
        int enabled = -1;
        std::string name;
        m_set->GetEnabledAndName(index, enabled, name);
        return enabled;
    }
    GpsRegexpPageModel m_model;
    test::ScriptedMessages m_messages;
};

TEST_F(OptionsModel, RowsAreTheGpsPatternsOnly) {
    ASSERT_EQ(m_model.rows.size(), 2u);
    EXPECT_EQ(m_model.rows[0].name, "G1");
    EXPECT_TRUE(m_model.rows[0].ticked);
    EXPECT_EQ(m_model.rows[1].name, "G2");
    // The row number is 1 but the pattern's place in the set is 2, because the nmea pattern lies
    // between the two rows.
    EXPECT_EQ(m_model.rows[1].patternIndex, 2);
    EXPECT_FALSE(m_model.rows[1].ticked);
    EXPECT_TRUE(m_model.useRegex);
    EXPECT_FALSE(m_model.GgaOnlyNoteVisible());
    EXPECT_EQ(m_model.lastUsed, "");
    // The name is fetched by Init from the remembered index, so the model must be initialised
    // again to see the change.
    m_set->SetPreferred(ptGps, 2);
    m_model.Init(*m_set, AppSettings());
    EXPECT_EQ(m_model.lastUsed, "G2");
}

TEST_F(OptionsModel, UntickingTheLastRowSwitchesOffAndSwitchingOnTicksAll) {
    m_model.OnRowTicked(0, false);
    EXPECT_FALSE(m_model.useRegex);
    EXPECT_TRUE(m_model.GgaOnlyNoteVisible());
    EXPECT_FALSE(m_model.ListEnabled());
    // No row is ticked at this point, which is why both get ticked, even G2 that the file had
    // switched off.
    m_model.OnUseRegexClicked(true);
    EXPECT_TRUE(m_model.useRegex);
    EXPECT_TRUE(m_model.rows[0].ticked);
    EXPECT_TRUE(m_model.rows[1].ticked);
    // With a row ticked, a click leaves the rows alone.
    m_model.OnRowTicked(0, false);
    m_model.OnUseRegexClicked(false);
    EXPECT_FALSE(m_model.rows[0].ticked);
    EXPECT_TRUE(m_model.rows[1].ticked);
}

TEST_F(OptionsModel, CommitStoresTicksOfGpsPatternsAndTheSwitches) {
    m_model.rows[0].ticked = false;
    m_model.rows[1].ticked = true;
    m_model.checkChecksum = true;
    m_model.acceptInvalid = true;
    // Changed in the set after Init, so a Commit that wrote back flags for other types would show
    // up as a 1 at index 1.
    m_set->SetEnabledByName(0, "N");
    m_model.Commit(*m_set, AppSettings());
    EXPECT_EQ(Enabled(0), 0);
    EXPECT_EQ(Enabled(1), 0);  // the nmea pattern keeps its own flag
    EXPECT_EQ(Enabled(2), 1);
    EXPECT_EQ(Enabled(3), 1);
    EXPECT_EQ(AppPositioningSettings().m_bCheckNmeaChecksum, 1);
    EXPECT_EQ(AppPositioningSettings().m_bAcceptInvalidGps, 1);
    EXPECT_EQ(AppPositioningSettings().m_bUseRegexForGps, 1);
}

TEST_F(OptionsModel, OkRecompilesAndStoresDatumAndDeletedMarker) {
    OptionsValues v = OptionsValues::FromSettings(AppSettings());
    EXPECT_TRUE(v.useWgs84);
    EXPECT_DOUBLE_EQ(v.datum[0], 6378137.0);
    EXPECT_DOUBLE_EQ(v.datum[1], 298.257223563);
    v.datum[8] = 1.5;
    v.deletedMarker = "gone";
    ApplyOptionsSheet(v, *m_set, AppSettings());
    EXPECT_TRUE(m_messages.requests().empty());
    EXPECT_TRUE(m_set->IsCompiled(0));
    EXPECT_DOUBLE_EQ(AppPositioningSettings().m_dDatumScale, 1.5);
    EXPECT_EQ(AppExportFileSettings().m_strDeletedMarker, "");  // default marker on: text dropped
    EXPECT_EQ(AppExportFileSettings().m_strDeletedFormat, " \"%9s\"");

    // The marker text is still "gone" in v; only the switch decides whether it is stored.
    v.deletedUseDefault = false;
    ApplyOptionsSheet(v, *m_set, AppSettings());
    EXPECT_EQ(AppExportFileSettings().m_strDeletedMarker, "gone");
    EXPECT_EQ(AppExportFileSettings().m_strDeletedFormat, "%12s");
    EXPECT_EQ(AppExportFileSettings().m_bDeletedUseDefault, 0);
}

TEST_F(OptionsModel, OkShowsCompileErrorsLikeStartUp) {
    // LoadPatternFile only reads the block. The unclosed "(" is found when ApplyOptionsSheet
    // compiles the set.
    ASSERT_EQ(m_set->LoadPatternFile(m_dir.Write("bad.dat", Block("gps", "Broken", "(")).string()),
              1);
    ApplyOptionsSheet(OptionsValues::FromSettings(AppSettings()), *m_set, AppSettings());
    ASSERT_EQ(m_messages.requests().size(), 1u);
    // Only the start is compared, since the rest is the regex library's own error text.
    EXPECT_EQ(m_messages.last().rfind("Regexp parsing errors:\n\nBroken\nError: ", 0), 0u);
    EXPECT_EQ(m_messages.requests()[0].icon, MsgIcon::Information);
}

}  // namespace
}  // namespace tarvex
