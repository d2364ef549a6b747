#include "app/ui/main_frame.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/menu.h>

namespace tarvex {
namespace {

TEST(MainFrame, HasTitleAndFileAndHelpMenus) {
    wxDocManager manager;
    auto* frame = new MainFrame(&manager, "Tarvex");
    EXPECT_EQ(frame->GetTitle(), "Tarvex");
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->FindMenu("File"), wxNOT_FOUND);
    EXPECT_NE(bar->FindMenu("Help"), wxNOT_FOUND);
    EXPECT_NE(bar->FindItem(wxID_EXIT), nullptr);
    frame->Destroy();
}

}  // namespace
}  // namespace tarvex
