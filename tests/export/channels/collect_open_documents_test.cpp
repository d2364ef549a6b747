// Gathering the documents of a time-merged set.
#include "export/channels/collect_open_documents.h"

#include <gtest/gtest.h>

#include "model/containers/reading_array.h"
#include "model/time/time_code.h"
#include "settings/settings.h"
#include "support/time_merged_set.h"

namespace tarvex::test {
namespace {

// Builds small sets of documents in memory and checks which of them CollectOpenDocuments gathers,
// in what order and with what changes to their times. The documents are never passed in: the
// function finds them itself and fills the caller's arrays with plain pointers, so the owners must
// stay alive until the last check. Track covers the times 1000 to 2000, and the data documents are
// placed inside or outside that span.
std::unique_ptr<SurveyDoc> Track() { return MakeGpsDocument({{0, 0, 1000, 1}, {10, 0, 2000, 1}}); }

std::unique_ptr<SurveyDoc> Data(double from, double to) {
    return MakeDataDocument({"A"}, {{from, {1}}, {to, {2}}});
}

TEST(CollectOpenDocuments, YearAlignmentShiftsByTheDaysBetweenTheYears) {
    // Two-digit years run from 51 (1951) to 50 (2050). From 99 to 1 the base moves on by 365 + 366
    // = 731 days, so times shrink by that much; 50 to 51 goes back 99 years with 25 leap days, so
    // they grow.
    struct Case {
        int from, to;
        double days;
    } cases[] = {{99, 1, -731},  {1, 99, 731},   {3, 3, 0},      {80, 81, -366},
                 {79, 80, -365}, {95, 96, -365}, {96, 97, -366}, {50, 51, 99 * 365.0 + 25}};
    for (const Case& c : cases)
        EXPECT_EQ(c.days * 864000.0, BaseYearShift(c.from, c.to)) << c.from << "->" << c.to;
}

TEST(CollectOpenDocuments, AlignsYearsDropsDocumentsWithoutOverlapAndSortsByStart) {
    auto gps = Track();
    gps->m_nBaseYear = 1;
    auto late = Data(1500, 1800);
    late->m_nBaseYear = 1;
    auto outside = Data(5000, 6000);  // no overlap: removed, the last one moves into its slot
    outside->m_nBaseYear = 1;
    auto early = Data(900, 1100);
    early->m_nBaseYear = 1;
    auto old = MakeDataDocument({"B"}, {{1200.0 + 731 * 864000.0, {1}}});
    old->m_nBaseYear = 99;  // recorded in 1999 time: 731 days later than the 2001 track's base
    // Its times lie within the track, so only the cleared flag can keep it out of the result.
    auto unrelated = Data(1000, 1100);
    unrelated->m_bNoSavePrompt = 0;
    auto base = MakeBaseDocument({{800, {50000}}, {1900, {50001}}});
    base->m_nBaseYear = 1;

    int n = 0, nb = 0;
    SurveyDoc* surveys[kMaxCollectedDocuments];
    SurveyDoc* bases[kMaxCollectedDocuments];
    SurveyDoc* found = nullptr;
    CollectOpenDocuments(&n, surveys, &nb, bases, &found);
    EXPECT_EQ(gps.get(), found);
    ASSERT_EQ(3, n);
    // The starts are 900, 1200 and 1500, while the documents were made in another order.
    EXPECT_EQ(early.get(), surveys[0]);
    EXPECT_EQ(old.get(), surveys[1]);
    EXPECT_EQ(late.get(), surveys[2]);
    EXPECT_EQ(1, old->m_nBaseYear);
    EXPECT_EQ(1200.0, old->m_pReadingArray->GetTime(0));
    EXPECT_EQ(0, outside->m_bSelectedForExport);
    EXPECT_EQ(1, late->m_bSelectedForExport);
    ASSERT_EQ(1, nb);
    EXPECT_EQ(base.get(), bases[0]);
}

TEST(CollectOpenDocuments, DocumentWithoutReadingsDoesNotBreakTheCollection) {
    auto gps = Track();
    auto empty = MakeDataDocument({"A"}, {});
    auto data = Data(1200, 1300);
    int n = 0;
    SurveyDoc* surveys[kMaxCollectedDocuments];
    SurveyDoc* found = nullptr;
    CollectOpenDocuments(&n, surveys, nullptr, nullptr, &found);
    ASSERT_EQ(1, n);
    EXPECT_EQ(data.get(), surveys[0]);
}

TEST(CollectOpenDocuments, StopsUnsortedAndUnalignedAtOneHundredDocuments) {
    auto gps = Track();
    std::vector<std::unique_ptr<SurveyDoc>> docs;
    for (int i = 0; i < 101; ++i) {
        // Later documents start earlier, so sorting would reverse them; docs[0] in front shows
        // that none took place.
        docs.push_back(Data(1900.0 - i, 1950.0));
        docs.back()->m_nBaseYear = 50;
    }
    int n = 0;
    SurveyDoc* surveys[kMaxCollectedDocuments];
    CollectOpenDocuments(&n, surveys, nullptr, nullptr, nullptr);
    ASSERT_EQ(100, n);
    EXPECT_EQ(docs[0].get(), surveys[0]);
    EXPECT_EQ(docs[99].get(), surveys[99]);
    EXPECT_EQ(50, surveys[0]->m_nBaseYear);
}

}  // namespace
}  // namespace tarvex::test
