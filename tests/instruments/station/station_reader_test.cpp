// Loading T-430 station files into a survey document.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/station/import_430_ascii.h"
#include "instruments/station/station_line_parser.h"
#include "instruments/station/station_line_writer.h"
#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/run_session.h"
#include "model/load/document_load.h"
#include "model/time/time_code.h"
#include "platform/app_pcre.h"
#include "platform/folders.h"
#include "positioning/gps_parsing/app_regex_patterns.h"
#include "positioning/gps_parsing/parse_gps_line.h"
#include "settings/document_settings.h"
#include "settings/positioning_settings.h"
#include "settings/settings.h"
#include "support/scripted_messages.h"
#include "support/station/sample_station.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::kSampleBaseYear;

// The fix reads 45 degrees 30.5 minutes south and 73 degrees 30 minutes west, so the tests expect
// 45 + 30.5 / 60 = 45.5083333 and 73.5 degrees, both negative and times 10,000,000. The two digits
// after the star are the checksum. Changing a character of the sentence without changing them
// makes it a damaged one, and several tests rely on that.
constexpr const char* kGga = "$GPGGA,100008,4530.5000,S,07330.0000,W,1,08,0.9,545.4,M,46.9,M,,*4E";

// Gives the time code of 10:00 plus the given second on the sample's date, with 50 in the field
// after the seconds. Expected times must be built with the same fraction and base year, or the
// comparisons with loaded times fail.
double At(int second) { return TimeCodeFromFields(10, 0, second, 50, 1, 2, 3, kSampleBaseYear); }

// Every test starts from the start-up open state and settings it touches.
class StationReader : public ::testing::Test {
protected:
    // The settings are copied before the two GPS settings are written, so the copy holds nothing
    // this fixture chose. Regular expressions start off and checksum checking starts on; a test
    // that needs it otherwise sets it after this has run.
    void SetUp() override {
        ResetThisRun();
        m_saved = AppSettings();
        AppPositioningSettings().m_bUseRegexForGps = 0;
        AppPositioningSettings().m_bCheckNmeaChecksum = 1;
        // The reader reports this count in a message, so a test that expects "There were 1 NMEA
        // checksum errors." needs it to start from zero.
        ThisRun().nmeaChecksumErrors = 0;
    }
    // The settings and the run's open state live outside the fixture, reached through
    // AppSettings() and ThisRun(). Both must be put back here, or a later test in the same process
    // would start from this one's choices.
    void TearDown() override {
        AppSettings() = m_saved;
        ResetThisRun();
    }
    // Uses one fixed file name, so repeated calls in a test share one path. Tests rebuild that
    // path from m_dir to compare it with the text of the messages; another name here would break
    // those comparisons.
    std::string Write(const std::string& bytes) { return (m_dir.Write("s.stn", bytes)).string(); }

    test::TempDir m_dir;
    // Collects the messages shown during a test and supplies the scripted answers. It lasts for
    // the whole test, so loops that compare the full list of messages clear it at the start of a
    // round.
    test::ScriptedMessages m_messages;
    Settings m_saved;
};

TEST_F(StationReader, LoadsTheSampleFile) {
    auto doc = test::EmptySurvey();
    // A result of 1 means the file was loaded and 0 that the load was refused or cancelled. The
    // check is an ASSERT because the array checks after it mean nothing when the load has failed.
    ASSERT_EQ(test::LoadStation(*doc, Write(test::SampleStationFile()), kT430HeaderMapped, true),
              1);
    EXPECT_EQ(doc->GetDocKind(), kDocMappedSurvey);
    EXPECT_EQ(doc->m_nAurixMethod, 2);
    EXPECT_EQ(doc->m_bAurixMethodSet, 1);

    const TReadingArray& r = *doc->m_pReadingArray;
    // GetLastIndex gives the index of the last element, so 2 stands for three readings and -1 for
    // an empty array.
    ASSERT_EQ(r.GetLastIndex(), 2);
    EXPECT_DOUBLE_EQ(r.GetValue(0, 0), 48000123);
    EXPECT_DOUBLE_EQ(r.GetValue(0, 1), 48010500);
    // The third value is the difference of the other two: 48010500 - 48000123 = 10377.
    EXPECT_DOUBLE_EQ(r.GetValue(0, 2), 10377);
    EXPECT_DOUBLE_EQ(r.GetTime(0), At(0));
    EXPECT_EQ(r.GetUserFlag(0), -1);
    EXPECT_FALSE(r.GetValueFlag(0, 0));
    // The deleted first value flags itself and the difference.
    EXPECT_TRUE(r.GetValueFlag(1, 0));
    EXPECT_FALSE(r.GetValueFlag(1, 1));
    EXPECT_TRUE(r.GetValueFlag(1, 2));
    EXPECT_DOUBLE_EQ(r.GetValue(1, 1), 48020000);

    const TPositionArray& p = *doc->m_pPositionArray;
    ASSERT_EQ(p.GetLastIndex(), 1);
    const TPosition first = p.GetAt(0), second = p.GetAt(1);
    EXPECT_DOUBLE_EQ(first.GetX(), 125000000);
    EXPECT_DOUBLE_EQ(first.GetY(), 452500000);
    EXPECT_DOUBLE_EQ(first.GetTime(), At(1));  // flag 4: its own time
    EXPECT_EQ(first.GetReadingIndex(), 0);
    // The count covers the readings since the mark before: one up to the first mark, two (indexes
    // 1 and 2) up to the second. Together they make up the three readings of the file.
    EXPECT_EQ(first.GetReadingCount(), 1);
    EXPECT_EQ(first.GetLine(), 1);
    EXPECT_DOUBLE_EQ(second.GetTime(), At(5));  // no flag 4: the last reading's time
    EXPECT_EQ(second.GetReadingIndex(), 2);
    EXPECT_EQ(second.GetReadingCount(), 2);
    EXPECT_EQ(doc->m_bPositionTimesFromReadings, 1);

    ASSERT_EQ(doc->m_pPauseArray->GetLastIndex(), 1);
    EXPECT_EQ(doc->m_pPauseArray->GetAt(0).GetKind(), 9);
    EXPECT_EQ(doc->m_pPauseArray->GetAt(1).GetKind(), 12);
    EXPECT_DOUBLE_EQ(doc->m_pPauseArray->GetAt(1).GetTime(), At(4));
    // A pause is tied to the reading it follows. This one, at second 4, comes before the reading
    // of second 5, which has index 2, so it is tied to index 1.
    EXPECT_EQ(doc->m_pPauseArray->GetAt(1).GetReadingIndex(), 1);

    ASSERT_EQ(doc->m_pFieldNoteArray->GetLastIndex(), 0);
    EXPECT_EQ(doc->m_pFieldNoteArray->GetAt(0).GetText(), "Fence: crossing");
    EXPECT_DOUBLE_EQ(doc->m_pFieldNoteArray->GetAt(0).GetTime(), At(6));
    // The line note is kept in an array of its own, apart from the field note above, and so does
    // not raise that array's count.
    ASSERT_EQ(doc->m_pLineNoteArray->GetLastIndex(), 0);
    EXPECT_DOUBLE_EQ(doc->m_pLineNoteArray->GetAt(0).GetS(), 10.0);
    // Counts the reading records of the file, the one with a deleted value included, so it agrees
    // with the three readings in the array.
    EXPECT_EQ(doc->GetReadingRecords(), 3);
    // Nothing was asked (0.5 s is a usual sample interval); the line that is no record is
    // told.
    EXPECT_EQ(m_messages.texts(),
              (std::vector<std::string>{"1 line of " + (m_dir.path() / "s.stn").string() +
                                        " was left out: it cannot be read whole; the first is "
                                        "line 14 \"not a record line\": it starts with no "
                                        "record number."}));
}

