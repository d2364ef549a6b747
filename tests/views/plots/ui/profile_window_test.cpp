// The profile window under a virtual display: opened on generated surveys through the
// document, painted to a bitmap, hovered, window-zoomed, its context menus, channel dialog,
// vertical scaling, New Window and printing.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "../profile_test_doc.h"
#include "app/ui/doc_manager.h"
#include "app/ui/doc_template.h"
#include "app/ui/main_frame.h"
#include "gui/command_ids.h"
#include "model/ui/survey_document.h"
#include "profile_window_fixture.h"
#include "settings/processing_settings.h"
#include "support/scripted_messages.h"
#include "support/ui/control_events.h"
#include "support/ui/kept_screens.h"
#include "support/ui/menu_choice.h"
#include "views/plots/ui/dc_shift_dlg.h"
#include "views/plots/ui/field_vert_scale.h"
#include "views/plots/ui/plot_sens_sel_dlg.h"
#include "views/plots/ui/reading_view.h"
#include "views/plots/ui/scale_data_channel_dlg.h"
#include "views/plots/ui/shaded_dlg.h"

namespace tarvex {
namespace {

using test::ProfileWindowTest;

// Channels are widened to int, and the equality operator lets EXPECT_EQ and the counting loops
// compare whole colours. The match is exact, so a pixel one step off in a single channel does not
// count.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// Reads one pixel. The caller must keep x and y inside the image; no bounds are checked here.
Rgb At(const wxImage& image, int x, int y) {
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// Blue has two roles in these tests: it is the screen colour around the plot and the colour of
// channel 1's curve. Cyan fills the plot, red is channel 0 and magenta is channel 3.
const Rgb kBlue{0, 0, 255}, kCyan{127, 255, 255}, kRed{255, 0, 0}, kMagenta{255, 0, 255};

// Pixels of the colour strictly inside the plot rectangle.
int CountInPlot(const wxImage& image, const PlotLayout& L, Rgb colour) {
    int n = 0;
    // Starting one past the left and top edges and stopping before the right and bottom ones
    // leaves out the frame and the blue surround. Without that, counting blue would pick up the
    // margin as well as a curve. A rectangle with no interior gives 0.
    for (int x = L.WorldToDeviceX(L.left) + 1; x < L.WorldToDeviceX(L.right); ++x)
        for (int y = L.WorldToDeviceY(L.top) + 1; y < L.WorldToDeviceY(L.bottom); ++y)
            n += At(image, x, y) == colour;
    return n;
}

using test::KeepScreen;

// Three channels are generated but one is drawn, so the colour counts show the default choice of
// curves. The pixel near the corner checks the surround, and the one three pixels inside the plot
// checks its background.
TEST_F(ProfileWindowTest, OpensWithItsTitleAndPaintsTheFirstChannelInRed) {
    CTarvex96Doc* doc = NewDoc(3);
    CReadingView* view = Open(doc);
    ASSERT_NE(view, nullptr);
    const wxImage image = view->RenderToBitmap().ConvertToImage();
    KeepScreen(image, "profile_window.png");
    EXPECT_EQ(view->GetTitle(), "Plotting of readings from Line 1 mark 3 to line 1 mark 7");
    const PlotLayout& L = view->Core().m_layout;
    EXPECT_EQ(At(image, 2, 2), kBlue);
    EXPECT_EQ(At(image, L.WorldToDeviceX(L.left) + 3, L.WorldToDeviceY(L.top) + 3), kCyan);
    EXPECT_GT(CountInPlot(image, L, kRed), 200);
    EXPECT_EQ(CountInPlot(image, L, kMagenta), 0);  // only channel 0 at first
    EXPECT_EQ(view->Core().LeftEndLabel(*doc), "10:20:30.000");
    const std::string top = FormatThousandths(L.top);
    // Values are stored in thousandths. Channel 0 swings 40000 around 48000000 and its sampled
    // peak falls just short of 48040000, so the label starts with 4803 and not 4804.
    EXPECT_EQ(top.substr(0, 4), "4803");
    EXPECT_EQ(top.size() - top.find('.'), 4u);  // three decimals
}

// Goes through the three states of the panes in order: never hovered, cursor on the plot, cursor
// moved off it. Mouse events are handed straight to the view, so no real pointer is involved.
TEST_F(ProfileWindowTest, HoverFillsTheReadingPanesAndLeavingEmptiesThem) {
    CTarvex96Doc* doc = NewDoc(3);
    CReadingView* view = Open(doc);
    ASSERT_NE(view, nullptr);
    const PlotLayout& L = view->Core().m_layout;
    wxString text;
    // Before the cursor has been over the plot there is no reading to tell.
    for (int pane : {cmd::kPaneReading, cmd::kPaneField, cmd::kPaneDateTime}) {
        // The return value is ignored here because the test is about the text, which has to come
        // back empty.
        view->StatusPaneText(pane, text);
        EXPECT_EQ(text.ToStdString(), "") << "before any cursor, pane " << pane;
    }
    wxMouseEvent move(wxEVT_MOTION);
    move.m_x = L.WorldToDeviceX(L.left);
    move.m_y = L.marginY + L.cy / 2;
    view->OnMouseMove(move);
    ASSERT_TRUE(view->StatusPaneText(cmd::kPaneReading, text));
    // The left edge holds the oldest reading, index 299 of 300, yet the pane calls it number 1.
    // The displayed number and the array index are therefore not interchangeable.
    EXPECT_EQ(text, "Reading Number: 1");
    view->StatusPaneText(cmd::kPaneDateTime, text);
    EXPECT_EQ(text, "03/12/26 10:20:30.00");
    // Point (3, 3) lies in the margin outside the plot, so this move counts as leaving it and must
    // clear the text set by the previous hover.
    move.m_x = 3;
    move.m_y = 3;
    view->OnMouseMove(move);
    for (int pane : {cmd::kPaneReading, cmd::kPaneField, cmd::kPaneDateTime}) {
        view->StatusPaneText(pane, text);
        EXPECT_EQ(text, "") << pane;
    }
}

// The steps depend on each other: the zoom sets a range, the resize must keep it, and the fit must
// drop it. The indexes saved after the zoom are the reference for the resize.
TEST_F(ProfileWindowTest, WindowZoomNarrowsResizeKeepsAndFitRestores) {
    CTarvex96Doc* doc = NewDoc(3);
    CReadingView* view = Open(doc);
    ASSERT_NE(view, nullptr);
    // This is a toggle, and a new window starts with it on. It has to be off here because the test
    // expects the zoom to survive a change of window size.
    view->OnAlwaysFit();  // off
    ASSERT_FALSE(view->Core().m_bAlwaysFit);
    view->ChooseTool(ViewTool::WindowZoom);
    // Taken by value, because the zoom changes the view's layout while the drag's end points must
    // both come from the layout before it.
    const PlotLayout L = view->Core().m_layout;
    wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
    down.m_x = L.marginX + L.cx / 3;
    down.m_y = L.marginY + 5;
    up.m_x = L.marginX + 2 * L.cx / 3;
    up.m_y = L.marginY + L.cy - 5;
    view->OnLeftDown(down);
    view->OnLeftUp(up);
    const int first = view->Core().GetFirstIndex(), last = view->Core().GetLastIndex();
    // The drag runs from one third to two thirds of the plot's width. With 300 readings that is
    // about indexes 100 to 200, and the tolerance of 2 absorbs the rounding between pixels and
    // readings.
    EXPECT_NEAR(first, 100, 2);
    EXPECT_NEAR(last, 200, 2);
    const std::string left = view->Core().LeftEndLabel(*doc);
    EXPECT_NE(left, "10:20:30.000");

    view->Canvas()->SetSize(700, 500);
    // Called directly, so the check does not depend on when the toolkit delivers a size event for
    // the canvas.
    view->AdaptToWindowSize();
    EXPECT_EQ(view->Core().GetFirstIndex(), first);
    EXPECT_EQ(view->Core().GetLastIndex(), last);
    // The zoom rectangle also picks a span of field values, so the vertical range must still be
    // held after the resize, as well as the reading indexes.
    EXPECT_TRUE(view->Core().m_bFixedRange);

    view->FitInWindow();
    EXPECT_EQ(view->Core().GetFirstIndex(), 0);
    EXPECT_EQ(view->Core().GetLastIndex(), 299);
    EXPECT_EQ(view->Core().LeftEndLabel(*doc), "10:20:30.000");
}

// Compares the view's flag with the check mark in the menu bar after each choice. The two are
// separate states, and the update pass is what brings the mark in line with the flag.
TEST_F(ProfileWindowTest, AlwaysFitInWindowIsCheckedWhileTheWindowAlwaysFits) {
    CReadingView* view = Open(NewDoc(1));
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    wxMenu* menu = nullptr;
    // FindItem also hands back the menu that owns the item, which is needed because the update
    // pass is run on that menu and not on the item.
    wxMenuItem* item = frame->GetMenuBar()->FindItem(cmd::kAlwaysFit, &menu);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->IsCheckable());
    menu->UpdateUI(frame->GetEventHandler());
    EXPECT_EQ(view->Core().m_bAlwaysFit, 1) << "a new window fits";
    EXPECT_TRUE(item->IsChecked());
    // The flag starts at 1, so three choices must give 0, 1 and 0. Going round more than once
    // shows that both directions work and that the mark does not drift from the flag.
    for (int expected : {0, 1, 0}) {
        item->Check(!item->IsChecked());  // what the toolkit does to a check item on a click
        test::ChooseMenuItem(*frame, cmd::kAlwaysFit, "Always Fit In Window");
        menu->UpdateUI(frame->GetEventHandler());
        EXPECT_EQ(view->Core().m_bAlwaysFit, expected);
        EXPECT_EQ(item->IsChecked(), expected != 0);
    }
}

// Lists the labels in menu order, with their ampersands and without separators. The two optional
// sets are added to and never cleared, so a caller that reuses one must empty it first. Submenus
// are not entered.
std::vector<std::string> Items(wxMenu& menu, std::set<std::string>* greyed = nullptr,
                               std::set<std::string>* checked = nullptr) {
    std::vector<std::string> out;
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator()) continue;
        const std::string label = item->GetItemLabel().utf8_string();
        out.push_back(label);
        if (greyed && !item->IsEnabled()) greyed->insert(label);
        if (checked && item->IsCheckable() && item->IsChecked()) checked->insert(label);
    }
    return out;
}

