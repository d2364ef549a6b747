#include "model/ui/export_progress_dlg.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "model/ui/progress_dialog_fixture.h"
#include "support/build_paths.h"

namespace tarvex {
namespace {

wxString Label(const CExportProgressDlg& dlg, int id) {
    wxWindow* w = dlg.window() ? dlg.window()->FindWindow(id) : nullptr;
    return w ? w->GetLabel() : wxString("<none>");
}

wxGauge* Gauge(const CExportProgressDlg& dlg) {
    return dlg.window()
               ? static_cast<wxGauge*>(dlg.window()->FindWindow(CExportProgressDlg::kIdGauge))
               : nullptr;
}

using test::ProgressDialog;
using test::Settle;

// The window after the work reported position 100000 of 200000, the status
// "Reading line 100001" and "right" as the second info text.
void ExpectHalfWayShown(const CExportProgressDlg& dlg) {
    wxGauge* gauge = Gauge(dlg);
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->GetRange(), 200000);
    EXPECT_EQ(gauge->GetValue(), 100000);
    EXPECT_EQ(Label(dlg, CExportProgressDlg::kIdPercent), "50%");
    EXPECT_EQ(Label(dlg, CExportProgressDlg::kIdStatus), "Reading line 100001");
    EXPECT_EQ(Label(dlg, CExportProgressDlg::kIdInfo2), "right");
}

TEST_F(ProgressDialog, OwnerIsDisabledWhileItLivesAndEnabledOnce) {
    {
        CExportProgressDlg dlg;
        ASSERT_EQ(dlg.Create(owner), 1);
        EXPECT_FALSE(owner->IsEnabled());
        EXPECT_EQ(dlg.window()->GetTitle(), "Export data");
        dlg.Destroy();
        EXPECT_TRUE(owner->IsEnabled());
        EXPECT_EQ(dlg.window(), nullptr);
        // Something else disables the owner later: the dialog must not enable it again.
        owner->Disable();
        dlg.Destroy();
    }  // destructor: still nothing
    EXPECT_FALSE(owner->IsEnabled());

    // An owner that was disabled before stays disabled.
    {
        CExportProgressDlg dlg;
        ASSERT_EQ(dlg.Create(owner), 1);
    }
    EXPECT_FALSE(owner->IsEnabled());
    owner->Enable();

    // Destroyed through the destructor only.
    {
        CExportProgressDlg dlg;
        ASSERT_EQ(dlg.Create(owner), 1);
        EXPECT_FALSE(owner->IsEnabled());
    }
    EXPECT_TRUE(owner->IsEnabled());
}

TEST_F(ProgressDialog, BarAndPercentFollowTheWorkAndAScreenshotShowsHalfWay) {
    CExportProgressDlg dlg;
    ASSERT_EQ(dlg.Create(owner), 1);
    EXPECT_EQ(Label(dlg, CExportProgressDlg::kIdPercent), " 0 %");
    // A range beyond 16 bits: the bar must not wrap.
    EXPECT_NE(dlg.SetRange(0, 200000), 0);
    dlg.SetStatus("Reading line 100001");
    dlg.SetInfoText1("left");
    dlg.SetInfoText2("right");
    EXPECT_EQ(dlg.SetPos(100000), 0);
    ExpectHalfWayShown(dlg);
    // No byte counter in this layout: harmless.
    dlg.SetByteCountText("12");
    Settle(dlg, 500);

    // No window manager runs under Xvfb, so the title bar is drawn from the window's title
    // above the copy of the window.
    const wxRect rect = dlg.window()->GetScreenRect();
    const int titleHeight = 24;
    wxBitmap shot(rect.width, rect.height + titleHeight);
    {
        wxMemoryDC mem(shot);
        mem.SetBackground(*wxLIGHT_GREY_BRUSH);
        mem.Clear();
        mem.SetTextForeground(*wxBLACK);
        mem.DrawText(dlg.window()->GetTitle(), 6, 4);
        wxScreenDC screen;
        mem.Blit(0, titleHeight, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    const std::filesystem::path dir = tarvex::test::BinFolder() / ".." / ".." / "screens";
    std::filesystem::create_directories(dir);
    const auto file = (dir / "progress_50.png").lexically_normal();
    EXPECT_TRUE(shot.SaveFile(file.string(), wxBITMAP_TYPE_PNG)) << file;
    EXPECT_EQ(dlg.window()->GetTitle(), "Export data");

    EXPECT_EQ(dlg.OffsetPos(100000), 100000);
    EXPECT_EQ(Label(dlg, CExportProgressDlg::kIdPercent), "100%");
    dlg.SetRange(5, 5);  // empty range: no division
    EXPECT_EQ(Label(dlg, CExportProgressDlg::kIdPercent), "0%");
}

// A loader reports every record; reports of the position already shown are passed over, and
// the window still shows what each report asks for.
TEST_F(ProgressDialog, RepeatedReportsShowWhatEachAsksFor) {
    CExportProgressDlg dlg;
    ASSERT_EQ(dlg.Create(owner), 1);
    ASSERT_NE(dlg.SetRange(0, 100), 0);
    wxGauge* gauge = Gauge(dlg);
    ASSERT_NE(gauge, nullptr);
    struct Step {
        const char* what;
        int pos;       // SetPos(pos), or -1: SetRange(0, 200)
        int previous;  // what SetPos returns
        int bar;
        const char* percent;
    };
    const Step steps[] = {
        {"the first report at the start writes the percent", 0, 0, 0, "0%"},
        {"the same again", 0, 0, 0, "0%"},
        {"past the end: the bar stops, the percent starts over", 150, 0, 100, "50%"},
        {"the same again", 150, 100, 100, "50%"},
        {"a wider range keeps the bar where it was", -1, 0, 100, "75%"},
        {"the position asked before now fits", 150, 100, 150, "75%"},
        {"the same again", 150, 150, 150, "75%"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.pos < 0)
            dlg.SetRange(0, 200);
        else
            EXPECT_EQ(dlg.SetPos(step.pos), step.previous);
        EXPECT_EQ(gauge->GetValue(), step.bar);
        EXPECT_EQ(Label(dlg, CExportProgressDlg::kIdPercent), step.percent);
    }
    EXPECT_EQ(dlg.OffsetPos(0), 150);
    dlg.Destroy();
    EXPECT_EQ(dlg.SetPos(150), 0);  // no window, no bar
    EXPECT_EQ(dlg.OffsetPos(0), 0);
}

TEST_F(ProgressDialog, SerialDownloadLayoutHasACounterAndNoBar) {
    CExportProgressDlg dlg(CExportProgressDlg::kCaptionSerialDownload,
                           CExportProgressDlg::kTemplateSerialDownload);
    ASSERT_EQ(dlg.Create(owner), 1);
    EXPECT_EQ(dlg.window()->GetTitle(), "ASCII Serial Data Download");
    EXPECT_EQ(Label(dlg, CExportProgressDlg::kIdByteCount), "0");
    dlg.SetByteCountText("4096");
    EXPECT_EQ(Label(dlg, CExportProgressDlg::kIdByteCount), "4096");
    // Bar, percent and texts of the other layout: nothing happens, 0 comes back.
    EXPECT_EQ(dlg.SetRange(0, 10), 0);
    EXPECT_EQ(dlg.SetPos(5), 0);
    EXPECT_EQ(dlg.OffsetPos(1), 0);
    EXPECT_EQ(dlg.StepIt(), 0);
    dlg.SetStatus("x");
    EXPECT_EQ(Label(dlg, CExportProgressDlg::kIdPercent), "<none>");
    EXPECT_EQ(Label(dlg, CExportProgressDlg::kIdStatus), "<none>");
    bool sawPrompt = false;
    for (wxWindow* child : dlg.window()->GetChildren())
        sawPrompt |= child->GetLabel() == "PLEASE INITIATE DATA DOWNLOAD ON THE DEVICE";
    EXPECT_TRUE(sawPrompt);
}

TEST_F(ProgressDialog, AmpersandsInTextsAreShownAsTheyAre) {
    CExportProgressDlg dlg;
    ASSERT_EQ(dlg.Create(owner), 1);
    dlg.SetInfoText1("/data/R&D/line 1&2.stn");
    dlg.SetStatus("Saving R&D");
    Settle(dlg, 50);
    auto text = [&](int id) {
        auto* control = dynamic_cast<wxControl*>(dlg.window()->FindWindow(id));
        return control ? control->GetLabelText() : wxString("<none>");
    };
    EXPECT_EQ(text(CExportProgressDlg::kIdInfo1), "/data/R&D/line 1&2.stn");
    EXPECT_EQ(text(CExportProgressDlg::kIdStatus), "Saving R&D");
}

// A load asks for the window only when it turns out slow: until then there is no window,
// the owner stays usable, no event is handled and Cancel cannot have been pressed; what the
// work reports meanwhile is all there when the window comes.
TEST_F(ProgressDialog, AWindowWantedOnlyWhenSlowComesWithWhatTheWorkReportedMeanwhile) {
    {
        CExportProgressDlg quick;
        quick.CreateWhenSlow(owner, std::chrono::hours(1));
        EXPECT_EQ(quick.SetRange(0, 1000), 1);
        quick.SetTitle("Loading");
        EXPECT_EQ(quick.SetPos(400), 0);
        EXPECT_EQ(quick.OffsetPos(100), 400);
        EXPECT_FALSE(quick.CheckCancel());
        EXPECT_EQ(quick.window(), nullptr);
        EXPECT_TRUE(owner->IsEnabled());
        EXPECT_EQ(quick.Create(owner), 0);  // one window at most, whichever way asked
    }
    EXPECT_TRUE(owner->IsEnabled());

    CExportProgressDlg slow;
    slow.CreateWhenSlow(owner, std::chrono::milliseconds(50));
    slow.SetTitle("Loading");
    EXPECT_EQ(slow.SetRange(0, 200000), 1);
    slow.SetStatus("first");
    slow.SetStatus("Reading line 100001");
    slow.SetInfoText2("right");
    slow.SetPos(100000);
    wxMilliSleep(100);
    EXPECT_FALSE(slow.CheckCancel());  // the first report after the wait brings the window
    ASSERT_NE(slow.window(), nullptr);
    EXPECT_FALSE(owner->IsEnabled());
    EXPECT_EQ(slow.window()->GetTitle(), "Loading");
    ExpectHalfWayShown(slow);
    EXPECT_EQ(slow.SetPos(150000), 100000);
    EXPECT_EQ(Label(slow, CExportProgressDlg::kIdPercent), "75%");
    slow.Destroy();
    EXPECT_TRUE(owner->IsEnabled());

    // The download layout has no bar, waiting or not.
    CExportProgressDlg download(CExportProgressDlg::kCaptionSerialDownload,
                                CExportProgressDlg::kTemplateSerialDownload);
    download.CreateWhenSlow(owner, std::chrono::hours(1));
    EXPECT_EQ(download.SetRange(0, 10), 0);
    EXPECT_EQ(download.SetPos(3), 0);
}

TEST_F(ProgressDialog, CallsBeforeCreateAreHarmless) {
    CExportProgressDlg dlg;
    EXPECT_EQ(dlg.SetRange(0, 10), 0);
    EXPECT_EQ(dlg.SetPos(3), 0);
    EXPECT_FALSE(dlg.CheckCancel());
    dlg.SetStatus("x");
    dlg.Destroy();
    EXPECT_TRUE(owner->IsEnabled());
}

}  // namespace
}  // namespace tarvex
