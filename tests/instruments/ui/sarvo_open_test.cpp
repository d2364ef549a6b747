// File > Open of the marine logging program's logs: the GPS log as the one GPS map, a data
// log in an airborne window, and the files the opener turns away.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/open/file_open.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/run_session.h"
#include "settings/shell_settings.h"
#include "support/file_open_line.h"
#include "support/ui/program_fixture.h"
#include "views/map/ui/map_view.h"
#include "views/plots/ui/airborne_view.h"

namespace tarvex {
namespace {

// Keys for FileOpenLine. Under the project key the chosen file stands for its whole survey day;
// under the other key it stands for itself alone.
constexpr const char* kSarvoProjectLine = "sarvo-project";
constexpr const char* kSarvoLine = "sarvo-files";

// Each test goes the way a user's choice goes: OpenChosenFiles makes the request from the path and
// the chosen line, and dispatch opens it. The messages, dialogs and documents that result are read
// back from the base fixture.
class SarvoOpen : public test::ProgramFixture {
protected:
    // Chooses the file in File > Open under "Sarvo Files".
    OpenResult OpenChosen(const std::string& path, std::string_view line = kSarvoLine) {
        // Filled only from inside the callback: if OpenChosenFiles makes no request, the caller
        // gets a default OpenResult.
        OpenResult result;
        OpenChosenFiles(test::FileOpenLine(line), {path},
                        [&](const OpenRequest& r) { result = dispatch.Open(r); });
        return result;
    }
};

TEST_F(SarvoOpen, GpsLogOpensAsTheOneGpsMapAndADataLogInAnAirborneWindow) {
    const std::string gps =
        dir.Write("10152A.ref", "23.9,45.5,-75.25,2,1.2,7\n0.1,45.6,-75.5,1,0.8,7\n").string();
    const OpenResult map = OpenChosen(gps);
    ASSERT_EQ(map.kind, OpenResult::Kind::Opened) << messages.last();
    auto* mapDoc = dynamic_cast<CTarvex96Doc*>(map.doc);
    ASSERT_NE(mapDoc, nullptr);
    EXPECT_NE(dynamic_cast<CTarvex96View*>(mapDoc->GetFirstView()), nullptr);
    // Two lines were written and indexes count from zero, so the last one is 1.
    EXPECT_EQ(mapDoc->m_pPositionArray->GetLastIndex(), 1);
    EXPECT_EQ(ThisRun().gpsDocument, map.doc);

    // A second GPS log is refused while the first is open.
    const std::string second = dir.Write("10153A.ref", "1.0,45.5,-75.25,2,1.2,7\n").string();
    // Two messages come from one refusal: the reason first, then the general line. So the reason
    // is searched for among all of them and only the general line is compared with the last.
    EXPECT_EQ(OpenChosen(second).kind, OpenResult::Kind::NothingOpened);
    EXPECT_TRUE(messages.Saw("ONLY ALLOW ONE GPS FILE TO BE OPEN"));
    EXPECT_EQ(messages.last(), "CANNOT OPEN SARVO FILE");

    const std::string data =
        dir.Write("10152A.d01", "8.0,51234.5,12.3\n8.5,51236.5,12.4\n").string();
    const OpenResult airborne = OpenChosen(data);
    ASSERT_EQ(airborne.kind, OpenResult::Kind::Opened) << messages.last();
    auto* dataDoc = dynamic_cast<CTarvex96Doc*>(airborne.doc);
    ASSERT_NE(dataDoc, nullptr);
    EXPECT_NE(dynamic_cast<CAirborneView*>(dataDoc->GetFirstView()), nullptr);
    // Three numbers stand on each line, but the first is not counted as a channel, which leaves 2.
    EXPECT_EQ(dataDoc->m_nChannelCount, 2);
    // The stored value is the logged one times 1000: 51236.5 becomes 51236500. Index 0 holds the
    // second line of the file, so the readings are kept in reverse order.
    EXPECT_EQ(dataDoc->m_pReadingArray->GetValue(0, 0), 51236500.0);  // the file's last line
    // The setting holds the stored type of the line the file was chosen under, not a position
    // counted in this test.
    EXPECT_EQ(AppShellSettings().g_iOpenFilterIndex, Formats().StoredTypeOf(kSarvoLine));
}

TEST_F(SarvoOpen, TheProgramsOwnFilesAreNotLogsAndTheUserHearsIt) {
    const std::string info = dir.Write("10152A.log", "8.0,51234.5\n").string();
    // Queued before the open, because the question is asked while OpenChosen runs. Answering No
    // gives Cancelled, not NothingOpened.
    messages.Answer(MsgAnswer::No);
    EXPECT_EQ(OpenChosen(info).kind, OpenResult::Kind::Cancelled);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{
                  "10152A.log is not of the kind chosen in File > Open (Sarvo Files (*.*)).\n\n"
                  "Open it as the kind of file it is?"}));
    EXPECT_TRUE(manager.GetDocuments().empty());
}

