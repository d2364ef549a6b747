// A window class's commands as units: one binding sends a window's menu and update events to
// the first command of its table that takes the id in that window; a derived class's command
// of an id wins over its base's; an id no command takes goes on to the handlers behind the
// binding, as if nothing were bound. The classes' items land in the menus of their kinds, also
// where several classes or owners place one id.
#include "gui/view_commands.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/event.h>

namespace tarvex {
namespace {

constexpr int kShared = -7201;    // the base's command, which the derived class overrides
constexpr int kBaseOnly = -7202;  // the base's command, which the derived class inherits
constexpr int kKindOnly = -7203;  // taken by one kind of window only
constexpr int kRuleOnly = -7204;  // a rule for the item, no handler
constexpr int kUnknown = -7205;   // no command at all

struct BaseWindow : wxEvtHandler {
    std::string ran;
    bool special = false;
    bool flag = false;
};

struct DerivedWindow : BaseWindow {
    std::optional<wxString> label;
};

ViewCommands<BaseWindow> BaseCommands() {
    return {{kShared, [](BaseWindow& w) { w.ran += "base-shared "; },
             [](BaseWindow&) { return false; }},
            {kBaseOnly,
             [](BaseWindow& w) { w.ran += "base-only "; },
             {},
             [](BaseWindow& w) { return w.flag; }}};
}

ViewCommands<DerivedWindow> DerivedCommands() {
    return {{kShared, [](DerivedWindow& w) { w.ran += "derived-shared "; },
             [](DerivedWindow&) { return true; }},
            {kKindOnly,
             [](DerivedWindow& w) { w.ran += "kind-only "; },
             [](DerivedWindow&) { return true; },
             {},
             {},
             [](DerivedWindow& w) { return w.special; }},
            {kRuleOnly,
             {},
             [](DerivedWindow&) { return false; },
             {},
             [](DerivedWindow& w) { return w.label; }}};
}

struct Outcome {
    bool handled = false;
    std::string ran;
};

// A window routing through the derived table, with a handler bound before its commands that
// sees every event they skip.
class RoutedWindow {
public:
    RoutedWindow() {
        m_window.Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_window.ran += "behind "; });
        m_window.Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
            m_window.ran += "behind ";
            e.Enable(true);
        });
        m_table = OwnThenBase(DerivedCommands(), BaseCommands());
        BindViewCommands(static_cast<BaseWindow&>(m_window),
                         [this]() -> const ViewCommands<BaseWindow>& { return m_table; });
    }
    DerivedWindow& Window() { return m_window; }

    std::string Choose(int id) {
        m_window.ran.clear();
        wxCommandEvent click(wxEVT_MENU, id);
        m_window.ProcessEvent(click);
        return m_window.ran;
    }
    wxUpdateUIEvent Update(int id) {
        m_window.ran.clear();
        wxUpdateUIEvent update(id);
        m_window.ProcessEvent(update);
        return update;
    }

private:
    DerivedWindow m_window;
    ViewCommands<BaseWindow> m_table;
};

TEST(ViewCommands, EachIdGoesToTheFirstCommandThatTakesItInThisWindow) {
    struct Case {
        int id;
        bool special;
        const char* ran;
    };
    const Case cases[] = {
        {kShared, false, "derived-shared "},  // the derived command wins over the base's
        {kBaseOnly, false, "base-only "},     // the base's command is inherited
        {kKindOnly, true, "kind-only "},      // this kind of window takes the id
        {kKindOnly, false, "behind "},        // another kind skips it, as if nothing were bound
        {kRuleOnly, false, "behind "},        // a rule without a handler leaves the click alone
        {kUnknown, false, "behind "},
    };
    for (const Case& c : cases) {
        RoutedWindow routed;
        routed.Window().special = c.special;
        EXPECT_EQ(routed.Choose(c.id), c.ran) << "id " << c.id << " special " << c.special;
    }
}

