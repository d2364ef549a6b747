// The map window's Gps menu on a GPS survey: the coordinate-system set-up that projects the
// survey and back, the short UTM offsets, and the position-smoothing window.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/mdi.h>
#include <wx/textctrl.h>

#include "gui/command_ids.h"
#include "model/containers/position_array.h"
#include "model/grid/grid.h"
#include "positioning/document_projection.h"
#include "positioning/projection.h"
#include "positioning/ui/utm_offset_dlg.h"
#include "positioning/ui/utm_setup_controls.h"
#include "positioning/ui/utm_setup_dlg.h"
#include "positioning/utm_setup.h"
#include "processing/smooth.h"
#include "settings/cs_info.h"
#include "settings/positioning_settings.h"
#include "support/ui/control_events.h"
#include "support/ui/kept_refusal.h"
#include "support/ui/map_paint.h"
#include "support/ui/menu_choice.h"
#include "support/ui/press_button.h"
#include "support/ui/program_fixture.h"
#include "support/ui/shown_whole.h"
#include "views/map/position_smoothing.h"
#include "views/map/ui/map_view.h"
#include "views/map/ui/smooth_dlg.h"

namespace tarvex {
namespace {

// The tests open a two-line survey with OpenGpsMap, choose Gps menu items on its child frame and
// play the user inside the dialogs through dialogs.inspect and dialogs.answer. The coordinate
// system is shared state in g_CsSettings: a set-up dialog changes it, and the command then
// converts the positions held by the document. Places, AxisNames and PaneXOver read the outcome
// back from the positions, the drawn picture and the status bar. The smoothing window stays open
// between commands, and its pointer holds only until it closes, so it is fetched again from the
// map after each reopening.
class MapGpsSetup : public test::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // These settings are global, so a system chosen by an earlier test would otherwise change
        // how this one projects.
        ResetCsSettings();
    }
    void TearDown() override {
        ResetCsSettings();
        // Set by the projection command and kept outside the coordinate-system settings, so it
        // needs its own reset.
        g_bPositionsProjected = 0;
        ProgramFixture::TearDown();
    }
    // The two-line survey as a GPS track in degrees × 1e7 round (9°, 45°), the first
    // position on the 9th meridian.
    void OpenGpsMap(bool degrees) {
        doc = OpenStation("gps.stn", 0);
        ASSERT_NE(doc, nullptr);
        // Marks the survey as GPS even when degrees is false; in that case the positions keep the
        // coordinates of the station file.
        doc->m_bGeographic = 1;
        doc->m_bNoSavePrompt = 1;
        if (degrees) {
            TPositionArray& p = *doc->m_pPositionArray;
            for (int i = 0; i <= p.GetLastIndex(); ++i) {
                p.SetX(i, (9.0 + 0.0001 * i) * kDegreesScale);
                p.SetY(i, (45.0 + 0.00005 * p.GetLine(i)) * kDegreesScale);
            }
            doc->m_dCoordScale = kDegreesScale;
            // The means are set by hand because the positions were replaced after loading; the
            // set-up dialog shows this longitude, and Autoset arrives at the same 9.
            doc->m_dMeanLongitude = 9;
            doc->m_dMeanLatitude = 45;
            // The positions were changed directly in the array, so the grid's bounds are brought
            // up to date before the map is fitted to them.
            doc->m_pGrid->UpdateBounds();
        }
        map = dynamic_cast<CTarvex96View*>(doc->GetFirstView());
        ASSERT_NE(map, nullptr);
        child = Activate(map);
        ASSERT_NE(child, nullptr);
        map->GetFrame()->SetSize(900, 700);
        // Lets the resize be handled first, so that the fit works with the new window size.
        wxYield();
        map->FitInWindow();
    }
    // The X pane with the pointer over position i.
    wxString PaneXOver(int i) {
        const TIntPoint p = doc->m_pPositionArray->GetPoint(i);
        const DevicePoint d = map->Transform().ToDevice(p.x, p.y);
        wxMouseEvent move(wxEVT_MOTION);
        // The transform gives a point on the whole scrolled picture, while a mouse event carries
        // one in the visible client area, hence the subtraction.
        move.SetPosition(wxPoint(d.x, d.y) - map->GetScrollPosition());
        map->GetCanvas()->GetEventHandler()->ProcessEvent(move);
        wxString text;
        EXPECT_TRUE(map->StatusPaneText(cmd::kPaneX, text));
        return text;
    }
    std::vector<std::string> AxisNames() {
        std::vector<std::string> names;
        for (const MapText& t : map->BuildPicture(false).frame.texts)
            if (t.text == "X" || t.text == "Y" || t.text == "Lon" || t.text == "Lat")
                names.push_back(t.text);
        // Sorted so that the comparison does not depend on the order in which the picture lists
        // its texts.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Gives the raw stored values, in degrees or metres times the current scale, so two results
    // compare directly only when they were taken in the same system.
    std::vector<std::pair<double, double>> Places() const {
        std::vector<std::pair<double, double>> out;
        for (int i = 0; i <= doc->m_pPositionArray->GetLastIndex(); ++i)
            out.emplace_back(doc->m_pPositionArray->GetX(i), doc->m_pPositionArray->GetY(i));
        return out;
    }

    int YellowPixels() {
        const wxImage image = test::PaintWholeMap(*map, "smoothed_tracks.png");
        int count = 0;
        // Only pure yellow counts, red and green at 255 and blue at 0; a pixel blended with its
        // neighbours is left out.
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                count += image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 &&
                         image.GetBlue(x, y) == 0;
        return count;
    }

    CTarvex96Doc* doc = nullptr;
    CTarvex96View* map = nullptr;
    wxMDIChildFrame* child = nullptr;
};

TEST_F(MapGpsSetup, UtmSetupProjectsTheSurveyAndBack) {
    OpenGpsMap(true);
    EXPECT_EQ(AxisNames(), (std::vector<std::string>{"Lat", "Lon"}));
    const auto degrees = Places();
    // Taken while the positions are in degrees, so that the projection has a snapshot to
    // invalidate.
    ASSERT_EQ(doc->SaveUndo("Shift Line By", 1), 1);

    // UTM chosen with its central meridian at 9°.
    dialogs.answer = wxID_OK;
    dialogs.inspect = [](wxDialog& d) {
        auto& dialog = dynamic_cast<CUTMSetupDlg&>(d);
        EXPECT_EQ(dialog.m_nChoice, 0);
        EXPECT_EQ(dialog.m_dMeanLongitude, 9.0);
        g_CsSettings.m_dCentralMeridian = 9;  // as the dialog commits it
        dialog.m_nChoice = 1;
        dialog.m_bProjected = 1;
    };
    test::ChooseMenuItem(*child, cmd::kUtmSetup, "UTM or other coordinate system setup ");
    EXPECT_EQ(doc->m_dCoordScale, kMetresScale);
    EXPECT_EQ(doc->m_bProjected, 1);
    EXPECT_EQ(doc->m_bUtmMode, 1);
    EXPECT_EQ(AppPositioningSettings().g_bOffsetUseUtm, 1);
    EXPECT_EQ(g_bPositionsProjected, 1);
    // The first position lies on the central meridian itself, so its easting is exactly the 500000
    // m false easting of UTM.
    EXPECT_NEAR(doc->m_pPositionArray->GetX(0), 500000.00 * kMetresScale, 1e-3);
    EXPECT_EQ(doc->m_bUndoAvailable, 0) << "an Undo would put degrees back under metres";
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(AxisNames(), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(PaneXOver(0), "X: 500000.00000000") << "still a GPS survey: eight decimals";

    // The short UTM offsets are kept on anything but Cancel.
    dialogs.inspect = [](wxDialog& d) {
        auto& dialog = dynamic_cast<CUTMOffset&>(d);
        dialog.m_dX = 500000;
        dialog.m_dY = 4000000;
    };
    test::ChooseMenuItem(*child, cmd::kUtmOffsets, "X and Y offsets for short UTM...");
    EXPECT_EQ(doc->m_pPositionArray->m_dOriginX, 500000.0);
    EXPECT_EQ(doc->m_pPositionArray->m_dOriginY, 4000000.0);

    // No projection: back to degrees.
    dialogs.inspect = [](wxDialog& d) {
        auto& dialog = dynamic_cast<CUTMSetupDlg&>(d);
        // The dialog opens on the system now in force, not on its initial choice.
        EXPECT_EQ(dialog.m_nChoice, 1);
        dialog.m_nChoice = 0;
        dialog.m_bProjected = 0;
    };
    test::ChooseMenuItem(*child, cmd::kUtmSetup, "UTM or other coordinate system setup ");
    EXPECT_EQ(doc->m_dCoordScale, kDegreesScale);
    EXPECT_EQ(doc->m_bProjected, 0);
    const auto back = Places();
    for (std::size_t i = 0; i < back.size(); ++i) {
        // One unit is 1e-7 degrees, about a centimetre on the ground, which leaves room for
        // rounding in the two conversions.
        EXPECT_NEAR(back[i].first, degrees[i].first, 1.0) << i;
        EXPECT_NEAR(back[i].second, degrees[i].second, 1.0) << i;
    }
    EXPECT_EQ(AxisNames(), (std::vector<std::string>{"Lat", "Lon"}));
    // Eight decimals ask more of the first position than the tolerance above: to print as 9 it
    // must be within 0.000000005 degrees.
    EXPECT_EQ(PaneXOver(0), "X: 9.00000000");
}

// A user who types "nan" for the scale factor is told which field is wrong; the dialog stays
// open and the survey keeps its positions.
TEST_F(MapGpsSetup, UtmSetupRefusesANanScaleFactorAndLeavesTheSurvey) {
    OpenGpsMap(true);
    doc->Modify(false);
    const auto degrees = Places();
    const TCsInfo before = g_CsSettings;
    // The checks after the command would also pass if no dialog had appeared; this shows that the
    // handler ran.
    bool opened = false;
    dialogs.inspect = [&](wxDialog& d) {
        opened = true;
        auto& dialog = dynamic_cast<CUTMSetupDlg&>(d);
        // InitDialog fills the controls from the members, and showing the dialog gives the later
        // IsShown check its meaning: it must still be open after OK.
        dialog.InitDialog();
        dialog.Show();
        // Standard UTM: its parameters do not fit the survey yet, which the user keeps, then
        // lets Autoset choose them.
        messages.Answer(MsgAnswer::Cancel);
        test::Choose(dynamic_cast<wxChoice*>(dialog.FindWindow(CUtmSetupControls::kIdChoice)),
                     "Standard UTM WGS84, meters");
        EXPECT_EQ(messages.last(), kUtmMismatchQuestion);
        test::Press(dialog, CUtmSetupControls::kIdAutoset);
        EXPECT_EQ(
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CUtmSetupControls::kIdCentralMeridian))
                ->GetValue(),
            "9");
        auto* scale =
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CUtmSetupControls::kIdScaleDialog));
        ASSERT_NE(scale, nullptr);
        scale->SetValue("nan");
        // Drops the mismatch question, so that the list compared below holds only what OK reports.
        messages.Clear();
        test::PressButton(dialog, wxID_OK);
        EXPECT_TRUE(dialog.IsShown()) << "OK took the scale factor nan";
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{
                      "\"Scale factor (0.9996 for UTM)\" must be a number above 0."});
        // Choosing a system and pressing Autoset changed the controls only; a refused OK must
        // leave the shared settings alone.
        EXPECT_EQ(g_CsSettings, before);
        test::KeepDialogWithMessage(dialog, messages.last(), "utm_setup_nan_scale.png");
        dialog.Hide();
    };
    test::ChooseMenuItem(*child, cmd::kUtmSetup, "UTM or other coordinate system setup ");
    EXPECT_TRUE(opened);
    EXPECT_EQ(g_CsSettings, before);
    EXPECT_EQ(Places(), degrees);
    EXPECT_EQ(doc->m_bProjected, 0);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(MapGpsSetup, AnotherSystemWhileProjectedUnprojectsWithTheOldOneFirst) {
    OpenGpsMap(true);
    dialogs.answer = wxID_OK;
    auto choose = [this](double meridian) {
        dialogs.inspect = [meridian](wxDialog& d) {
            auto& dialog = dynamic_cast<CUTMSetupDlg&>(d);
            g_CsSettings.m_dCentralMeridian = meridian;
            dialog.m_nChoice = 1;
            dialog.m_bProjected = 1;
        };
        test::ChooseMenuItem(*child, cmd::kUtmSetup, "UTM or other coordinate system setup ");
    };
    choose(9);
    // When the dialog returns, the shared settings already hold meridian 10. The command must
    // therefore have kept 9 to take the positions back to degrees before it projects them again.
    choose(10);
    // The same as projecting the degrees straight into the second system.
    const TEllipsoid& e = EllipsoidOf(g_CsSettings);
    ASSERT_TRUE(SetupProjection(10, e.a, e.inverseFlattening, nullptr));
    double x = 0, y = 0, k = 0;
    // Position 0 is the reference: longitude 9° and the latitude of its line, projected once about
    // the meridian at 10°.
    ASSERT_TRUE(
        GeoToTransverseMercator(45.0 + 0.00005 * doc->m_pPositionArray->GetLine(0), 9.0, x, y, k));
    // The raw result still lacks the UTM scale 0.9996 and the false easting. One degree west of
    // the meridian x is negative, which puts the easting near 421000 m. The northing gets the
    // scale but no offset.
    EXPECT_NEAR(doc->m_pPositionArray->GetX(0), (x * 0.9996 + 500000.0) * kMetresScale, 1.0);
    EXPECT_NEAR(doc->m_pPositionArray->GetY(0), y * 0.9996 * kMetresScale, 1.0);

    // Cancel puts the system back as it was before the dialog.
    dialogs.answer = wxID_CANCEL;
    // The shared settings are changed while the dialog is open, so the command has to restore its
    // own copy on Cancel.
    dialogs.inspect = [](wxDialog&) { g_CsSettings.m_dCentralMeridian = 33; };
    test::ChooseMenuItem(*child, cmd::kUtmSetup, "UTM or other coordinate system setup ");
    EXPECT_EQ(g_CsSettings.m_dCentralMeridian, 10.0);
}

