// The map window's Gps menu on a GPS document ("GPS offset" and "Time Bias Setup"), the
// time-offset dialog's templates, and the GPS correction question of a document open.
#include <climits>
#include <cstdio>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "gui/command_ids.h"
#include "gui/spin_number_field.h"
#include "model/containers/position_array.h"
#include "model/document/doc_ui.h"
#include "model/ui/doc_dialogs.h"
#include "positioning/ui/diurnal_setup_dlg.h"
#include "positioning/ui/gps_correction_dlg.h"
#include "positioning/ui/gps_offset_dlg.h"
#include "settings/positioning_settings.h"
#include "settings/settings.h"
#include "support/scoped_tz.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

// Sends the button event straight to the window's own handlers, so nothing has to be shown. The
// call returns once the handler is done, including any dialog which that handler opens.
void ClickIn(wxWindow& window, int id) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(window.FindWindow(id));
    window.ProcessWindowEvent(click);
}

// Drives the Gps menu by command ids. OpenGpsMap must come first, as Enabled and Choose both go
// through child. When a command opens a dialog, dialogs.inspect runs where a user would act, and
// dialogs.answer is the result the command gets.
class MapGpsMenu : public test::ProgramFixture {
protected:
    // A map window of a GPS document, active; its Gps menu's item picked as a click would.
    void OpenGpsMap(bool geographic) {
        doc = OpenStation("gps.stn", 0);
        ASSERT_NE(doc, nullptr);
        doc->m_bNoSavePrompt = 1;
        doc->m_bGeographic = geographic ? 1 : 0;
        child = Activate(doc->GetFirstView());
        ASSERT_NE(child, nullptr);
    }
    bool Enabled(int id) {
        wxMenuItem* item = child->GetMenuBar()->FindItem(id);
        EXPECT_NE(item, nullptr) << id;
        if (!item) return false;
        wxUpdateUIEvent update(id);
        update.SetEventObject(child);
        child->ProcessWindowEvent(update);
        // GetSetEnabled is true once a handler has called Enable. A command whose state no handler
        // sets counts as enabled, which is how wxWidgets treats it.
        return !update.GetSetEnabled() || update.GetEnabled();
    }
    void Choose(int id, const char* label) {
        wxMenuItem* item = child->GetMenuBar()->FindItem(id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetItemLabelText(), label);
        // Checked first because SendEvent delivers the command without looking at the greyed
        // state.
        ASSERT_TRUE(Enabled(id)) << label << " is greyed";
        ASSERT_TRUE(item->GetMenu()->SendEvent(id));
    }

    CTarvex96Doc* doc = nullptr;
    wxMDIChildFrame* child = nullptr;
};

TEST_F(MapGpsMenu, TimeBiasSetupStoresTheZoneOrTheBiasInTenths) {
    // Set before the dialog is built, since its first row is worded from the zone in force. The
    // offset has a part hour, so a result rounded to whole hours would fail.
    test::ScopedTz tz("Asia/Kathmandu");
    OpenGpsMap(false);
    EXPECT_FALSE(Enabled(cmd::kGpsOffset)) << "positions in metres";

    // The computer's own zone, the first row.
    dialogs.answer = wxID_OK;
    dialogs.inspect = [](wxDialog& d) {
        d.InitDialog();  // as showing it would
        auto& dialog = dynamic_cast<CDiurnalSetupDlg&>(d);
        EXPECT_EQ(dialog.GetTitle(), "Positions time offset");
        EXPECT_EQ(dialog.m_zone->GetString(0), "Your current PC time zone: +0545, 5.75 h");
        EXPECT_EQ(dialog.m_diurnalBias, nullptr);
        EXPECT_EQ(dialog.m_applyToPositions, nullptr);
        // The choice is written to the members that the menu command reads after OK, so no control
        // has to be worked.
        dialog.m_bUtc = 1;
        dialog.m_nTimeZone = 0;
    };
    Choose(cmd::kTimeBias, "Time Bias Setup");
    // 5 h 45 min is 5 * 3600 + 45 * 60 = 20700 seconds, held as 207000 tenths.
    EXPECT_EQ(doc->m_pPositionArray->m_dPositionTimeOffset, 207000.0);
    EXPECT_EQ(AppPositioningSettings().m_bPositionsUseTimeZone, 1);

    // Two hours typed: stored, and shown again in hours next time.
    dialogs.inspect = [](wxDialog& d) {
        d.InitDialog();  // as showing it would
        auto& dialog = dynamic_cast<CDiurnalSetupDlg&>(d);
        EXPECT_EQ(dialog.m_strLastUsed, dialog.m_zone->GetString(0).utf8_string());
        dialog.m_bUtc = 0;
        dialog.m_nTimeUnit = kBiasHours;
        dialog.m_dTimeBias = 2;
    };
    Choose(cmd::kTimeBias, "Time Bias Setup");
    // 2 * 3600 = 7200 seconds, or 72000 tenths. The next opening turns this back into 2 with the
    // unit hours.
    EXPECT_EQ(doc->m_pPositionArray->m_dPositionTimeOffset, 72000.0);
    dialogs.answer = wxID_CANCEL;
    dialogs.inspect = [](wxDialog& d) {
        d.InitDialog();  // as showing it would
        auto& dialog = dynamic_cast<CDiurnalSetupDlg&>(d);
        EXPECT_EQ(dialog.m_strLastUsed, "2 hours");
        EXPECT_EQ(dialog.m_nTimeUnit, kBiasHours);
        EXPECT_EQ(dialog.m_dTimeBias, 2.0);
        // This would be 99 * 36000 = 3564000 tenths if it were stored, far from the 72000 expected
        // after Cancel.
        dialog.m_dTimeBias = 99;
    };
    Choose(cmd::kTimeBias, "Time Bias Setup");
    EXPECT_EQ(doc->m_pPositionArray->m_dPositionTimeOffset, 72000.0) << "Cancel changes nothing";
}

