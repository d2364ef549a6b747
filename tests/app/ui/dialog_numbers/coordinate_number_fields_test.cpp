// The number fields of the coordinate-system set-up (its dialog and the interpolation
// wizard's page), the GPS datum of File > Options, the short UTM offsets and the table of
// individual line laybacks: what they refuse never reaches the coordinate system, the
// settings or the survey.
#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/mdi.h>
#include <wx/textctrl.h>

#include "gui/command_ids.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/ui/editable_list_ctrl.h"
#include "model/ui/line_layback_dlg.h"
#include "number_field_cases.h"
#include "positioning/gps_interpolation/interpolator_values.h"
#include "positioning/gps_parsing/app_regex_patterns.h"
#include "positioning/ui/gps_interpolator_wizard.h"
#include "positioning/ui/options_sheet.h"
#include "positioning/ui/utm_offset_dlg.h"
#include "positioning/ui/utm_setup_controls.h"
#include "positioning/ui/utm_setup_dlg.h"
#include "positioning/ui/utm_setup_page.h"
#include "settings/cs_info.h"
#include "settings/settings.h"
#include "support/fresh_app_state.h"
#include "support/scripted_messages.h"
#include "support/ui/control_events.h"
#include "support/ui/menu_choice.h"
#include "support/ui/press_button.h"
#include "support/ui/program_fixture.h"
#include "views/map/ui/map_view.h"

namespace tarvex {
namespace {

using test::NumberDialog;
using test::NumberField;
using test::Takes;

// The coordinate system in force and the set-up's working copy of it.
std::string CoordinateSystemHeld(const CUtmSetupControls& controls) {
    const TCsInfo& cs = g_CsSettings;
    const TEllipsoid& user = g_Ellipsoids[kUserEllipsoid];
    const TUtmSetupValues& v = controls.values;
    // The copy in force and the working copy go into one text, so a refused value that slips into
    // either of them changes it. The user ellipsoid is read from the shared table as well, because
    // its axis and flattening are kept there and not in the coordinate system itself.
    return test::Held(cs.m_dCentralMeridian, cs.m_dScale, cs.m_dFalseEasting, cs.m_dFalseNorthing,
                      cs.m_nEllipsoid, user.a, user.inverseFlattening, v.cs.m_dCentralMeridian,
                      v.cs.m_dScale, v.cs.m_dFalseEasting, v.cs.m_dFalseNorthing, v.userA,
                      v.userInverseFlattening);
}

// The UTM series' fields, the user's own ellipsoid chosen so its two fields are open.
std::vector<NumberField> UtmFields() {
    // AboveLow leaves the low bound out: a scale, axis or flattening of 0 is refused, while the
    // high bound DBL_MAX is taken. The easting and northing have no bounds, so negative values and
    // 0 are good there.
    return {{"Scale factor (0.9996 for UTM)", Takes::AboveLow, 0, DBL_MAX},
            {"Easting, meters", Takes::Number},
            {"Northing, meters", Takes::Number},
            {"Major axis, meters", Takes::AboveLow, 0, DBL_MAX},
            {"Flattening", Takes::AboveLow, 0, DBL_MAX}};
}

class CoordinateNumberFields : public ::testing::Test {
protected:
    void SetUp() override {
        // The coordinate system is global state. It is reset first and the user ellipsoid chosen
        // after that, so the choice is in place when a test builds its dialog and copies the
        // settings. TearDown resets it again so that the choice does not reach the next test.
        ResetCsSettings();
        g_CsSettings.m_nEllipsoid = kUserEllipsoid;
    }
    void TearDown() override { ResetCsSettings(); }

