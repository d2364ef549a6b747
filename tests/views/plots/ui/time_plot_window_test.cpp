// The airborne and base-station windows as a user meets them: column files opened through
// the open path as "Data ONLY" or "Use as base station", their panes, the readings edits and
// time offsets through their own menus.
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "gui/command_ids.h"
#include "import/surfer/surfer_import_settings.h"
#include "import/ui/surfer_import_dlg.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/view_state/plot_state.h"
#include "positioning/ui/diurnal_setup_dlg.h"
#include "settings/positioning_settings.h"
#include "settings/processing_settings.h"
#include "support/time_merged_set.h"
#include "support/ui/control_events.h"
#include "support/ui/menu_choice.h"
#include "support/ui/program_fixture.h"
#include "views/map/ui/coordinate_mesh_dlg.h"
#include "views/map/ui/plot_title_dlg.h"
#include "views/plots/readings_time_bias.h"
#include "views/plots/ui/airborne_view.h"
#include "views/plots/ui/base_stn_view.h"
#include "views/plots/ui/reading_view.h"
#include "views/plots/ui/scale_data_channel_dlg.h"
#include "views/plots/ui/smooth_base_station_dlg.h"

namespace tarvex {
namespace {

constexpr int kPlotReadings = 200;
constexpr int kSpike = 100;  // counted from the oldest reading

// A column file of MAG and TEMP, one reading a second from startHour:00:00, a slow wave on MAG
// with (optionally) a spike of 2000 nT on reading kSpike.
std::string ColumnFile(bool spike, int readings = kPlotReadings, int startHour = 10) {
    std::string text = "TIME DATE MAG TEMP\n";
    char line[128];
    for (int r = 0; r < readings; ++r) {
        const double mag =
            48000.0 + 5.0 * std::sin(r / 15.0) + (spike && r == kSpike ? 2000.0 : 0.0);
        std::snprintf(line, sizeof line, "%02d:%02d:%02d.00 03/15/05 %.3f %.1f\n",
                      startHour + r / 3600, r / 60 % 60, r % 60, mag, 20.0 + r * 0.01);
        text += line;
    }
    return text;
}

class TimePlotWindows : public test::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        BaseStnPlotState() = BaseStationPlotState();
        TimeBiasRun() = TimeBiasRunState();
        CTimePlotView::ZoneSource() = {};
    }
    void TearDown() override {
        PlotDialogRunnerHook() = nullptr;
        ProgramFixture::TearDown();
    }

    // Opens the column file through the open path, its definition dialog answered with the
    // file's columns and the way to load it.
    CTimePlotView* OpenColumnFile(const std::string& name, int loadMode, bool spike = false) {
        return OpenColumnText(name, loadMode, ColumnFile(spike));
    }

    CTimePlotView* OpenColumnText(const std::string& name, int loadMode, const std::string& text) {
        dialogs.answer = wxID_OK;
        dialogs.inspect = [loadMode](wxDialog& dialog) {
            auto* d = dynamic_cast<CSurferImportDlg*>(&dialog);
            if (!d) return;
            d->m_iXColumn = d->m_iYColumn = -1;
            d->m_iTimeColumn = 0;
            d->m_iDateColumn = 1;
            d->m_astrChannels = {"3: MAG", "4: TEMP"};
            d->m_iHowToLoad = loadMode;
            d->m_bDontUseLines = 1;
        };
        CTarvex96Doc* doc =
            Open(OpenRequest::UnderLine(dir.Write(name, text).string(), "column-file"));
        dialogs.answer = wxID_CANCEL;
        dialogs.inspect = nullptr;
        if (!doc) return nullptr;
        auto* view = dynamic_cast<CTimePlotView*>(doc->GetFirstView());
        if (view) Activate(view);
        return view;
    }

    static wxFrame& FrameOf(CTimePlotView& view) {
        return *dynamic_cast<wxFrame*>(view.GetFrame());
    }