TEST_F(MapGpsMenu, GpsOffsetKeepsTheClockBiasCountsAndSensorOffsets) {
    OpenGpsMap(true);
    doc->m_pPositionArray->m_dPositionTimeOffset = 15;
    dialogs.answer = wxID_OK;
    // One hook serves two dialogs. The click on kIdMultipleOffsets below opens the offset list
    // while this lambda is still running for the first dialog, and the hook is entered again for
    // the list. The dynamic_cast tells the two calls apart, and the early return keeps the list's
    // call out of the checks for the outer dialog.
    dialogs.inspect = [this](wxDialog& d) {
        d.InitDialog();  // as showing it would
        if (auto* list = dynamic_cast<CMultPositionsDlg*>(&d)) {
            EXPECT_EQ(list->m_list->GetCount(), 0u);
            list->m_name->SetValue("Left probe");
            list->m_x->SetValue("0.5");
            list->m_y->SetValue("1.25");
            list->m_z->SetValue("0");
            ClickIn(*list, CMultPositionsDlg::kIdAdd);
            list->m_name->SetValue("   ");
            ClickIn(*list, CMultPositionsDlg::kIdAdd);  // a blank name adds nothing
            ASSERT_EQ(list->m_list->GetCount(), 1u);
            EXPECT_EQ(list->m_list->GetString(0), "Left                   0.500  1.250  0.000");
            list->m_dragMode->SetSelection(2);
            ClickIn(*list, wxID_OK);
            return;
        }
        auto& dialog = dynamic_cast<CGpsOffsetDlg&>(d);
        EXPECT_EQ(dialog.GetTitle(), "GPS Offset Setup");
        EXPECT_EQ(dialog.m_clockBias->GetValue(), "1.5");
        EXPECT_EQ(dialog.m_lookBack->GetValue(), "2");
        for (const char* refused : {"1", "10000"}) {
            dialog.m_lookForward->SetValue(refused);
            // Clearing first makes last() the message for this value, not the one left by the
            // previous round.
            messages.Clear();
            EXPECT_FALSE(dialog.TransferDataFromWindow()) << refused;
            EXPECT_EQ(messages.last(),
                      "\"Points to look forward\" must be a whole number from 2 to 9999.");
        }
        dialog.m_lookForward->SetValue("7");
        dialog.m_clockBias->SetValue("-2.5");
        ClickIn(dialog, CGpsOffsetDlg::kIdMultipleOffsets);
        // No OK click is sent to this dialog, so its text fields are read into the members here.
        // The scripted wxID_OK then lets the command store them.
        ASSERT_TRUE(dialog.TransferDataFromWindow());
    };
    Choose(cmd::kGpsOffset, "GPS offset");
    const TPositionArray& p = *doc->m_pPositionArray;
    EXPECT_EQ(p.m_nLookForward, 7);
    EXPECT_EQ(AppPositioningSettings().g_nLookForwardPoints, 7);
    EXPECT_EQ(p.m_dPositionTimeOffset, -25.0);
    ASSERT_EQ(doc->m_aAdditionalShifts.size(), 1u);
    const TAdditionalShift& shift = doc->m_aAdditionalShifts[0];
    EXPECT_STREQ(shift.m_szName, "Left");
    EXPECT_EQ(shift.m_dRight, 0.5);
    // The field m_y shows the back offset negated, so 1.25 typed is stored as -1.25.
    EXPECT_EQ(shift.m_dBack, -1.25);
    EXPECT_EQ(shift.m_nDragMode, 2);
    EXPECT_EQ(AppPositioningSettings().g_bUseDrag, 2);
    EXPECT_EQ(AppPositioningSettings().g_aAdditionalShifts.size(), 1u);
}

