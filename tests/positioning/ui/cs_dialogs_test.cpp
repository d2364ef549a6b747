/*
 * Drives the coordinate-system dialogs and the GPS wizard's setup page by constructing them,
 * filling their controls and calling their handlers directly. Input reaches a dialog either
 * through its public members followed by TransferDataToWindow, or by writing straight into a text
 * control; results are read back from the controls, from g_CsSettings and from the recorded
 * message texts. Dialogs opened from other dialogs are replaced by hooks or overrides that play
 * the user's part. The settings, the projection catalogue and the config path are process-wide, so
 * the fixture sets them up before each test and clears them afterwards.
 */
#include <stdlib.h>

#include <tuple>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/wizard.h>

#include "positioning/cs_catalog.h"
#include "positioning/projection.h"
#include "positioning/ui/custom_cs_def_dlg.h"
#include "positioning/ui/find_cs_dlg.h"
#include "positioning/ui/proj_calc_dlg.h"
#include "positioning/ui/utm_offset_dlg.h"
#include "positioning/ui/utm_setup_controls.h"
#include "positioning/ui/utm_setup_dlg.h"
#include "positioning/ui/utm_setup_page.h"
#include "positioning/utm_setup.h"
#include "settings/cs_info.h"
#include "settings/positioning_settings.h"
#include "settings/settings.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// A catalogue entry is the code, two spaces and the description. The tests look it up and compare
// it as a whole, so the double space matters.
constexpr const char* kZone33 = "epsg:32633  WGS 84 / UTM zone 33N";

class CsDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_CONFIG_HOME", m_config.path().c_str(), 1);
        ResetSettings();
        ResetCsSettings();
        // Fills the shared catalogue that Find searches. Tests may add entries to it, which is why
        // TearDown clears it.
        LoadCsCatalog(CsCatalog(), m_proj.path());
    }
    void TearDown() override {
        ReleaseProjection();
        CsCatalog().clear();
        ResetCsSettings();
        ResetSettings();
        ::unsetenv("XDG_CONFIG_HOME");
    }
    // Matches the whole entry, case included, and gives wxNOT_FOUND when the list lacks it.
    int IndexOf(wxListBox* list, const std::string& entry) {
        return list->FindString(wxString::FromUTF8(entry), true);
    }
    test::TempDir m_config;
    test::TempDir m_proj;
    test::ScriptedMessages m_messages;
};

TEST_F(CsDialogs, FindListsAndDescribesSystems) {
    CFindCSDlg dlg(nullptr);
    EXPECT_FALSE(dlg.FindWindow(CFindCSDlg::kIdFind)->IsEnabled());
    EXPECT_FALSE(dlg.FindWindow(wxID_OK)->IsEnabled());
    // The surrounding spaces and the lower case must not matter: the entry expected below spells
    // it "UTM zone 33N".
    dlg.SetPattern("  utm zone 33 ");
    EXPECT_TRUE(dlg.FindWindow(CFindCSDlg::kIdFind)->IsEnabled());
    dlg.Find();
    const int index = IndexOf(dlg.List(), kZone33);
    ASSERT_NE(index, wxNOT_FOUND);
    EXPECT_NE(dlg.List()->FindString("ETRS89 / UTM zone 33N"), 0);
    dlg.Select(index);
    EXPECT_EQ(dlg.Description(), "Cartesian CS,Datum transformation,Units: Meter");
    EXPECT_EQ(dlg.Expansion(), "+proj=utm +zone=33 +datum=WGS84 +units=m +no_defs");
    EXPECT_TRUE(dlg.FindWindow(wxID_OK)->IsEnabled());
    EXPECT_TRUE(dlg.FindWindow(CFindCSDlg::kIdCalculator)->IsEnabled());
    dlg.Accept();
    EXPECT_EQ(dlg.Result(), kZone33);
}