TEST_F(MapGpsSetup, SmoothingWindowListsTheLinesAndAppliesOnlyWhenAsked) {
    OpenGpsMap(false);
    const auto before = Places();
    test::ChooseMenuItem(*child, cmd::kSmoothPosition, "Smooth position");
    CSmoothDlg* dialog = map->SmoothDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(doc->m_bSmoothing, 1);
    wxListCtrl& list = *dialog->m_list;
    ASSERT_EQ(list.GetItemCount(), 2);
    const char* first[] = {"Line# 2", "Yes", "4", "No", "10 m", "No", "2"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(list.GetItemText(0, c), first[c]) << c;
    EXPECT_EQ(list.GetItemText(1, 0), "Line# 1");
    EXPECT_FALSE(dialog->m_apply->IsEnabled()) << "nothing computed yet";

    // One line's settings through its dialog.
    dialogs.answer = wxID_OK;
    dialogs.inspect = [](wxDialog& d) {
        d.InitDialog();
        auto& change = dynamic_cast<CSetLineSmooth&>(d);
        EXPECT_EQ(change.GetTitle(), "Smooth parameters for Line# 1");
        EXPECT_TRUE(change.m_smoothI->GetValue());
        EXPECT_EQ(change.m_parameterI->GetValue(), "4");
        change.m_despike->SetValue(true);
        change.m_parameterII->SetValue("3");
        // Moves the edited controls into the dialog's members, from which the list is then
        // updated.
        ASSERT_TRUE(change.TransferDataFromWindow());
    };
    list.SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    test::PressButton(*dialog, CSmoothDlg::kIdChange);
    EXPECT_EQ(list.GetItemText(1, 3), "Yes");
    EXPECT_EQ(list.GetItemText(1, 6), "3");
    EXPECT_EQ(doc->m_pSmooth->Computed(), false) << "only the list changes";
    // Yes or No for a whole column.
    dialogs.inspect = [](wxDialog& d) { dynamic_cast<CYesToAll&>(d).m_nChoice = 1; };
    dialog->HeaderClicked(1);
    EXPECT_EQ(list.GetItemText(0, 1), "No");
    EXPECT_EQ(list.GetItemText(1, 1), "No");
    dialogs.inspect = [](wxDialog& d) { dynamic_cast<CYesToAll&>(d).m_nChoice = 0; };
    dialog->HeaderClicked(1);
    EXPECT_EQ(list.GetItemText(1, 1), "Yes");

    // The jump column for every line, then Smooth: the yellow tracks appear.
    dialogs.inspect = [](wxDialog& d) { dynamic_cast<CSetParameterDlg&>(d).m_dParameter = 25; };
    dialog->HeaderClicked(4);
    EXPECT_EQ(list.GetItemText(1, 4), "25 m");
    test::PressButton(*dialog, CSmoothDlg::kIdSmooth);
    // Apply becomes available only once Smooth has produced points.
    EXPECT_TRUE(dialog->m_apply->IsEnabled());
    EXPECT_GT(YellowPixels(), 0);

    // Close keeps the positions and the settings for the next time.
    test::PressButton(*dialog, wxID_CANCEL);
    EXPECT_EQ(map->SmoothDialog(), nullptr);
    EXPECT_EQ(doc->m_bSmoothing, 0);
    EXPECT_EQ(Places(), before);
    // The smoothing data belongs to the document and outlives the window, which is how the 25 m is
    // found again below.
    ASSERT_NE(doc->m_pSmooth, nullptr);
    test::ChooseMenuItem(*child, cmd::kSmoothPosition, "Smooth position");
    dialog = map->SmoothDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_list->GetItemText(0, 4), "25 m");

    // Close and apply ends the smoothing and its yellow tracks.
    test::PressButton(*dialog, CSmoothDlg::kIdSmooth);
    test::PressButton(*dialog, wxID_OK);
    EXPECT_EQ(map->SmoothDialog(), nullptr);
    // Applying also drops the smoothing data, so nothing is left from which to draw the yellow
    // tracks.
    EXPECT_EQ(doc->m_pSmooth, nullptr);
    EXPECT_EQ(YellowPixels(), 0);
    EXPECT_EQ(doc->m_bSmoothing, 0);
}