TEST_F(MapGpsMenu, AnEmptyOffsetListAsksBeforeItIsKept) {
    AppPositioningSettings().g_aAdditionalShifts.resize(1);
    CMultPositionsDlg dialog(frame, AppPositioningSettings());
    ASSERT_EQ(dialog.m_list->GetCount(), 1u);
    ClickIn(dialog, CMultPositionsDlg::kIdDelete);
    messages.Answer(MsgAnswer::No);
    ClickIn(dialog, wxID_OK);
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.requests()[0].text, "You did not specify any positions. Exit anyway ?");
    EXPECT_EQ(messages.requests()[0].defaultAnswer, MsgAnswer::No);
    EXPECT_EQ(AppPositioningSettings().g_aAdditionalShifts.size(), 1u) << "No stays in the dialog";
    messages.Answer(MsgAnswer::Yes);
    ClickIn(dialog, wxID_OK);
    EXPECT_TRUE(AppPositioningSettings().g_aAdditionalShifts.empty());
    EXPECT_FALSE(dialog.m_lineLaybacks->IsEnabled()) << "no survey to take the laybacks of";
}

// A stored offset of 0 (the back offset is shown negated) reads "0" in the list and fields.
TEST_F(MapGpsMenu, ZeroOffsetsShowWithoutAMinusSign) {
    // Negating a zero back offset gives -0.0 in floating point, which plain formatting would print
    // as "-0.000" in the list and "-0" in the field.
    TAdditionalShift shift{};
    std::snprintf(shift.m_szName, sizeof shift.m_szName, "%s", "Mast");
    AppPositioningSettings().g_aAdditionalShifts = {shift};
    CMultPositionsDlg dialog(frame, AppPositioningSettings());
    ASSERT_EQ(dialog.m_list->GetCount(), 1u);
    EXPECT_EQ(dialog.m_list->GetString(0), "Mast                   0.000  0.000  0.000");
    for (const wxTextCtrl* field : {dialog.m_x, dialog.m_y, dialog.m_z})
        EXPECT_EQ(field->GetValue(), "0");
}