TEST_F(CsDialogs, FindShowsNothingForAnUnresolvableEntry) {
    // Find compares text, so it lists this entry although the library knows no system 999999. The
    // failure shows up on selection, as an empty expansion and undefined units; "Cartesian CS" is
    // then just what the description says without a definition.
    CsCatalog().push_back("epsg:999999  vanished system");
    CFindCSDlg dlg(nullptr);
    dlg.SetPattern("vanished");
    dlg.Find();
    ASSERT_EQ(dlg.List()->GetCount(), 1u);
    dlg.Select(0);
    EXPECT_EQ(dlg.Expansion(), "");
    EXPECT_EQ(dlg.Description(), "Cartesian CS,Units: Not defined");
}

TEST_F(CsDialogs, CalculatorConvertsIntoTheChosenSystem) {
    {
        // Longitude 15 is the central meridian of zone 33 (12 to 18 degrees east), so the easting
        // is exactly the false easting of 500000 m.
        CProjCalcDlg dlg(nullptr, "+init=epsg:32633", "15", "52");
        dlg.Convert();
        EXPECT_EQ(dlg.XText(), "500000.000");
        EXPECT_EQ(dlg.YText(), "5761038.213");
    }
    {
        // Degrees, minutes and a hemisphere letter are accepted: 15 30 W is -(15 + 30/60) = -15.5,
        // and 52 15 is 52.25. The target is geographic, so X holds the longitude and the results
        // are degrees with nine decimals instead of metres with three.
        CProjCalcDlg dlg(nullptr, "+init=epsg:4326", "15 30 W", "52 15");
        dlg.Convert();
        EXPECT_EQ(dlg.XText(), "-15.500000000");
        EXPECT_EQ(dlg.YText(), "52.250000000");
    }
    {
        CProjCalcDlg dlg(nullptr, "+init=epsg:999999", "15", "52");
        dlg.Convert();
        EXPECT_EQ(dlg.XText(), "");
    }
    // A latitude past the pole, or text that is no coordinate, is refused by the field's name
    // rather than converted as another point.
    for (auto [lon, lat, said] :
         {std::tuple{"15", "95", "\"Latitude\""}, {"abc", "52", "\"Longitude\""}}) {
        // Each pair gets its own recorder, so the text checked below cannot be left over from the
        // pair before.
        test::ScriptedMessages messages;
        CProjCalcDlg dlg(nullptr, "+init=epsg:32633", lon, lat);
        dlg.Convert();
        EXPECT_EQ(dlg.XText(), "");
        EXPECT_NE(messages.last().find(said), std::string::npos) << messages.last();
    }
}

// The Find dialog keeps the calculator's inputs for the next time.
class ScriptedFind : public CFindCSDlg {
public:
    using CFindCSDlg::CFindCSDlg;
    // Must be set before AddCustom runs, since calling an empty std::function throws.
    std::function<int(CCustomCSDefDlg&)> custom;
    std::string calculatorX;

protected:
    // Stands in for the user at the calculator: changes the longitude alone, converts, and leaves
    // with Cancel. The easting is copied out because the test has no access to the calculator
    // itself.
    int RunCalculator(CProjCalcDlg& dlg) override {
        static_cast<wxTextCtrl*>(dlg.FindWindow(CProjCalcDlg::kIdLongitude))->SetValue("16");
        dlg.Convert();
        calculatorX = dlg.XText();
        return wxID_CANCEL;
    }
    int RunCustomDefinition(CCustomCSDefDlg& dlg) override { return custom(dlg); }
};

TEST_F(CsDialogs, CalculatorFromFindKeepsItsInputs) {
    // The latitude is not typed anywhere in this test, so the conversion can work only if the
    // calculator starts from this remembered value.
    AppPositioningSettings().m_strLastTestedLat = "52";
    ScriptedFind dlg(nullptr);
    dlg.SetPattern("32633");
    dlg.Find();
    dlg.Select(IndexOf(dlg.List(), kZone33));
    dlg.OpenCalculator();
    // One degree east of the central meridian at latitude 52 is about 68.6 km, so the easting is
    // near 500000 + 68600. The inputs are remembered even though the calculator ended with Cancel.
    EXPECT_EQ(dlg.calculatorX.substr(0, 3), "568");
    EXPECT_EQ(AppPositioningSettings().m_strLastTestedLon, "16");
    EXPECT_EQ(AppPositioningSettings().m_strLastTestedLat, "52");
}

