/*
 * Drives the options sheet and the time pattern list mostly without showing them: a control's
 * state is set, the matching event is sent by hand, and the effect is read from the other
 * controls. TransferDataFromWindow stands in for the OK click, after which the stored patterns,
 * settings or sheet values are compared. The sheet tests need the PCRE2 library and the shipped
 * pattern file, while the pattern list tests work on small tables of their own. Settings are
 * shared by the whole program, so each test starts by resetting them.
 */
#include "positioning/ui/options_sheet.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/folders.h"
#include "platform/pcre_dyn_wrapper.h"
#include "positioning/gps_parsing/regex_pattern_set.h"
#include "positioning/gps_parsing/time_pattern_table.h"
#include "positioning/ui/regex_list_dlg.h"
#include "settings/positioning_settings.h"
#include "settings/settings.h"
#include "support/scripted_messages.h"
#include "support/ui/shown_whole.h"

namespace tarvex {
namespace {

// Gives null for an unknown id as well as for a control of another class, so one null check covers
// both.
template <typename T>
T* Control(wxWindow* parent, int id) {
    return wxDynamicCast(parent->FindWindow(id), T);
}

// Needed after a change made in code, as SetValue and Check raise no event. The event starts at
// the control and passes up to its parents, where a page can handle it. For a list, index is the
// row.
void Send(wxWindow* control, wxEventType type, int index = 0) {
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(index);
    control->GetEventHandler()->ProcessEvent(event);
}

class OptionsSheet : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSettings();
        // Load gives 1 on success. A skip here leaves out the test body, but TearDown still runs,
        // then with m_set null.
        if (m_pcre.Load(kPcre2LibraryName) != 1) GTEST_SKIP() << "PCRE2 is not installed";
        m_set = std::make_unique<CRegExPatternSet>(m_pcre);
        ASSERT_GT(m_set->LoadPatternFile((DataFolder() / "regexp.dat").string()), 0);
        std::string report;
        ASSERT_EQ(m_set->CompileAll(report), 0) << report;
    }
    void TearDown() override {
        // The set is built on m_pcre, so it is released first. The order of the members gives the
        // same order of destruction.
        m_set.reset();
        ResetSettings();
    }
    CPcreDynWrapper m_pcre;
    std::unique_ptr<CRegExPatternSet> m_set;
    test::ScriptedMessages m_messages;
};

TEST_F(OptionsSheet, ThreePagesAndOnlyOkAndCancel) {
    CRegExDlg sheet(nullptr, "Tarvex options", *m_set, AppSettings());
    EXPECT_EQ(sheet.GetTitle(), "Tarvex options");
    wxBookCtrlBase* book = sheet.GetBookCtrl();
    ASSERT_EQ(book->GetPageCount(), 3u);
    EXPECT_EQ(book->GetPageText(0), "GPS");
    EXPECT_EQ(book->GetPageText(1), "GPS DATUM");
    EXPECT_EQ(book->GetPageText(2), "Misc. Settings");
    EXPECT_NE(sheet.FindWindow(wxID_OK), nullptr);
    EXPECT_NE(sheet.FindWindow(wxID_CANCEL), nullptr);
    EXPECT_EQ(sheet.FindWindow(wxID_APPLY), nullptr);
    EXPECT_EQ(sheet.FindWindow(wxID_HELP), nullptr);
}

TEST_F(OptionsSheet, ShowsEveryTabAtItsSize) {
    CRegExDlg sheet(nullptr, "Tarvex options", *m_set, AppSettings());
    ASSERT_TRUE(test::ShowOnScreen(sheet));
    EXPECT_EQ(test::HiddenTabs(*sheet.GetBookCtrl()), std::vector<std::string>{});
    sheet.Hide();
}

