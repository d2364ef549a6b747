// The profile window's range despike and spline smoothing through its real menus: the
// rectangle of the range tool, the smoothing dialog's Preview and Accept, and Edit > Undo
// bringing values and preview back.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "gui/command_ids.h"
#include "model/containers/position_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "profile_window_fixture.h"
#include "settings/processing_settings.h"
#include "support/scripted_messages.h"
#include "support/ui/control_events.h"
#include "support/ui/menu_choice.h"
#include "views/plots/ui/smooth_base_station_dlg.h"

namespace tarvex {
namespace {

using test::ProfileWindowTest;

// Pixels of a colour (each component within `tolerance`) inside the plot, in the device
// columns from x1 to x2 (all when -1).
int CountColour(CReadingView& view, int r, int g, int b, int x1 = -1, int x2 = -1,
                int tolerance = 0) {
    const wxImage image = view.RenderToBitmap().ConvertToImage();
    const PlotLayout& L = view.Core().m_layout;
    if (x1 < 0) {
        x1 = L.WorldToDeviceX(L.left) + 1;
        x2 = L.WorldToDeviceX(L.right) - 1;
    }
    int n = 0;
    for (int x = x1; x <= x2; ++x)
        for (int y = L.WorldToDeviceY(L.top) + 1; y < L.WorldToDeviceY(L.bottom); ++y)
            n += std::abs(image.GetRed(x, y) - r) <= tolerance &&
                 std::abs(image.GetGreen(x, y) - g) <= tolerance &&
                 std::abs(image.GetBlue(x, y) - b) <= tolerance;
    return n;
}

// Red pixels in the column where the reading is drawn.
int RedAtReading(CReadingView& view, int reading) {
    const int x = view.Core().m_layout.WorldToDeviceX(reading);
    return CountColour(view, 255, 0, 0, x, x);
}
// The preview's black curve; its edges may be smoothed into the background.
int Black(CReadingView& view) { return CountColour(view, 0, 0, 0, -1, -1, 60); }

// The Edit > Undo item's text after the update pass the framework runs before the menu opens.
std::string UndoLabel(wxFrame& frame) {
    wxMenu* menu = nullptr;
    wxMenuItem* item = frame.GetMenuBar()->FindItem(cmd::kEditUndo, &menu);
    if (!item || !menu) return "(no item)";
    menu->UpdateUI(frame.GetEventHandler());
    return item->GetItemLabelText().utf8_string();
}

void Drag(CReadingView& view, int x1, int y1, int x2, int y2) {
    wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
    down.m_x = x1;
    down.m_y = y1;
    up.m_x = x2;
    up.m_y = y2;
    view.OnLeftDown(down);
    view.OnLeftUp(up);
}

TEST_F(ProfileWindowTest, RangeDespikeFlagsTheSpikeOutsideTheRectangleAndUndoBringsItBack) {
    CTarvex96Doc* doc = NewDoc(1);
    test::AddReadingUndo(*doc);
    const double spike =
        doc->m_pReadingArray->GetValue(150, 0) + 2000000.0;  // 2000 display units up
    doc->m_pReadingArray->SetValue(150, 0, spike);
    CReadingView* view = Open(doc);
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    const PlotLayout& L = view->Core().m_layout;
    // From 100 display units above the wave's middle (the spike is far above) to ten pixels
    // below the plot.
    const int yHigh = L.WorldToDeviceY(48000000.0 + 100000.0),
              yLow = L.WorldToDeviceY(L.bottom) + 10;
    const double lowLimit = L.WorldValueAt(yLow, 0) / 1000.0;
    ASSERT_LT(lowLimit, 47960.0);
    ASSERT_GT(RedAtReading(*view, 150), 0) << "the spike is drawn";

    test::ScriptedMessages messages;
    messages.Answer(MsgAnswer::Ok);   // the range tool's notice
    messages.Answer(MsgAnswer::Yes);  // proceed with range despike
    messages.Answer(MsgAnswer::Yes);  // the count of values to flag
    test::ChooseMenuItem(*frame, cmd::kRangeDespike, "Range Despike");
    ASSERT_EQ(view->GetTool(), ViewTool::RangeSelect);
    Drag(*view, L.WorldToDeviceX(180), yHigh, L.WorldToDeviceX(120), yLow);

    const std::vector<std::string> texts = messages.texts();
    ASSERT_GE(texts.size(), 3u);
    double lo = 0.0, hi = 0.0;
    ASSERT_EQ(
        std::sscanf(texts[1].c_str(), "Selected range despike limits are %lf %lf\n", &lo, &hi), 2)
        << texts[1];
    EXPECT_NEAR(lo, lowLimit, 0.01);  // display units
    EXPECT_NEAR(hi, 48100.0, 6.0);
    EXPECT_NE(texts[1].find("\nWould you like to proceed with range despike?"), std::string::npos);
    EXPECT_EQ(doc->m_pReadingArray->GetValueFlag(150, 0), 1);
    for (int r : {121, 149, 151, 179}) EXPECT_EQ(doc->m_pReadingArray->GetValueFlag(r, 0), 0) << r;
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(view->GetTool(), ViewTool::None);
    EXPECT_EQ(RedAtReading(*view, 150), 0) << "the curve breaks at the spike";

    EXPECT_EQ(UndoLabel(*frame), "Undo Range Despike");
    test::ChooseMenuItem(*frame, cmd::kEditUndo, "Undo Range Despike");
    EXPECT_EQ(doc->m_pReadingArray->GetValueFlag(150, 0), 0);
    EXPECT_EQ(doc->m_pReadingArray->GetValue(150, 0), spike);
    EXPECT_GT(RedAtReading(*view, 150), 0);
}

TEST_F(ProfileWindowTest, RangeDespikeAnsweredNoLeavesTheDocumentAlone) {
    CTarvex96Doc* doc = NewDoc(1);
    test::AddReadingUndo(*doc);
    CReadingView* view = Open(doc);
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    const PlotLayout& L = view->Core().m_layout;
    test::ScriptedMessages messages;
    messages.Answer(MsgAnswer::Ok);
    messages.Answer(MsgAnswer::No);
    test::ChooseMenuItem(*frame, cmd::kRangeDespike, "Range Despike");
    Drag(*view, L.marginX + 10, L.marginY + L.cy / 2 - 5, L.marginX + 200,
         L.marginY + L.cy / 2 + 5);
    EXPECT_EQ(messages.requests().size(), 2u);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->m_bUndoAvailable, 0);
    for (int r = 0; r < 300; ++r) ASSERT_EQ(doc->m_pReadingArray->GetValueFlag(r, 0), 0) << r;
}

// Fills the smoothing dialog and presses one of its buttons.
PlotDialogRunner SmoothingDialog(int degree, int button, bool difference = false) {
    return [=](wxDialog& dialog) {
        EXPECT_NE(dynamic_cast<CSmoothBaseStationDlg*>(&dialog), nullptr);
        if (auto* field =
                dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CSmoothBaseStationDlg::ID_DEGREE)))
            field->ChangeValue(wxString::Format("%d", degree));
        if (auto* box = dynamic_cast<wxCheckBox*>(
                dialog.FindWindow(CSmoothBaseStationDlg::ID_ACCEPT_DIFFERENCE)))
            test::SetChecked(box, difference);
        test::Press(dialog, button);
        return dialog.GetReturnCode();
    };
}