// Reads the menus without running an update pass, so the greyed and checked states compared here
// are those ContextMenuAt has already set on the items.
TEST_F(ProfileWindowTest, ContextMenuInBothModes) {
    CTarvex96Doc* doc = NewDoc(1);
    CReadingView* view = Open(doc);
    ASSERT_NE(view, nullptr);
    const PlotLayout& L = view->Core().m_layout;
    const int x = L.marginX + 20, y = L.marginY + 40;
    std::set<std::string> greyed, checked;
    auto menu = view->ContextMenuAt(x, y);
    ASSERT_TRUE(menu);
    EXPECT_EQ(Items(*menu, &greyed, &checked),
              (std::vector<std::string>{"Plot &All Sensors", "Plot Sensors S&etup",
                                        "&Set Min and Max Field", "Set &Grids (2D/3D Plot Only)",
                                        "Set flag", "Remove all flags"}));
    EXPECT_EQ(greyed, (std::set<std::string>{"Set &Grids (2D/3D Plot Only)"}));
    EXPECT_EQ(checked, (std::set<std::string>{"Plot &All Sensors"}));  // its one channel

    // Flipping the flag is enough to get the other menu; no spectrum is painted. It is put back
    // below so that the title check runs in the ordinary mode again.
    view->Core().m_bSpectrum = 1;
    // Items adds to the set, so without this the greyed grid entry of the first menu would show up
    // in the second comparison.
    greyed.clear();
    menu = view->ContextMenuAt(x, y);
    EXPECT_EQ(Items(*menu, &greyed),
              (std::vector<std::string>{"Plot &All Sensors", "Plot Sensors S&etup",
                                        "&Set Min and Max Field", "Set &Frequency Range",
                                        "Define Slope"}));
    EXPECT_EQ(greyed, (std::set<std::string>{"Plot &All Sensors"}));
    view->Core().m_bSpectrum = 0;

    // The title area belongs to the title dialog.
    EXPECT_FALSE(view->ContextMenuAt(view->Canvas()->GetVirtualSize().x / 2, 3));
}

