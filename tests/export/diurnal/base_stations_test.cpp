#include "export/diurnal/base_stations.h"

#include <string>

#include <gtest/gtest.h>

#include "export/column_export/column_export.h"
#include "export/column_export/column_header.h"
#include "model/containers/reading_array.h"
#include "model/grid/grid.h"
#include "platform/progress.h"
#include "support/export/survey_builder.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::ScriptedMessages;
using test::SurveyBuilder;
using test::SurveyTime;
using test::TempDir;

constexpr double kYear2009 = 365 * 86400.0;  // seconds from 1 January 2009 to 2010

// A survey recorded newest first: one reading a second from second 100 down to second 20,
// on one line with one position per reading.
struct DiurnalSurvey {
    DiurnalSurvey() {
        int p = 0;
        for (int s = 100; s >= 20; s -= 10, ++p) {
            survey.AddReading(51000 + s, 51100 + s, s);
            survey.AddPosition(1, p, 0, p, s, 1);
        }
        survey.AddLine(0, p - 1);
    }
    SurveyBuilder survey;
};

// A base recording newest first: `first` seconds down in steps of 10, values rising by
// 10 nT from `value` (the newest).
void FillBase(SurveyBuilder& base, double first, int count, double value, double yearShift = 0) {
    for (int i = 0; i < count; ++i) base.AddReading(value + 10 * i, 0, first - 10 * i + yearShift);
}

TEST(BaseStations, CollectAlignsOtherYearsAndKeepsOverlappingOnes) {
    DiurnalSurvey s;
    SurveyBuilder latest(kDocBaseStation);
    FillBase(latest, 105, 4, 50000);
    SurveyBuilder lastYear(kDocBaseStation);
    lastYear.doc.m_nBaseYear = 9;
    FillBase(lastYear, 45, 4, 49000, kYear2009);
    SurveyBuilder nextDay(kDocBaseStation);
    FillBase(nextDay, 100 + 86400, 4, 48000);
    SurveyBuilder notABase;
    FillBase(notABase, 100, 4, 47000);
    EXPECT_TRUE(IsBaseStationOpen());

    std::vector<BaseStationEntry> list;
    ASSERT_EQ(2, CollectBaseStations(s.survey.doc, list, kMaxBaseStations));
    EXPECT_EQ(&latest.doc, list[0].doc);
    EXPECT_EQ(&lastYear.doc, list[1].doc);
    // Shifted by the whole days of 2009 onto the survey's year, for good.
    EXPECT_EQ(10, lastYear.doc.m_nBaseYear);
    EXPECT_DOUBLE_EQ(SurveyTime(45), lastYear.doc.m_pReadingArray->GetTime(0));
    EXPECT_EQ(1, CollectBaseStations(s.survey.doc, list, 1));

    EXPECT_EQ(&latest.doc, TakeLatestBaseStation(list = {{&lastYear.doc}, {&latest.doc}}));
    EXPECT_EQ(&lastYear.doc, TakeLatestBaseStation(list));
    EXPECT_EQ(nullptr, TakeLatestBaseStation(list));
}

TEST(BaseStations, ValuesAreInterpolatedAcrossRecordings) {
    DiurnalSurvey s;
    SurveyBuilder latest(kDocBaseStation);
    FillBase(latest, 105, 4, 50000);  // 105 .. 75 s
    SurveyBuilder older(kDocBaseStation);
    FillBase(older, 45, 4, 49000);  // 45 .. 15 s
    DiurnalSearch search;
    ASSERT_EQ(2, CollectBaseStations(s.survey.doc, search.list, kMaxBaseStations));
    ASSERT_TRUE(search.StartPass());
    struct Case {
        double seconds, nT;
    };
    // Survey times newest first, as the export asks for them.
    const Case cases[] = {
        {110, 50000},  // after the newest base reading: that reading
        {100, 50005}, {95, 50010}, {90, 50015}, {30, 49015},  // in the older recording
        {20, 49025},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        double value = 0;
        ASSERT_TRUE(BaseStationValueAt(search, SurveyTime(c.seconds), value));
        EXPECT_NEAR(c.nT * 1000, value, 1e-6);
    }
    double value = 0;
    EXPECT_FALSE(BaseStationValueAt(search, SurveyTime(10), value));  // before every recording
}

TEST(BaseStations, DiurnalColumnSubtractsTheBaseAndItsBias) {
    ScriptedMessages messages;
    TempDir dir;
    DiurnalSurvey s;
    SurveyBuilder base(kDocBaseStation);
    FillBase(base, 105, 10, 50000);  // 105 .. 15 s
    base.doc.m_pReadingArray->m_dFieldBias = 0.5;
    TExportSettings& e = s.survey.doc.m_pGrid->m_export;
    e.m_nSensorType = 2;
    e.m_nColumnMask = static_cast<int32_t>(kColumnReading1 | kColumnDiurnal1 | kColumnDiurnal2);
    SilentProgress progress;
    ASSERT_EQ(1, ExportSurfer(s.survey.doc, (dir / "d.dat").string(), progress));
    const std::string text = TempDir::Read(dir / "d.dat");
    // At 100 s: 51100 - 50005 - 0.5 and 51200 - 50005 - 0.5.
    EXPECT_EQ(0u, text.find("    LEFT_RDG    LEFT_DNL   RIGHT_DNL\r\n"
                            "   51100.000    1094.500    1194.500\r\n"))
        << text;
}

TEST(BaseStations, WithoutBaseStationTheDiurnalColumnsAreDropped) {
    ScriptedMessages messages;
    TempDir dir;
    DiurnalSurvey s;
    SurveyBuilder unrelated(kDocBaseStation);
    FillBase(unrelated, 100 + 86400, 4, 48000);  // the next day: no overlap
    TExportSettings& e = s.survey.doc.m_pGrid->m_export;
    e.m_nSensorType = 2;
    e.m_nColumnMask = static_cast<int32_t>(kColumnReading1 | kColumnDiurnal1 | kColumnDiurnal2);
    SilentProgress progress;
    ASSERT_EQ(1, ExportSurfer(s.survey.doc, (dir / "d.dat").string(), progress));
    EXPECT_EQ(0u, TempDir::Read(dir / "d.dat").find("    LEFT_RDG\r\n   51100.000\r\n"));
    // The choice stays dropped for the next export.
    EXPECT_EQ(static_cast<int32_t>(kColumnReading1), e.m_nColumnMask);
    EXPECT_TRUE(messages.requests().empty());
}

}  // namespace
}  // namespace tarvex
