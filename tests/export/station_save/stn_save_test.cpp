/*
 * Saves small surveys built in memory as station files and checks the text on disk, down to column
 * widths, empty values and line ends. The usual path is to fill a survey document, call Save, then
 * read the file from a temporary folder as one string. Two tests go further and load the saved
 * file with the station reader, because a record can look right and still come back changed. The
 * last tests cover what happens around the writing: a cancelled save, a target that cannot be
 * created, and a save started from the document itself.
 */
#include "export/station_save/stn_save.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "instruments/station/import_430_ascii.h"
#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/doc_services.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/time/time_code.h"
#include "platform/progress.h"
#include "support/export/survey_builder.h"
#include "support/importer_fixture.h"
#include "support/scripted_messages.h"
#include "support/station/sample_station.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::ScriptedMessages;
using test::TempDir;

// Second 0 is written as 10:22:31.50 on 05/12/10, so At(1) appears in the expected records as
// 10:22:32.50.
double At(double seconds) { return test::SurveyTime(seconds); }

// Joins the shared survey builder to the writer under test, so a test can change the document
// directly between building it and saving it.
struct StnSurvey : test::SurveyBuilder {
    using SurveyBuilder::SurveyBuilder;
    // Hands back the writer's own result: 1 when the file was written, 0 when the save was
    // cancelled or the file could not be created.
    int Save(const std::filesystem::path& path, IProgress& progress) {
        return WriteStnFile(doc, path.string(), 0, progress);
    }
};

TEST(StnSave, SurveyRecordsInFileOrder) {
    ScriptedMessages messages;
    TempDir dir;
    StnSurvey s;
    s.TwoLines();
    // A field note at the second reading, a pause after it, a flagged value. Both were
    // logged before the first mark (no position yet), so they stay before it.
    TFieldNote note(-1, At(1), -1, 1, TPause::kNoteTag);
    note.SetText("OUTCROP here");
    s.doc.m_pFieldNoteArray->Add(note);
    s.doc.m_pPauseArray->Add(TPause(-1, At(1), -1, 1, TPause::kPauseTag));
    // Indexes count from 0, so this is the second value of the fourth reading. The writer puts a
    // quoted empty string in that column and still writes the rest of the record, as the row of
    // 10:22:35.50 shows.
    s.doc.m_pReadingArray->FlagValue(3, 1);
    SilentProgress progress;
    ASSERT_EQ(1, s.Save(dir / "out.stn", progress));
    const std::string text = TempDir::Read(dir / "out.stn");
    // Records run in time order, with each position after the two readings it closes. The note and
    // the pause share the second reading's time and must come between that reading and the first
    // position. Columns are padded to a fixed width, so the spaces count too.
    const std::string expectedStart =
        "99 1 0\r\n"
        "0   51234.567  51230.000 10:22:31.50 05/12/10   0\r\n"
        "0   51235.500  51231.250 10:22:32.50 05/12/10   0\r\n"
        "33 OUTCROP here 10:22:32.50 05/12/10\r\n"
        "9  10:22:32.50 05/12/10\r\n"
        "3    500000.000  4500000.000 10:22:33.50 05/12/10          2           1           0   "
        "0\r\n"
        "0   51235.567  51231.000 10:22:34.50 05/12/10   0\r\n"
        "0   51236.500         \"\" 10:22:35.50 05/12/10   0\r\n"
        "3    500000.000  4500010.000 10:22:36.50 05/12/10          2           1           1   "
        "0\r\n";
    EXPECT_EQ(expectedStart, text.substr(0, expectedStart.size()));
    // 1 header, 12 readings, 6 positions, 1 note, 1 pause.
    EXPECT_EQ(21, std::count(text.begin(), text.end(), '\n'));
    // The text must end exactly with a line end: the last "\r\n" plus its two characters has to
    // reach the full size, with nothing after it.
    EXPECT_EQ(text.size(), text.rfind("\r\n") + 2);
    EXPECT_EQ("Save  " + (dir / "out.stn").string(), progress.title());
    EXPECT_TRUE(messages.requests().empty());
}