TEST_F(CsDialogs, CustomDefinitionIsCheckedAndAdded) {
    ScriptedFind dlg(nullptr);
    dlg.SetPattern("32633");
    dlg.Find();
    dlg.Select(IndexOf(dlg.List(), kZone33));
    // Runs inside AddCustom. The definition starts as the expansion of the selected system; a code
    // with a space is refused with the dialog still usable, and the corrected code is then
    // accepted.
    dlg.custom = [](CCustomCSDefDlg& def) {
        EXPECT_EQ(def.m_strDefinition, "+proj=utm +zone=33 +datum=WGS84 +units=m +no_defs");
        static_cast<wxTextCtrl*>(def.FindWindow(CCustomCSDefDlg::kIdDescription))
            ->SetValue("my zone");
        static_cast<wxTextCtrl*>(def.FindWindow(CCustomCSDefDlg::kIdCode))->SetValue("my 1");
        EXPECT_FALSE(def.Accept());
        static_cast<wxTextCtrl*>(def.FindWindow(CCustomCSDefDlg::kIdCode))->SetValue("my1");
        EXPECT_TRUE(def.Accept());
        return wxID_OK;
    };
    dlg.AddCustom();
    // Comparing the whole list also proves that the second, successful Accept raised no message.
    EXPECT_EQ(m_messages.texts(),
              std::vector<std::string>{"Error: there should be no spaces in your projection code"});
    EXPECT_EQ(m_messages.requests()[0].icon, MsgIcon::Warning);
    const int selected = dlg.List()->GetSelection();
    ASSERT_NE(selected, wxNOT_FOUND);
    // The new entry is built as "custom:", the code, two spaces and the description, and is left
    // selected so that its description shows at once.
    EXPECT_EQ(dlg.List()->GetString(selected), "custom:my1  my zone");
    EXPECT_EQ(dlg.Description(), "Cartesian CS,Datum transformation,Units: Meter");
    EXPECT_TRUE(IsCustomCS("custom:my1"));
}

TEST_F(CsDialogs, CustomDialogNeedsEveryField) {
    CCustomCSDefDlg dlg(nullptr);
    EXPECT_FALSE(dlg.FindWindow(wxID_OK)->IsEnabled());
    dlg.m_strDescription = "d";
    dlg.m_strCode = "c";
    dlg.m_strDefinition = "+proj=utm +zone=3";
    // The members reach the controls here, and OK must be re-evaluated at the same time, with no
    // typing to trigger it.
    dlg.TransferDataToWindow();
    EXPECT_TRUE(dlg.FindWindow(wxID_OK)->IsEnabled());
}

// Set-up: Find projection "32633", OK -> the program's system is that PROJ system.
TEST_F(CsDialogs, SetupChoosesAProjSystemThroughFind) {
    CUTMSetupDlg dlg(nullptr);
    dlg.TransferDataToWindow();
    // Replaces the modal Find dialog: returning true with the entry filled in means the user
    // pressed OK.
    dlg.Controls()->runFindDialog = [this](wxWindow* parent, std::string& entry) {
        CFindCSDlg find(parent);
        find.SetPattern("32633");
        find.Find();
        find.Select(IndexOf(find.List(), kZone33));
        find.Accept();
        entry = find.Result();
        return true;
    };
    dlg.Controls()->FindProjection();
    // Choices 0 and 1 are the fixed entries of the combo box, so the first projection in the list
    // is choice 2.
    EXPECT_EQ(dlg.Controls()->Choice(), 2);
    ASSERT_TRUE(dlg.Accept());
    // The setting keeps the entry's code behind "+init=" and drops the description.
    EXPECT_EQ(g_CsSettings.ToDescriptor(), " PROJ{+init=epsg:32633}");
    EXPECT_EQ(dlg.m_nChoice, 2);
    EXPECT_EQ(dlg.m_projList, std::vector<std::string>{kZone33});
    EXPECT_EQ(dlg.m_bProjected, 1);
}