TEST_F(OptionsSheet, GpsPageListsTheShippedGpsPatternsAndKeepsSwitchAndTicksTogether) {
    CRegExDlg sheet(nullptr, "Tarvex options", *m_set, AppSettings());
    CGpsRegexpPage* page = sheet.GpsPage();
    auto* list = Control<wxCheckListBox>(page, CGpsRegexpPage::kIdPatternList);
    auto* use = Control<wxCheckBox>(page, CGpsRegexpPage::kIdUseRegex);
    auto* note = Control<wxStaticText>(page, CGpsRegexpPage::kIdGgaOnlyNote);
    ASSERT_TRUE(list && use && note);
    ASSERT_EQ(list->GetCount(), 2u);
    EXPECT_EQ(list->GetString(0), "NMEA GGA");
    EXPECT_EQ(list->GetString(1), "NMEA PTNL GGK");
    EXPECT_EQ(note->GetLabel(), "--- ONLY GGA AND GGK  NMEA MESSAGES ARE USED! ---");
    EXPECT_TRUE(use->GetValue());
    EXPECT_FALSE(note->IsShown());

    // One tick left keeps the switch on. Clearing the second one turns it off, which also disables
    // the list and shows the note.
    list->Check(0, false);
    Send(list, wxEVT_CHECKLISTBOX, 0);
    EXPECT_TRUE(use->GetValue());
    list->Check(1, false);
    Send(list, wxEVT_CHECKLISTBOX, 1);
    EXPECT_FALSE(use->GetValue());
    EXPECT_TRUE(note->IsShown());
    EXPECT_FALSE(list->IsEnabled());

    // No tick was left when the switch went off, so switching it on again ticks both patterns.
    use->SetValue(true);
    Send(use, wxEVT_CHECKBOX);
    EXPECT_TRUE(list->IsChecked(0));
    EXPECT_TRUE(list->IsChecked(1));
    EXPECT_FALSE(note->IsShown());

    // OK stores the ticks and switches; the settings store writes them at exit.
    list->Check(1, false);
    // No event is sent for this change or the one before it: the states of the controls are read
    // when the sheet is transferred.
    Control<wxCheckBox>(page, CGpsRegexpPage::kIdChecksum)->SetValue(true);
    ASSERT_TRUE(sheet.TransferDataFromWindow());
    // Neither on nor off, so a call that leaves the variable untouched is noticed.
    int enabled = -1;
    std::string name;
    m_set->GetEnabledAndName(1, enabled, name);
    EXPECT_EQ(name, "NMEA PTNL GGK");
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(AppPositioningSettings().m_bCheckNmeaChecksum, 1);
}

TEST_F(OptionsSheet, DatumEditsFollowTheWgs84CheckAndAreStoredAnyway) {
    CRegExDlg sheet(nullptr, "Tarvex options", *m_set, AppSettings());
    CDatumPage* page = sheet.DatumPage();
    auto* wgs84 = Control<wxCheckBox>(page, CDatumPage::kIdUseWgs84);
    auto* scale = Control<wxTextCtrl>(page, CDatumPage::kIdEdits[8]);
    auto* axis = Control<wxTextCtrl>(page, CDatumPage::kIdEdits[0]);
    ASSERT_TRUE(wgs84 && scale && axis);
    EXPECT_EQ(axis->GetValue(), "6378137");
    EXPECT_FALSE(scale->IsEnabled());
    wgs84->SetValue(false);
    Send(wgs84, wxEVT_CHECKBOX);
    EXPECT_TRUE(scale->IsEnabled());
    wgs84->SetValue(true);
    Send(wgs84, wxEVT_CHECKBOX);
    // Typed while the field is disabled. The value is stored all the same, next to useWgs84 being
    // true.
    scale->ChangeValue("2.5");
    ASSERT_TRUE(sheet.TransferDataFromWindow());
    EXPECT_DOUBLE_EQ(sheet.Values().datum[8], 2.5);
    EXPECT_TRUE(sheet.Values().useWgs84);

    // A disabled field is checked too, so bad text stops the transfer even with WGS 84 ticked.
    scale->ChangeValue("abc");
    EXPECT_FALSE(sheet.TransferDataFromWindow());
    EXPECT_EQ(m_messages.last(), "\"Scale\" must be a number.");
}

