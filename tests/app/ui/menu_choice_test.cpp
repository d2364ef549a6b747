// The tests' way of choosing a menu item is the net under the command routing: a click that
// no handler takes fails the test that chose it, however the item got into the menu.
#include "support/ui/menu_choice.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>

namespace tarvex {
namespace {

constexpr int kAnswered = -7301;
constexpr int kUnanswered = -7302;

TEST(MenuChoice, AClickThatNoHandlerTakesFailsTheTest) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "menu choice");
    auto* menu = new wxMenu;
    menu->Append(kAnswered, "Answered");
    menu->Append(kUnanswered, "Unanswered");
    auto* bar = new wxMenuBar;
    bar->Append(menu, "Menu");
    frame->SetMenuBar(bar);
    int runs = 0;
    frame->Bind(
        wxEVT_MENU, [&runs](wxCommandEvent&) { ++runs; }, kAnswered);
    // A handler that looks at every click and passes it on does not count as taking it.
    frame->Bind(wxEVT_MENU, [](wxCommandEvent& e) { e.Skip(); });

    test::ChooseMenuItem(*frame, kAnswered, "Answered");
    EXPECT_EQ(runs, 1);
    EXPECT_NONFATAL_FAILURE(test::ChooseMenuItem(*frame, kUnanswered, "Unanswered"),
                            "Unanswered reached no handler");
    EXPECT_EQ(runs, 1);
    frame->Destroy();
}

}  // namespace
}  // namespace tarvex