    // Edit > Undo as the user sees it: its text is set by the update pass when the menu opens.
    static void ChooseUndo(wxFrame& frame, const std::string& label) {
        wxMenu* menu = nullptr;
        ASSERT_NE(frame.GetMenuBar()->FindItem(cmd::kEditUndo, &menu), nullptr);
        menu->UpdateUI(frame.GetEventHandler());
        test::ChooseMenuItem(frame, cmd::kEditUndo, label);
    }

    static wxString Pane(CTimePlotView& view, int id) {
        wxString text;
        view.StatusPaneText(id, text);
        return text;
    }

    static void MoveTo(CTimePlotView& view, int logicalX, int logicalY) {
        const wxPoint scroll = view.GetScrollPosition();
        wxMouseEvent move(wxEVT_MOTION);
        move.m_x = logicalX - scroll.x;
        move.m_y = logicalY - scroll.y;
        view.OnMouseMove(move);
    }

    static void Drag(CTimePlotView& view, int x1, int y1, int x2, int y2) {
        const wxPoint scroll = view.GetScrollPosition();
        wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
        down.m_x = x1 - scroll.x;
        down.m_y = y1 - scroll.y;
        up.m_x = x2 - scroll.x;
        up.m_y = y2 - scroll.y;
        view.OnLeftDown(down);
        view.OnLeftUp(up);
    }
};

// Reading r counted from the oldest as the document holds it (newest first).
int IndexOf(int fromOldest) { return kPlotReadings - 1 - fromOldest; }

TEST_F(TimePlotWindows, DataOnlyFileOpensInTheAirborneWindowWithItsPanes) {
    CTimePlotView* view = OpenColumnFile("survey.dat", kSurferDataOnly);
    ASSERT_NE(dynamic_cast<CAirborneView*>(view), nullptr);
    CTarvex96Doc* doc = view->GetDocument();
    ASSERT_EQ(doc->m_pReadingArray->GetLastIndex(), kPlotReadings - 1);
    view->RenderToBitmap();
    EXPECT_EQ(view->GetTitle(), "Display selected readings");
    EXPECT_EQ(view->Core().m_aPlotted, (std::vector<int>{1, 0}));

    // The left edge of the plot is the oldest reading: number 1, its date without milliseconds.
    const PlotLayout& L = view->Core().m_layout;
    MoveTo(*view, L.WorldToDeviceX(L.left), L.marginY + L.cy / 2);
    EXPECT_EQ(Pane(*view, cmd::kPaneReading), "Reading Number: 1");
    EXPECT_EQ(Pane(*view, cmd::kPaneDateTime), "03/15/05 10:00:00");
    EXPECT_EQ(Pane(*view, cmd::kPaneField).substr(0, 7), "FIELD: ");

    // The window's own menus, with their verbatim texts.
    wxMenuBar* bar = FrameOf(*view).GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->FindItem(cmd::kPlotSensorsSetup)->GetItemLabelText(), "Plot Sesnors Setup");
    EXPECT_EQ(bar->FindItem(cmd::kWindowZoom), nullptr);
    EXPECT_NE(bar->FindMenu("Bias Setup"), wxNOT_FOUND);
    // Its pop-up menu has no frequency range and a greyed grid item.
    const std::unique_ptr<wxMenu> popup = view->ContextMenuAt(L.marginX + 50, L.marginY + 50);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->FindItem(cmd::kSetFrequencyRange), nullptr);
    EXPECT_FALSE(popup->IsEnabled(cmd::kSetGrids));
    EXPECT_TRUE(popup->IsEnabled(cmd::kSetFlag));

    // A document carrying diurnal channel slots is not saved as a station file.
    wxMenu* fileMenu = nullptr;
    wxMenuItem* save = bar->FindItem(cmd::kFileSave, &fileMenu);
    ASSERT_NE(save, nullptr);
    fileMenu->UpdateUI(FrameOf(*view).GetEventHandler());
    EXPECT_TRUE(save->IsEnabled());
    doc->m_bDiurnalChannels = 1;
    fileMenu->UpdateUI(FrameOf(*view).GetEventHandler());
    EXPECT_FALSE(save->IsEnabled());
    EXPECT_FALSE(bar->FindItem(cmd::kFileSaveAs)->IsEnabled());
    doc->m_bDiurnalChannels = 0;

    // Window > New Window opens another airborne window on the document.
    test::ChooseMenuItem(FrameOf(*view), cmd::kNewWindow, "New Window");
    int airborne = 0;
    for (wxView* v : doc->GetViewsVector()) airborne += dynamic_cast<CAirborneView*>(v) != nullptr;
    EXPECT_EQ(airborne, 2);
}