// Loads the same file under different survey kinds, to show that the kind argument and not the
// file decides what becomes of the marks.
TEST_F(StationReader, SimpleSurveyAndBaseStation) {
    const std::string path = Write(test::SampleStationFile());
    auto simple = test::EmptySurvey();
    ASSERT_EQ(test::LoadStation(*simple, path, kT430UserSimple, false), 1);
    EXPECT_DOUBLE_EQ(simple->m_pPositionArray->GetAt(1).GetX(), 100);  // line x 100
    EXPECT_DOUBLE_EQ(simple->m_pPositionArray->GetAt(1).GetY(), 100);  // mark x 100

    auto base = test::EmptySurvey();
    ASSERT_EQ(test::LoadStation(*base, path, kT430HeaderBase, false), 1);
    EXPECT_EQ(base->GetDocKind(), kDocBaseStation);
    // A base station does not move, so the marks give no positions, while the readings and pauses
    // of the same file are kept as in a survey.
    EXPECT_EQ(base->m_pPositionArray->GetLastIndex(), -1);
    EXPECT_EQ(base->m_pReadingArray->GetLastIndex(), 2);
    EXPECT_EQ(base->m_pPauseArray->GetLastIndex(), 1);

    auto refused = test::EmptySurvey();
    // 7 is no kind the loader accepts. It must return 0 and leave the document without readings,
    // not fall back on some other kind.
    EXPECT_EQ(test::LoadStation(*refused, path, 7, false), 0);
    EXPECT_EQ(refused->m_pReadingArray->GetLastIndex(), -1);
}

TEST_F(StationReader, JoinedFilesShiftLineNumbers) {
    std::string file;
    const StationTime t{9, 0, 0, 0, 1, 2, 3};
    StationMark mark;
    mark.line = 5;
    mark.flag = 4;
    // Both rounds append the same header, reading and mark, so a difference between the two loaded
    // line numbers can come from the join alone.
    for (int part = 0; part < 2; ++part) {
        AppendSurveyHeaderLine(file, 1, 0);
        AppendReadingLine(file, StationLayout::FixedColumns, 1, 2, t, 0);
        AppendMarkLine(file, StationLayout::FixedColumns, mark, t);
    }
    auto doc = test::EmptySurvey();
    ASSERT_EQ(test::LoadStation(*doc, Write(file), kT430HeaderMapped, false), 1);
    ASSERT_EQ(doc->m_pPositionArray->GetLastIndex(), 1);
    EXPECT_EQ(doc->m_pPositionArray->GetAt(0).GetLine(), 5);
    EXPECT_EQ(doc->m_pPositionArray->GetAt(1).GetLine(), 6);

    // After an Aurix line the first header is still the survey's own.
    std::string aurix;
    AppendAurixLine(aurix, 0);
    auto again = test::EmptySurvey();
    ASSERT_EQ(test::LoadStation(*again, Write(aurix + file), kT430HeaderMapped, false), 1);
    EXPECT_EQ(again->m_pPositionArray->GetAt(0).GetLine(), 5);
    EXPECT_EQ(again->m_bAurixMethodSet, 0);
}

// Two readings are already loaded when the serial text arrives. With QL-X decoding on, the text
// makes them give way and the reading after it is ignored, so one reading is left out of four
// possible ones.
TEST_F(StationReader, QlxSerialTextReplacesEarlierReadings) {
    std::string file;
    const StationTime t{9, 0, 0, 0, 1, 2, 3};
    AppendReadingLine(file, StationLayout::FixedColumns, 1, 2, t, 0);
    AppendReadingLine(file, StationLayout::FixedColumns, 3, 4, t, 0);
    // The second member is the serial channel, here 0. It is written as the last field of the
    // line.
    StationSerialFields channel0{5, 0};
    AppendTextLine(file, StationLayout::FixedColumns, kTagSerialText, "1.250 2.500 Locked", t,
                   &channel0);
    AppendReadingLine(file, StationLayout::FixedColumns, 5, 6, t, 0);  // ignored from now on
    auto doc = test::EmptySurvey();
    // The choice belongs to the document and has to be made before the load, since the reader acts
    // on it while it goes through the lines.
    doc->m_bQlxDecode = 1;
    ASSERT_EQ(test::LoadStation(*doc, Write(file), kT430HeaderMapped, false), 1);
    ASSERT_EQ(doc->m_pReadingArray->GetLastIndex(), 0);
    EXPECT_EQ(doc->m_pReadingArray->GetAt(0).GetValueCount(), 3);
    // Numbers in the text are stored times 1000: 1.250 becomes 1250 and 2.500 becomes 2500. The
    // word "Locked" in the third place still takes up a value, which is 0.
    EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetValue(0, 0), 1250);
    EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetValue(0, 1), 2500);
    EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetValue(0, 2), 0);
    EXPECT_EQ(doc->m_nQlxValues, 3);
    // Three values go with a channel count of 5, here and in the test of QLX records, so the two
    // ways of reading QL-X data agree.
    EXPECT_EQ(doc->m_nQlxChannels, 5);
}

