// The airborne window with the real keyboard: after one of its dialogs closes, Ctrl+Z takes
// back the last edit at once, as it does before, without a click into the window first.
// These tests share the display, so they run alone.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/mdi.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "gui/command_ids.h"
#include "import/surfer/surfer_import_settings.h"
#include "import/ui/surfer_import_dlg.h"
#include "model/containers/reading_array.h"
#include "model/document/filter_document.h"
#include "support/ui/flush_windows.h"
#include "support/ui/menu_choice.h"
#include "support/ui/program_fixture.h"
#include "views/plots/ui/airborne_view.h"

namespace tarvex {
namespace {

// A column file of TIME, DATE and MAG, a reading a second.
std::string AirborneColumns() {
    std::string text = "TIME DATE MAG\n";
    char line[96];
    for (int r = 0; r < 120; ++r) {
        std::snprintf(line, sizeof line, "10:%02d:%02d.00 03/15/05 %.3f\n", r / 60, r % 60,
                      48000.0 + r);
        text += line;
    }
    return text;
}

class AirborneKeys : public test::ProgramFixture {
protected:
    CTimePlotView* OpenAirborne() {
        dialogs.answer = wxID_OK;
        dialogs.inspect = [](wxDialog& dialog) {
            auto* d = dynamic_cast<CSurferImportDlg*>(&dialog);
            if (!d) return;
            d->m_iXColumn = d->m_iYColumn = -1;
            d->m_iTimeColumn = 0;
            d->m_iDateColumn = 1;
            d->m_astrChannels = {"3: MAG"};
            d->m_iHowToLoad = kSurferDataOnly;
            d->m_bDontUseLines = 1;
        };
        CTarvex96Doc* doc = Open(OpenRequest::UnderLine(
            dir.Write("air.dat", AirborneColumns()).string(), "column-file"));
        dialogs.answer = wxID_CANCEL;
        dialogs.inspect = nullptr;
        return doc ? dynamic_cast<CAirborneView*>(doc->GetFirstView()) : nullptr;
    }

    wxUIActionSimulator sim;
};

TEST_F(AirborneKeys, CtrlZWorksAtOnceAfterADialogCloses) {
    frame->SetSize(1000, 700);
    frame->Show();
    frame->Raise();
    CTimePlotView* view = OpenAirborne();
    ASSERT_NE(view, nullptr);
    wxMDIChildFrame* child = Activate(view);
    ASSERT_NE(child, nullptr);
    CTarvex96Doc* doc = view->GetDocument();
    test::LetTheDisplayCatchUp();
    // The user's click into the plot gives it the keys.
    sim.MouseMove(view->Canvas()->GetScreenRect().GetPosition() + wxPoint(200, 200));
    test::LetTheDisplayCatchUp(100);
    sim.MouseClick();
    test::LetTheDisplayCatchUp();

    // Two edits, so that one is still there to take back after the first Ctrl+Z.
    TReadingArray& readings = *doc->m_pReadingArray;
    const double first = readings.GetValue(0, 0);
    ASSERT_EQ(doc->SaveUndo("Test edit", kUndoReadings), 1);
    readings.SetValue(0, 0, first + 100);
    sim.Char('z', wxMOD_CONTROL);
    test::LetTheDisplayCatchUp();
    ASSERT_EQ(readings.GetValue(0, 0), first) << "Ctrl+Z before any dialog";

    ASSERT_EQ(doc->SaveUndo("Test edit", kUndoReadings), 1);
    readings.SetValue(0, 0, first + 100);
    // A real dialog of the window, shown modal and closed with Escape.
    dialogs.Unregister();
    bool shown = false;
    wxTimer escape;
    escape.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal() && d->IsShownOnScreen()) {
                shown = true;
                sim.Char(WXK_ESCAPE);
                return;
            }
        escape.StartOnce(100);
    });
    escape.StartOnce(300);
    test::ChooseMenuItem(*child, cmd::kPlotSensorsSetup, "Plot Sesnors Setup");
    dialogs.Register();
    ASSERT_TRUE(shown);
    test::LetTheDisplayCatchUp();
    sim.Char('z', wxMOD_CONTROL);
    test::LetTheDisplayCatchUp();
    EXPECT_EQ(readings.GetValue(0, 0), first) << "Ctrl+Z after the dialog closed";
}

}  // namespace
}  // namespace tarvex
