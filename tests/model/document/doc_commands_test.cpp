// The document's command seam: the subsystem that registers a command is the one that runs.
#include <gtest/gtest.h>

#include "model/document/doc_commands.h"
#include "model/document/survey_doc.h"

namespace tarvex {
namespace {

// Ids no menu uses, so the program's own registrations stay untouched.
constexpr int kFirstId = -7001;
constexpr int kSecondId = -7002;

TEST(DocCommands, RunsWhatWasRegisteredUntilReplacedOrRemoved) {
    EXPECT_EQ(FindDocCommand(kFirstId), nullptr);  // nobody registered it

    int runs = 0;
    RegisterDocCommand(kFirstId, {[&](SurveyDoc&) { runs += 1; }, {}});
    RegisterDocCommand(kSecondId, {[&](SurveyDoc&) { runs += 100; },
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

    RegisterDocCommand(kFirstId, {[&](SurveyDoc&) { runs += 10; }, {}});
    FindDocCommand(kFirstId)->run(doc);
    EXPECT_EQ(runs, 11);

    RegisterDocCommand(kFirstId, {});
    RegisterDocCommand(kSecondId, {});
    EXPECT_EQ(FindDocCommand(kFirstId), nullptr);
    EXPECT_EQ(FindDocCommand(kSecondId), nullptr);
}

}  // namespace
}  // namespace tarvex
