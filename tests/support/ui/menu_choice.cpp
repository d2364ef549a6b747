/*
 * Plays a menu choice by sending the frame an update event and then a command event with the same
 * id.
 */
#include "support/ui/menu_choice.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>

namespace tarvex::test {

void ChooseMenuItem(wxFrame& frame, int id, const std::string& label) {
    wxMenuItem* item = frame.GetMenuBar()->FindItem(id);
    ASSERT_NE(item, nullptr) << label;
    EXPECT_EQ(item->GetItemLabelText().utf8_string(), label);
    wxUpdateUIEvent update(id);
    frame.ProcessWindowEvent(update);
    // An update event that no handler answered has no enabled state set, and the item then counts
    // as enabled.
    ASSERT_TRUE(!update.GetSetEnabled() || update.GetEnabled()) << label << " is greyed";
    wxCommandEvent click(wxEVT_MENU, id);
    EXPECT_TRUE(frame.ProcessWindowEvent(click)) << label << " reached no handler";
}

}  // namespace tarvex::test