// Deletes by two routes: a whole line by the line's flag, and a single position by its own. In
// both cases the readings belonging to the deleted positions must go as well, or they would run
// into the next position that is kept.
TEST(StnSave, DeletedLinesAndPositionsAreLeftOutWithTheirReadings) {
    ScriptedMessages messages;
    TempDir dir;
    StnSurvey s;
    s.TwoLines();
    // This is a local copy, so the flag reaches the document only through the SetAt below.
    TLine line = s.doc.m_pLineArray->GetAt(0);
    line.SetFlags(TLine::kDeleted);
    s.doc.m_pLineArray->SetAt(0, line);
    s.doc.m_pPositionArray->SetFlags(4, TPosition::kDeleted);
    SilentProgress progress;
    ASSERT_EQ(1, s.Save(dir / "out.stn", progress));
    const std::string text = TempDir::Read(dir / "out.stn");
    // The leading space matters: without it the search would also match the tail of a northing
    // such as 4500000.000.
    EXPECT_EQ(std::string::npos, text.find(" 500000.000 "));  // line 1
    EXPECT_EQ(std::string::npos, text.find("51235.567"));     // line 1's readings
    EXPECT_EQ(std::string::npos, text.find("4500010.000"));   // the deleted position
    // Header, two positions of line 2 with two readings each.
    EXPECT_EQ(7, std::count(text.begin(), text.end(), '\n'));
}

// Surveys without readings save as the header alone, so the whole file can be compared. The second
// number follows the document kind, and -9 stands for a kind with no number of its own. The third
// is 1 for geographic coordinates, but drops to 0 once they are corrected or projected.
TEST(StnSave, HeaderLineFollowsKindCoordinatesAndNotes) {
    struct Case {
        int kind;
        int geographic, corrected, projected, aurix;
        bool lineNote;
        const char* header;
    };
    const Case cases[] = {
        {kDocSimpleSurvey, 0, 0, 0, -1, false, "99 0 0\r\n"},
        {kDocMappedSurvey, 0, 0, 0, -1, false, "99 1 0\r\n"},
        {kDocStationSurvey, 0, 0, 0, -1, false, "99 3 0\r\n"},
        {0x15, 0, 0, 0, -1, false, "99 -9 0\r\n"},  // kind 5 in the low nibble
        {kDocMappedSurvey, 1, 0, 0, -1, false, "99 1 1\r\n"},
        {kDocMappedSurvey, 1, 1, 0, -1, false, "99 1 0\r\n"},
        {kDocMappedSurvey, 1, 0, 1, -1, false, "99 1 0\r\n"},
        {kDocSimpleSurvey, 0, 0, 0, -1, true, "99 0 0 0.5\r\n"},
        {kDocSimpleSurvey, 0, 0, 0, 1, false, "AURIX METHOD 1\r\n99 0 0\r\n"},
    };
    ScriptedMessages messages;
    TempDir dir;
    // All cases save to the same path, so each save must also replace the text of the one before
    // it completely.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        StnSurvey s(c.kind);
        s.doc.m_bGeographic = c.geographic;
        s.doc.m_bGpsCorrected = c.corrected;
        s.doc.m_bProjected = c.projected;
        s.doc.m_nAurixMethod = c.aurix;
        // Set in every case, yet only the case with a line note expects 0.5 in its header: the
        // interval is written because of the note, not because it has a value.
        s.doc.m_dSampleInterval = 0.5;
        if (c.lineNote) s.doc.m_pLineNoteArray->Add(TFieldNote(1, At(0), 0, 0, 33));
        SilentProgress progress;
        ASSERT_EQ(1, s.Save(dir / "h.stn", progress));
        EXPECT_EQ(c.header, TempDir::Read(dir / "h.stn"));
    }
}

// Metric positions are written with three decimals, which would cut -79.3832123456 to -79.383.
// With geographic coordinates the record must carry ten, padded with zeros where the value is
// shorter, as in 43.6532000000.
TEST(StnSave, DegreePositionsKeepTenDecimals) {
    ScriptedMessages messages;
    TempDir dir;
    StnSurvey s;
    s.doc.m_bGeographic = 1;
    s.doc.m_dCoordScale = 10000000.0;
    s.AddReading(1, 2, 0);
    s.AddPosition(12, 7, -79.3832123456, 43.6532, 1, 1);
    s.AddLine(0, 0);
    SilentProgress progress;
    ASSERT_EQ(1, s.Save(dir / "g.stn", progress));
    const std::string text = TempDir::Read(dir / "g.stn");
    EXPECT_NE(std::string::npos, text.find("\r\n3  -79.3832123456 43.6532000000 10:22:32.50"))
        << text;
}