TEST(DiurnalSetupDlg, TemplatesAndTheZoneInForceAtOpening) {
    struct Case {
        int templateId;
        const char* title;
        bool diurnal, positions;
    } cases[] = {{CDiurnalSetupDlg::kDiurnalSetup, "Diurnal Setup", true, false},
                 {CDiurnalSetupDlg::kReadingsTimeOffset, "Readings time offset", false, true},
                 {CDiurnalSetupDlg::kPositionsTimeOffset, "Positions time offset", false, false}};
    for (const Case& c : cases) {
        CDiurnalSetupDlg dialog(nullptr, c.templateId);
        EXPECT_EQ(dialog.GetTitle(), c.title);
        // A control that the template lacks is a null pointer, so these two members must be tested
        // before use.
        EXPECT_EQ(dialog.m_diurnalBias != nullptr, c.diurnal) << c.title;
        EXPECT_EQ(dialog.m_applyToPositions != nullptr, c.positions) << c.title;
        EXPECT_EQ(dialog.m_zone->GetCount(), 76u);
        // Set before InitDialog, which carries the members over to the controls. The bias of 5
        // does not show: with a zone in force the field opens at 0 and is disabled.
        dialog.m_bUtc = 1;
        dialog.m_dTimeBias = 5;
        dialog.m_nTimeZone = 50;
        dialog.InitDialog();
        EXPECT_EQ(dialog.m_timeBias->GetValue(), "0");
        EXPECT_FALSE(dialog.m_timeBias->IsEnabled());
        EXPECT_FALSE(dialog.m_unit->IsEnabled());
        EXPECT_TRUE(dialog.m_zone->IsEnabled());
        EXPECT_EQ(dialog.m_zone->GetStringSelection(), "(UTC+05:45) Kathmandu");
        dialog.m_utc->SetValue(false);
        // SetValue sends no event, so the click is delivered by hand. Without it the enabled
        // states would stay as they were.
        wxCommandEvent click(wxEVT_CHECKBOX, CDiurnalSetupDlg::kIdUtc);
        click.SetEventObject(dialog.m_utc);
        dialog.m_utc->ProcessWindowEvent(click);
        EXPECT_TRUE(dialog.m_timeBias->IsEnabled());
        EXPECT_FALSE(dialog.m_zone->IsEnabled());
        // The biases' ranges hold in every template.
        test::ScriptedMessages messages;
        // In tenths this is 2147483649, past the largest 32-bit int, 2147483647. The next value is
        // -2147483647 in tenths, which still fits and is taken.
        dialog.m_timeBias->SetValue("214748364.9");
        EXPECT_FALSE(dialog.TransferDataFromWindow());
        dialog.m_timeBias->SetValue("-214748364.7");
        EXPECT_TRUE(dialog.TransferDataFromWindow());
        // Present in the diurnal template alone. The time bias has just passed, so the refusal
        // here comes from the 115001 in this field.
        if (dialog.m_diurnalBias) {
            dialog.m_diurnalBias->SetValue("115001");
            EXPECT_FALSE(dialog.TransferDataFromWindow());
        }
    }
}

class GpsCorrectionQuestion : public test::ProgramFixture {};

// What the document's open asks before it reads a correction file.
TEST_F(GpsCorrectionQuestion, ShowsTheFileAndTheRememberedDifferences) {
    // Carries the remembered values in and the user's answer out, so the same object is checked
    // after the call.
    GpsCorrectionRequest request;
    request.fileName = "base.csv";
    request.hours = -2;
    request.seconds = 30;
    // The box ignores this 1 and opens unticked. The 1 checked at the end comes from the tick made
    // in the dialog.
    request.noDayChange = 1;
    dialogs.answer = wxID_OK;
    dialogs.inspect = [](wxDialog& d) {
        d.InitDialog();
        auto& dialog = dynamic_cast<CGpsCorreDlg&>(d);
        EXPECT_EQ(dialog.GetTitle(), "GPS correction");
        EXPECT_EQ(dialog.FindWindow(CGpsCorreDlg::kIdFileName)->GetLabel(), "base.csv");
        EXPECT_EQ(dialog.m_hours->GetValue(), "-2");
        EXPECT_EQ(dialog.m_seconds->GetValue(), "30");
        EXPECT_FALSE(dialog.m_noDayChange->GetValue()) << "starts unticked every time";
        auto* hours = dynamic_cast<SpinNumberField*>(dialog.m_hours);
        auto* seconds = dynamic_cast<SpinNumberField*>(dialog.m_seconds);
        ASSERT_TRUE(hours && seconds);
        // Any whole difference is taken, and the arrows step through all of them.
        EXPECT_EQ(hours->Low(), INT_MIN);
        EXPECT_EQ(seconds->High(), INT_MAX);
        // More than an hour of seconds is kept as typed and not carried over into the hours, which
        // stay at -2.
        dialog.m_seconds->SetValue("4000");
        dialog.m_noDayChange->SetValue(true);
        ASSERT_TRUE(dialog.TransferDataFromWindow());
    };
    ASSERT_TRUE(DocumentDialogs().gpsCorrection);
    ASSERT_TRUE(DocumentDialogs().gpsCorrection(request));
    EXPECT_EQ(request.hours, -2);
    EXPECT_EQ(request.seconds, 4000);
    EXPECT_EQ(request.noDayChange, 1);
    dialogs.answer = wxID_CANCEL;
    // The old lambda would fail on this second call, as the request now holds 4000 seconds and no
    // longer 30.
    dialogs.inspect = nullptr;
    EXPECT_FALSE(DocumentDialogs().gpsCorrection(request));
}

}  // namespace
}  // namespace tarvex
