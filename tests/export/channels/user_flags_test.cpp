// User flags on readings, alone and in a time-merged set.
#include "export/user_flags.h"

#include <gtest/gtest.h>

#include "model/containers/reading_array.h"
#include "support/time_merged_set.h"

namespace tarvex::test {
namespace {

// The one channel holds a tenth of the reading's time, so a copied value can be traced to its
// reading: time 25 gives 2.5, which GetValue returns as 2500.
std::unique_ptr<SurveyDoc> Data(std::vector<double> times) {
    std::vector<TimedValues> readings;
    for (double t : times) readings.push_back({t, {t / 10}});
    return MakeDataDocument({"A"}, readings);
}

TEST(UserFlags, SettingTheSameReadingTwiceGivesTwoEntriesAndTheLaterNumber) {
    auto doc = Data({10, 20, 30});
    doc->m_bNoSavePrompt = 0;
    SetFlag(*doc, 1, 0);
    SetFlag(*doc, 1, 0);
    // Both entries name reading 1; its flag number is the zero-based place of the later entry, so
    // 1 and not 0.
    EXPECT_EQ((std::vector<int>{1, 1}), doc->m_aFlagReadings);
    EXPECT_EQ(1, doc->m_pReadingArray->GetUserFlag(1));
    EXPECT_EQ(1, RemoveAllFlags(*doc));
    EXPECT_TRUE(doc->m_aFlagReadings.empty());
    EXPECT_EQ(-1, doc->m_pReadingArray->GetUserFlag(1));
}

TEST(UserFlags, InASetTheNthFlagOfAnyMemberIsTheGpsDocumentsNthCopy) {
    auto gps = MakeGpsDocument({{0, 0, 0, 1}, {10, 0, 100, 1}});
    auto a = Data({10, 20, 30});  // newest first: index 0 is time 30
    auto b = Data({15, 25});
    b->m_pReadingArray->m_dClockBias = 2.0;
    SetFlag(*a, 2, 1);  // time 10
    SetFlag(*b, 0, 1);  // time 25 + 2
    SetFlag(*a, 0, 1);  // time 30
    // The GPS document began without readings, so these three are the flag copies, newest first:
    // times 30, 27 and 10.
    ASSERT_EQ(2, gps->m_pReadingArray->GetLastIndex());
    // FlagNumberAtTime counts from 1 but GetUserFlag from 0: the copy at time 27 is 2 here and 1
    // below.
    EXPECT_EQ(1, FlagNumberAtTime(*gps, 10));
    EXPECT_EQ(2, FlagNumberAtTime(*gps, 27));
    EXPECT_EQ(3, FlagNumberAtTime(*gps, 30));
    EXPECT_EQ(-1, FlagNumberAtTime(*gps, 20));
    // Each member numbers its own flags, so time 27 is b's first although it is the set's second.
    EXPECT_EQ(0, b->m_pReadingArray->GetUserFlag(0));
    EXPECT_EQ(1, a->m_pReadingArray->GetUserFlag(0));
    EXPECT_EQ(1, gps->m_pReadingArray->GetUserFlag(1));
    EXPECT_DOUBLE_EQ(2500.0, gps->m_pReadingArray->GetValue(1, 0));  // its own copy of the values

    // Called on one member, the removal also clears the other and deletes the GPS document's
    // copies.
    EXPECT_EQ(1, RemoveAllFlags(*a));
    EXPECT_TRUE(b->m_aFlagReadings.empty());
    EXPECT_EQ(-1, b->m_pReadingArray->GetUserFlag(0));
    EXPECT_EQ(-1, gps->m_pReadingArray->GetLastIndex());
    EXPECT_TRUE(gps->m_aFlagReadings.empty());
}

TEST(UserFlags, WithoutAGpsDocumentASetMemberGetsNoFlag) {
    auto a = Data({10, 20});
    SetFlag(*a, 0, 0);
    EXPECT_TRUE(a->m_aFlagReadings.empty());
    EXPECT_EQ(0, RemoveAllFlags(*a));
}

}  // namespace
}  // namespace tarvex::test
