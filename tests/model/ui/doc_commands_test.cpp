// The document's commands as units: the subsystem that registers a command is the one that
// runs, its enable rule is the one asked, and its items go where its placement says.
#include "model/ui/doc_commands.h"

#include <gtest/gtest.h>

#include "gui/command_registry.h"
#include "model/document/survey_doc.h"

namespace tarvex {
namespace {

// Ids and a slot no menu uses, so the program's own registrations stay untouched.
constexpr int kFirstId = -7001;
constexpr int kSecondId = -7002;
constexpr const char* kTestSlot = "a slot of this test";

std::vector<int> IdsAt(WindowKind kind) {
    std::vector<int> ids;
    for (const MenuEntry& e : EntriesAt(kTestSlot, kind))
        ids.push_back(e.kind == MenuEntry::Kind::Separator ? 0 : e.id);
    return ids;
}

TEST(DocCommands, RunsWhatWasRegisteredUntilReplacedOrRemoved) {
    EXPECT_EQ(FindDocCommand(kFirstId), nullptr);  // nobody registered it

    int runs = 0;
    RegisterDocCommand({kFirstId, {}, [&](SurveyDoc&) { runs += 1; }, {}});
    RegisterDocCommand({kSecondId,
                        {},
                        [&](SurveyDoc&) { runs += 100; },
                        [](const SurveyDoc& doc) { return doc.m_bDespiked == 0; }});
    SurveyDoc doc;
    const DocCommand* first = FindDocCommand(kFirstId);
    ASSERT_NE(first, nullptr);
    first->run(doc);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(first->enabled);  // no rule: always enabled

    const DocCommand* second = FindDocCommand(kSecondId);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->enabled(doc));
    doc.m_bDespiked = 1;
    EXPECT_FALSE(second->enabled(doc));

    RegisterDocCommand({kFirstId, {}, [&](SurveyDoc&) { runs += 10; }, {}});
    FindDocCommand(kFirstId)->run(doc);
    EXPECT_EQ(runs, 11);

    RegisterDocCommand({kFirstId, {}, {}, {}});
    RegisterDocCommand({kSecondId, {}, {}, {}});
    EXPECT_EQ(FindDocCommand(kFirstId), nullptr);
    EXPECT_EQ(FindDocCommand(kSecondId), nullptr);
}

TEST(DocCommands, ItemsGoToTheirSlotInTheirWindowKindsInTheOrderRegistered) {
    const auto run = [](SurveyDoc&) {};
    RegisterDocCommand(
        {kFirstId, {{kTestSlot, KindsOf(WindowKind::Map), "First", false, true}}, run, {}});
    RegisterDocCommand({kSecondId, {{kTestSlot, kDocumentWindows, "Second"}}, run, {}});
    EXPECT_EQ(IdsAt(WindowKind::Map),
              (std::vector<int>{kFirstId, 0, kSecondId}));  // 0: the separator after
    EXPECT_EQ(IdsAt(WindowKind::Profile), (std::vector<int>{kSecondId}));
    EXPECT_TRUE(IdsAt(WindowKind::Main).empty());

    // Registered again, a command keeps its place; removed, its items go.
    RegisterDocCommand({kFirstId, {{kTestSlot, kDocumentWindows, "First again"}}, run, {}});
    EXPECT_EQ(IdsAt(WindowKind::Profile), (std::vector<int>{kFirstId, kSecondId}));
    EXPECT_STREQ(EntriesAt(kTestSlot, WindowKind::Profile)[0].text, "First again");
    RegisterDocCommand({kFirstId, {}, {}, {}});
    RegisterDocCommand({kSecondId, {}, {}, {}});
    EXPECT_TRUE(IdsAt(WindowKind::Map).empty());
}

}  // namespace
}  // namespace tarvex