TEST_F(OptionsSheet, MiscPageMarkerEditFollowsTheDefaultCheck) {
    CRegExDlg sheet(nullptr, "Tarvex options", *m_set, AppSettings());
    CMiscSettingPage* page = sheet.MiscPage();
    auto* useDefault = Control<wxCheckBox>(page, CMiscSettingPage::kIdUseDefault);
    auto* text = Control<wxTextCtrl>(page, CMiscSettingPage::kIdMarker);
    ASSERT_TRUE(useDefault && text);
    EXPECT_TRUE(useDefault->GetValue());
    EXPECT_FALSE(text->IsEnabled());
    useDefault->SetValue(false);
    Send(useDefault, wxEVT_CHECKBOX);
    EXPECT_TRUE(text->IsEnabled());
    text->ChangeValue("DEL");
    ASSERT_TRUE(sheet.TransferDataFromWindow());
    EXPECT_FALSE(sheet.Values().deletedUseDefault);
    EXPECT_EQ(sheet.Values().deletedMarker, "DEL");
}

TEST(TimePatternList, RestoreDefaultsChangesTheApplicationTableEvenOnCancel) {
    test::ScriptedMessages messages;
    ResetSettings();
    TTimePatternTable mine;
    mine.Append(tpData, "Mine", "x");
    // The application starts with this one-row table, so finding the defaults there later shows
    // that RestoreDefaults wrote them.
    mine.StoreIn(AppSettings());
    {
        CRegExListDlg dlg(nullptr, mine, AppSettings());
        ASSERT_EQ(dlg.List()->GetItemCount(), 1);
        EXPECT_EQ(dlg.List()->GetItemText(0, 0), "DATA");
        // No leaves the single row in place. Yes, further down, replaces it with the 11 defaults
        // instead of adding them to it.
        messages.Answer(MsgAnswer::No);
        dlg.RestoreDefaults();
        EXPECT_EQ(dlg.Table().GetCount(), 1);
        messages.Answer(MsgAnswer::Yes);
        dlg.RestoreDefaults();
        ASSERT_EQ(dlg.List()->GetItemCount(), 11);
        EXPECT_EQ(dlg.List()->GetItemText(0, 1), "T430 Base Station data");
        EXPECT_EQ(dlg.List()->GetItemText(2, 0), "GPS");
        EXPECT_EQ(dlg.List()->GetItemText(6, 0), "PPS");
        EXPECT_EQ(dlg.List()->GetItemText(10, 1), "GPS GGA data");
        // Removing takes the first selected row, without asking.
        dlg.List()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        // Row 1 goes and the later ones move up, so the former row 2 is now at index 1. The
        // dialog's own table shrinks to 10 while the application keeps the full defaults, as the
        // checks after the block show.
        dlg.RemoveSelected();
        EXPECT_EQ(dlg.Table().GetCount(), 10);
        EXPECT_EQ(dlg.Table().names[1], "GPS GGA (needs date)");
    }  // closed without OK
    EXPECT_EQ(messages.requests()[0].defaultAnswer, MsgAnswer::No);
    EXPECT_EQ(AppPositioningSettings().m_aBaseRegexNames, TTimePatternTable::Defaults().names);
    EXPECT_EQ(AppPositioningSettings().m_aBaseRegexes, TTimePatternTable::Defaults().patterns);
    ResetSettings();
}

TEST(TimePatternList, AdvancedStopsWhenTheWarningIsCancelled) {
    test::ScriptedMessages messages;
    ResetSettings();
    TTimePatternTable table;
    table.Append(tpGps, "Only", "y");
    // No answer is scripted, so the question takes its default and the call returns false with the
    // table unchanged.
    EXPECT_FALSE(EditTimePatternsAdvanced(nullptr, table, AppSettings()));  // default: Cancel
    EXPECT_EQ(table.GetCount(), 1);
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.requests()[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(messages.requests()[0].defaultAnswer, MsgAnswer::Cancel);
}

}  // namespace
}  // namespace tarvex