// A window just opened has had no cursor over it: its reading panes stay empty (no phantom
// "Reading Number: 1" with "FIELD: 0.000") until the cursor is over the plot, where FIELD is
// the value at the cursor's height; leaving the plot empties them again.
TEST_F(TimePlotWindows, ReadingPanesFollowTheCursorOnlyOverThePlot) {
    for (int loadMode : {kSurferDataOnly, kSurferBaseStation}) {
        SCOPED_TRACE(loadMode);
        CTimePlotView* view =
            OpenColumnFile(loadMode == kSurferDataOnly ? "air.dat" : "base.dat", loadMode);
        ASSERT_NE(view, nullptr);
        view->RenderToBitmap();
        for (int pane : {cmd::kPaneReading, cmd::kPaneField, cmd::kPaneDateTime})
            EXPECT_EQ(Pane(*view, pane).ToStdString(), "") << "before any cursor, pane " << pane;

        // The oldest reading (48000.000 nT) at the height where its point is drawn.
        const PlotLayout& L = view->Core().m_layout;
        const double world = 48000.0 * 1000.0 * view->Core().m_dPlotScale;
        MoveTo(*view, L.WorldToDeviceX(L.left), L.WorldToDeviceY(world));
        EXPECT_EQ(Pane(*view, cmd::kPaneReading), "Reading Number: 1");
        const std::string field = Pane(*view, cmd::kPaneField).ToStdString();
        double shown = 0;
        ASSERT_EQ(std::sscanf(field.c_str(), "FIELD: %lf", &shown), 1) << field;
        const double nTPerPixel = static_cast<double>(L.spanY) / L.cy / 1000.0;
        EXPECT_NEAR(shown, 48000.0, nTPerPixel + 0.001) << field;

        MoveTo(*view, 1, 1);
        for (int pane : {cmd::kPaneReading, cmd::kPaneField, cmd::kPaneDateTime})
            EXPECT_EQ(Pane(*view, pane).ToStdString(), "") << "outside the plot, pane " << pane;
        view->GetDocument()->DeleteAllViews();
    }
}