// Follows one choice of channels from the dialog into the open window, then into a window on
// another document, and finally checks that a cancelled dialog leaves both the window and the
// shared table as they were.
TEST_F(ProfileWindowTest, ChannelDialogChoosesCurvesForThisAndTheNextWindow) {
    CTarvex96Doc* doc = NewDoc(4);
    CReadingView* view = Open(doc);
    ASSERT_NE(view, nullptr);
    // Despite its name, this receives the state of the colour button while all four entries are
    // selected, when the button has to be greyed. The next test covers a single selected entry,
    // where it is enabled.
    bool colourButtonWithOne = false;
    // The hook stands in for showing the dialog: it works the controls and returns the code the
    // dialog would have ended with. Any other kind of dialog is answered with Cancel.
    PlotDialogRunnerHook() = [&](wxDialog& d) {
        auto* dialog = dynamic_cast<CPlotSensSelDlg*>(&d);
        if (!dialog) return static_cast<int>(wxID_CANCEL);
        dialog->TransferDataToWindow();
        EXPECT_EQ(dialog->Entries().size(), 4u);
        // The text compared is seven characters long, including the leading space and the
        // brackets, hence the 7 taken from the end of the name.
        EXPECT_EQ(dialog->Entries()[1].name.substr(dialog->Entries()[1].name.size() - 7),
                  " (blue)");
        // Clearing the list first makes the selection exactly entries 1 and 3, whatever was
        // selected when the dialog opened.
        dialog->List()->DeselectAll();
        dialog->List()->Select(1);
        dialog->List()->Select(3);
        dialog->TransferDataFromWindow();
        return static_cast<int>(wxID_OK);
    };
    view->OnPlotSensorsSetup();
    EXPECT_FALSE(view->Core().IsPlotted(0));
    EXPECT_TRUE(view->Core().IsPlotted(1));
    EXPECT_FALSE(view->Core().IsPlotted(2));
    EXPECT_TRUE(view->Core().IsPlotted(3));
    const wxImage image = view->RenderToBitmap().ConvertToImage();
    KeepScreen(image, "profile_channels_1_3.png");
    const PlotLayout& L = view->Core().m_layout;
    // Blue is also the colour of the surround, so this count means something only because
    // CountInPlot stays inside the plot rectangle.
    EXPECT_GT(CountInPlot(image, L, kBlue), 200);
    EXPECT_GT(CountInPlot(image, L, kMagenta), 200);
    EXPECT_EQ(CountInPlot(image, L, kRed), 0);

    // A separate document, with 50 readings instead of 300, shows that the choice travels through
    // the shared plot state and not through the survey it was made on.
    CTarvex96Doc* other = NewDoc(4, 50);
    CReadingView* second = Open(other);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Core().m_aPlotted, (std::vector<int>{0, 1, 0, 1}));

    // Cancel changes nothing, not even the shared table.
    const std::vector<int> before = PlotState().g_aPlotSensorShown;
    PlotDialogRunnerHook() = [&](wxDialog& d) {
        auto* dialog = dynamic_cast<CPlotSensSelDlg*>(&d);
        dialog->TransferDataToWindow();
        // The selection is changed but never transferred out of the window, which together with
        // the Cancel code is what must keep the shared table untouched.
        dialog->List()->SelectAll();
        colourButtonWithOne = dialog->ColorButton()->IsEnabled();
        return static_cast<int>(wxID_CANCEL);
    };
    second->OnPlotSensorsSetup();
    EXPECT_FALSE(colourButtonWithOne);
    EXPECT_EQ(PlotState().g_aPlotSensorShown, before);
    EXPECT_EQ(second->Core().m_aPlotted, (std::vector<int>{0, 1, 0, 1}));
}

// Builds the dialog directly, without a view. Entry 1 is the one plotted, so it is the single
// selection and the colour button is enabled. The picked colour stays in the dialog's own entries
// until the transfer writes it to the shared table.
TEST_F(ProfileWindowTest, ColourPickedForOneEntryTakesEffectWithOk) {
    CPlotSensSelDlg dialog(frame_, 3, {"A", "B", "C"}, {0, 1, 0});
    dialog.TransferDataToWindow();
    EXPECT_TRUE(dialog.ColorButton()->IsEnabled());
    // Replaces the colour picker: it fills in the colour and returns true, as if the user had
    // confirmed it.
    dialog.pickColour = [](wxColour& c) {
        c = wxColour(10, 20, 30);
        return true;
    };
    dialog.OnColor();
    // The colour is packed with red in the lowest byte: 10 is 0x0A, 20 is 0x14 and 30 is 0x1E,
    // which gives 0x1E140A.
    EXPECT_EQ(dialog.Entries()[1].colour, 0x1E140A);
    EXPECT_EQ(g_aSensorColours[1], kSensorColourNotSet);
    dialog.TransferDataFromWindow();
    EXPECT_EQ(g_aSensorColours[1], 0x1E140A);
    EXPECT_EQ(ProfileViewColours()[1], 0x1E140A);
}