// A QL-X serial text whose value is not a number gives a reading with that value flagged,
// told by the open, never one of its leading digits.
TEST_F(StationReader, QlxSerialTextValueThatIsNotANumberIsFlagged) {
    std::string file;
    const StationTime t{9, 0, 0, 0, 1, 2, 3};
    StationSerialFields channel0{5, 0};
    AppendTextLine(file, StationLayout::FixedColumns, kTagSerialText, "1.250 2.5x0 3.500", t,
                   &channel0);
    auto doc = test::EmptySurvey();
    doc->m_bQlxDecode = 1;
    ASSERT_EQ(test::LoadStation(*doc, Write(file), kT430HeaderMapped, false), 1);
    // The damaged value does not cost the reading. Its neighbours keep their places: 3.500 stays
    // at index 2 and is not moved down to index 1.
    ASSERT_EQ(doc->m_pReadingArray->GetLastIndex(), 0);
    EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetValue(0, 0), 1250);
    EXPECT_EQ(doc->m_pReadingArray->GetValueFlag(0, 1), 1);
    EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetValue(0, 2), 3500);
    const std::string path = (m_dir.path() / "s.stn").string();
    ASSERT_EQ(m_messages.texts().size(), 1u);
    // Searching backwards from position 0 can match at the very start alone, so this checks how
    // the message begins. The rest, which quotes the line, is left to the next check.
    EXPECT_EQ(m_messages.texts()[0].rfind(
                  "1 line of " + path + " holds a value that is not a number: it is flagged", 0),
              0u)
        << m_messages.texts()[0];
    // The message counts values from 1 and the array from 0, so "value 2" is the one flagged at
    // index 1.
    EXPECT_NE(m_messages.texts()[0].find("its value 2 \"2.5x0\" is not a number."),
              std::string::npos)
        << m_messages.texts()[0];
}

// Record 30 carries its own values, so this test does not turn on m_bQlxDecode as the serial text
// tests do. One whole record is followed by three faulty ones.
TEST_F(StationReader, QlxRecordGivesOneMultiValueReading) {
    std::string file;
    const StationTime t{9, 0, 0, 0, 1, 2, 3};
    const double values[] = {1.0, 2.0, 3.5};
    AppendQlxLine(file, values, {}, t);
    file += "30 1545 1.0 0  09:00:00.00 01/02/03\r\n";  // more values than channels: skipped
    file += "30 0  09:00:00.00 01/02/03\r\n";
    file += "30 1 1.0 0 ab:cd\r\n";  // colon too early for a time
    auto doc = test::EmptySurvey();
    ASSERT_EQ(test::LoadStation(*doc, Write(file), kT430HeaderMapped, false), 1);
    // None of the three faulty lines adds a reading: one announces 1545 values, one announces none
    // and one has no proper time. The load itself still succeeds.
    ASSERT_EQ(doc->m_pReadingArray->GetLastIndex(), 0);
    EXPECT_EQ(doc->m_pReadingArray->GetAt(0).GetValueCount(), 3);
    EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetValue(0, 2), 3500);
    EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetTime(0),
                     TimeCodeFromFields(9, 0, 0, 0, 1, 2, 3, kSampleBaseYear));
    EXPECT_EQ(doc->m_nQlxChannels, 5);
}

// With a serial channel selected, its texts become the readings, and a copy of the text goes to a
// side file which the test supplies and closes.
TEST_F(StationReader, SelectedSerialChannelBecomesReadings) {
    std::FILE* side = std::tmpfile();
    auto doc = test::EmptySurvey();
    doc->m_pSerialTextFile = side;
    doc->m_nSerialChannel = 1;
    doc->m_nSerialValues = 3;
    // The entries are indexes, from 0, of the numbers in the text, in the order the reading is to
    // hold them. From "V 1.5 2.5 3.5" the entry 2 takes 3.5 and the entry 0 takes 1.5, so the
    // reading is 3500, 1500. The leading "V" is not counted.
    doc->m_awSerialChannels = {2, 0};
    ASSERT_EQ(test::LoadStation(*doc, Write(test::SampleStationFile()), kT430HeaderMapped, true),
              1);
    // Readings and TRSV notes give way to the serial channel.
    ASSERT_EQ(doc->m_pReadingArray->GetLastIndex(), 0);
    EXPECT_EQ(doc->m_pReadingArray->GetAt(0).GetValueCount(), 2);
    EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetValue(0, 0), 3500);
    EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetValue(0, 1), 1500);
    EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetTime(0), At(8));
    // The offset tells where the text behind this reading starts in the side file, which is 0 for
    // the first one.
    EXPECT_EQ(doc->m_pReadingArray->GetAt(0).GetRawOffset(), 0);
    EXPECT_EQ(doc->m_pLineNoteArray->GetLastIndex(), -1);

    // The stream was last written to, and C requires a repositioning call between writing and
    // reading, besides the need to start from the first byte.
    std::rewind(side);
    // A record in the side file is a 32-bit length followed by that many bytes of text, with no
    // terminator. The length therefore has to be read first, to size the string.
    int32_t length = 0;
    ASSERT_EQ(std::fread(&length, sizeof length, 1, side), 1u);
    std::string text(static_cast<std::size_t>(length), '\0');
    ASSERT_EQ(std::fread(text.data(), 1, text.size(), side), text.size());
    EXPECT_EQ(text, "V 1.5 2.5 3.5");
    EXPECT_EQ(std::fgetc(side), EOF);
    // The document outlives the file here, so its pointer is cleared before the file is closed and
    // it keeps no handle to a closed stream.
    doc->m_pSerialTextFile = nullptr;
    std::fclose(side);
}