    test::FreshAppState fresh;
    test::ScriptedMessages messages;
};

// The survey lies on the central meridian, so OK asks nothing about where it lies.
TEST_F(CoordinateNumberFields, UtmSetupDialog) {
    auto* dialog = new CUTMSetupDlg(nullptr);
    // A wxWidgets top-level window is ended with Destroy(), not with delete, hence the deleter. It
    // also runs when a test leaves early.
    std::unique_ptr<CUTMSetupDlg, void (*)(CUTMSetupDlg*)> owned(
        dialog, [](CUTMSetupDlg* d) { d->Destroy(); });
    // Choice 1 is the series whose fields UtmFields lists. It is set before the dialog is tried,
    // so that those fields are the ones in use.
    dialog->m_nChoice = 1;
    CUtmSetupControls& controls = *dialog->Controls();
    test::TryNumberFields(*dialog,
                          {"UTM /CS transformation setup", UtmFields(), wxID_OK,
                           [&controls](wxDialog&) { return CoordinateSystemHeld(controls); }},
                          messages);
}

// Typing into the user ellipsoid's fields changes the working copy at once, but only with a
// value the field takes.
TEST_F(CoordinateNumberFields, UtmSetupKeepsNoRefusedEllipsoidWhileTyping) {
    CUTMSetupDlg dialog(nullptr);
    dialog.m_nChoice = 1;
    // This dialog is never shown, so its fields are filled by a direct call. It comes after the
    // choice is set and before any text is typed.
    dialog.TransferDataToWindow();
    // A reference, not a copy: the checks in the loop have to see what each keystroke did to the
    // working copy.
    const TUtmSetupValues& values = dialog.Controls()->values;
    auto* axis = dynamic_cast<wxTextCtrl*>(test::FieldLabelled(dialog, "Major axis, meters"));
    auto* flattening = dynamic_cast<wxTextCtrl*>(test::FieldLabelled(dialog, "Flattening"));
    ASSERT_TRUE(axis && flattening);
    // SetValue sends the text event just as typing does, which ChangeValue would not. The two good
    // values go in first and become what every refused text below must leave in place.
    axis->SetValue("6378000");
    flattening->SetValue("300");
    // "1e999" is too large for a double, "12abc" begins with a good number that a lenient parser
    // would take as 12, "0" and "-5" are not above the low bound, and "" is a field just emptied.
    // Nothing is put back between the rounds, so one value let through would fail the later rounds
    // too.
    for (const char* typed : {"nan", "inf", "1e999", "12abc", "0", "-5", ""}) {
        axis->SetValue(typed);
        flattening->SetValue(typed);
        EXPECT_EQ(values.userA, 6378000.0) << typed;
        EXPECT_EQ(values.userInverseFlattening, 300.0) << typed;
    }
}

TEST_F(CoordinateNumberFields, UtmSetupPageOfTheInterpolationWizard) {
    auto* wizard = new CGps_interpolatorDlg(nullptr, "Data position interpolation",
                                            InterpolatorWizardValues::FromSettings(AppSettings()));
    std::unique_ptr<CGps_interpolatorDlg, void (*)(CGps_interpolatorDlg*)> owned(
        wizard, [](CGps_interpolatorDlg* w) { w->Destroy(); });
    CUTMSetupPage* page = wizard->m_utmPage;
    page->m_nChoice = 1;
    page->m_bChooseFromData = 0;  // the central meridian is typed
    page->TransferDataToWindow();
    wizard->ShowPage(page);
    std::vector<NumberField> fields = UtmFields();
    // The page has one field more than the dialog's list. The meridian takes both of its ends, so
    // -180 and 180 are good.
    fields.insert(fields.begin(), {"Central meridian", Takes::Range, -180, 180});
    CUtmSetupControls& controls = *page->Controls();
    test::TryNumberFields(*wizard,
                          {"Select UTM transformation parameters", fields, wxID_FORWARD,
                           [&controls](wxDialog&) { return CoordinateSystemHeld(controls); },
                           [wizard, page](wxDialog&) {
                               // Still being on the page means that the value was refused. If the
                               // wizard moved on, the value was taken and the page is shown again
                               // for the next one; false tells ShowPage that the move goes
                               // backward.
                               if (wizard->GetCurrentPage() == page) return false;
                               wizard->ShowPage(page, false);
                               return true;
                           }},
                          messages);
}

TEST_F(CoordinateNumberFields, GpsDatumOfTheOptions) {
    auto* sheet = new CRegExDlg(nullptr, "Tarvex options", AppRegexPatterns(), AppSettings());
    std::unique_ptr<CRegExDlg, void (*)(CRegExDlg*)> owned(sheet,
                                                           [](CRegExDlg* d) { d->Destroy(); });
    // The datum's own numbers are open once the standard datum is no longer ticked.
    test::SetChecked(dynamic_cast<wxCheckBox*>(sheet->FindWindow(CDatumPage::kIdUseWgs84)), false);
    std::vector<NumberField> fields = {{"Eliipsoid major axis", Takes::AboveLow, 0, DBL_MAX},
                                       {"Inverse flattering", Takes::AboveLow, 0, DBL_MAX}};
    // The shifts, rotations and scale have no bounds, unlike the two ellipsoid numbers above,
    // which must be greater than 0.
    for (const char* label : {"DX", "DY", "DZ", "Rotation X", "Rotation Y", "Rotation Z", "Scale"})
        fields.push_back({label, Takes::Number});
    test::TryNumberFields(*sheet,
                          {"GPS DATUM", fields, wxID_OK,
                           [sheet](wxDialog&) {
                               const OptionsValues& v = sheet->Values();
                               // The datum is a sequence of numbers, so each is appended to the
                               // text of the check box's state. A change in any one of them, not
                               // just in the field being typed into, makes the text differ.
                               std::string held = test::Held(v.useWgs84);
                               for (double number : v.datum) held += test::Held(number);
                               return held;
                           }},
                          messages);
}

TEST_F(CoordinateNumberFields, ShortUtmOffsets) {
    auto* dialog = new CUTMOffset(nullptr);
    std::unique_ptr<CUTMOffset, void (*)(CUTMOffset*)> owned(dialog,
                                                             [](CUTMOffset* d) { d->Destroy(); });
    test::TryNumberFields(*dialog,
                          {"X and Y Offsets",
                           {{"X offset", Takes::Number}, {"Y offset", Takes::Number}},
                           wxID_OK,
                           [dialog](wxDialog&) { return test::Held(dialog->m_dX, dialog->m_dY); }},
                          messages);
}

// The table's cells take what the one-line layback dialog takes; a refused cell keeps the
// table open, names the line and the column, and leaves every line's layback as it was.
class LaybackTableNumbers : public test::ProgramFixture {};

TEST_F(LaybackTableNumbers, IndividualLineLaybacks) {
    CTarvex96Doc* doc = OpenStation("map.stn", 0);
    ASSERT_NE(doc, nullptr);
    doc->m_bNoSavePrompt = 1;  // the table is offered for surveys read from a foreign file
    wxMDIChildFrame* child = Activate(doc->GetFirstView());
    ASSERT_NE(child, nullptr);
    TLineArray& lines = *doc->m_pGrid->GetLines();
    // The two lines get different laybacks, so a value stored for the wrong line shows.
    lines.SetLayback(0, 1);
    lines.SetLayback(1, 2);
    // Cleared after the set-up, so that the check at the end speaks only of what the table did.
    doc->Modify(false);
    const NumberField cell{"Layback (m)", Takes::Range, 0, 1e37};
    bool opened = false;
    // The menu command below opens the table, and this function then works it from inside. It has
    // to be set before the command is chosen.
    dialogs.inspect = [&](wxDialog& d) {
        opened = true;
        auto& table = dynamic_cast<CLineLaybackTableDlg&>(d);
        table.InitDialog();
        CMyListCtrl& list = *table.m_list;
        // A failed ASSERT leaves only this function; the checks after the menu command still run.
        ASSERT_EQ(list.GetItemCount(), 2);
        for (const test::TypedCase& c : test::PlainCases(cell)) {
            SCOPED_TRACE("typed \"" + c.text + "\"");
            // A taken OK closes the table, so each case has to show it anew.
            table.Show();
            list.SetItem(0, 1, "5");
            list.SetItem(1, 1, wxString::FromUTF8(c.text));
            messages.Clear();
            test::PressButton(table, wxID_OK);
            if (c.taken) {
                EXPECT_FALSE(table.IsShown());
                EXPECT_TRUE(messages.requests().empty()) << messages.last();
                EXPECT_EQ(lines.GetLayback(1), 5.0);
                // A taken case has stored both cells. The starting values are put back because the
                // refused cases and the checks after the menu command expect 1 and 2.
                lines.SetLayback(0, 1);
                lines.SetLayback(1, 2);
                continue;
            }
            EXPECT_TRUE(table.IsShown()) << "the table closed";
            ASSERT_EQ(messages.requests().size(), 1u) << "refused without a word";
            EXPECT_TRUE(test::NamesField(messages.last(), cell)) << messages.last();
            EXPECT_NE(messages.last().find("Line 1"), std::string::npos) << messages.last();
            EXPECT_EQ(lines.GetLayback(0), 1.0);
            // The 5 in the other row is good by itself, but one refused cell must keep every row
            // from being stored: index 1 still has 2, not 5.
            EXPECT_EQ(lines.GetLayback(1), 2.0) << "a row stored while another was refused";
        }
        table.Hide();
    };
    test::ChooseMenuItem(*child, cmd::kLineLaybacks, "Individual line laybacks...");
    // Had the command opened no table, none of the checks above would have run and the laybacks
    // would be unchanged anyway, so the test would pass without testing a thing.
    EXPECT_TRUE(opened);
    EXPECT_EQ(lines.GetLayback(0), 1.0);
    EXPECT_EQ(lines.GetLayback(1), 2.0);
    EXPECT_FALSE(doc->IsModified());
}

}  // namespace
}  // namespace tarvex
