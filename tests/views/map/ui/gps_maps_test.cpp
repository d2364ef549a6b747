// Gps > "Draw new map using GPS data" in the program's windows: a dump opened with File >
// Open becomes a new map drawn from the GPS sentences it logged, after the question about
// its GPS correction file; the Quenda NT form opens it as a logger's instrument, its
// readings in an airborne window and its track as the run's GPS document.
#include <filesystem>

#include <gtest/gtest.h>
#include <wx/mdi.h>

#include "gui/command_ids.h"
#include "instruments/dump/dump_importer.h"
#include "instruments/station/station_line_writer.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/run_session.h"
#include "model/ui/doc_dialogs.h"
#include "settings/instrument_file_settings.h"
#include "settings/positioning_settings.h"
#include "support/dump/dump_encoder.h"
#include "support/nmea_text.h"
#include "support/temp_dir.h"
#include "support/ui/file_open_choice.h"
#include "support/ui/menu_choice.h"
#include "views/map/ui/map_view.h"
#include "views/plots/ui/airborne_view.h"

namespace tarvex {
namespace {

constexpr const char* kStandardLabel =
    "Draw new map using GPS data  and the feature of a regular 430 survey";
constexpr const char* kQuendaLabel =
    "Draw new map using GPS data  and the features of Quenda NT survey";
constexpr int kFixes = 4;

// A mapped line of four marks, each followed by a reading and a GGA sentence 0.01' further
// north; a last mark closes the line (a sentence takes the line of the mark after it).
std::string GpsLoggingDump() {
    test::DumpEncoder e;
    uint32_t t = 100;
    for (int k = 0; k < kFixes; ++k) {
        e.Mark(t, 1000 * k, 0, 5, k);
        e.Reading(t + 2, 48000000 + 100 * k, 48000150 + 100 * k);
        char gga[96];
        std::snprintf(gga, sizeof gga,
                      "GPGGA,0800%02d.00,45%02d.5000,N,07330.0000,W,1,08,0.9,545.4,M,,,,", 10 + k,
                      30 + k);
        e.SerialText(t + 4, test::Nmea(gga), 1);
        t += 10;
    }
    e.Mark(t, 1000 * kFixes, 0, 5, kFixes);
    const std::vector<uint8_t> bytes = e.Build();
    return std::string(bytes.begin(), bytes.end());
}

class GpsMaps : public test::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        AppPositioningSettings().m_bUseRegexForGps = 0;
        SetDumpImportRunner(nullptr);  // the dump reads without its progress window
    }
    std::vector<CTarvex96Doc*> Documents() {
        std::vector<CTarvex96Doc*> docs;
        for (wxDocument* d : manager.GetDocumentsVector())
            docs.push_back(dynamic_cast<CTarvex96Doc*>(d));
        return docs;
    }
    // The survey's map window, active, with the command chosen from its Gps menu.
    void ChooseOnMap(CTarvex96Doc* survey, int id, const char* label) {
        auto* child = Activate(survey->GetFirstView());
        ASSERT_NE(child, nullptr);
        test::ChooseMenuItem(*child, id, label);
    }
    bool Offered(CTarvex96Doc* doc, int id) {
        auto* child = Activate(doc->GetFirstView());
        wxUpdateUIEvent update(id);
        child->ProcessWindowEvent(update);
        return !update.GetSetEnabled() || update.GetEnabled();
    }
};

TEST_F(GpsMaps, TheStandardMapAsksAboutTheCorrectionFileAndOpensWithoutIt) {
    const std::string dump = dir.Write("line5.bin", GpsLoggingDump()).string();
    const std::string correction = dir.Write("base.csv", "08:00:00,0.0,0.0\n").string();
    test::ChooseInFileOpen(*this, {{dump, correction}, "t430-binary-gps-correction"});
    ASSERT_EQ(Documents().size(), 1u) << messages.last();
    CTarvex96Doc* survey = Documents().front();
    EXPECT_EQ(survey->m_strGpsCorrectionPath, correction);
    EXPECT_EQ(survey->m_bHasGps, 1);
    EXPECT_EQ(survey->m_bGeographic, 0);

    // The correction file has gone since.
    std::filesystem::remove(correction);
    dialogs.titles.clear();
    dialogs.answer = wxID_OK;
    ChooseOnMap(survey, cmd::kGpsMapStandard, kStandardLabel);
    EXPECT_EQ(dialogs.titles, std::vector<std::string>{"GPS correction"});
    EXPECT_TRUE(messages.Saw("GPS correction load failed!"));

    ASSERT_EQ(Documents().size(), 2u);
    CTarvex96Doc* map = Documents().back();
    EXPECT_NE(dynamic_cast<CTarvex96View*>(map->GetFirstView()), nullptr);
    EXPECT_EQ(map->m_bGeographic, 1);
    EXPECT_EQ(map->m_bGpsCorrected, 0);
    EXPECT_EQ(map->m_strSourcePath, dump);
    // The positions are the logged fixes, in degrees; the survey keeps its marks.
    const TPositionArray& fixes = *map->m_pPositionArray;
    ASSERT_EQ(fixes.GetLastIndex(), kFixes - 1);
    EXPECT_NEAR(fixes.GetPoint(0).x, -735000000.0, 1.0);
    EXPECT_GT(fixes.GetPoint(0).y, 455000000.0);
    EXPECT_EQ(survey->m_pPositionArray->GetLastIndex(), kFixes);

    // A GPS map offers neither command again; the survey still does.
    EXPECT_FALSE(Offered(map, cmd::kGpsMapStandard));
    EXPECT_FALSE(Offered(map, cmd::kGpsMapQuenda));
    EXPECT_TRUE(Offered(survey, cmd::kGpsMapStandard));
}