// A serial text whose channel number is not a number is refused and told, never taken as
// channel 1 from its leading digit; the texts around it become readings as before.
TEST_F(StationReader, ASerialChannelNumberThatIsNotANumberRefusesItsRecord) {
    // The texts fail in different ways: a digit followed by a letter, a decimal number where a
    // whole one is needed, a number too large for a 32-bit integer, and a word that lenient number
    // readers accept.
    for (const char* channel : {"1x", "1.0", "99999999999", "nan"}) {
        SCOPED_TRACE(channel);
        m_messages.Clear();
        std::string file, damaged;
        StationSerialFields ch1{100, 1};
        AppendTextLine(file, StationLayout::FixedColumns, kTagSerialText, "V 1.5 2.5",
                       {9, 0, 0, 0, 1, 2, 3}, &ch1);
        // The damaged line is built in a string of its own, so the searches for its last space and
        // its line end cannot hit the good lines around it.
        AppendTextLine(damaged, StationLayout::FixedColumns, kTagSerialText, "V 7.5 8.5",
                       {9, 0, 1, 0, 1, 2, 3}, &ch1);
        // The channel is the last field, so it runs from after the last space to the carriage
        // return. A line ending in "100 1" becomes one ending in "100 1x", with its line end
        // unchanged.
        const std::size_t last = damaged.find_last_of(' ') + 1;
        damaged.replace(last, damaged.find('\r') - last, channel);
        file += damaged;
        AppendTextLine(file, StationLayout::FixedColumns, kTagSerialText, "V 3.5 4.5",
                       {9, 0, 2, 0, 1, 2, 3}, &ch1);
        std::FILE* side = std::tmpfile();
        auto doc = test::EmptySurvey();
        doc->m_pSerialTextFile = side;
        doc->m_nSerialChannel = 1;
        doc->m_nSerialValues = 2;
        doc->m_awSerialChannels = {1, 0};
        ASSERT_EQ(test::LoadStation(*doc, Write(file), kT430HeaderMapped, true), 1);
        ASSERT_EQ(doc->m_pReadingArray->GetLastIndex(), 1);
        EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetValue(0, 0), 2500);
        EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetValue(1, 0), 4500);
        const std::string path = (m_dir.path() / "s.stn").string();
        // The whole list is compared, so a second message for the same line would fail the test
        // too. The quoted line ends before its carriage return.
        EXPECT_EQ(m_messages.texts(),
                  (std::vector<std::string>{"1 line of " + path +
                                            " was left out: it cannot be read whole; the first "
                                            "is line 2 \"" +
                                            damaged.substr(0, damaged.find('\r')) +
                                            "\": its serial channel \"" + channel +
                                            "\" is not a number."}));
        doc->m_pSerialTextFile = nullptr;
        std::fclose(side);
    }
}

