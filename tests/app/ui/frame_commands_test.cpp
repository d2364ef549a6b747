// The main window's commands as units: the registration on a frame is what its menu events
// run and what its update pass asks, the events of other ids go on to their own handlers, the
// items go where the placement says, and the commands go with their frame. The program's own
// main window carries the items of every command it installs.
#include "gui/frame_commands.h"

#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include "gui/command_ids.h"
#include "support/ui/flush_windows.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

// Ids and a slot no menu uses, so the program's own registrations stay untouched.
constexpr int kRunId = -7101;
constexpr int kRuledId = -7102;
constexpr int kOtherId = -7103;
constexpr const char* kTestSlot = "a slot of the frame commands' test";

std::vector<int> IdsAt(WindowKind kind) {
    std::vector<int> ids;
    for (const MenuEntry& e : EntriesAt(kTestSlot, kind)) ids.push_back(e.id);
    return ids;
}

bool Send(wxFrame& frame, int id) {
    wxCommandEvent click(wxEVT_MENU, id);
    click.SetEventObject(&frame);
    return frame.ProcessWindowEvent(click);
}

TEST(FrameCommands, RunAndRuleAreTheRegisteredOnesUntilTheFrameGoes) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "frame commands");
    int runs = 0, others = 0;
    bool enabled = false, checked = true;
    frame->Bind(
        wxEVT_MENU, [&](wxCommandEvent&) { ++others; }, kOtherId);
    RegisterFrameCommand(*frame, {kRunId, {EveryWindowItem(kTestSlot, "Run", 1)}, [&] { ++runs; }});
    RegisterFrameCommand(*frame, {kRuledId,
                                  {EveryWindowItem(kTestSlot, "Ruled", 0, true)},
                                  [&] { runs += 100; },
                                  [&] { return enabled; },
                                  [&] { return checked; }});

    EXPECT_TRUE(Send(*frame, kRunId));
    EXPECT_TRUE(Send(*frame, kOtherId));  // not registered: its own handler answers
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(others, 1);

    // The update pass asks the rule; a command without one leaves the item alone.
    wxUpdateUIEvent ruled(kRuledId);
    EXPECT_TRUE(frame->ProcessWindowEvent(ruled));
    EXPECT_FALSE(ruled.GetEnabled());
    EXPECT_TRUE(ruled.GetChecked());
    wxUpdateUIEvent plain(kRunId);
    EXPECT_FALSE(frame->ProcessWindowEvent(plain));

    // Every window kind shows the items, by their order.
    for (WindowKind kind : {WindowKind::Main, WindowKind::Map, WindowKind::Airborne})
        EXPECT_EQ(IdsAt(kind), (std::vector<int>{kRuledId, kRunId}));
    EXPECT_EQ(EntriesAt(kTestSlot, WindowKind::Map)[0].kind, MenuEntry::Kind::Check);

    test::DestroyAndFlush(frame);
    EXPECT_EQ(FindFrameCommand(kRunId), nullptr);
    EXPECT_EQ(FindFrameCommand(kRuledId), nullptr);
    EXPECT_TRUE(IdsAt(WindowKind::Main).empty());
}

// Items are kept per owner: a command registered again under another owner takes the place of
// the first, items and all, instead of showing beside it.
TEST(FrameCommands, ARegistrationUnderAnotherOwnerReplacesTheFirst) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "frame commands");
    int runs = 0;
    RegisterFrameCommand(*frame,
                         {kRunId, {EveryWindowItem(kTestSlot, "First", 0)}, [&] { ++runs; }});
    RegisterFrameCommand(*frame, {kRunId,
                                  {EveryWindowItem(kTestSlot, "Second", 0)},
                                  [&] { runs += 10; },
                                  {},
                                  {},
                                  CommandOwner::MainFrame});
    const std::vector<MenuEntry> items = EntriesAt(kTestSlot, WindowKind::Main);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_STREQ(items[0].text, "Second");
    EXPECT_TRUE(Send(*frame, kRunId));
    EXPECT_EQ(runs, 10);
    test::DestroyAndFlush(frame);
    EXPECT_TRUE(IdsAt(WindowKind::Main).empty());
}

class ProgramFrameCommands : public test::ProgramFixture {};

// The main window's bar is made with the window, before the subsystems install their
// commands: it still shows every one of them and answers it.
TEST_F(ProgramFrameCommands, TheMainWindowsBarCarriesTheInstalledCommands) {
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    for (int id : {cmd::kBinaryToAscii, cmd::kDestripeWizard, cmd::kKvrSensorLag,
                   cmd::kCheckForUpdates, cmd::kImportT430, cmd::kViewStatusBar}) {
        EXPECT_NE(bar->FindItem(id), nullptr) << id;
        EXPECT_NE(FindFrameCommand(id), nullptr) << id;
    }
}

}  // namespace
}  // namespace tarvex