// The hook counts its runs. The first confirms a minimum of 10 and a maximum of 5, and a second
// run shows that the user was asked again, with the rejected numbers still in the fields.
TEST_F(ProfileWindowTest, MinimumAboveMaximumIsRefusedAndAskedAgain) {
    test::ScriptedMessages messages;
    CTarvex96Doc* doc = NewDoc(3);
    CReadingView* view = Open(doc);
    ASSERT_NE(view, nullptr);
    int round = 0;
    float seenMin = 0, seenMax = 0;
    wxString shownMin, shownMax;
    PlotDialogRunnerHook() = [&](wxDialog& d) {
        auto* dialog = dynamic_cast<CFieldVertScale*>(&d);
        if (!dialog) return static_cast<int>(wxID_CANCEL);
        dialog->TransferDataToWindow();
        if (round++ == 0) {
            dialog->MinEdit()->ChangeValue("10");
            dialog->MaxEdit()->ChangeValue("5");
            // The transfer accepts a minimum above the maximum, so the dialog closes with OK. The
            // refusal shows in the warning and in the dialog being run again.
            EXPECT_TRUE(dialog->TransferDataFromWindow());
            return static_cast<int>(wxID_OK);
        }
        seenMin = dialog->m_fMinField;
        seenMax = dialog->m_fMaxField;
        shownMin = dialog->MinEdit()->GetValue();
        shownMax = dialog->MaxEdit()->GetValue();
        return static_cast<int>(wxID_CANCEL);
    };
    const std::int32_t top = view->Core().m_layout.top;
    view->OnSetMinMaxField();
    EXPECT_EQ(round, 2);
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.last(), "minimum field value cannot be greater than maximum field value  ");
    EXPECT_EQ(messages.requests()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(seenMin, 10.0f);
    EXPECT_EQ(seenMax, 5.0f);
    EXPECT_EQ(shownMin, "10");
    EXPECT_EQ(shownMax, "5");
    // The second round was cancelled, so neither the rejected numbers nor the act of asking may
    // have moved the plot's top or held its range.
    EXPECT_EQ(view->Core().m_layout.top, top);
    EXPECT_FALSE(view->Core().m_bFixedRange);

    // An accepted range is shown as typed.
    round = 5;
    PlotDialogRunnerHook() = [&](wxDialog& d) {
        auto* dialog = dynamic_cast<CFieldVertScale*>(&d);
        dialog->TransferDataToWindow();
        dialog->MinEdit()->ChangeValue("47990");
        dialog->MaxEdit()->ChangeValue("48010.5");
        dialog->TransferDataFromWindow();
        return static_cast<int>(wxID_OK);
    };
    view->OnSetMinMaxField();
    EXPECT_TRUE(view->Core().m_bFixedRange);
    // The typed numbers are in display units and the layout is in thousandths of them, so 48010.5
    // becomes 48010500 and 47990 becomes 47990000.
    EXPECT_EQ(view->Core().m_layout.top, 48010500);
    EXPECT_EQ(view->Core().m_layout.bottom, 47990000);
}