// One-fault variants of a selected serial channel's text: a number that does not read whole,
// or one the text lacks, is a flagged value in its place, never its leading digits, 0 or the
// next number, and the open tells it.
TEST_F(StationReader, SerialChannelValuesThatAreNotNumbersAreFlaggedInTheirPlaces) {
    // The second number comes first because the selection {1, 0} puts it at index 0. The messages
    // count places in the reading, not in the text: in "V 7x5 8.5" the bad number is the first in
    // the text but the reading's second value, so it is told as "value 2".
    const struct {
        const char* text;
        std::optional<double> second, first;  // the selected numbers 2 and 1, x 1000
        const char* why;
    } cases[] = {
        {"V 7x5 8.5", 8500, std::nullopt, "its value 2 \"7x5\" is not a number"},
        {"V 7.5 1.2.3", std::nullopt, 7500, "its value 1 \"1.2.3\" is not a number"},
        {"V 7.5", std::nullopt, 7500, "its value 1 is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        m_messages.Clear();
        std::string file, damaged;
        StationSerialFields ch1{100, 1};
        AppendTextLine(file, StationLayout::FixedColumns, kTagSerialText, "V 1.5 2.5",
                       {9, 0, 0, 0, 1, 2, 3}, &ch1);
        AppendTextLine(damaged, StationLayout::FixedColumns, kTagSerialText, c.text,
                       {9, 0, 1, 0, 1, 2, 3}, &ch1);
        file += damaged;
        std::FILE* side = std::tmpfile();
        auto doc = test::EmptySurvey();
        doc->m_pSerialTextFile = side;
        doc->m_nSerialChannel = 1;
        doc->m_nSerialValues = 2;
        doc->m_awSerialChannels = {1, 0};
        ASSERT_EQ(test::LoadStation(*doc, Write(file), kT430HeaderMapped, true), 1);
        const TReadingArray& r = *doc->m_pReadingArray;
        // The damaged text still gives a reading, unlike a text with a damaged channel number,
        // which gives none.
        ASSERT_EQ(r.GetLastIndex(), 1);
        EXPECT_DOUBLE_EQ(r.GetValue(0, 0), 2500);
        EXPECT_DOUBLE_EQ(r.GetValue(0, 1), 1500);
        int channel = 0;
        // Goes through the expectations in the order the reading holds them, with channel counting
        // along. For "V 7x5 8.5" index 0 must be 8500 and unflagged, and index 1 must be flagged.
        for (const std::optional<double>& expected : {c.second, c.first}) {
            EXPECT_EQ(r.GetValueFlag(1, channel), expected ? 0 : 1) << channel;
            // A flagged place has its flag checked but not its number, so the test does not fix
            // what the reader stores there.
            if (expected) {
                EXPECT_DOUBLE_EQ(r.GetValue(1, channel), *expected);
            }
            ++channel;
        }
        const std::string path = (m_dir.path() / "s.stn").string();
        EXPECT_EQ(m_messages.texts(),
                  (std::vector<std::string>{
                      "1 line of " + path +
                      " holds a value that is not a number: it is flagged; the first is line 2 \"" +
                      damaged.substr(0, damaged.find('\r')) + "\": " + c.why + "."}));
        doc->m_pSerialTextFile = nullptr;
        std::fclose(side);
    }
}

// A mark of line 2 (flags 5) and serial texts at 10:00:08, the first a GGA fix at 45.5083 S,
// 73.5 W, 545.4 m, then the given further texts.
std::string MarkAndGgaFile(const std::vector<std::string>& moreTexts = {}) {
    std::string file;
    const StationTime t{10, 0, 8, 0, 1, 2, 3};
    StationMark mark;
    mark.line = 2;
    // 5 is bit 0 plus bit 2 (1 + 4). The position made from the GGA text takes its flags from this
    // mark with bit 0 removed, which leaves the 4 the tests expect.
    mark.flag = 5;
    AppendMarkLine(file, StationLayout::FixedColumns, mark, t);
    AppendTextLine(file, StationLayout::FixedColumns, kTagSerialText, kGga, t);
    for (const std::string& text : moreTexts)
        AppendTextLine(file, StationLayout::FixedColumns, kTagSerialText, text, t);
    return file;
}

TEST_F(StationReader, CascadeOpenTurnsGgaTextsIntoPositions) {
    std::string bad = kGga;
    // The last checksum digit goes from E to F while the sentence stays the same, so the checksum
    // alone is wrong.
    bad[bad.size() - 1] = 'F';
    const std::string file = MarkAndGgaFile({bad});
    OpenOptions track;
    track.gpsTrack = true;
    auto doc = test::EmptySurvey();
    ASSERT_EQ(test::LoadStation(*doc, Write(file), kT430HeaderMapped, true, track), 1);
    // The mark itself is not a position in a cascade open; the GGA text is.
    ASSERT_EQ(doc->m_pPositionArray->GetLastIndex(), 0);
    const TPosition p = doc->m_pPositionArray->GetAt(0);
    // West and south are negative, in units of a ten-millionth of a degree: -73.5 gives -735000000
    // and -45.5083333 gives -455083333.
    EXPECT_DOUBLE_EQ(p.GetX(), -735000000);
    EXPECT_DOUBLE_EQ(p.GetY(), -455083333);
    // The sentence holds no line number. It comes from the mark before it, even though the mark
    // makes no position of its own in this open.
    EXPECT_EQ(p.GetLine(), 2);
    EXPECT_EQ(p.GetSourceFlags(), 4);  // bit 0 used up
    EXPECT_DOUBLE_EQ(p.GetAltitude(), 545.4);
    // The sentence with the bad checksum is refused and told by the open; the checksum error
    // is counted and reported once, when the reader goes.
    ASSERT_EQ(m_messages.requests().size(), 2u);
    EXPECT_NE(m_messages.texts()[0].find("the first is line 3"), std::string::npos)
        << m_messages.texts()[0];
    EXPECT_NE(m_messages.last().find("There were 1 NMEA checksum errors."), std::string::npos);
    // The count is back at zero after it has been reported, so the next load does not tell the
    // same errors again.
    EXPECT_EQ(ThisRun().nmeaChecksumErrors, 0);
}

// A damaged GGA or GGK sentence gives no position and is refused and told with why, in an
// open for the GPS track and in an airborne set's survey part alike; a sentence written
// without a fix (quality 0, empty fields) is passed over in silence as before.
TEST_F(StationReader, ADamagedGpsSentenceIsRefusedAndToldNotPassedOver) {
    AppPositioningSettings().m_bCheckNmeaChecksum = 0;  // the checksum case turns it on
    // The checksum row differs from the good sentence in its time, 100009 for 100008, and keeps
    // the old checksum digits. The last two rows are whole sentences that state quality 0, so they
    // must be passed over without a message, though they give no position either.
    const struct {
        const char* sentence;
        bool checksum;     // checked
        const char* told;  // "" nothing told
    } cases[] = {
        {"$GPGGA,100009,4530.5000,S,0", false, "it is cut short before its fix quality"},
        {"$GPGGA,100009,4530.5000,S,07330.0000,W,1,08,0.9,545.4,M,46.9,M,,*4E", true,
         "its checksum does not match the sentence"},
        {"$GPGGA,100009,52x18.0,S,07330.0000,W,1,08,0.9,545.4,M,46.9,M,,", false,
         "its latitude \"52x18.0\" is not a number"},
        {"$GPGGA,10:11,4530.5000,S,07330.0000,W,1,08,0.9,545.4,M,46.9,M,,", false,
         "its time \"10:11\" is not a number"},
        {"$GPGGA,100009,4530.5000,S,07330.0000,W,Q,08,0.9,545.4,M,46.9,M,,", false,
         "its fix quality \"Q\" is not a number"},
        {"$PTNL,GGK,100009.00,010203,4530.5000,S,07330.0000,W,3,08,0.9,EHTx,M", false,
         "its height \"EHTx\" is not a number"},
        {"$GPGGA,100009,,,,,0,00,,,M,,M,,", false, ""},
        {"$GPGGA,100009,4530.5000,S,07330.0000,W,0,08,0.9,545.4,M,46.9,M,,", false, ""},
    };
    const struct {
        const char* what;
        bool auxiliary;
    } opens[] = {{"GPS track", false}, {"airborne survey part", true}};
    for (const auto& open : opens) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(open.what) + ": " + c.sentence);
            m_messages.Clear();
            ResetThisRun();
            // Set anew for each case, so the one case that checks the checksum leaves nothing
            // behind for the cases after it, which have no matching checksum.
            AppPositioningSettings().m_bCheckNmeaChecksum = c.checksum ? 1 : 0;
            const std::string file = MarkAndGgaFile({c.sentence});
            const std::string path = Write(file);
            OpenOptions options;
            options.gpsTrack = true;
            options.auxiliary = open.auxiliary;
            auto doc = test::EmptySurvey();
            ASSERT_EQ(test::LoadStation(*doc, path, kT430HeaderMapped, true, options), 1);
            // The whole sentence before it still gives its position.
            EXPECT_EQ(doc->m_pPositionArray->GetLastIndex(), 0);
            const std::size_t third = file.find('\n', file.find('\n') + 1) + 1;
            const std::string line = file.substr(third, file.find('\r', third) - third);
            // An empty text has the terminating zero as its first character, so the condition is
            // false and the expected list is empty: nothing may be told.
            const std::vector<std::string> told =
                *c.told ? std::vector<std::string>{"1 line of " + path +
                                                   " was left out: it cannot be read whole; "
                                                   "the first is line 3 \"" +
                                                   line + "\": " + c.told + "."}
                        : std::vector<std::string>{};
            std::vector<std::string> seen = m_messages.texts();
            // The checksum case gives two messages, the refused line and then the warning with the
            // count. Dropping the last one leaves the refusal to compare.
            if (c.checksum) seen.pop_back();  // the checksum warning after it
            EXPECT_EQ(seen, told);
        }
    }
}