TEST_F(CsDialogs, SetupRemovesAnEntryTheLibraryRefuses) {
    CUTMSetupDlg dlg(nullptr);
    dlg.m_projList = {kZone33, "epsg:999999  gone"};
    // With two fixed entries ahead of the list, choice 3 is m_projList[1], the system that cannot
    // be resolved.
    dlg.m_nChoice = 3;
    dlg.TransferDataToWindow();
    const TCsInfo before = g_CsSettings;
    EXPECT_FALSE(dlg.Accept());
    EXPECT_EQ(m_messages.last(),
              "Selected projection string:\n\nepsg:999999  gone\n\nis not valid. CS has been "
              "removed from the data base.\nPlease select different CS!");
    EXPECT_EQ(dlg.Controls()->Choice(), 0);
    EXPECT_EQ(dlg.Controls()->ProjList(), std::vector<std::string>{kZone33});
    // A refused choice must leave the program's settings exactly as they were, although the
    // dialog's own list has lost the entry.
    EXPECT_EQ(g_CsSettings, before);

    dlg.Controls()->RemoveAll();
    EXPECT_EQ(dlg.Controls()->ProjList(), std::vector<std::string>{});
    auto* combo = static_cast<wxChoice*>(dlg.FindWindow(CUtmSetupControls::kIdChoice));
    EXPECT_EQ(combo->GetCount(), 2u);
    EXPECT_EQ(combo->GetString(1), "Standard UTM WGS84, meters");
}

TEST_F(CsDialogs, SetupOffersAutosetForUtmAwayFromTheData) {
    g_CsSettings.m_dCentralMeridian = 3;
    CUTMSetupDlg dlg(nullptr);
    dlg.m_dMeanLongitude = 9.2;
    dlg.m_dMeanLatitude = -33;
    dlg.m_nChoice = 1;
    // Queued before TransferDataToWindow because the question comes up during that call. Meridian
    // 3 serves longitudes 0 to 6, while the data lie at 9.2, in the zone from 6 to 12 whose
    // meridian is 9; Ok moves the setting there.
    m_messages.Answer(MsgAnswer::Ok);
    dlg.TransferDataToWindow();  // opening with UTM checks the parameters
    EXPECT_EQ(m_messages.last(), kUtmMismatchQuestion);
    ASSERT_TRUE(dlg.Accept());
    EXPECT_EQ(g_CsSettings.ToDescriptor(), " UTM{9.000000000 0 0.00000 0.00000 0.999600000 1}");
    EXPECT_EQ(dlg.m_bProjected, 1);

    // Moved by hand away from the data again: OK asks, and Cancel keeps the value.
    static_cast<wxTextCtrl*>(dlg.FindWindow(CUtmSetupControls::kIdCentralMeridian))->SetValue("21");
    m_messages.Answer(MsgAnswer::Cancel);
    // Cancel declines the correction, not the dialog: Accept still succeeds and commits 21.
    ASSERT_TRUE(dlg.Accept());
    EXPECT_EQ(m_messages.last(), kCentralMeridianQuestion);
    EXPECT_EQ(g_CsSettings.m_dCentralMeridian, 21);
}

TEST_F(CsDialogs, SetupRefusesTextForNumbers) {
    CUTMSetupDlg dlg(nullptr);
    dlg.m_nChoice = 0;
    dlg.TransferDataToWindow();
    static_cast<wxTextCtrl*>(dlg.FindWindow(CUtmSetupControls::kIdEasting))->SetValue("abc");
    // Text that is not a number stops Accept before anything is committed, so the settings are
    // compared as a whole.
    const TCsInfo before = g_CsSettings;
    EXPECT_FALSE(dlg.Accept());
    EXPECT_EQ(m_messages.last(), "\"Easting, meters\" must be a number.");
    EXPECT_EQ(g_CsSettings, before);
}

