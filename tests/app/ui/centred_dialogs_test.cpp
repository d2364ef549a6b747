// A question opens over its parent's middle as the parent stands on the screen now, even
// when the parent was moved and resized a moment before and the program has not stopped to
// lay it out again (a window manager maximising the main window while a file given on the
// command line opens).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "gui/whole_dialog_titles.h"
#include "support/ui/flush_windows.h"

namespace tarvex {
namespace {

TEST(ModalDialogPlace, AQuestionOpensOverItsParentsMiddleRightAfterTheParentMoved) {
    WholeDialogTitles asShown;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Parent", wxPoint(0, 0), wxSize(300, 200));
    frame->Show();
    test::LetTheDisplayCatchUp(400);

    // Moved and grown, and the question asked at once.
    frame->SetSize(300, 250, 800, 600);
    wxRect shownAt, parentAt;
    {
        wxDialog dialog(frame, wxID_ANY, "Question");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxStaticText(&dialog, wxID_ANY, "Survey type?"), 0, wxALL, 20);
        dialog.SetSizerAndFit(sizer);
        dialog.CallAfter([&] {
            test::LetTheDisplayCatchUp(400);
            shownAt = dialog.GetScreenRect();
            parentAt = frame->GetScreenRect();
            dialog.EndModal(wxID_CANCEL);
        });
        dialog.ShowModal();
    }

    const wxPoint middle = shownAt.GetPosition() + shownAt.GetSize() / 2;
    const wxPoint parentMiddle = parentAt.GetPosition() + parentAt.GetSize() / 2;
    EXPECT_NEAR(middle.x, parentMiddle.x, 40) << "parent " << parentAt.x << "," << parentAt.y << " "
                                              << parentAt.width << "x" << parentAt.height;
    EXPECT_NEAR(middle.y, parentMiddle.y, 40);
    test::DestroyAndFlush(frame);
}

}  // namespace
}  // namespace tarvex