// 450 degrees is no place on earth; its coordinate stops at the int's end instead of
// overflowing, and the open asks nothing.
TEST_F(StationReader, GgaCoordinatesBeyondTheIntRangeStopAtItsEnds) {
    // 45000.0000 reads as 450 degrees, which is 4,500,000,000 in stored units, beyond the
    // 2,147,483,647 an int can hold. North and east must stop at the upper end, south and west at
    // the lower.
    const struct {
        const char* sentence;
        int x, y;
    } cases[] = {
        {"$GPGGA,100008,45000.0000,N,45000.0000,E,1,08,0.9,545.4,M,46.9,M,,*71", INT32_MAX,
         INT32_MAX},
        {"$GPGGA,100009,45000.0000,S,45000.0000,W,1,08,0.9,545.4,M,46.9,M,,*7F", INT32_MIN,
         INT32_MIN},
    };
    for (const auto& c : cases) {
        ResetThisRun();
        std::string file;
        const StationTime t{10, 0, 8, 0, 1, 2, 3};
        StationMark mark;
        mark.line = 2;
        AppendMarkLine(file, StationLayout::FixedColumns, mark, t);
        AppendTextLine(file, StationLayout::FixedColumns, kTagSerialText, c.sentence, t);
        OpenOptions track;
        track.gpsTrack = true;
        auto doc = test::EmptySurvey();
        ASSERT_EQ(test::LoadStation(*doc, Write(file), kT430HeaderMapped, true, track), 1)
            << c.sentence;
        ASSERT_EQ(doc->m_pPositionArray->GetLastIndex(), 0) << c.sentence;
        const TPosition p = doc->m_pPositionArray->GetAt(0);
        EXPECT_DOUBLE_EQ(p.GetX(), c.x) << c.sentence;
        EXPECT_DOUBLE_EQ(p.GetY(), c.y) << c.sentence;
        // The messages are not cleared between the two cases, so this covers both. It also shows
        // that the checksums were accepted, since checking is on.
        EXPECT_TRUE(m_messages.requests().empty()) << m_messages.last();
    }
}

TEST_F(StationReader, SerialTextsOnlyMarkGpsOutsideACascadeOpen) {
    std::string file;
    const StationTime t{10, 0, 8, 0, 1, 2, 3};
    // The sentence is far too short to hold a fix. That is enough here, because outside a GPS
    // track open the text is recognised as GPS but not turned into a position.
    AppendTextLine(file, StationLayout::FixedColumns, kTagSerialText, "$GPGGA,1,2", t);
    auto doc = test::EmptySurvey();
    ASSERT_EQ(test::LoadStation(*doc, Write(file), kT430HeaderMapped, false), 1);
    EXPECT_EQ(doc->m_bHasGps, 1);
    EXPECT_EQ(doc->m_pPositionArray->GetLastIndex(), -1);
}

// With the "use regular expressions for GPS" setting on, serial texts go through the
// program's pattern set: into positions during a cascade open (plain or raw for an auxiliary
// survey load), as the GPS-presence test otherwise. Without the regular-expression library
// no pattern compiles, so no text is a GPS line and nothing breaks.
TEST_F(StationReader, PatternBasedGpsWithAndWithoutTheRegexLibrary) {
    const std::string path = Write(MarkAndGgaFile());
    AppPositioningSettings().m_bUseRegexForGps = 1;

    struct Case {
        const char* name;
        bool cascade, openAsSurvey, auxiliary;
        bool position;  // the text becomes a position (cascade) ...
        bool raw;       // ... as a raw GPS point of an auxiliary survey load
        bool hasGps;    // outside a cascade: the document is marked as having GPS
    };
    // The rows show which open options matter. An auxiliary load makes positions from the texts
    // when it is also opened as a survey; with auxiliary alone, nothing comes of them even with
    // the library loaded.
    const Case cases[] = {
        {"cascade open", true, false, false, true, false, false},
        {"auxiliary survey load", true, true, true, true, true, false},
        {"auxiliary load of another kind", true, false, true, false, false, false},
        {"plain open", false, false, false, false, false, true},
    };
    // The round with the library comes first. If it cannot be loaded, that is recorded as a
    // failure and the round without it still runs.
    for (const bool library : {true, false}) {
        if (library && AppPcre().Load(kPcre2LibraryName) != 1) {
            ADD_FAILURE() << "the regular-expression library " << kPcre2LibraryName
                          << " is missing";
            continue;
        }
        CRegExPatternSet& patterns = AppRegexPatterns();
        // The set must be emptied before the library is unloaded, because freeing the compiled
        // patterns needs the library's code.
        patterns.RemoveAll();  // the compiled patterns go back to the library that made them
        if (!library) AppPcre().Unload();
        // Drops the choice kept from the round before, so that it is made again from the patterns
        // loaded next.
        ResetGpsPatternChoice();
        ASSERT_EQ(patterns.LoadPatternFile((DataFolder() / "regexp.dat").string()), 4);
        std::string report;
        // Loading the file gives four patterns in both rounds, since that needs no library.
        // Compiling is where they part: 0 when it succeeds, -1 without the library.
        EXPECT_EQ(patterns.CompileAll(report), library ? 0 : -1) << report;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (library ? ", with the library" : ", without the library"));
            ResetThisRun();
            OpenOptions options;
            options.gpsTrack = c.cascade != 0;
            options.asSurvey = c.openAsSurvey != 0;
            options.auxiliary = c.auxiliary != 0;
            auto doc = test::EmptySurvey();
            ASSERT_EQ(test::LoadStation(*doc, path, kT430HeaderMapped, true, options), 1);
            EXPECT_TRUE(m_messages.requests().empty()) << m_messages.last();
            EXPECT_EQ(doc->m_bHasGps, library && c.hasGps ? 1 : 0);
            const TPositionArray& positions = *doc->m_pPositionArray;
            const bool marksArePositions = !c.cascade;  // a cascade open leaves marks out
            // In the plain open the mark is position 0, so a GPS position would be number 1. In a
            // cascade open it would be number 0.
            const int gpsAt = marksArePositions ? 1 : 0;
            // When no GPS position is expected the last index is one lower. That is 0 in the plain
            // open, where the mark stands alone, and -1, an empty array, in a cascade open.
            ASSERT_EQ(positions.GetLastIndex(), gpsAt + (library && c.position ? 0 : -1));
            if (!library || !c.position) continue;
            const TPosition p = positions.GetAt(gpsAt);
            EXPECT_DOUBLE_EQ(p.GetX(), -735000000);
            EXPECT_NEAR(p.GetY(), -455083333, 1);  // whole units, or raw
            EXPECT_EQ(p.GetLine(), 2);
            EXPECT_EQ(p.GetSourceFlags(), 4);
            // A raw GPS point carries no altitude, so 0 is expected there although the sentence
            // states 545.4.
            EXPECT_DOUBLE_EQ(p.GetAltitude(), c.raw ? 0.0 : 545.4);
        }
    }
    // The same order as inside the loop: patterns first, then the choice, then the library they
    // were compiled with.
    AppRegexPatterns().RemoveAll();
    ResetGpsPatternChoice();
    AppPcre().Unload();
}

