// File > Print Preview as a user opens it from a survey's window: the preview stands over the
// main window's middle, whole on the screen, and has the keyboard.
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/mdi.h>
#include <wx/prntbase.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "gui/command_ids.h"
#include "model/ui/survey_document.h"
#include "support/ui/menu_choice.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

class PrintPreviewWindow : public test::ProgramFixture {};

wxPreviewFrame* ShownPreview() {
    for (wxWindow* top : wxTopLevelWindows)
        if (auto* preview = dynamic_cast<wxPreviewFrame*>(top)) return preview;
    return nullptr;
}

TEST_F(PrintPreviewWindow, OpensCentredOnTheMainWindowWithinTheScreenWithTheFocus) {
    CTarvex96Doc* doc = OpenStation("survey.dat", 0);
    ASSERT_NE(doc, nullptr);
    wxMDIChildFrame* window = Activate(doc->GetFirstView());
    ASSERT_NE(window, nullptr);
    const wxRect screen = wxDisplay(0u).GetClientArea();
    // Main windows placed in the middle and near a corner of the screen.
    for (const wxRect& main : {wxRect(140, 120, 1000, 760), wxRect(0, 0, 700, 500)}) {
        frame->SetSize(main);
        frame->Show();
        wxYield();
        test::ChooseMenuItem(*window, cmd::kPrintPreview, "Print Preview");
        wxPreviewFrame* preview = ShownPreview();
        ASSERT_NE(preview, nullptr);
        for (int i = 0; i < 5; ++i) wxYield();
        const wxRect at = preview->GetRect();
        const wxRect around = frame->GetRect();
        EXPECT_TRUE(screen.Contains(at))
            << at.x << "," << at.y << " " << at.width << "x" << at.height;
        const wxPoint middle(at.x + at.width / 2, at.y + at.height / 2);
        const wxPoint mainMiddle(around.x + around.width / 2, around.y + around.height / 2);
        EXPECT_NEAR(middle.x, mainMiddle.x, 2);
        EXPECT_NEAR(middle.y, mainMiddle.y, 2);
        // The keyboard comes with the display server's focus event, which a loaded machine
        // delivers late: waited for, up to two seconds.
        const auto previewHasFocus = [preview] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && wxGetTopLevelParent(focus) == preview;
        };
        for (wxStopWatch watch; !previewHasFocus() && watch.Time() < 2000;) {
            wxYield();
            wxMilliSleep(10);
        }
        wxWindow* focus = wxWindow::FindFocus();
        EXPECT_TRUE(previewHasFocus())
            << "the keyboard stays with " << (focus ? focus->GetName() : "nothing");
        preview->Close(true);
        wxYield();
    }
}

}  // namespace
}  // namespace tarvex