TEST(StnSave, ReceiverReadingsAndLineGeometry) {
    ScriptedMessages messages;
    TempDir dir;
    StnSurvey s(kDocSimpleSurvey);
    s.doc.m_nQlxChannels = 5;  // three receivers
    s.doc.m_nQlxValues = 3;
    s.doc.m_dSampleInterval = 1.0;
    const double v[3] = {1500, 0, 2250};
    s.doc.m_pReadingArray->Add(TReading(s.doc.m_pSensorArray.get(), 0, 3, v, At(0), -1));
    // Flags the middle of the three values. Its column must stay as a quoted empty string, so that
    // 2250 is still read as the third receiver and does not move into second place.
    s.doc.m_pReadingArray->FlagValue(0, 1);
    s.AddPosition(1, 0, 0, 0, 0, 1);
    s.AddLine(0, 0);
    TFieldNote geometry(1, At(0), 0, 0, 33);
    geometry.SetGeometry(1, 5, 5, 5, 0, 0);
    geometry.SetLineIndex(0);
    s.doc.m_pLineNoteArray->Add(geometry);
    SilentProgress progress;
    ASSERT_EQ(1, s.Save(dir / "r.stn", progress));
    const std::string text = TempDir::Read(dir / "r.stn");
    // Values are written divided by 1000, so 1500 becomes 1.500 and 2250 becomes 2.250. The line
    // ends at both sides of the searched text pin it to one whole record.
    EXPECT_NE(std::string::npos,
              text.find("\r\n30 3      1.500 0 \"\" 0      2.250 0 10:22:31.50 05/12/10\r\n"))
        << text;
    EXPECT_NE(std::string::npos,
              text.find("\r\n33  TRSV      1.000      5.000      5.000      5.000 "
                        "10:22:31.50 05/12/10\r\n"))
        << text;
}

// The TRSV record holds the array as stored, whatever the receivers: a save that wrote the
// lengths one receiver sees would move the electrodes further on every save.
struct GeometryCase {
    // Also becomes the end of the test's name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    int receiverMode;  // the document's receiver mode as the reader leaves it
    int values;        // values per reading
    // Second value of each reading; used only by the case with two values per reading.
    double secondSensor;
};
// GoogleTest finds this overload by the argument's type and prints the name in place of the
// struct's raw bytes.
void PrintTo(const GeometryCase& c, std::ostream* out) { *out << c.name; }

class StnSaveLineGeometry : public ::testing::TestWithParam<GeometryCase>,
                            protected test::ImporterFixture {
protected:
    StnSaveLineGeometry() : ImporterFixture("t430-ascii", RegisterT430AsciiImporter) {}

    // Finds the tag, then widens to the line ends on both sides, leaving them out. It relies on a
    // line standing before the record, which the header provides. With no such record it returns
    // an empty string, so the comparison fails with a readable difference.
    static std::string TrsvLine(const std::string& text) {
        const size_t at = text.find("TRSV");
        if (at == std::string::npos) return {};
        const size_t start = text.rfind("\r\n", at) + 2;
        return text.substr(start, text.find("\r\n", at) - start);
    }
};