TEST_F(StationReader, CancelEndsTheLoad) {
    std::string file;
    for (int i = 0; i < 500; ++i)
        AppendReadingLine(file, StationLayout::FixedColumns, 1, 2, StationTime{1, 0, 0, 0, 1, 2, 3},
                          0);
    SetStationLoadProgress([]() -> std::unique_ptr<IProgress> {
        auto p = std::make_unique<SilentProgress>();
        p->RequestCancel(2);  // at line 201
        return p;
    });
    // The request to cancel leads to a question, and Yes confirms it. Without this answer the test
    // would not show that a confirmed cancel ends the load.
    m_messages.Answer(MsgAnswer::Yes);
    auto doc = test::EmptySurvey();
    EXPECT_EQ(test::LoadStation(*doc, Write(file), kT430HeaderMapped, false), 0);
    // The progress maker is shared by later loads, so it is taken out before the checks; otherwise
    // the next load would be cancelled too.
    SetStationLoadProgress(nullptr);
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 199);
    EXPECT_TRUE(m_messages.Saw("Are you sure you want to Cancel?"));
}

// The file is one line of 28 bytes, so a progress step worked out as a fraction of its size can
// come to zero. The line also ends after its date, without the flags field, and still gives a
// reading.
TEST_F(StationReader, ShortFileShowsProgressWithoutDividingByZero) {
    auto doc = test::EmptySurvey();
    EXPECT_EQ(
        test::LoadStation(*doc, Write("0 1 2 01:00:00.00 01/02/03\r\n"), kT430HeaderMapped, false),
        1);
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 0);
}

// A line that starts with a number no tag can be (ten or more digits) is refused, not
// wrapped into some tag: the sniffers pass over it silently, the load says once which line.
TEST_F(StationReader, TagsTooLargeForATagAreRefusedWithTheLineNamed) {
    // Leading blanks and a minus sign are accepted, and so are both ends of the int range.
    // 2147483648, one past the upper end, is the smallest number refused.
    const struct {
        const char* line;
        bool tagged;
        int tag;
    } tags[] = {
        {"0 48000.0", true, 0},
        {"  99 2 0", true, 99},
        {"-3 x", true, -3},
        {"2147483647 x", true, 2147483647},
        {"-2147483648 x", true, INT_MIN},
        {"2147483648 x", false, 0},
        {"1234567890123 1", false, 0},
        {"99999999999999999999999 1", false, 0},
        {"x 12", false, 0},
        {"", false, 0},
    };
    for (const auto& t : tags) {
        SCOPED_TRACE(t.line);
        // 7 is none of the tags expected below, so a call that reports success without storing the
        // tag is noticed.
        int tag = 7;
        EXPECT_EQ(ReadStationTag(t.line, &tag), t.tagged);
        if (t.tagged) {
            EXPECT_EQ(tag, t.tag);
        }
        // Too large is told apart from no number at all: "2147483648 x" is out of range, while "x
        // 12" and the empty line are simply untagged. For the empty line the first character is
        // the terminating zero, which is no digit.
        EXPECT_EQ(StationTagOutOfRange(t.line), !t.tagged && t.line[0] >= '0' && t.line[0] <= '9');
    }

    std::FILE* f = std::fopen(Write("12345678901 0 0\r\n99 2 0\r\n").c_str(), "rb");
    int geographic = -1;
    EXPECT_EQ(DetectSurveyType(f, &geographic), 2);
    std::fclose(f);
    EXPECT_TRUE(m_messages.requests().empty());

    auto doc = test::EmptySurvey();
    ASSERT_EQ(
        test::LoadStation(*doc,
                          Write("99 2 0\r\n12345678901 48000.0 48001.0 01:00:00.00 01/02/03 0\r\n"
                                "0  48000.000 48001.000 01:00:00.00 01/02/03 0\r\n"
                                "98765432109876 1\r\n"),
                          kT430HeaderMapped, true),
        1);
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 0);
    const std::string path = (m_dir.path() / "s.stn").string();
    EXPECT_EQ(m_messages.texts(),
              (std::vector<std::string>{
                  "2 lines of " + path +
                  " were left out: they cannot be read whole; the first is line 2 \"12345678901 "
                  "48000.0 48001.0 01:00:00.00 01/02/03 0\": its record number is too large."}));
}

struct DetectCase {
    const char* name;
    std::string bytes;
    // 0 to 3 is the kind of survey found, -1 means station records were met before any header, and
    // -2 means nothing was recognised.
    int expected;
    int geographic;
};