TEST_F(GpsMaps, TheQuendaMapOpensTheReadingsAndTheTrackOfTheRun) {
    const std::string dump = dir.Write("line5.bin", GpsLoggingDump()).string();
    test::ChooseInFileOpen(*this, {{dump}, "t430-binary"});
    ASSERT_EQ(Documents().size(), 1u) << messages.last();
    CTarvex96Doc* survey = Documents().front();
    messages.Clear();

    ChooseOnMap(survey, cmd::kGpsMapQuenda, kQuendaLabel);
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    ASSERT_EQ(Documents().size(), 3u);
    CTarvex96Doc* readings = Documents()[1];
    CTarvex96Doc* track = Documents()[2];

    EXPECT_NE(dynamic_cast<CAirborneView*>(readings->GetFirstView()), nullptr);
    EXPECT_EQ(readings->m_pReadingArray->GetLastIndex(), kFixes - 1);
    EXPECT_EQ(readings->m_pPositionArray->GetLastIndex(), -1);
    EXPECT_STREQ(readings->m_aChannelNames[0], "T-430_1");
    EXPECT_STREQ(readings->m_aChannelNames[1], "T-430_2");
    EXPECT_STREQ(readings->m_aChannelNames[2], "PseudoGradient");
    EXPECT_STREQ(readings->m_aChannelLabels[2], "Gradient");
    EXPECT_STREQ(readings->m_aChannelNames[3], "DIURNAL_1");
    EXPECT_STREQ(readings->m_szSourceName2, "T-430");

    EXPECT_NE(dynamic_cast<CTarvex96View*>(track->GetFirstView()), nullptr);
    EXPECT_EQ(ThisRun().gpsDocument, track);
    EXPECT_EQ(track->m_bGeographic, 1);
    EXPECT_EQ(track->m_pReadingArray->GetLastIndex(), -1);
    EXPECT_GE(track->m_pPositionArray->GetLastIndex(), 0);
    EXPECT_NEAR(track->m_pPositionArray->GetPoint(0).x, -735000000.0, 1.0);
    EXPECT_EQ(track->m_nChannelCount, 8);
    EXPECT_STREQ(track->m_aChannelNames[7], "LAYBACK");
    EXPECT_STREQ(track->m_szSourceName2, "GPS");
    EXPECT_EQ(readings->m_bMustSaveAs, 1) << "never saved over the file they came from";
    EXPECT_EQ(track->m_bMustSaveAs, 1);

    // One GPS track per run: the survey no longer offers the Quenda NT map.
    EXPECT_FALSE(Offered(survey, cmd::kGpsMapQuenda));
    EXPECT_TRUE(Offered(survey, cmd::kGpsMapStandard));
}

// A station survey with a GGA sentence after each reading of its one line, as a console
// writes it with its GPS on serial channel 1; older consoles write no survey header.
std::string StationSurveyWithGps(bool header = true) {
    std::string out;
    const double rate = 1.0;
    if (header) AppendSurveyHeaderLine(out, 0, 0, &rate);
    const auto at = [](int second) { return StationTime{10, 0, second, 0, 1, 2, 3}; };
    StationMark mark;
    mark.line = 1;
    AppendMarkLine(out, StationLayout::FixedColumns, mark, at(0));
    const StationSerialFields serial{513, 1};
    for (int r = 0; r < kFixes; ++r) {
        AppendReadingLine(out, StationLayout::FixedColumns, 48000.0 + r, 48010.0 + r, at(1 + 2 * r),
                          0);
        char gga[96];
        std::snprintf(gga, sizeof gga,
                      "GPGGA,1000%02d.00,45%02d.5000,N,07330.0000,W,1,08,0.9,545.4,M,,,,",
                      2 + 2 * r, 30 + r);
        AppendTextLine(out, StationLayout::FixedColumns, kTagSerialText, test::Nmea(gga),
                       at(2 + 2 * r), &serial);
    }
    mark.mark = 1;
    mark.x = 100.0;
    mark.counter = kFixes;
    AppendMarkLine(out, StationLayout::FixedColumns, mark, at(1 + 2 * kFixes));
    return out;
}