// Every column of the smoothing window is as wide as its title and its cells need, also
// after a whole column was given a long value.
TEST_F(MapGpsSetup, SmoothingWindowShowsEveryColumnWhole) {
    OpenGpsMap(false);
    test::ChooseMenuItem(*child, cmd::kSmoothPosition, "Smooth position");
    CSmoothDlg* dialog = map->SmoothDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(test::CutColumns(*dialog->m_list), std::vector<std::string>{});
    dialogs.answer = wxID_OK;
    dialogs.inspect = [](wxDialog& d) {
        // Nine digits and the unit are much wider than the first "10 m", so the column has to be
        // measured again after the change.
        dynamic_cast<CSetParameterDlg&>(d).m_dParameter = 123456789;
    };
    dialog->HeaderClicked(4);
    EXPECT_EQ(dialog->m_list->GetItemText(0, 4), "123456789 m");
    EXPECT_EQ(test::CutColumns(*dialog->m_list), std::vector<std::string>{});
    test::PressButton(*dialog, wxID_CANCEL);
}

// Smoothed points belong to the coordinates they were loaded in: after a projection, with
// the window open or closed and opened again, apply never writes them into other ones.
TEST_F(MapGpsSetup, SmoothingNeverAppliesPointsOfOtherCoordinates) {
    OpenGpsMap(true);
    const auto project = [this](bool utm) {
        dialogs.answer = wxID_OK;
        dialogs.inspect = [utm](wxDialog& d) {
            auto& dialog = dynamic_cast<CUTMSetupDlg&>(d);
            g_CsSettings.m_dCentralMeridian = 9;
            dialog.m_nChoice = utm ? 1 : 0;
            dialog.m_bProjected = utm ? 1 : 0;
        };
        test::ChooseMenuItem(*child, cmd::kUtmSetup, "UTM or other coordinate system setup ");
        // Cleared because the handler casts to the set-up dialog by reference, and that cast would
        // throw on a dialog of another type.
        dialogs.inspect = nullptr;
    };
    // Every place within `tolerance` of where it was: none went to another coordinate system.
    const auto near = [](const std::vector<std::pair<double, double>>& a,
                         const std::vector<std::pair<double, double>>& b, double tolerance) {
        // The sizes are compared first, since the loop indexes both lists by the length of a.
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::abs(a[i].first - b[i].first) > tolerance ||
                std::abs(a[i].second - b[i].second) > tolerance)
                return false;
        return true;
    };

    test::ChooseMenuItem(*child, cmd::kSmoothPosition, "Smooth position");
    CSmoothDlg* dialog = map->SmoothDialog();
    ASSERT_NE(dialog, nullptr);
    test::PressButton(*dialog, CSmoothDlg::kIdSmooth);
    // The window stays open with points smoothed in degrees while the survey goes over to metres.
    project(true);
    const auto metres = Places();
    ASSERT_EQ(doc->m_bUtmMode, 1);
    // The first press is refused: it reports the stale points, smooths again in metres and writes
    // nothing. The second press then applies the new points.
    test::PressButton(*dialog, wxID_OK);  // Close and apply
    EXPECT_EQ(messages.last(), kStaleSmoothingText);
    EXPECT_EQ(map->SmoothDialog(), dialog) << "the window stays with the points smoothed again";
    EXPECT_EQ(Places(), metres);
    test::PressButton(*dialog, wxID_OK);
    EXPECT_EQ(map->SmoothDialog(), nullptr);
    EXPECT_TRUE(near(Places(), metres, 100 * kMetresScale)) << "smoothed in metres, within 100 m";

    // Smoothed, closed, the survey put back into degrees, and the window opened again.
    test::ChooseMenuItem(*child, cmd::kSmoothPosition, "Smooth position");
    // The last apply ended the smoothing, so this window starts anew and needs Smooth pressed
    // before it has points.
    dialog = map->SmoothDialog();
    ASSERT_NE(dialog, nullptr);
    test::PressButton(*dialog, CSmoothDlg::kIdSmooth);
    // Close keeps the points computed in metres with the document, so they are out of date once
    // the survey is back in degrees.
    test::PressButton(*dialog, wxID_CANCEL);
    project(false);
    ASSERT_EQ(doc->m_dCoordScale, kDegreesScale);
    const auto degrees = Places();
    messages.Clear();
    test::ChooseMenuItem(*child, cmd::kSmoothPosition, "Smooth position");
    dialog = map->SmoothDialog();
    ASSERT_NE(dialog, nullptr);
    // Apply is available without pressing Smooth, so the reopened window already has points. They
    // must be in degrees, because the single press below applies them without a refusal.
    ASSERT_TRUE(dialog->m_apply->IsEnabled());
    test::PressButton(*dialog, wxID_OK);
    EXPECT_EQ(map->SmoothDialog(), nullptr) << messages.last();
    // 0.001 degrees is 10000 stored units, about 111 m of latitude: room for the smoothing to move
    // a point while it stays in degrees.
    EXPECT_TRUE(near(Places(), degrees, 0.001 * kDegreesScale))
        << "smoothed in degrees, within 0.001 degrees";
}

}  // namespace
}  // namespace tarvex