TEST_F(TimePlotWindows, RangeDespikeAndSplineSmoothingInTheAirborneWindow) {
    CTimePlotView* view = OpenColumnFile("spike.dat", kSurferDataOnly, true);
    ASSERT_NE(view, nullptr);
    CTarvex96Doc* doc = view->GetDocument();
    TReadingArray& readings = *doc->m_pReadingArray;
    const int spike = IndexOf(kSpike);
    ASSERT_NEAR(readings.GetValue(spike, 0), 50000000.0, 10000.0);
    wxFrame& frame = FrameOf(*view);

    // A rectangle around readings 80..120 (from the oldest) from 47990 to 48010 nT.
    const PlotLayout& L = view->Core().m_layout;
    messages.Answer(MsgAnswer::Ok);   // the range tool's notice
    messages.Answer(MsgAnswer::Yes);  // proceed
    messages.Answer(MsgAnswer::Yes);  // the count of values to flag
    test::ChooseMenuItem(frame, cmd::kRangeDespike, "Range Despike");
    ASSERT_EQ(view->GetTool(), ViewTool::RangeSelect);
    Drag(*view, L.WorldToDeviceX(IndexOf(80)), L.WorldToDeviceY(48010000.0),
         L.WorldToDeviceX(IndexOf(120)), L.WorldToDeviceY(47990000.0));
    const std::vector<std::string> texts = messages.texts();
    ASSERT_GE(texts.size(), 2u);
    double lo = 0, hi = 0;
    ASSERT_EQ(std::sscanf(texts[1].c_str(), "Selected range despike limits are %lf %lf", &lo, &hi),
              2)
        << texts[1];
    EXPECT_NEAR(lo, 47990.0, 30.0);
    EXPECT_NEAR(hi, 48010.0, 30.0);
    EXPECT_EQ(readings.GetValueFlag(spike, 0), 1);
    EXPECT_EQ(readings.GetValueFlag(spike + 1, 0), 0);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(view->GetTool(), ViewTool::None);
    ChooseUndo(frame, "Undo Range Despike");
    EXPECT_EQ(readings.GetValueFlag(spike, 0), 0);

    // Spline smoothing: Preview draws over the plotted channel; Accept difference leaves a
    // flat residual; Undo restores the values and the preview comes back.
    readings.SetValue(spike, 0, 48000000.0);
    std::vector<double> before;
    for (int r = 0; r < kPlotReadings; ++r) before.push_back(readings.GetValue(r, 0));
    const auto smoothing = [](int button, bool difference) {
        return [=](wxDialog& dialog) {
            EXPECT_NE(dynamic_cast<CSmoothBaseStationDlg*>(&dialog), nullptr);
            if (auto* field =
                    dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CSmoothBaseStationDlg::ID_DEGREE)))
                field->ChangeValue("2");
            if (auto* box = dynamic_cast<wxCheckBox*>(
                    dialog.FindWindow(CSmoothBaseStationDlg::ID_ACCEPT_DIFFERENCE)))
                test::SetChecked(box, difference);
            test::Press(dialog, button);
            return dialog.GetReturnCode();
        };
    };
    PlotDialogRunnerHook() = smoothing(CSmoothBaseStationDlg::ID_PREVIEW, false);
    test::ChooseMenuItem(frame, cmd::kSmoothSpline, "Smooth readings with spline...");
    ASSERT_EQ(view->Core().m_ppPreview.size(), 2u);
    EXPECT_NEAR(view->Core().m_ppPreview[0][static_cast<std::size_t>(IndexOf(50))],
                before[IndexOf(50)], 2000.0);

    PlotDialogRunnerHook() = smoothing(CSmoothBaseStationDlg::ID_ACCEPT, true);
    test::ChooseMenuItem(frame, cmd::kSmoothSpline, "Smooth readings with spline...");
    EXPECT_TRUE(view->Core().m_ppPreview.empty());
    double largest = 0;
    for (int r = 0; r < kPlotReadings; ++r)
        largest = std::max(largest, std::fabs(readings.GetValue(r, 0)));
    EXPECT_LT(largest, 3000.0) << "the residual stays within a few nT";

    ChooseUndo(frame, "Undo Spline smooth");
    for (int r = 0; r < kPlotReadings; ++r)
        ASSERT_EQ(readings.GetValue(r, 0), before[static_cast<std::size_t>(r)]) << r;
    EXPECT_EQ(view->Core().m_ppPreview.size(), 2u) << "the preview is drawn again";
}

// Fills a time-offset dialog's fields and presses OK.
PlotDialogRunner TimeOffsetDialog(const char* fieldBias, const char* timeBias, int unit,
                                  bool applyToPositions) {
    return [=](wxDialog& dialog) {
        auto* d = dynamic_cast<CDiurnalSetupDlg*>(&dialog);
        EXPECT_NE(d, nullptr);
        if (!d) return static_cast<int>(wxID_CANCEL);
        d->InitDialog();
        if (d->m_diurnalBias && fieldBias) d->m_diurnalBias->SetValue(fieldBias);
        d->m_timeBias->SetValue(timeBias);
        d->m_unit->SetSelection(unit);
        if (d->m_applyToPositions) test::SetChecked(d->m_applyToPositions, applyToPositions);
        EXPECT_TRUE(d->TransferDataFromWindow());
        return static_cast<int>(wxID_OK);
    };
}

