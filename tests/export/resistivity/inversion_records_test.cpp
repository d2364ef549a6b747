#include "export/resistivity/inversion_records.h"

#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(ResvCommonSpacing, FindsTheLargestCommonDivisorInMillimetres) {
    struct Case {
        std::vector<double> lengths;  // sorted descending, as the export passes them
        double spacing;
    };
    const Case cases[] = {
        {{5.0, 2.5}, 2.5},
        {{1.0015, 0.5}, 0.001},  // 1001 mm and 500 mm share no divisor of 2 or more
        {{3.0, 2.0, 1.0}, 1.0},
        {{2.5, 2.0, 1.0}, 0.5},
        {{0.29}, 0.29},         // typed lengths are whole millimetres
        {{4.0, 0.001}, 0.001},  // a last length under 2 mm bounds the search below 2
        {{6.0, 0.0}, 0.001},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ResvCommonSpacing(c.lengths.data(), static_cast<int>(c.lengths.size())),
                         c.spacing)
            << c.lengths.front();
}

TEST(SpacingOffers, OffersOnlyFractionsWithAtMostThreeDecimals) {
    std::vector<std::string> texts;
    std::vector<int> divisors;
    for (const TSpacingOffer& o : SpacingOffers(1.0)) {
        texts.push_back(o.text);
        divisors.push_back(o.divisor);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"1.0000", "0.5000", "0.2500", "0.2000", "0.1250",
                                               "0.1000"}));
    EXPECT_EQ(divisors, (std::vector<int>{1, 2, 4, 5, 8, 10}));
    // The spacing itself is offered even when it needs four decimals.
    ASSERT_FALSE(SpacingOffers(0.0015).empty());
    EXPECT_EQ(SpacingOffers(0.0015).front().text, "0.0015");
    EXPECT_EQ(SpacingOffers(0.0015).size(), 1u);
}

TEST(MergeEqualResvRecords, AveragesEqualRecordsPairwiseAndDropsTinyValues) {
    std::vector<TResvInvRecord> records = {
        {1.0, 1.0, 2.0, 10.0, 0.0},      {2.0, 1.0, 2.0, 5.0, 0.0},     {1.0, 1.0, 2.0, 20.0, 4.0},
        {1.000001, 1.0, 2.0, 40.0, 0.0}, {3.0, 1.0, 2.0, 0.00001, 0.0}, {2.0, 1.0, 3.0, 7.0, 0.0},
    };
    MergeEqualResvRecords(records, false);
    ASSERT_EQ(records.size(), 3u);
    // (10 + 20) / 2 = 15, then (15 + 40) / 2: a running average, not the mean of three.
    EXPECT_DOUBLE_EQ(records[0].value, 27.5);
    EXPECT_DOUBLE_EQ(records[1].value, 5.0);
    EXPECT_DOUBLE_EQ(records[2].n, 3.0);

    std::vector<TResvInvRecord> byLine = {{1.0, 1.0, 2.0, 10.0, 0.0}, {1.0, 1.0, 2.0, 20.0, 4.0}};
    MergeEqualResvRecords(byLine, true);
    EXPECT_EQ(byLine.size(), 2u);  // different lines stay apart in 3-D
}

}  // namespace
}  // namespace tarvex