// The GPS map is drawn from the survey's file but is not the survey: it has a name of its
// own, and File > Save or the question of Ctrl+W ask for a new file, never the survey's.
TEST_F(GpsMaps, TheMapIsNeverSavedOverTheSurveyItWasDrawnFrom) {
    const std::string stn = dir.Write("gps.stn", StationSurveyWithGps()).string();
    const std::string original = test::TempDir::Read(stn);
    CTarvex96Doc* survey = Open(stn);
    ASSERT_NE(survey, nullptr) << messages.last();
    ASSERT_EQ(survey->m_bHasGps, 1);
    ASSERT_EQ(survey->m_bMustSaveAs, 0) << "the survey itself saves over its own file";
    dialogs.answer = wxID_OK;
    ChooseOnMap(survey, cmd::kGpsMapStandard, kStandardLabel);
    ASSERT_EQ(Documents().size(), 2u) << messages.last();
    CTarvex96Doc* map = Documents().back();
    EXPECT_EQ(map->GetTitle(), "gps (GPS map)");

    int asked = 0;
    DocumentDialogs().saveAsPath = [&asked](std::string&) {
        ++asked;
        return false;  // the user cancels the name
    };
    auto* child = Activate(map->GetFirstView());
    ASSERT_NE(child, nullptr);
    map->SetModifiedFlag(true);
    wxCommandEvent save(wxEVT_MENU, cmd::kFileSave);
    frame->ProcessWindowEvent(save);
    EXPECT_EQ(asked, 1) << "File > Save asks for a name";

    messages.Clear();
    messages.Answer(MsgAnswer::Yes);
    child = Activate(map->GetFirstView());
    test::ChooseMenuItem(*child, cmd::kFileClose, "Close");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Save changes to " +
                                                         (dir / "gps (GPS map)").string() + " ?"});
    EXPECT_EQ(asked, 2) << "Yes asks for a name too";
    DocumentDialogs().saveAsPath = nullptr;
    EXPECT_EQ(test::TempDir::Read(stn), original);
}

// A survey without a header was opened as a simple survey on a grid; its GPS map is drawn
// from the fixes as the file holds them, without asking the survey type or the grid again.
TEST_F(GpsMaps, TheStandardMapOfASurveyWithoutHeaderTakesTheFixesWithoutAsking) {
    const std::string stn = dir.Write("old.stn", StationSurveyWithGps(false)).string();
    AppInstrumentFileSettings().g_i430SurveyType = 0;  // "Simple survey"
    dialogs.answer = wxID_OK;
    CTarvex96Doc* survey = Open(stn);
    ASSERT_NE(survey, nullptr) << messages.last();
    ASSERT_FALSE(dialogs.titles.empty());
    ASSERT_EQ(dialogs.titles.front(), "430 Survey Information");
    ASSERT_EQ(survey->m_bHasGps, 1);
    ASSERT_EQ(survey->m_bGeographic, 0);

    dialogs.titles.clear();
    ChooseOnMap(survey, cmd::kGpsMapStandard, kStandardLabel);
    EXPECT_EQ(dialogs.titles, std::vector<std::string>{});
    ASSERT_EQ(Documents().size(), 2u) << messages.last();
    CTarvex96Doc* map = Documents().back();
    EXPECT_EQ(map->m_bGeographic, 1);
    const TPositionArray& fixes = *map->m_pPositionArray;
    ASSERT_EQ(fixes.GetLastIndex(), kFixes - 1);
    for (int i = 0; i < kFixes; ++i) {
        EXPECT_NEAR(fixes.GetPoint(i).x, -735000000.0, 1.0);
        EXPECT_NEAR(fixes.GetPoint(i).y, 455000000.0 + 1000000.0 * (i + 0.5) / 6.0, 1.0);
    }
    EXPECT_EQ(AppInstrumentFileSettings().g_i430SurveyType, 0) << "the user's last answer";
}

}  // namespace
}  // namespace tarvex
