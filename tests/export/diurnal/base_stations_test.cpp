#include "export/diurnal/base_stations.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/column_export/column_export.h"
#include "export/column_export/column_header.h"
#include "export/column_export/deleted_value_marker.h"
#include "model/containers/reading_array.h"
#include "model/grid/grid.h"
#include "platform/progress.h"
#include "settings/export_file_settings.h"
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
        {100, 50005}, {95, 50010}, {90, 50015},  // in the latest recording
        {60, 49515},                             // between the recordings
        {30, 49015},  {20, 49025},               // in the older recording
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        double value = 0;
        ASSERT_TRUE(BaseStationValueAt(search, SurveyTime(c.seconds), value));
        EXPECT_NEAR(c.nT * 1000, value, 1e-6);
    }
    // Outside the base readings' span there is no base value, not the nearest one held.
    for (double outside : {110.0, 10.0}) {
        double value = 0;
        EXPECT_FALSE(BaseStationValueAt(search, SurveyTime(outside), value)) << outside;
    }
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

// The survey's export with a diurnal column against one base document filled by `fill`,
// and what the user was told (the file named "d.dat").
struct Exported {
    std::string text;
    std::vector<std::string> told;
};

Exported DiurnalExport(void (*fill)(SurveyBuilder&)) {
    ScriptedMessages messages;
    TempDir dir;
    DiurnalSurvey s;
    SurveyBuilder base(kDocBaseStation);
    fill(base);
    TExportSettings& e = s.survey.doc.m_pGrid->m_export;
    e.m_nSensorType = 2;
    e.m_nColumnMask = static_cast<int32_t>(kColumnReading1 | kColumnDiurnal1);
    SilentProgress progress;
    const std::string path = (dir / "d.dat").string();
    if (ExportSurfer(s.survey.doc, path, progress) != 1) return {"failed", {}};
    Exported out{TempDir::Read(dir / "d.dat"), messages.texts()};
    for (std::string& told : out.told)
        if (const std::size_t at = told.find(path); at != std::string::npos)
            told.replace(at, path.size(), "d.dat");
    return out;
}

TEST(BaseStations, BaseFilesInEitherOrderGiveTheSameDiurnalValues) {
    // 105 .. 15 s, newest first as the instrument writes it.
    const std::string newestFirst =
        DiurnalExport([](SurveyBuilder& b) { FillBase(b, 105, 10, 50000); }).text;
    ASSERT_NE(std::string::npos, newestFirst.find("   51100.000    1095.000\r\n")) << newestFirst;
    const struct {
        const char* what;
        void (*fill)(SurveyBuilder&);
    } cases[] = {
        {"oldest first",
         [](SurveyBuilder& b) {
             for (int i = 9; i >= 0; --i) b.AddReading(50000 + 10 * i, 0, 105 - 10 * i);
         }},
        {"newest first in two runs, the later written first",
         [](SurveyBuilder& b) {
             for (int i = 5; i < 10; ++i) b.AddReading(50000 + 10 * i, 0, 105 - 10 * i);
             for (int i = 0; i < 5; ++i) b.AddReading(50000 + 10 * i, 0, 105 - 10 * i);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Exported exported = DiurnalExport(c.fill);
        EXPECT_EQ(newestFirst, exported.text);
        EXPECT_TRUE(exported.told.empty());
    }
}

TEST(BaseStations, SurveyReadingsOutsideTheBaseSpanGetNoDiurnalValue) {
    // Base readings from 65 s down to 35 s; survey readings from 100 s down to 20 s.
    const Exported exported = DiurnalExport([](SurveyBuilder& b) { FillBase(b, 65, 4, 50000); });
    const std::string& text = exported.text;
    const std::string marker = DeletedValueMarker(AppExportFileSettings());
    for (int s = 100, row = 1; s >= 20; s -= 10, ++row) {
        SCOPED_TRACE(s);
        std::size_t at = 0;
        for (int k = 0; k < row; ++k) at = text.find("\r\n", at) + 2;
        const std::string line = text.substr(at, text.find("\r\n", at) - at);
        const bool covered = s <= 65 && s >= 35;
        EXPECT_EQ(covered, line.find(marker) == std::string::npos) << line;
    }
    EXPECT_EQ(std::vector<std::string>{"6 readings of d.dat have no diurnal value: the "
                                       "base-station readings do not reach their times."},
              exported.told);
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