TEST_F(TimePlotWindows, TimeBiasSetupShiftsEveryTimeLabelAndThePositionsOfTheSet) {
    auto gps = test::MakeGpsDocument({{0, 0, 100.0, 1}, {1, 1, 110.0, 1}});
    CTimePlotView* view = OpenColumnFile("survey.dat", kSurferDataOnly);
    ASSERT_NE(view, nullptr);
    CTarvex96Doc* doc = view->GetDocument();
    const TimeViewCore& core = view->Core();
    const int x = core.m_layout.WorldToDeviceX(IndexOf(30));
    const std::string left = core.LeftEndLabel(*doc), right = core.RightEndLabel(*doc);
    const std::string axis = core.AxisLabel(*doc, x);
    EXPECT_EQ(left, "10:00:00.000");
    EXPECT_EQ(axis, "10:00:30");

    PlotDialogRunnerHook() = TimeOffsetDialog(nullptr, "1", kBiasMinutes, false);
    test::ChooseMenuItem(FrameOf(*view), cmd::kTimeBias, "Time Bias Setup");
    EXPECT_EQ(doc->m_pReadingArray->m_dClockBias, 600.0);
    EXPECT_EQ(core.LeftEndLabel(*doc), "10:01:00.000");
    EXPECT_EQ(core.RightEndLabel(*doc), "10:04:19.000");
    EXPECT_EQ(core.AxisLabel(*doc, x), "10:01:30");
    EXPECT_EQ(gps->m_pPositionArray->m_dPositionTimeOffset, 0.0);

    PlotDialogRunnerHook() = TimeOffsetDialog(nullptr, "2", kBiasMinutes, true);
    test::ChooseMenuItem(FrameOf(*view), cmd::kTimeBias, "Time Bias Setup");
    EXPECT_EQ(doc->m_pReadingArray->m_dClockBias, 1200.0);
    EXPECT_EQ(gps->m_pPositionArray->m_dPositionTimeOffset, 1200.0);
    EXPECT_EQ(AppPositioningSettings().m_bShiftGpsWithReadings, 1);

    // Set flag (context menu) on the reading under the cursor: in the set, the GPS document
    // keeps a copy that numbers the flag.
    const PlotLayout& L = core.m_layout;
    MoveTo(*view, L.WorldToDeviceX(IndexOf(40)), L.marginY + L.cy / 2);
    wxCommandEvent setFlag(wxEVT_MENU, cmd::kSetFlag);
    view->GetCanvas()->ProcessWindowEvent(setFlag);
    EXPECT_EQ(doc->m_aFlagReadings, (std::vector<int>{IndexOf(40)}));
    EXPECT_EQ(gps->m_aFlagReadings.size(), 1u);
}

TEST_F(TimePlotWindows, GridLinesRefuseAStepOfZeroWhereLinesAreDrawnAtIt) {
    CTimePlotView* view = OpenColumnFile("survey.dat", kSurferDataOnly);
    ASSERT_NE(view, nullptr);
    const TMeshSettings before = view->Mesh();
    bool stayed = false;
    messages.Clear();
    dialogs.answer = wxID_OK;
    dialogs.inspect = [&](wxDialog& d) {
        auto* dialog = dynamic_cast<CCoordinateMesh*>(&d);
        ASSERT_NE(dialog, nullptr);
        dialog->m_drawY->SetValue(true);
        dialog->m_autoY->SetValue(false);
        dialog->UpdateEnabling();
        dialog->m_stepY->SetValue("0");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dialog->ProcessWindowEvent(ok);
        // Refused: a message, and the dialog's settings not taken from the fields.
        stayed = messages.requests().size() == 1 && dialog->m_mesh.autoStepY == before.autoStepY &&
                 dialog->m_mesh.stepY == before.stepY;
        // Drawn at the automatic interval, the step is not used: nothing to refuse.
        dialog->m_autoY->SetValue(true);
        dialog->UpdateEnabling();
        dialog->ProcessWindowEvent(ok);
    };
    test::ChooseMenuItem(FrameOf(*view), cmd::kGridLines, "Grid lines...");
    dialogs.answer = wxID_CANCEL;
    dialogs.inspect = nullptr;
    EXPECT_TRUE(stayed);
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.last(), "Please enter a field axis step above 0 and at most 1000000.");
    EXPECT_EQ(view->Mesh().drawY, 1);
    EXPECT_EQ(view->Mesh().autoStepY, 1);
    EXPECT_EQ(view->Mesh().stepY, 0.0) << "kept as typed: only drawn lines need a step";
    EXPECT_EQ(view->Mesh().stepX, before.stepX);
}