TEST_P(StnSaveLineGeometry, SaveReopenSaveKeepsTheStoredLengths) {
    const GeometryCase& c = GetParam();
    StnSurvey s(kDocSimpleSurvey);
    s.doc.m_nQlxChannels = c.receiverMode;
    s.doc.m_nQlxValues = c.values;
    for (int i = 0; i < 3; ++i) {
        if (c.values == 3) {
            const double v[3] = {1500.0 + i, 0, 2250.0 + i};
            s.doc.m_pReadingArray->Add(TReading(s.doc.m_pSensorArray.get(), 0, 3, v, At(i), -1));
        } else {
            s.AddReading(51000 + i, c.secondSensor, i);
        }
        s.AddPosition(1, i, 0, 10 * i, i, 1);
    }
    s.AddLine(0, 2);
    TFieldNote geometry(1, At(0), 0, 0, 33);
    // The first and third lengths differ from the others, so a reader or writer that swapped or
    // rescaled them would show in the record.
    geometry.SetGeometry(0.6, 5, 2.5, 5, 0, 0);
    geometry.SetLineIndex(0);
    s.doc.m_pLineNoteArray->Add(geometry);
    const std::string expected =
        "33  TRSV      0.600      5.000      2.500      5.000 10:22:31.50 05/12/10";

    SilentProgress progress;
    ASSERT_EQ(1, s.Save(tmp / "first.stn", progress));
    EXPECT_EQ(expected, TrsvLine(TempDir::Read(tmp / "first.stn")));

    auto reopened = LoadDocument(tmp / "first.stn", test::StationLoad(kT430HeaderSimple));
    ASSERT_NE(nullptr, reopened) << messages.last();
    // The reader must arrive at the same receiver mode from the file; otherwise the second save
    // would not be testing the mode this case is about.
    EXPECT_EQ(c.receiverMode, reopened->m_nQlxChannels);
    ASSERT_EQ(0, reopened->m_pLineNoteArray->GetLastIndex());
    const TFieldNote note = reopened->m_pLineNoteArray->GetAt(0);
    EXPECT_DOUBLE_EQ(0.6, note.GetF());
    EXPECT_DOUBLE_EQ(5.0, note.GetP());
    EXPECT_DOUBLE_EQ(2.5, note.GetS());
    EXPECT_DOUBLE_EQ(5.0, note.GetC());
    // Saves the reopened document, not the original: a length changed on reading or writing would
    // show here as a record unlike the first.
    ASSERT_EQ(1, WriteStnFile(*reopened, (tmp / "second.stn").string(), 0, progress));
    EXPECT_EQ(expected, TrsvLine(TempDir::Read(tmp / "second.stn")));
}

