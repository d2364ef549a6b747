// Quenda NT logs in the desktop program: a GPS log and its line log chosen in File > Open
// under "Quenda NT Files" give one map window whose track is cut into the logged lines.
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/run_session.h"
#include "model/grid/line_array.h"
#include "settings/positioning_settings.h"
#include "support/nmea_text.h"
#include "support/ui/file_open_choice.h"
#include "views/map/ui/map_view.h"

namespace tarvex {
namespace {

// The tail of a log line: a leading space, date, time and line end, so Stamp(10) gives " 03/15/05
// 12:00:10.00" and CR LF. Put after a text, it completes the line.
std::string Stamp(int second, int hour = 12) {
    char text[40];
    std::snprintf(text, sizeof text, " 03/15/05 %02d:00:%02d.00\r\n", hour, second);
    return text;
}

// Sixty fixes, one per second from 12:00:00 to 12:00:59, with the GPS time and the logged time in
// step. The latitude grows by 0.0010 minutes a second, from 4339.0000 to 4339.0590, so no two
// fixes fall on the same spot.
std::string GpsLog() {
    std::string log;
    for (int s = 0; s < 60; ++s) {
        char body[96];
        std::snprintf(body, sizeof body,
                      "GPGGA,1200%02d.00,4339.%04d,N,07922.8000,W,1,08,1.0,100.0,M,,,,", s, s * 10);
        log += test::Nmea(body) + Stamp(s);
    }
    return log;
}

class QuendaWindows : public test::ProgramFixture {
protected:
    void FileOpen(const std::string& path, const char* line) {
        // The setting belongs to the whole program, so it is set before each open and does not
        // depend on what ran earlier.
        AppPositioningSettings().m_bUseRegexForGps = 0;
        test::ChooseInFileOpen(*this, {{path}, line});
    }
};

TEST_F(QuendaWindows, FileOpenOfAGpsLogThenItsLineLogCutsTheTrackIntoLines) {
    const std::string gpsPath = dir.Write("job.gps", GpsLog()).string();
    const std::string linePath =
        dir.Write("job.LineNumber", "START LINE 1" + Stamp(10) + "STOP LINE 1" + Stamp(20) +
                                        "START LINE 2" + Stamp(30) + "STOP LINE 2" + Stamp(40) +
                                        "START LINE 7" + Stamp(0, 13) + "STOP LINE 7" +
                                        Stamp(9, 13))
            .string();
    FileOpen(gpsPath, "quenda-files");
    ASSERT_EQ(manager.GetDocuments().GetCount(), 1u);
    auto* gps = dynamic_cast<CTarvex96Doc*>(
        static_cast<wxDocument*>(manager.GetDocuments().GetFirst()->GetData()));
    ASSERT_NE(gps, nullptr);
    EXPECT_NE(dynamic_cast<CTarvex96View*>(gps->GetFirstView()), nullptr);
    EXPECT_EQ(gps->m_pPositionArray->GetLastIndex(), 59);

    FileOpen(linePath, "quenda-files");
    // The line log works on the GPS document that is already open and adds no document of its own.
    EXPECT_EQ(manager.GetDocuments().GetCount(), 1u);
    int lines = 0;
    // Deleted lines keep their place in the array, so the last index alone would not give the
    // number of lines left.
    for (int i = 0; i <= gps->m_pLineArray->GetLastIndex(); ++i)
        lines += !gps->m_pLineArray->IsDeleted(i);
    EXPECT_EQ(lines, 2);
    // Both ends of a line belong to it: seconds 10 to 20 are 11 fixes and 30 to 40 another 11,
    // which makes 22. The other 38 fixes are no longer live.
    EXPECT_EQ(gps->m_pPositionArray->GetLiveCount(), 22);
    EXPECT_EQ(
        messages.last(),
        "The follwoing lines:\n 7\nhave no time overlap with positions and therefore discarded");
    EXPECT_EQ(messages.requests().back().icon, MsgIcon::Information);
    // The flag is set even though one of the three lines was dropped.
    EXPECT_TRUE(ThisRun().quendaLinesLoaded);
}

TEST_F(QuendaWindows, FileOpenOfAProjectOpensItsLogs) {
    // The project file names no logs; they are found beside it by the shared name Job1.
    const std::string project = dir.Write("Job1.Survey", "Quenda NT survey\r\n").string();
    dir.Write("Job1.Gps", GpsLog());
    dir.Write("Job1.T-430", "T430 51000.5 51001.0" + Stamp(5) + "T430 51000.7 51001.5" + Stamp(6));
    FileOpen(project, "quenda-project");
    // One document comes from the GPS log and one from the T-430 log.
    EXPECT_EQ(manager.GetDocuments().GetCount(), 2u);
    EXPECT_NE(ThisRun().gpsDocument, nullptr);
    EXPECT_TRUE(messages.texts().empty());
}

// A project's logs are judged by their own names: a folder named like a side file, a
// database or a line log changes nothing.
TEST_F(QuendaWindows, AProjectInAFolderOfAnyNameOpensItsLogs) {
    for (const char* folder : {"run.kvr.d", "run.Ore.d", "run.LineNumber.d"}) {
        SCOPED_TRACE(folder);
        // Each folder has to start from an empty program: documents left from the pass before
        // would add to the count of 2, and an old gpsDocument would satisfy the check below. The
        // documents are closed before the run's state is reset.
        manager.CloseDocuments(true);
        ResetThisRun();
        messages.Clear();
        std::filesystem::create_directories(dir.path() / folder);
        const std::string at = std::string(folder) + "/";
        const std::string project = dir.Write(at + "Job1.Survey", "Quenda NT survey\r\n").string();
        dir.Write(at + "Job1.Gps", GpsLog());
        dir.Write(at + "Job1.T-430",
                  "T430 51000.5 51001.0" + Stamp(5) + "T430 51000.7 51001.5" + Stamp(6));
        FileOpen(project, "quenda-project");
        EXPECT_EQ(manager.GetDocuments().GetCount(), 2u);
        EXPECT_NE(ThisRun().gpsDocument, nullptr);
        EXPECT_TRUE(messages.texts().empty()) << messages.last();
    }
}

// Instrument files among a project's logs join it as channels: a survey gives its readings
// and the run's GPS track, a base station one window.
TEST_F(QuendaWindows, InstrumentFilesOfAProjectOpenAsItsChannels) {
    const std::string project = dir.Write("Job2.Survey", "Quenda NT survey\r\n").string();
    dir.Write("Job2.base.stn", test::StationSurvey(2, false));
    dir.Write("Job2.stn", test::StationSurvey(0, false));
    FileOpen(project, "quenda-project");
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    std::vector<CTarvex96Doc*> docs;
    for (wxDocument* d : manager.GetDocumentsVector())
        docs.push_back(dynamic_cast<CTarvex96Doc*>(d));
    // Two files give three documents, because the survey is split: its readings go to one and its
    // positions to another. The checks below rely on their order, which is base station, survey
    // readings, GPS track.
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_STREQ(docs[0]->m_szSourceName2, "Base Station");
    EXPECT_STREQ(docs[0]->m_aChannelNames[0], "BASE_1");
    EXPECT_STREQ(docs[1]->m_szSourceName2, "T-430");
    EXPECT_STREQ(docs[1]->m_aChannelNames[0], "T-430_1");
    // A last index of -1 means an empty array. The survey's window has readings but no positions,
    // and the GPS document further down has it the other way round.
    EXPECT_EQ(docs[1]->m_pPositionArray->GetLastIndex(), -1);
    EXPECT_GE(docs[1]->m_pReadingArray->GetLastIndex(), 0);
    EXPECT_EQ(ThisRun().gpsDocument, docs[2]);
    EXPECT_STREQ(docs[2]->m_aChannelNames[0], "X");
    EXPECT_EQ(docs[2]->m_pReadingArray->GetLastIndex(), -1);
}

}  // namespace
}  // namespace tarvex