// Scale > Grid lines... with a step of 2 minutes over an hour of base-station readings from
// 07:00:00: every time label falls on a whole step, and each line sits where its time is.
TEST_F(TimePlotWindows, TimeGridLabelsFallOnWholeSteps) {
    constexpr int kReadings = 3600;
    CTimePlotView* view =
        OpenColumnText("base.dat", kSurferBaseStation, ColumnFile(false, kReadings, 7));
    ASSERT_NE(dynamic_cast<CBaseStnView*>(view), nullptr);
    dialogs.answer = wxID_OK;
    dialogs.inspect = [](wxDialog& d) {
        auto* dialog = dynamic_cast<CCoordinateMesh*>(&d);
        ASSERT_NE(dialog, nullptr);
        dialog->m_drawX->SetValue(true);
        dialog->m_autoX->SetValue(false);
        dialog->UpdateEnabling();
        dialog->m_stepX->SetValue("2");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dialog->ProcessWindowEvent(ok);
    };
    test::ChooseMenuItem(FrameOf(*view), cmd::kGridLines, "Grid lines...");
    dialogs.answer = wxID_CANCEL;
    dialogs.inspect = nullptr;
    ASSERT_EQ(view->Mesh().stepX, 2.0);
    view->RenderToBitmap();
    const GridPicture grid = view->GridLinesPicture();
    const PlotLayout& L = view->Core().m_layout;
    std::vector<std::string> below;
    for (const GridLabel& label : grid.labels) {
        if (label.anchor != GridLabelAnchor::CentredBelow) continue;
        below.push_back(label.text);
        int h = 0, m = 0, s = 0;
        ASSERT_EQ(std::sscanf(label.text.c_str(), "%d:%d:%d", &h, &m, &s), 3) << label.text;
        EXPECT_TRUE(s == 0 && m % 2 == 0) << label.text << " is not on a whole step";
        // The line stands where the reading of its own time is drawn (within a pixel).
        const int fromOldest = (h - 7) * 3600 + m * 60 + s;
        EXPECT_NEAR(label.x, L.WorldToDeviceX(kReadings - 1 - fromOldest), 1) << label.text;
    }
    EXPECT_GE(below.size(), 20u);
}