INSTANTIATE_TEST_SUITE_P(Receivers, StnSaveLineGeometry,
                         ::testing::Values(GeometryCase{"ThreeReceivers", 5, 3, 0},
                                           GeometryCase{"OneReceiverAndASecondSensor", 1, 2, 12.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The biases are added on writing. The clock bias is in tenths of a second, so 20.0 moves
// 10:22:31.50 to 10:22:33.50. The field bias of 1.0 turns 51234.567 into 51235.567 and the second
// column's 0 into 1.000, while a flagged value stays empty and gets no bias.
TEST(StnSave, BaseStationAddsClockAndFieldBias) {
    ScriptedMessages messages;
    TempDir dir;
    StnSurvey s(kDocBaseStation);
    s.AddReading(51234.567, 0, 0);
    s.AddReading(51000, 0, 1);
    s.doc.m_pReadingArray->FlagValue(1, 0);
    s.doc.m_pReadingArray->m_dFieldBias = 1.0;
    s.doc.m_pReadingArray->m_dClockBias = 20.0;  // two seconds
    SilentProgress progress;
    ASSERT_EQ(1, s.Save(dir / "b.stn", progress));
    EXPECT_EQ(
        "99 2 1\r\n"
        "0   51235.567      1.000 10:22:33.50 05/12/10   0\r\n"
        "0          \"\"      1.000 10:22:34.50 05/12/10   0\r\n",
        TempDir::Read(dir / "b.stn"));
    EXPECT_EQ("Working on reading 1", progress.status());
}

TEST(StnSave, StationReaderReadsTheSavedSurveyBack) {
    ScriptedMessages messages;
    TempDir dir;
    StnSurvey s;
    s.TwoLines();
    s.doc.m_pReadingArray->FlagValue(3, 1);
    SilentProgress progress;
    ASSERT_EQ(1, s.Save(dir / "round.stn", progress));
    ResetThisRun();
    auto loaded = test::EmptySurvey();
    ASSERT_EQ(1,
              test::LoadStation(*loaded, (dir / "round.stn").string(), kT430HeaderMapped, false));
    ResetThisRun();
    const TReadingArray& r = *loaded->m_pReadingArray;
    ASSERT_EQ(s.doc.m_pReadingArray->GetLastIndex(), r.GetLastIndex());
    for (int i = 0; i <= r.GetLastIndex(); ++i) {
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(s.doc.m_pReadingArray->GetValueFlag(i, c), r.GetValueFlag(i, c)) << i;
            // A flagged value has no number in the file, so only its flag can be compared. The
            // others match as doubles only if they need no more than the three decimals written.
            if (!r.GetValueFlag(i, c)) {
                EXPECT_DOUBLE_EQ(s.doc.m_pReadingArray->GetValue(i, c), r.GetValue(i, c)) << i;
            }
        }
    }
    const TPositionArray& p = *loaded->m_pPositionArray;
    ASSERT_EQ(s.doc.m_pPositionArray->GetLastIndex(), p.GetLastIndex());
    // The lines come back as the positions' line numbers start them.
    TLineArray lines(loaded->m_pPositionArray.get());
    TGrid grid(&lines);
    grid.BuildLines();
    EXPECT_EQ(s.doc.m_pLineArray->GetLastIndex(), lines.GetLastIndex());
    for (int i = 0; i <= p.GetLastIndex(); ++i) {
        const TPosition a = s.doc.m_pPositionArray->GetAt(i), b = p.GetAt(i);
        EXPECT_EQ(a.GetLine(), b.GetLine());
        EXPECT_EQ(a.GetMark(), b.GetMark());
        EXPECT_EQ(a.GetReadingIndex(), b.GetReadingIndex());
        // Coordinates are stored multiplied by the document's scale, and the two documents may use
        // different scales, so both sides are divided back first.
        EXPECT_DOUBLE_EQ(a.GetX() / s.doc.m_dCoordScale, b.GetX() / loaded->m_dCoordScale);
        EXPECT_DOUBLE_EQ(a.GetY() / s.doc.m_dCoordScale, b.GetY() / loaded->m_dCoordScale);
    }
}

// A cancelled or failed save must leave the user's previous file as it was.
TEST(StnSave, CancelKeepsThePreviousFileByteIdentical) {
    TempDir dir;
    StnSurvey s;
    s.TwoLines();
    const auto path = dir / "keep.stn";
    {
        // Kept in its own block so that these messages are gone before the cancelled save, whose
        // single question is counted below.
        ScriptedMessages messages;
        SilentProgress progress;
        ASSERT_EQ(1, s.Save(path, progress));
    }
    const std::string before = TempDir::Read(path);
    // Makes the document differ from the saved file; without this, a save that went through
    // despite the cancel would leave the same bytes and pass.
    s.doc.m_pReadingArray->SetValue(0, 0, 1.0);
    ScriptedMessages messages;
    messages.Answer(MsgAnswer::Yes);  // "Are you sure you want to Cancel?"
    SilentProgress progress;
    progress.RequestCancel(2);  // during the second line
    EXPECT_EQ(0, s.Save(path, progress));
    EXPECT_EQ(before, TempDir::Read(path));
    // No second file, such as a half-written one, may be left in the folder either.
    EXPECT_EQ(std::vector<std::string>{"keep.stn"}, dir.Entries());
    ASSERT_EQ(1u, messages.requests().size());
    EXPECT_EQ("Are you sure you want to Cancel?", messages.requests()[0].text);
}

TEST(StnSave, UncreatableTargetIsReportedAndNothingIsWritten) {
    ScriptedMessages messages;
    TempDir dir;
    StnSurvey s;
    s.TwoLines();
    SilentProgress progress;
    // The folder "missing" is never created, so the file cannot be opened. The one message must
    // name the full path.
    const auto path = dir / "missing" / "x.stn";
    EXPECT_EQ(0, s.Save(path, progress));
    ASSERT_EQ(1u, messages.requests().size());
    EXPECT_NE(std::string::npos, messages.requests()[0].text.find(path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(StnSave, DocumentSaveGoesThroughTheRegisteredWriter) {
    ScriptedMessages messages;
    TempDir dir;
    // Registering the writer changes the shared services, so a copy is kept and put back at the
    // end. The checks in between are of the kind that does not stop the test, which lets a failed
    // one still reach that last step.
    const DocServices saved = Services();
    RegisterStationSaving();
    StnSurvey s;
    s.TwoLines();
    s.doc.SetPathName((dir / "doc.stn").string());
    s.doc.SetModifiedFlag(true);
    EXPECT_EQ(1, s.doc.Save());
    EXPECT_FALSE(s.doc.IsModified());
    EXPECT_EQ(0u, TempDir::Read(dir / "doc.stn").find("99 1 0\r\n"));
    Services() = saved;
}

}  // namespace
}  // namespace tarvex
