// What the map window shows between commands: the status-bar read-out belongs to the
// window under the pointer, the Edit menu names the edit it undoes before it opens, and
// the keys the stacked profiles' pop-up names do what it says.
#include <gtest/gtest.h>
#include <wx/statusbr.h>

#include "gui/command_ids.h"
#include "map_commands_fixture.h"
#include "support/ui/menu_choice.h"

namespace tarvex {
namespace {

class MapWindowState : public MapCommands {
protected:
    void Idle() {
        wxIdleEvent idle;
        frame->ProcessWindowEvent(idle);
    }
    std::vector<std::string> StatusPanes() {
        std::vector<std::string> panes;
        wxStatusBar* bar = frame->GetStatusBar();
        for (int i = 1; i < bar->GetFieldsCount(); ++i)
            panes.push_back(bar->GetStatusText(i).utf8_string());
        return panes;
    }
};

TEST_F(MapWindowState, AfterASurveyClosesTheNextWindowShowsNoneOfItsReadOut) {
    CTarvex96Doc* second = OpenStation("second.stn", 0);
    CTarvex96Doc* first = OpenStation("first.stn", 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    CTarvex96View* view = MapOf(first);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(PaneAt(view, ClientOf(view, 0), cmd::kPaneLine), "LN: 1");

    test::ChooseMenuItem(*child, cmd::kFileClose, "Close");
    ASSERT_EQ(manager.GetDocumentsVector().size(), 1u);
    ASSERT_EQ(manager.GetDocumentsVector()[0], second);
    auto* next = dynamic_cast<CTarvex96View*>(second->GetFirstView());
    ASSERT_NE(next, nullptr);
    for (int pane :
         {cmd::kPaneDateTime, cmd::kPaneLine, cmd::kPaneMark, cmd::kPaneX, cmd::kPaneY}) {
        wxString text;
        next->StatusPaneText(pane, text);
        EXPECT_EQ(text, "") << pane;
    }
    Idle();
    EXPECT_EQ(StatusPanes(), std::vector<std::string>(StatusPanes().size()));
}

TEST_F(MapWindowState, TheEditMenuNamesTheEditBeforeItOpens) {
    CTarvex96Doc* doc = OpenStation("map.stn", 0);
    CTarvex96View* view = MapOf(doc);
    ASSERT_NE(view, nullptr);
    test::ChooseMenuItem(*child, cmd::kFilterSmoothDuplicateTimes,
                         "Smooth All Readings with Duplicate Time");
    ASSERT_EQ(doc->m_strUndoText, "&Undo Smooth Duplicate Time");
    // GTK sizes a menu as it opens: the label must be the edit's before that.
    Idle();
    wxMenuItem* undo = child->GetMenuBar()->FindItem(cmd::kEditUndo);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->GetItemLabelText(), "Undo Smooth Duplicate Time");
}

TEST_F(MapWindowState, PlusAndMinusZoomTheStackedProfilesWithThePointerOverTheMap) {
    CTarvex96Doc* doc = OpenStation("map.stn", 0);
    CTarvex96View* view = MapOf(doc);
    ASSERT_NE(view, nullptr);
    auto type = [&](int key) {
        wxKeyEvent typed(wxEVT_CHAR);
        typed.m_keyCode = key;
        typed.m_uniChar = key < WXK_START ? key : 0;
        typed.SetEventObject(view->GetCanvas());
        view->GetCanvas()->GetEventHandler()->ProcessEvent(typed);
        return view->m_MapProfiles.Scale();
    };
    // No profiles drawn: the keys do nothing, as the greyed items would.
    const double unzoomed = view->m_MapProfiles.Scale();
    EXPECT_EQ(type('+'), unzoomed);

    wxCommandEvent all(wxEVT_MENU, cmd::kProfilesAll);
    view->ProcessEvent(all);
    ASSERT_GT(view->m_MapProfiles.PlottedCount(), 0);
    const double plotted = view->m_MapProfiles.Scale();
    const double in = type('+');
    EXPECT_GT(in, plotted);
    EXPECT_GT(type(WXK_NUMPAD_ADD), in);
    EXPECT_EQ(type('-'), in);
    EXPECT_EQ(type(WXK_NUMPAD_SUBTRACT), plotted);
}

}  // namespace
}  // namespace tarvex