TEST_F(CsDialogs, PageCommitsOnCancelAndChecksOnNext) {
    wxWizard wizard(nullptr, wxID_ANY, "Interpolate GPS");
    // The page is a child window of the wizard, which destroys it, so the test does not delete it.
    auto* page = new CUTMSetupPage(&wizard);
    page->m_projList = {"epsg:999999  gone"};
    page->m_nChoice = 2;
    page->TransferDataToWindow();
    // Unlike the setup dialog, the page writes the settings first and checks them second, so a
    // refused system is in g_CsSettings even though the wizard stays on this page.
    EXPECT_FALSE(page->LeaveForward());
    // Committed before the check; the list lost the refused entry.
    EXPECT_EQ(g_CsSettings.m_strProjDef, "+init=epsg:999999");
    EXPECT_EQ(page->Controls()->Choice(), 0);
    EXPECT_TRUE(page->m_projList.empty());

    static_cast<wxTextCtrl*>(page->FindWindow(CUtmSetupControls::kIdCentralMeridian))
        ->SetValue("27");
    page->Controls()->SetChoice(1);
    // Sent to the page itself, as the wizard would on Cancel. The handler commits the typed
    // meridian, and choice 1 (standard UTM) switches the PROJ definition off.
    wxWizardEvent cancel(wxEVT_WIZARD_CANCEL, wizard.GetId(), false, page);
    page->GetEventHandler()->ProcessEvent(cancel);
    EXPECT_EQ(g_CsSettings.m_dCentralMeridian, 27);
    EXPECT_EQ(g_CsSettings.m_bUseProj, 0);
    EXPECT_EQ(page->m_bUseOnInput, 1);
}

TEST_F(CsDialogs, PageSavesAndLoadsTheSetupFile) {
    wxWizard wizard(nullptr, wxID_ANY, "Interpolate GPS");
    auto* page = new CUTMSetupPage(&wizard);
    page->m_projList = {kZone33};
    page->m_nChoice = 2;
    page->TransferDataToWindow();
    const auto file = m_config / "utm.dat";
    // The argument is ignored, so saving and loading use the same path.
    page->chooseFile = [&](bool) { return file.string(); };
    page->SaveSetup();
    ASSERT_TRUE(std::filesystem::exists(file));

    // Empties the list first, so the entry found after loading must have come from the file.
    page->Controls()->RemoveAll();
    page->LoadSetup();
    EXPECT_EQ(page->Controls()->Choice(), 2);
    EXPECT_EQ(page->Controls()->ProjList(), std::vector<std::string>{kZone33});
}

TEST_F(CsDialogs, OffsetDialogTakesTwoNumbers) {
    CUTMOffset dlg(nullptr);
    dlg.m_dX = 500000;
    dlg.m_dY = 5700000.5;
    dlg.TransferDataToWindow();
    // The value must be shown in full; six significant digits would turn it into 5.7e+06 and lose
    // the half metre.
    EXPECT_EQ(static_cast<wxTextCtrl*>(dlg.FindWindow(CUTMOffset::kIdY))->GetValue(), "5700000.5");
    static_cast<wxTextCtrl*>(dlg.FindWindow(CUTMOffset::kIdX))->SetValue("1e3");
    ASSERT_TRUE(dlg.TransferDataFromWindow());
    EXPECT_EQ(dlg.m_dX, 1000);
    static_cast<wxTextCtrl*>(dlg.FindWindow(CUTMOffset::kIdX))->SetValue("x");
    EXPECT_FALSE(dlg.TransferDataFromWindow());
    // A failed transfer keeps the last good value, 1000 from "1e3".
    EXPECT_EQ(dlg.m_dX, 1000);
}

}  // namespace
}  // namespace tarvex