// The stretch is put on the document before the window opens, so the window takes readings 20 to
// 120. Changing the document afterwards makes the two possible sources differ: the new window must
// follow the existing window, not the document.
TEST_F(ProfileWindowTest, NewWindowShowsThisWindowsStretchAndLeavesItAlone) {
    CTarvex96Doc* doc = NewDoc(3);
    doc->m_posPlotFirst.m_nReadingIndex = 20;
    doc->m_posPlotSecond.m_nReadingIndex = 120;
    CReadingView* view = Open(doc);
    ASSERT_NE(view, nullptr);
    // The map view has since set another range on the document.
    doc->m_posPlotFirst.m_nReadingIndex = 0;
    doc->m_posPlotSecond.m_nReadingIndex = 299;
    view->OnNewWindow();
    ASSERT_EQ(doc->GetViewsVector().size(), 2u);
    auto* second = dynamic_cast<CReadingView*>(doc->GetViewsVector()[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Core().GetFirstIndex(), 20);
    EXPECT_EQ(second->Core().GetLastIndex(), 120);
    EXPECT_EQ(view->Core().GetFirstIndex(), 20);
    EXPECT_EQ(view->Core().GetLastIndex(), 120);
}

// The page is 1200 by 900 while the canvas is 800 by 560, so printing needs a layout of its own
// and has to put the screen's one back when it is done.
TEST_F(ProfileWindowTest, PrintingDrawsAxesWithoutFillsAndRestoresTheScreenLayout) {
    CTarvex96Doc* doc = NewDoc(3);
    CReadingView* view = Open(doc);
    ASSERT_NE(view, nullptr);
    const PlotLayout before = view->Core().m_layout;
    wxBitmap page(1200, 900, 24);
    {
        // The inner block ends the device context before the bitmap is converted, since a bitmap
        // should not be read while it is still selected into a memory context.
        wxMemoryDC dc(page);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        view->PrintPage(dc);
    }
    const wxImage image = page.ConvertToImage();
    KeepScreen(image, "profile_print.png");
    EXPECT_EQ(At(image, 2, 2), (Rgb{255, 255, 255}));
    // By now the layout is the screen's again, so this searches the part of the page that the
    // screen's plot rectangle covers. The red curve is counted over the whole page instead,
    // because the page's own layout is gone.
    EXPECT_EQ(CountInPlot(image, view->Core().m_layout, kCyan), 0);
    int red = 0;
    for (int x = 0; x < image.GetWidth(); ++x)
        for (int y = 0; y < image.GetHeight(); ++y) red += At(image, x, y) == kRed;
    EXPECT_GT(red, 200);
    EXPECT_EQ(view->Core().m_layout.cx, before.cx);
    EXPECT_EQ(view->Core().m_layout.cy, before.cy);
}

// Chooses an item of the context menu at the client point as a right click there would:
// the item must be offered and enabled after the update pass.
void ChooseFromContextMenu(CReadingView& view, int x, int y, int id, const std::string& label) {
    // The pointer owns the menu and keeps it and its items alive until the click has been handled.
    // A failed ASSERT in this helper leaves the helper alone; the calling test carries on.
    std::unique_ptr<wxMenu> menu = view.ContextMenuAt(x, y);
    ASSERT_TRUE(menu);
    wxMenuItem* item = menu->FindItem(id);
    ASSERT_NE(item, nullptr) << label;
    EXPECT_EQ(item->GetItemLabelText().utf8_string(), label);
    menu->UpdateUI(view.Canvas()->GetEventHandler());
    ASSERT_TRUE(item->IsEnabled()) << label << " is greyed";
    // The command is sent to the canvas directly. Really popping the menu up would wait for a
    // user's choice.
    wxCommandEvent click(wxEVT_MENU, id);
    click.SetEventObject(view.Canvas());
    view.Canvas()->ProcessWindowEvent(click);
}

// Sets the reading that a later Set flag acts on. The flag goes to the last hovered reading, not
// to the point where the menu was opened, so the callers hover first and may open the menu
// elsewhere.
void HoverAt(CReadingView& view, int x, int y) {
    wxMouseEvent move(wxEVT_MOTION);
    move.m_x = x;
    move.m_y = y;
    view.OnMouseMove(move);
}

bool MenuItemEnabled(wxFrame& frame, int id) {
    // Asks the frame as the toolkit does before it draws a menu. If no handler gives an answer
    // about enabling, the item counts as enabled.
    wxUpdateUIEvent update(id);
    frame.ProcessWindowEvent(update);
    return !update.GetSetEnabled() || update.GetEnabled();
}

void TypeInto(wxDialog& dialog, int id, const char* text) {
    auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
    ASSERT_NE(field, nullptr) << id;
    // ChangeValue sets the text without sending a text event, so handlers that listen for typing
    // do not run.
    field->ChangeValue(text);
}

std::string FieldOf(wxDialog& dialog, int id) {
    auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
    // A missing field gives a text no test expects, so the comparison fails with a readable value
    // instead of a null pointer being followed.
    return field ? field->GetValue().utf8_string() : std::string("(none)");
}

// Flags the oldest and the newest reading of the plotted stretch from the context menu.
void FlagBothEnds(CReadingView& view) {
    const PlotLayout& L = view.Core().m_layout;
    const int y = L.marginY + L.cy / 2;
    // The left end comes first, so for 300 readings the flag list becomes 299 and then 0.
    for (int x : {L.WorldToDeviceX(L.left), L.WorldToDeviceX(L.right)}) {
        HoverAt(view, x, y);
        ChooseFromContextMenu(view, L.marginX + 20, y, cmd::kSetFlag, "Set flag");
    }
}

// Offset needs two flags, so its menu state is checked with one flag and again after all are
// removed. In between, the offset is applied, then the dialog is reopened to see that it offers
// the last numbers.
TEST_F(ProfileWindowTest, FlagsFromTheContextMenuOpenEditOffsetBetweenThem) {
    CTarvex96Doc* doc = NewDoc(2);
    CReadingView* view = Open(doc);
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    const PlotLayout& L = view->Core().m_layout;
    const int y = L.marginY + L.cy / 2;

    // Outside the plot there is no reading to flag.
    HoverAt(*view, 3, 3);
    ChooseFromContextMenu(*view, L.marginX + 20, y, cmd::kSetFlag, "Set flag");
    EXPECT_TRUE(doc->m_aFlagReadings.empty());

    // The plot's left end holds the oldest reading of the stretch, its right end the newest.
    HoverAt(*view, L.WorldToDeviceX(L.left), y);
    ChooseFromContextMenu(*view, L.marginX + 20, y, cmd::kSetFlag, "Set flag");
    EXPECT_EQ(doc->m_aFlagReadings, (std::vector<int>{299}));
    EXPECT_FALSE(MenuItemEnabled(*frame, cmd::kEditOffset)) << "one flag";
    HoverAt(*view, L.WorldToDeviceX(L.right), y);
    ChooseFromContextMenu(*view, L.marginX + 20, y, cmd::kSetFlag, "Set flag");
    EXPECT_EQ(doc->m_aFlagReadings, (std::vector<int>{299, 0}));

    // Reading 150 lies between the flags at 0 and 299. Channel 1 is not plotted and serves as the
    // control that must not change.
    const double before0 = doc->m_pReadingArray->GetValue(150, 0);
    const double before1 = doc->m_pReadingArray->GetValue(150, 1);
    PlotDialogRunnerHook() = [](wxDialog& dialog) {
        TypeInto(dialog, CDCShiftDlg::ID_OFFSET, "1");
        TypeInto(dialog, CDCShiftDlg::ID_SCALE, "2");
        // Apply changes the readings and leaves the dialog open, so a separate Cancel ends it.
        // That Cancel must not take back what was applied.
        test::Press(dialog, CDCShiftDlg::ID_APPLY);
        test::Press(dialog, wxID_CANCEL);
        return dialog.GetReturnCode();
    };
    test::ChooseMenuItem(*frame, cmd::kEditOffset, "Offset");
    // The scale comes first and the offset is added after it, in thousandths: 48000000 would
    // become 96000000 + 1000 = 96001000. Adding the offset first would give 96002000.
    EXPECT_EQ(doc->m_pReadingArray->GetValue(150, 0),
              before0 * 2 + 1000);  // only the plotted channel
    EXPECT_EQ(doc->m_pReadingArray->GetValue(150, 1), before1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(view->ShiftOffset(), 1.0);
    EXPECT_EQ(view->ShiftScale(), 2.0);

    // The window offers its last offset and scale again.
    std::string offset, scale;
    PlotDialogRunnerHook() = [&](wxDialog& dialog) {
        offset = FieldOf(dialog, CDCShiftDlg::ID_OFFSET);
        scale = FieldOf(dialog, CDCShiftDlg::ID_SCALE);
        test::Press(dialog, wxID_CANCEL);
        return dialog.GetReturnCode();
    };
    test::ChooseMenuItem(*frame, cmd::kEditOffset, "Offset");
    EXPECT_EQ(offset, "1");
    EXPECT_EQ(scale, "2");

    ChooseFromContextMenu(*view, L.marginX + 20, y, cmd::kRemoveAllFlags, "Remove all flags");
    EXPECT_TRUE(doc->m_aFlagReadings.empty());
    // Removing the flags clears the mark kept with the reading as well as the document's list; -1
    // is the value of a reading without a flag.
    EXPECT_EQ(doc->m_pReadingArray->GetUserFlag(299), -1);
    EXPECT_FALSE(MenuItemEnabled(*frame, cmd::kEditOffset));
}

// Close applies nothing, so a field that holds no number does not keep the user in the
// dialog: it closes without a word, the readings stay, and the bad text is not offered
// again.
TEST_F(ProfileWindowTest, OffsetClosesWithoutApplyingWhileAFieldHoldsNoNumber) {
    CTarvex96Doc* doc = NewDoc(1);
    CReadingView* view = Open(doc);
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    FlagBothEnds(*view);
    ASSERT_EQ(doc->m_aFlagReadings.size(), 2u);
    const double before = doc->m_pReadingArray->GetValue(150, 0);
    test::ScriptedMessages messages;
    // The cases are trailing letters, an empty field, a word that number parsers may accept, a
    // number too large for a double, and a decimal comma. Both fields get the same text, so
    // neither one can supply a usable value.
    for (const char* text : {"12abc", "", "nan", "1e999", "1,5"}) {
        SCOPED_TRACE(text);
        // Starts at a value other than wxID_CANCEL, so the check after the menu choice also fails
        // if the hook never ran.
        int code = 0;
        PlotDialogRunnerHook() = [&](wxDialog& dialog) {
            TypeInto(dialog, CDCShiftDlg::ID_OFFSET, text);
            TypeInto(dialog, CDCShiftDlg::ID_SCALE, text);
            test::Press(dialog, wxID_CANCEL);
            code = dialog.GetReturnCode();
            return code;
        };
        test::ChooseMenuItem(*frame, cmd::kEditOffset, "Offset");
        EXPECT_EQ(code, wxID_CANCEL) << "Close kept the dialog open";
        EXPECT_TRUE(messages.texts().empty()) << messages.last();
        EXPECT_EQ(doc->m_pReadingArray->GetValue(150, 0), before);
        // An offset of 0 and a scale of 1 are the window's starting values. Finding them after
        // each round shows that the bad text was not remembered.
        EXPECT_EQ(view->ShiftOffset(), 0.0);
        EXPECT_EQ(view->ShiftScale(), 1.0);
    }
}

// Edit > Offset with scale 0 cannot be undone: Return (the default answer) keeps the
// readings. Taken with Yes, the channel is flat, and its line is drawn across the middle
// of a plot area of the window's height.
TEST_F(ProfileWindowTest, ScaleZeroAsksWithNoAsDefaultAndAFlatChannelKeepsItsPlotArea) {
    CTarvex96Doc* doc = NewDoc(1);
    CReadingView* view = Open(doc);
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    FlagBothEnds(*view);
    ASSERT_EQ(doc->m_aFlagReadings.size(), 2u);
    PlotDialogRunnerHook() = [](wxDialog& dialog) {
        TypeInto(dialog, CDCShiftDlg::ID_OFFSET, "0");
        TypeInto(dialog, CDCShiftDlg::ID_SCALE, "0");
        test::Press(dialog, CDCShiftDlg::ID_APPLY);
        test::Press(dialog, wxID_CANCEL);
        return dialog.GetReturnCode();
    };
    test::ScriptedMessages messages;
    const double before = doc->m_pReadingArray->GetValue(150, 0);
    test::ChooseMenuItem(*frame, cmd::kEditOffset, "Offset");
    ASSERT_EQ(messages.texts(),
              std::vector<std::string>{"Scale factor is 0. Can not undo this operation. Proceed?"});
    EXPECT_EQ(messages.requests()[0].defaultAnswer, MsgAnswer::No);
    EXPECT_EQ(doc->m_pReadingArray->GetValue(150, 0), before);

    // Scripts the answer for the next question. The hook is still installed, so the second menu
    // choice types the same zeros and differs from the first in this answer alone.
    messages.Answer(MsgAnswer::Yes);
    test::ChooseMenuItem(*frame, cmd::kEditOffset, "Offset");
    // Both flagged ends are checked along with the middle, as the change includes the flagged
    // readings themselves. Scale 0 with offset 0 gives exactly 0.
    for (int r : {0, 150, 299}) ASSERT_EQ(doc->m_pReadingArray->GetValue(r, 0), 0.0) << r;
    view->FitInWindow();
    const wxImage image = view->RenderToBitmap().ConvertToImage();
    KeepScreen(image, "profile_window_flat.png");
    const PlotLayout& L = view->Core().m_layout;
    const int top = L.WorldToDeviceY(L.top), bottom = L.WorldToDeviceY(L.bottom);
    EXPECT_GT(bottom - top, L.cy / 2) << "the plot area keeps the window's height";
    // The flat line runs across the middle of the plot, nowhere else.
    const int middle = L.WorldToDeviceY(0);
    EXPECT_NEAR(middle, (top + bottom) / 2, 2);
    int onLine = 0, nearLine = 0;
    for (int x = L.WorldToDeviceX(L.left) + 1; x < L.WorldToDeviceX(L.right); ++x) {
        onLine += At(image, x, middle) == kRed;
        // Counts red in the five rows around the line, over the same columns CountInPlot uses. The
        // two totals are equal only if no red pixel lies elsewhere in the plot.
        for (int dy = -2; dy <= 2; ++dy) nearLine += At(image, x, middle + dy) == kRed;
    }
    EXPECT_GT(onLine, (L.WorldToDeviceX(L.right) - L.WorldToDeviceX(L.left)) * 9 / 10);
    EXPECT_EQ(CountInPlot(image, L, kRed), nearLine);
}

// Plots channel 1 alone and sets a zoom of 100 to 200, then samples readings 0, 10, 150 and 299.
// Three of these lie outside the zoom, so they show that the scaling covers the whole stretch.
TEST_F(ProfileWindowTest, ScalingAChannelCoversTheWholeStretchAndUndoes) {
    CTarvex96Doc* doc = NewDoc(3);
    test::AddReadingUndo(*doc);
    std::snprintf(doc->m_aChannelNames[1], kChannelNameSize, "%s", "Top");
    CReadingView* view = Open(doc);
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    view->Core().m_aPlotted = {0, 1, 0};
    // A window zoom does not narrow the scaling.
    view->Core().m_nZoomFirst = 100;
    view->Core().m_nZoomLast = 200;
    std::vector<double> before;
    for (int r = 0; r < 300; ++r) before.push_back(doc->m_pReadingArray->GetValue(r, 1));
    const double otherChannel = doc->m_pReadingArray->GetValue(150, 0);
    // Flags one value of the channel. Reading 10 is among those checked below, so a flagged value
    // must be scaled, and later restored, like the others.
    doc->m_pReadingArray->FlagValue(10, 1);

    int offered = -1;
    PlotDialogRunnerHook() = [&](wxDialog& dialog) {
        offered = dynamic_cast<wxChoice*>(dialog.FindWindow(CScaleDataChannelDlg::ID_CHANNEL))
                      ->GetSelection();
        TypeInto(dialog, CScaleDataChannelDlg::ID_SCALE, "2");
        TypeInto(dialog, CScaleDataChannelDlg::ID_BIAS, "-0.5");
        test::Press(dialog, wxID_OK);
        return dialog.GetReturnCode();
    };
    test::ChooseMenuItem(*frame, cmd::kScaleChannel, "Scale selected channel...");
    EXPECT_EQ(offered, 1);  // the first plotted channel
    for (int r : {0, 10, 150, 299})
        EXPECT_EQ(doc->m_pReadingArray->GetValue(r, 1), before[r] * 2 - 500) << r;
    EXPECT_EQ(doc->m_pReadingArray->GetValue(150, 0), otherChannel);
    EXPECT_EQ(AppProcessingSettings().m_dBaseDataScale, 2.0);
    EXPECT_EQ(AppProcessingSettings().m_dBaseDataBias, -0.5);
    EXPECT_EQ(doc->m_strUndoText, "&Undo Scaling channel: Top");
    EXPECT_EQ(doc->m_bSplineSmoothed, 1);

    // Cancel changes nothing.
    PlotDialogRunnerHook() = [](wxDialog&) { return int(wxID_CANCEL); };
    test::ChooseMenuItem(*frame, cmd::kScaleChannel, "Scale selected channel...");
    EXPECT_EQ(doc->m_pReadingArray->GetValue(150, 1), before[150] * 2 - 500);

    // The cancelled dialog in between must not have taken an undo copy, or Undo would bring back
    // the scaled values instead of the originals.
    test::ChooseMenuItem(*frame, cmd::kEditUndo, "Undo");
    for (int r : {0, 10, 150, 299}) EXPECT_EQ(doc->m_pReadingArray->GetValue(r, 1), before[r]) << r;
}

// Takes one document with a mark at reading 150 through both ways of changing a channel. Reading
// 100 serves as the ordinary value that does change, and the results build on each other: doubled
// first, then tripled with an offset.
TEST_F(ProfileWindowTest, GradiometerMarksStayMarksAndAScaleBeyondTheRangeIsRefused) {
    CTarvex96Doc* doc = NewDoc(2);
    doc->m_bKvrDatabase = 1;
    constexpr double kMark = 1e26;  // 1e23 display units: the database's "no value"
    TReadingArray& readings = *doc->m_pReadingArray;
    readings.SetValue(150, 0, kMark);
    test::AddReadingUndo(*doc);
    CReadingView* view = Open(doc);
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    view->Core().m_aPlotted = {1, 0};
    test::ScriptedMessages messages;

    // Filter > Scale selected channel...: every reading but the mark is scaled.
    const double before = readings.GetValue(100, 0);
    PlotDialogRunnerHook() = [](wxDialog& dialog) {
        TypeInto(dialog, CScaleDataChannelDlg::ID_SCALE, "2");
        TypeInto(dialog, CScaleDataChannelDlg::ID_BIAS, "0");
        test::Press(dialog, wxID_OK);
        return dialog.GetReturnCode();
    };
    test::ChooseMenuItem(*frame, cmd::kScaleChannel, "Scale selected channel...");
    EXPECT_EQ(readings.GetValue(100, 0), before * 2);
    EXPECT_EQ(readings.GetValue(150, 0), kMark);
    EXPECT_TRUE(messages.texts().empty());

    // A scale that would take readings out of what a channel can hold is refused by the
    // dialog, which stays open; nothing changes and no undo copy is taken.
    doc->m_strUndoText = "&Undo Earlier";
    bool stayed = false;
    PlotDialogRunnerHook() = [&](wxDialog& dialog) {
        TypeInto(dialog, CScaleDataChannelDlg::ID_SCALE, "1e30");
        test::Press(dialog, wxID_OK);
        // Read between the two presses: OK must not have ended the dialog. The Cancel that follows
        // closes it so that the menu command can return.
        stayed = dialog.GetReturnCode() != wxID_OK;
        test::Press(dialog, wxID_CANCEL);
        return dialog.GetReturnCode();
    };
    test::ChooseMenuItem(*frame, cmd::kScaleChannel, "Scale selected channel...");
    EXPECT_TRUE(stayed);
    ASSERT_EQ(messages.requests().size(), 1u);
    // The limits are in display units. The readings are near 96000 after the first scaling, so a
    // factor of 1e30 goes far beyond 2000000, while the factor 3 used below stays well within it.
    EXPECT_NE(messages.last().find("out of the range -2000000 to 2000000"), std::string::npos)
        << messages.last();
    EXPECT_EQ(readings.GetValue(100, 0), before * 2);
    EXPECT_EQ(doc->m_strUndoText, "&Undo Earlier");

    // Edit > Offset between two flags passes over the mark as well.
    FlagBothEnds(*view);
    ASSERT_EQ(doc->m_aFlagReadings, (std::vector<int>{299, 0}));
    PlotDialogRunnerHook() = [](wxDialog& dialog) {
        TypeInto(dialog, CDCShiftDlg::ID_OFFSET, "1");
        TypeInto(dialog, CDCShiftDlg::ID_SCALE, "3");
        test::Press(dialog, CDCShiftDlg::ID_APPLY);
        test::Press(dialog, wxID_CANCEL);
        return dialog.GetReturnCode();
    };
    test::ChooseMenuItem(*frame, cmd::kEditOffset, "Offset");
    EXPECT_EQ(readings.GetValue(100, 0), before * 2 * 3 + 1000);
    EXPECT_EQ(readings.GetValue(150, 0), kMark);
}

// The picture is 100 pixels square. Azimuth 0 on the horizon is the top centre and 90 the right
// edge, while elevation 90 puts the sun in the middle whatever the azimuth, hence the arbitrary
// 123.
TEST(ShadedDialog, SunStandsWhereAzimuthAndElevationPutIt) {
    EXPECT_EQ(CShadedDlg::SunPoint(0, 0), wxPoint(50, 0));
    EXPECT_EQ(CShadedDlg::SunPoint(90, 0), wxPoint(100, 49));  // y truncated: a hair short of 90°
    EXPECT_EQ(CShadedDlg::SunPoint(123, 90), wxPoint(50, 50));
    const wxImage picture = CShadedDlg::SunPicture(45, 45).ConvertToImage();
    EXPECT_EQ(picture.GetWidth(), 100);
    // Elevation 0 puts the sun 50 pixels from the centre. The point (3, 3) is about 66 pixels
    // away, outside that circle, so it shows the plain grey background.
    EXPECT_EQ(At(picture, 3, 3), (Rgb{0xC0, 0xC0, 0xC0}));
}

// Time grid lines every 5 minutes over 50 minutes of readings from 10:20:30: each label falls
// on a whole step and stands below the plot only, leaving the title's room above it clear.
TEST_F(ProfileWindowTest, TimeGridLabelsFallOnWholeStepsBelowThePlot) {
    CReadingView* view = Open(NewDoc(1, 3000));
    ASSERT_NE(view, nullptr);
    TMeshSettings& mesh = view->Mesh();
    // With the automatic step off, the 5 is taken as given, in minutes. 3000 readings over 50
    // minutes are one second apart.
    mesh.drawX = 1;
    mesh.autoStepX = 0;
    mesh.stepX = 5;
    view->RenderToBitmap();
    const GridPicture grid = view->GridLinesPicture();
    int below = 0;
    // Collects the labels with their positions so that a failed count at the end shows what was
    // drawn.
    std::string shown;
    for (const GridLabel& label : grid.labels) {
        shown += " " + label.text + "@" + std::to_string(label.x);
        EXPECT_NE(label.anchor, GridLabelAnchor::CentredAbove) << label.text << " by the title";
        if (label.anchor != GridLabelAnchor::CentredBelow) continue;
        ++below;
        int h = 0, m = 0, s = 0;
        ASSERT_EQ(std::sscanf(label.text.c_str(), "%d:%d:%d", &h, &m, &s), 3) << label.text;
        // A label of 10:25:00 passes. Steps counted from the first reading would give 10:25:30,
        // which fails on its seconds.
        EXPECT_TRUE(s == 0 && m % 5 == 0) << label.text << " is not on a whole step";
    }
    // The readings run from 10:20:30 to 11:10:29, so the whole steps go from 10:25 to 11:10, ten
    // in all. Asking for nine allows one label to be left out, for example at an edge.
    EXPECT_GE(below, 9) << shown;
}

}  // namespace
}  // namespace tarvex