// Under "All Files" only the file's own name can make it one of the logging program's
// files, and such a file is left to the column dialog: a folder named "x.logs" or "a.xyz"
// changes nothing.
TEST_F(SarvoOpen, InTheDefaultChainOnlyTheFileNameCountsAndNoLogIsLeftToTheColumnDialog) {
    // The first two cases carry the telling ending in the folder name only, the last two in the
    // file name itself. All four must end alike: NotMine, one column dialog and no message that
    // speaks of SARVO.
    const struct {
        const char* folder;
        const char* name;
    } cases[] = {{"day2.logs", "survey.dat"},
                 {"grid.xyz.d", "line.txt"},
                 {"plain", "notes.log"},
                 {"plain", "export.kvr.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + "/" + c.name);
        // Messages and dialog titles pile up in the fixture, so both are emptied for each case;
        // otherwise the second case would find two titles where one is expected.
        messages.Clear();
        dialogs.titles.clear();
        std::filesystem::create_directories(dir.path() / c.folder);
        const std::string path =
            dir.Write(std::string(c.folder) + "/" + c.name, "X Y Field\n1.0 2.0 48000.5\n")
                .string();
        EXPECT_EQ(OpenChosen(path, test::kAllFilesLine).kind, OpenResult::Kind::NotMine);
        // Comparing the whole list also fails when the dialog comes up twice or another one comes
        // with it.
        EXPECT_EQ(dialogs.titles, std::vector<std::string>{"Data file definition"});
        EXPECT_FALSE(messages.Saw("SARVO")) << messages.last();
    }
}

TEST_F(SarvoOpen, ASurveyDayOpensItsDataLogAndThenItsGpsLog) {
    // The data log is only written, never chosen: the opener has to find it beside the GPS log by
    // the shared name 10152A.
    dir.Write("10152A.d01", "8.0,51234.5,12.3\n8.5,51236.5,12.4\n");
    const std::string gps = dir.Write("10152A.ref", "8.0,45.5,-75.25,2,1.2,7\n").string();
    const OpenResult r = OpenChosen(gps, kSarvoProjectLine);
    ASSERT_EQ(r.kind, OpenResult::Kind::Opened) << messages.last();
    // The GPS log was the file chosen, yet it opens second: the result carries the last document,
    // while the front of the manager's list is the data log in its airborne view.
    EXPECT_EQ(r.doc, ThisRun().gpsDocument);  // the last one opened
    ASSERT_EQ(manager.GetDocuments().size(), 2u);
    auto* first = dynamic_cast<CTarvex96Doc*>(manager.GetDocuments().front());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<CAirborneView*>(first->GetFirstView()), nullptr);
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
}

TEST_F(SarvoOpen, ASurveyDayFindsItsLogsInEitherLetterCase) {
    // The data log has its ending in capitals while the chosen GPS log has a small one. Where file
    // names are case-sensitive, a search for 10152B.d01 alone would miss it and leave one document
    // instead of two.
    dir.Write("10152B.D01", "8.0,51234.5,12.3\n8.5,51236.5,12.4\n");
    const std::string gps = dir.Write("10152B.ref", "8.0,45.5,-75.25,2,1.2,7\n").string();
    const OpenResult r = OpenChosen(gps, kSarvoProjectLine);
    ASSERT_EQ(r.kind, OpenResult::Kind::Opened) << messages.last();
    EXPECT_EQ(manager.GetDocuments().size(), 2u);
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
}

TEST_F(SarvoOpen, ASurveyDayWithoutItsGpsLogSaysSo) {
    // This data log exists but holds no readings, and no 10152A.ref is written, so each of the
    // day's two logs fails for its own reason.
    dir.Write("10152A.d01", "no numbers here\n");
    const std::string chosen = (dir.path() / "10152A.d01").string();
    EXPECT_EQ(OpenChosen(chosen, kSarvoProjectLine).kind, OpenResult::Kind::NothingOpened);
    // One message for each log, data log first. The second names a file the user never chose: its
    // path is the chosen one with .d01 replaced by .ref.
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"Unknown File Type - " + chosen,
                                        "CANNOT OPEN " + (dir.path() / "10152A.ref").string()}));
    EXPECT_TRUE(manager.GetDocuments().empty());
}

// The survey day's files are judged by their own names: a folder whose name holds
// ".kvr", ".lst" or "INTERPOLATOR" does not hide a log that cannot be read.
TEST_F(SarvoOpen, AFolderNameNeverMakesADayFileAuxiliary) {
    for (const char* folder : {"day.kvr.d", "day.lst", "INTERPOLATOR"}) {
        SCOPED_TRACE(folder);
        // Without this the second folder would be compared with the messages of the first as well.
        messages.Clear();
        std::filesystem::create_directories(dir.path() / folder);
        const std::string chosen =
            dir.Write(std::string(folder) + "/10152A.d01", "no numbers here\n").string();
        EXPECT_EQ(OpenChosen(chosen, kSarvoProjectLine).kind, OpenResult::Kind::NothingOpened);
        // These are the same two messages as in a plain folder. If the folder name counted, the
        // unreadable data log would be passed over and its message would be lost.
        EXPECT_EQ(messages.texts(),
                  (std::vector<std::string>{
                      "Unknown File Type - " + chosen,
                      "CANNOT OPEN " + (dir.path() / folder / "10152A.ref").string()}));
    }
}

}  // namespace
}  // namespace tarvex