// One survey line from reading 0 to the last: the smoothing's series.
void GiveOneLine(CTarvex96Doc& doc, int lastReading) {
    doc.m_pPositionArray = std::make_unique<TPositionArray>();
    doc.m_pLineArray = std::make_unique<TLineArray>(doc.m_pPositionArray.get());
    TPosition first, last;
    last.SetReadingIndex(lastReading);
    doc.m_pPositionArray->Add(first);
    doc.m_pPositionArray->Add(last);
    TLine line;
    line.SetLast(1);
    doc.m_pLineArray->Add(line);
    doc.m_pGrid = std::make_unique<TGrid>(doc.m_pLineArray.get());
    doc.m_pGrid->SetLineRange(0, 0);
}

TEST_F(ProfileWindowTest, SplinePreviewAcceptDifferenceAndUndoBringBackValuesAndPreview) {
    CTarvex96Doc* doc = NewDoc(2);
    test::AddReadingUndo(*doc);
    GiveOneLine(*doc, 299);
    for (int r = 0; r < 300; ++r)  // noise of about ±3 display units on channel 0
        doc->m_pReadingArray->SetValue(r, 0,
                                       doc->m_pReadingArray->GetValue(r, 0) +
                                           3000.0 * std::sin(r * 12.9898) * std::cos(r * 78.233));
    std::vector<double> before;
    for (int r = 0; r < 300; ++r) before.push_back(doc->m_pReadingArray->GetValue(r, 0));
    CReadingView* view = Open(doc);
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    const int blackBefore = Black(*view);

    // Preview: black curves over the plotted channel, the readings untouched.
    PlotDialogRunnerHook() = SmoothingDialog(3, CSmoothBaseStationDlg::ID_PREVIEW);
    test::ChooseMenuItem(*frame, cmd::kSmoothSpline, "Smooth readings with spline...");
    ASSERT_EQ(view->Core().m_ppPreview.size(), 2u);
    EXPECT_EQ(view->Core().m_pSmoothSelect, (std::vector<int>{1, 0}));
    EXPECT_GT(Black(*view), blackBefore + 200);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(AppProcessingSettings().m_nBaseSmoothingDegree, 3);

    // Accept difference: what is left is the noise, flat around zero.
    PlotDialogRunnerHook() = SmoothingDialog(3, CSmoothBaseStationDlg::ID_ACCEPT, true);
    test::ChooseMenuItem(*frame, cmd::kSmoothSpline, "Smooth readings with spline...");
    EXPECT_TRUE(view->Core().m_ppPreview.empty());
    EXPECT_TRUE(doc->IsModified());
    double largest = 0.0, sum = 0.0;
    for (int r = 0; r < 300; ++r) {
        const double v = doc->m_pReadingArray->GetValue(r, 0);
        largest = std::max(largest, std::fabs(v));
        sum += v;
    }
    EXPECT_LT(largest, 6000.0);
    EXPECT_LT(std::fabs(sum / 300), 500.0);

    EXPECT_EQ(UndoLabel(*frame), "Undo Spline smooth");
    test::ChooseMenuItem(*frame, cmd::kEditUndo, "Undo Spline smooth");
    for (int r = 0; r < 300; ++r) ASSERT_EQ(doc->m_pReadingArray->GetValue(r, 0), before[r]) << r;
    ASSERT_EQ(view->Core().m_ppPreview.size(), 2u) << "the preview is drawn again";
    EXPECT_GT(Black(*view), blackBefore + 200);

    // Remove takes the preview away; Cancel changes nothing.
    PlotDialogRunnerHook() = SmoothingDialog(3, CSmoothBaseStationDlg::ID_REMOVE);
    test::ChooseMenuItem(*frame, cmd::kSmoothSpline, "Smooth readings with spline...");
    EXPECT_TRUE(view->Core().m_ppPreview.empty());
    PlotDialogRunnerHook() = SmoothingDialog(3, wxID_CANCEL);
    test::ChooseMenuItem(*frame, cmd::kSmoothSpline, "Smooth readings with spline...");
    EXPECT_TRUE(view->Core().m_ppPreview.empty());
}

}  // namespace
}  // namespace tarvex