TEST_F(StationReader, DetectSurveyType) {
    // A header of kind 0 marked geographic comes out as 1, the same as kind 1, while kind 2 with
    // that field set stays 2 and is not geographic. Note lines are skipped in the search, but
    // after five lines that are no records it stops, so the header on the sixth is not found.
    const DetectCase cases[] = {
        {"header 0", "99 0 0\r\n", 0, 0},
        {"header 0 geographic", "99 0 1\r\n", 1, 1},
        {"header 1 geographic", "99 1 1 1\r\n", 1, 1},
        {"header 2", "99 2 1\r\n", 2, 0},
        {"header 3", "99 3 0\r\n", 3, 0},
        {"reading without header", "0  48000.000 48001.000 01:00:00.00 01/02/03 0\r\n", -1, 0},
        {"mark without header", "3   1 2 01:00:00.00 01/02/03 0 1 2 4\r\n", -1, 0},
        {"notes pass over", "33 a 01:00:00.00 01/02/03\r\n9 01:00:00.00 01/02/03\r\n99 2 0\r\n", 2,
         0},
        {"value out of range", "0  130000.0 1.0 01:00:00.00 01/02/03 0\r\n", -2, 0},
        // values that only a lenient reader takes for numbers: no reading
        {"a hexadecimal value", "0  0x1p4 1.0 01:00:00.00 01/02/03 0\r\n", -2, 0},
        {"a value with a decimal comma", "0  48000,5 48001.0 01:00:00.00 01/02/03 0\r\n", -2, 0},
        {"five other lines", "x\r\nx\r\nx\r\nx\r\nx\r\n99 2 0\r\n", -2, 0},
        {"empty", "", -2, 0},
    };
    for (const DetectCase& c : cases) {
        std::FILE* f = std::fopen(Write(c.bytes).c_str(), "rb");
        // Starts at -1, which no case expects, so the check shows that the flag is written in each
        // case, the empty file included.
        int geographic = -1;
        EXPECT_EQ(DetectSurveyType(f, &geographic), c.expected) << c.name;
        EXPECT_EQ(geographic, c.geographic) << c.name;
        std::fclose(f);
    }
    EXPECT_TRUE(m_messages.requests().empty());
}

TEST_F(StationReader, UnusualSampleIntervalIsAskedAbout) {
    // No comes first, so the 1.0 it expects cannot be a leftover of the round that accepts 0.25.
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        m_messages.Clear();
        m_messages.Answer(answer);
        std::FILE* f = std::fopen(Write("99 1 0 0.25\r\n").c_str(), "rb");
        int geographic = 0;
        EXPECT_EQ(DetectSurveyType(f, &geographic), 1);
        std::fclose(f);
        ASSERT_EQ(m_messages.requests().size(), 1u);
        const MessageRequest& asked = m_messages.requests()[0];
        EXPECT_NE(asked.text.find("set to 0.25s."), std::string::npos);
        EXPECT_NE(asked.text.find("NOTE: WRONG SAMPLE RATE WILL CAUSE SEVERE POSITIONING ERRORS!"),
                  std::string::npos);
        // The preselected answer is the one that keeps the unusual interval out of the settings.
        EXPECT_EQ(asked.defaultAnswer, MsgAnswer::No);
        EXPECT_DOUBLE_EQ(AppDocumentSettings().g_dSampleInterval,
                         answer == MsgAnswer::Yes ? 0.25 : 1.0);
    }
}

// Every number of the sample file replaced in turn by texts no field should hold (too many
// digits for any integer type, signs, exponents, the ends of the int and long ranges): each
// file loads or is refused, without overflow or a read past a field, and the lines refused
// and the values flagged cost at most one message each.
TEST_F(StationReader, MangledNumbersLoadOrAreRefusedWithoutFault) {
    const char* mangled[] = {"2147483647",
                             "2147483648",
                             "-2147483649",
                             "9223372036854775807",
                             "9223372036854775808",
                             "-9223372036854775809",
                             "99999999999999999999999999",
                             "1e308",
                             "1e999",
                             "-0",
                             "+-1",
                             "0x7fffffff",
                             "00000000000000000000000001"};
    const std::string sample = test::SampleStationFile();
    std::vector<std::pair<std::size_t, std::size_t>> numbers;  // start and length of each digit run
    // The loop has no step of its own; both branches move i on. A run ends at the first character
    // that is no digit, so a time such as 10:00:08.50 counts as four numbers, each replaced in its
    // turn.
    for (std::size_t i = 0; i < sample.size();) {
        if (sample[i] < '0' || sample[i] > '9') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < sample.size() && sample[end] >= '0' && sample[end] <= '9') ++end;
        numbers.emplace_back(i, end - i);
        i = end;
    }
    // Guards against a test that passes because it found next to nothing to replace.
    ASSERT_GT(numbers.size(), 20u);
    for (const auto& [start, length] : numbers) {
        for (const char* text : mangled) {
            // A fresh copy for each text keeps the recorded starts valid. Replacing within an
            // already changed string would shift the numbers that follow.
            std::string bytes = sample;
            bytes.replace(start, length, text);
            SCOPED_TRACE("number at byte " + std::to_string(start) + " as " + text);
            m_messages.Clear();
            auto doc = test::EmptySurvey();
            const int loaded = test::LoadStation(*doc, Write(bytes), kT430HeaderMapped, true);
            EXPECT_TRUE(loaded == 0 || loaded == 1) << loaded;
            // At most the report of the lines left out and that of the values flagged.
            int leftOut = 0, flagged = 0;
            for (const std::string& told : m_messages.texts()) {
                leftOut += told.find(" left out: ") != std::string::npos;
                flagged += told.find(" not a number: it is flagged; ") != std::string::npos;
            }
            EXPECT_LE(leftOut, 1) << testing::PrintToString(m_messages.texts());
            EXPECT_LE(flagged, 1) << testing::PrintToString(m_messages.texts());
            // The two reports must account for the whole list, so a question or an extra warning
            // set off by a mangled number fails the test.
            EXPECT_EQ(m_messages.requests().size(), static_cast<std::size_t>(leftOut + flagged))
                << testing::PrintToString(m_messages.texts());
        }
    }
}

}  // namespace
}  // namespace tarvex