TEST_F(TimePlotWindows, BaseStationDiurnalParametersAndCarriedOverChannels) {
    CTimePlotView* view = OpenColumnFile("base.dat", kSurferBaseStation);
    ASSERT_NE(dynamic_cast<CBaseStnView*>(view), nullptr);
    CTarvex96Doc* doc = view->GetDocument();
    ASSERT_EQ(doc->m_nChannelCount, 2);
    wxFrame& frame = FrameOf(*view);
    view->RenderToBitmap();
    const std::string title = view->GetTitle();
    EXPECT_EQ(title,
              "Plotting of base station readings (Clock bias: 0.0 s and Field bias: 0.000 nT)");
    EXPECT_NE(frame.GetMenuBar()->FindItem(cmd::kWindowZoom), nullptr);
    EXPECT_EQ(view->ContextMenuAt(200, 200)->IsEnabled(cmd::kSetFlag), false);

    // Field bias 10: the curve moves up by 10 nT; the title states the new biases.
    const std::int32_t top = view->Core().m_layout.top;
    PlotDialogRunnerHook() = TimeOffsetDialog("10", "0", kBiasSeconds, false);
    test::ChooseMenuItem(frame, cmd::kDiurnalParameters, "Diurnal Parameters");
    EXPECT_EQ(doc->m_pReadingArray->m_dFieldBias, 10.0);
    EXPECT_EQ(view->Core().m_layout.top, top + 10000);
    view->RenderToBitmap();
    EXPECT_EQ(view->GetTitle(),
              "Plotting of base station readings (Clock bias: 0.0 s and Field bias: 10.000 nT)");
    // A clock bias too.
    PlotDialogRunnerHook() = TimeOffsetDialog("10", "1.5", kBiasMinutes, false);
    test::ChooseMenuItem(frame, cmd::kDiurnalParameters, "Diurnal Parameters");
    view->RenderToBitmap();
    EXPECT_EQ(view->GetTitle(),
              "Plotting of base station readings (Clock bias: 90.0 s and Field bias: 10.000 nT)");

    // A title the user wrote stays whatever the biases become.
    dialogs.answer = wxID_OK;
    dialogs.inspect = [](wxDialog& d) {
        auto* dialog = dynamic_cast<CPlotTitleDlg*>(&d);
        ASSERT_NE(dialog, nullptr);
        dialog->TitleEdit()->SetValue("Base at the hut");
        EXPECT_TRUE(dialog->TransferDataFromWindow());
    };
    ASSERT_TRUE(view->EditTitleOnClick(view->GetTotalSize().x / 2, 2));
    dialogs.answer = wxID_CANCEL;
    dialogs.inspect = nullptr;
    PlotDialogRunnerHook() = TimeOffsetDialog("10", "0", kBiasSeconds, false);
    test::ChooseMenuItem(frame, cmd::kDiurnalParameters, "Diurnal Parameters");
    view->RenderToBitmap();
    EXPECT_EQ(view->GetTitle(), "Base at the hut");

    // A field bias beyond ±115000 is refused by the dialog and changes nothing.
    PlotDialogRunnerHook() = [](wxDialog& dialog) {
        auto& d = dynamic_cast<CDiurnalSetupDlg&>(dialog);
        d.InitDialog();
        d.m_diurnalBias->SetValue("200000");
        return d.TransferDataFromWindow() ? static_cast<int>(wxID_OK)
                                          : static_cast<int>(wxID_CANCEL);
    };
    test::ChooseMenuItem(frame, cmd::kDiurnalParameters, "Diurnal Parameters");
    EXPECT_EQ(doc->m_pReadingArray->m_dFieldBias, 10.0);

    // Diurnal Setup > Scale data: value * 2 + 1 nT over every reading, undoable.
    TReadingArray& readings = *doc->m_pReadingArray;
    const double first = readings.GetValue(0, 0), last = readings.GetValue(kPlotReadings - 1, 0);
    PlotDialogRunnerHook() = [](wxDialog& dialog) {
        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CScaleDataChannelDlg::ID_SCALE))->SetValue("2");
        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CScaleDataChannelDlg::ID_BIAS))->SetValue("1");
        test::Press(dialog, wxID_OK);
        return dialog.GetReturnCode();
    };
    test::ChooseMenuItem(frame, cmd::kScaleChannel, "Scale data...");
    EXPECT_EQ(readings.GetValue(0, 0), first * 2 + 1000.0);
    EXPECT_EQ(readings.GetValue(kPlotReadings - 1, 0), last * 2 + 1000.0);
    EXPECT_EQ(AppProcessingSettings().m_dBaseDataScale, 2.0);
    ChooseUndo(frame, std::string("Undo Scaling channel: ") + doc->m_aChannelNames[0]);
    EXPECT_EQ(readings.GetValue(0, 0), first);

    // Plot All Sensors here: the next base-station window starts with both channels.
    test::ChooseMenuItem(frame, cmd::kPlotAllSensors, "Plot All Sensors");
    test::ChooseMenuItem(frame, cmd::kNewWindow, "New Window");
    CBaseStnView* second = nullptr;
    for (wxView* v : doc->GetViewsVector())
        if (v != view) second = dynamic_cast<CBaseStnView*>(v);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Core().m_aPlotted, (std::vector<int>{1, 1}));
    EXPECT_EQ(second->Core().m_bAllPlotted, 1);
}

}  // namespace
}  // namespace tarvex