TEST(ViewCommands, UpdatesSetWhatTheCommandRulesAndSkipTheRest) {
    RoutedWindow routed;
    DerivedWindow& window = routed.Window();

    wxUpdateUIEvent shared = routed.Update(kShared);
    EXPECT_TRUE(shared.GetSetEnabled());
    EXPECT_TRUE(shared.GetEnabled()) << "the derived rule, not the base's";
    EXPECT_FALSE(shared.GetSetChecked());

    // A command with only a check mark leaves the item's state alone.
    window.flag = true;
    wxUpdateUIEvent checked = routed.Update(kBaseOnly);
    EXPECT_FALSE(checked.GetSetEnabled());
    EXPECT_TRUE(checked.GetSetChecked());
    EXPECT_TRUE(checked.GetChecked());

    // The label is set while the command names one, and kept while it does not.
    window.label = wxString("&Undo Move");
    wxUpdateUIEvent labelled = routed.Update(kRuleOnly);
    EXPECT_TRUE(labelled.GetSetText());
    EXPECT_EQ(labelled.GetText(), "&Undo Move");
    EXPECT_FALSE(labelled.GetEnabled());
    window.label.reset();
    EXPECT_FALSE(routed.Update(kRuleOnly).GetSetText());
    EXPECT_EQ(window.ran, "");

    // Another kind of window, or an id without a command: the handler behind answers.
    window.special = false;
    EXPECT_TRUE(routed.Update(kKindOnly).GetEnabled());
    EXPECT_EQ(window.ran, "behind ");
    EXPECT_TRUE(routed.Update(kUnknown).GetEnabled());
    EXPECT_EQ(window.ran, "behind ");
}

std::vector<std::string> ItemsAt(const char* slot, WindowKind kind) {
    std::vector<std::string> items;
    for (const MenuEntry& e : EntriesAt(slot, kind))
        items.push_back(e.kind == MenuEntry::Kind::Separator ? "----"
                        : e.kind == MenuEntry::Kind::Check   ? std::string("[x] ") + e.text
                                                             : std::string(e.text));
    return items;
}

TEST(ViewCommands, ItemsOfClassesAndOwnersSharingAnIdGoToTheirKindsInOrder) {
    constexpr const char* kSlot = "a slot of the view commands' test";
    constexpr WindowKinds kMap = KindsOf(WindowKind::Map);
    constexpr WindowKinds kProfile = KindsOf(WindowKind::Profile);
    const ViewCommands<BaseWindow> base = {
        {.id = kShared, .places = {{kSlot, kMap, "Shared on maps", false, false, 20}}},
        {.id = kBaseOnly, .places = {{kSlot, kMap | kProfile, "Base only", true, false, 10}}}};
    const ViewCommands<DerivedWindow> derived = {
        {.id = kShared,
         .places = {{kSlot, kProfile, "Shared on profiles", false, false, 20, true}}}};
    const ViewCommands<BaseWindow> otherOwner = {
        {.id = kShared,
         .places = {{kSlot, KindsOf(WindowKind::Airborne), "Another owner's", false, true, 5}}}};
    ViewCommandItems items;
    items.Add(CommandOwner::MapView, base);
    items.Add(CommandOwner::MapView, derived);
    items.Add(CommandOwner::PlotView, otherOwner);
    items.Place();

    using Items = std::vector<std::string>;
    EXPECT_EQ(ItemsAt(kSlot, WindowKind::Map), (Items{"[x] Base only", "Shared on maps"}));
    EXPECT_EQ(ItemsAt(kSlot, WindowKind::Profile),
              (Items{"[x] Base only", "----", "Shared on profiles"}));
    EXPECT_EQ(ItemsAt(kSlot, WindowKind::Airborne), (Items{"Another owner's", "----"}));

    // Placing again replaces, and no places take an owner's items away.
    items.Place();
    EXPECT_EQ(ItemsAt(kSlot, WindowKind::Map).size(), 2u);
    PlaceCommand(kShared, CommandOwner::MapView, {});
    PlaceCommand(kBaseOnly, CommandOwner::MapView, {});
    EXPECT_EQ(ItemsAt(kSlot, WindowKind::Map), Items{});
    EXPECT_EQ(ItemsAt(kSlot, WindowKind::Airborne), (Items{"Another owner's", "----"}));
    PlaceCommand(kShared, CommandOwner::PlotView, {});
    EXPECT_EQ(ItemsAt(kSlot, WindowKind::Airborne), Items{});
}

}  // namespace
}  // namespace tarvex
