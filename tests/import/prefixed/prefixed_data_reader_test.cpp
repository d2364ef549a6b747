// Generic serial prefixed data: the line choice by prefix and policy, the channels of each
// line, the logger's time stamp and the document the reader leaves.
#include "import/prefixed/prefixed_data_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "import/prefixed/prefixed_sample.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/load/document_load.h"
#include "model/time/time_code.h"
#include "platform/import_progress.h"
#include "platform/progress.h"
#include "platform/serial_port.h"
#include "positioning/gps_interpolation/parse_date_time.h"
#include "settings/import_settings.h"
#include "support/importer_fixture.h"
#include "support/logger_lines.h"
#include "support/scoped_tz.h"
#include "support/utc_seconds.h"

namespace tarvex {
namespace {

using test::kPrefixedSample;

double Code(const std::string& date, const std::string& time) {
    double code = -1.0;
    DateTimeTextsToTimeCode(date, time, code);
    return code;
}

TEST(PrefixedTimeStamp, ReadsBothDateOrdersAndRefusesImpossibleTimes) {
    // 25 December 2005 is day 4376 after 1 January 1994.
    const double christmas = (4376 * 86400.0 + 10 * 3600 + 22 * 60 + 31.5) * 10.0;
    struct Case {
        const char* date;
        const char* time;
        double code;
    };
    const Case cases[] = {
        {"12/25/05", "10:22:31.50", christmas},
        {"25/12/05", "10:22:31.50", christmas},    // a first number of 13 or more is the day
        {"12/25/2005", "10:22:31.50", christmas},  // a four-digit year is the full year
        {"12/25/05", "10:22:31.9999", 0.0},        // rounds to 1000 ms
        {"13/13/05", "10:22:31", 0.0},
        {"12/25/05", "24:00:00", 0.0},
        {"12/25/05", "10:60:00", 0.0},
        // No day of the calendar, or a damaged clock field: refused, never counted on.
        {"02/29/2100", "10:22:31", 0.0},
        {"02/29/23", "10:22:31", 0.0},
        {"04/31/50", "10:22:31", 0.0},
        {"31/04/50", "10:22:31", 0.0},
        {"02/31/24", "10:22:31", 0.0},
        {"12/00/05", "10:22:31", 0.0},
        {"12/25/05", "10:22:60", 0.0},
        {"12/25/05", "10:22:75", 0.0},
        {"12/25/05", "10:22:99999999999999999999.5", 0.0},  // seconds no integer holds
        {"12/25", "10:22:31", 0.0},                         // cut short: no year 2000
        {"12/25/05", "10:22", 0.0},
        {"12/25/69", "10:22:31", 0.0},  // 2069 lies beyond two-digit years
        {"01/01/94", "00:00:00.1", 1.0},
        {"03/01/96", "00:00:00", (365 + 365 + 31 + 29) * 864000.0},  // after a leap February
        {"01/01/50", "00:00:00", 20454 * 864000.0},  // two digits up to 50 are 2000-2050
        {"01/01/2051", "00:00:00", 20819 * 864000.0},
        {"12/31/2099", "00:00:00", 38715 * 864000.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Code(c.date, c.time), c.code) << c.date << " " << c.time;
    // Years the codes cannot hold are refused, never moved into 1994 on.
    for (const char* date : {"12/25/93", "12/31/81", "01/01/2130", "01/01/1981"}) {
        double code = -1;
        EXPECT_EQ(DateTimeTextsToTimeCode(date, "00:00:00", code), kDateOutsideTimeBase) << date;
        EXPECT_EQ(code, 0.0) << date;
    }
}

class PrefixedData : public test::ImporterFixture, public ::testing::Test {
protected:
    PrefixedData() : ImporterFixture("prefixed-serial", RegisterPrefixedDataImporter) {}

    std::unique_ptr<SurveyDoc> Load(const std::string& text, const std::string& prefix, int policy,
                                    std::vector<std::uint16_t> channels = {},
                                    std::vector<std::string> names = {}) {
        AppImportSettings().m_strPrefixString = prefix;
        AppImportSettings().m_nPrefixPolicy = policy;
        OpenOptions options;
        options.serial.channels = channels;
        options.serial.names = names;
        return LoadDocument(tmp.Write("serial.log", text), options);
    }
    static std::vector<double> Values(const SurveyDoc& doc, int r) {
        std::vector<double> values;
        for (int c = 0; c < doc.m_pReadingArray->GetAt(r).GetValueCount(); ++c)
            values.push_back(doc.m_pReadingArray->GetValue(r, c));
        return values;
    }
    static int Readings(const SurveyDoc& doc) { return doc.m_pReadingArray->GetLastIndex() + 1; }
};

TEST_F(PrefixedData, ReadsThePrefixedLinesNewestFirstWithNamedChannels) {
    auto doc = Load(kPrefixedSample, "$MAG", kPrefixAccepted);
    ASSERT_NE(doc, nullptr) << messages.last();
    ASSERT_EQ(Readings(*doc), 2);
    EXPECT_EQ(Values(*doc, 0), (std::vector<double>{51235500, 12400}));
    EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetTime(0), Code("12/25/05", "10:22:32.50"));
    EXPECT_EQ(doc->m_nChannelCount, 2);
    const std::vector<std::string> expected = {"CH1", "CH2", "DUL_CH1", "DUL_CH2"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(doc->m_aChannelNames[i], expected[i].c_str());
        EXPECT_STREQ(doc->m_aChannelLabels[i], expected[i].c_str());
        EXPECT_EQ(doc->m_aChannelExport.at(i), 1);
    }
    EXPECT_STREQ(doc->m_aChannelNames[kMaxChannels], "MAG");
    EXPECT_STREQ(doc->m_aChannelLabels[kMaxChannels], "MAG");
    EXPECT_EQ(doc->m_bNoSavePrompt, 1);
    EXPECT_EQ(doc->m_bDiurnalChannels, 1);
    EXPECT_EQ(doc->m_nFileKind, 9);
    EXPECT_EQ(doc->m_bGeographic, 0);

    // Policy 1 reads the other lines: here the GPS sentence, whose numbers become channels.
    doc = Load(kPrefixedSample, "$MAG", kPrefixRefused);
    ASSERT_EQ(Readings(*doc), 1);
    EXPECT_EQ(Values(*doc, 0).at(0), 102232000.0);
    EXPECT_STREQ(doc->m_aChannelNames[kMaxChannels], "MAG");
}

TEST_F(PrefixedData, PolicyOneTakesEveryLineWithoutThePrefix) {
    const std::string text = std::string(kPrefixedSample) +
                             "\n$GPRMC,1,2 12/25/05 10:22:33.00\nT 7 8 12/25/05 10:22:34.00\n";
    auto doc = Load(text, "$GP", kPrefixRefused);
    ASSERT_EQ(Readings(*doc), 3);
    EXPECT_EQ(Values(*doc, 0), (std::vector<double>{7000, 8000}));
}

TEST_F(PrefixedData, TheFirstLineFixesTheChannelsUnlessChannelsAreChosen) {
    const std::string text =
        "$D 1 2 3 4 12/25/05 10:00:00.00\n"
        "$D 1 2 3 4 5 6 12/25/05 10:00:01.00\n"
        "$D 1 2 3 12/25/05 10:00:02.00\n"
        "$D 9 9 9 9 no time here\n"
        "$D 1 2 3 4 12/25/05 99:00:00.00\n";
    // The lines without a time, or with an impossible one, are left out (and told).
    auto doc = Load(text, "$D", kPrefixAccepted);
    ASSERT_EQ(Readings(*doc), 3);
    EXPECT_EQ(Values(*doc, 0), (std::vector<double>{1000, 2000, 3000, 0}));
    EXPECT_EQ(doc->m_pReadingArray->GetValueFlag(0, 3), 1) << "a channel the line lacks";
    EXPECT_EQ(Values(*doc, 1), (std::vector<double>{1000, 2000, 3000, 4000}));
    EXPECT_EQ(Values(*doc, 2), (std::vector<double>{1000, 2000, 3000, 4000}));

    doc = Load(text, "$D", kPrefixAccepted, {3, 5}, {"Fourth", "Sixth"});
    ASSERT_EQ(Readings(*doc), 3);
    EXPECT_EQ(Values(*doc, 1), (std::vector<double>{4000, 6000}));
    EXPECT_EQ(Values(*doc, 0), (std::vector<double>{0, 0}));  // the line has no number 4 or 6
    EXPECT_EQ(doc->m_pReadingArray->GetValueFlag(0, 0), 1);
    EXPECT_EQ(doc->m_pReadingArray->GetValueFlag(0, 1), 1);
    EXPECT_EQ(doc->m_nChannelCount, 2);
    EXPECT_STREQ(doc->m_aChannelNames[1], "Sixth");
    EXPECT_STREQ(doc->m_aChannelLabels[3], "DUL_Sixth");
}

// One-fault variants of a line's numbers: a number that does not read whole, or that a line
// lacks, is a flagged channel in its place, never its leading digits or 0, and the open tells
// it; the channels after it keep their places.
TEST_F(PrefixedData, ChannelsThatAreNotNumbersAreFlaggedInTheirPlacesAndTold) {
    const std::string first = "$MAG 51234.5 12.3 12/25/05 10:22:31.50\n";
    const struct {
        std::string line;
        int flaggedChannel;
        double other;  // the value of the other channel
        std::string why;
    } cases[] = {
        {"$MAG 5123x.5 12.4 12/25/05 10:22:32.50", 0, 12400, "its CH1 \"5123x.5\" is not a number"},
        {"$MAG 1.2.3 12.4 12/25/05 10:22:32.50", 0, 12400, "its CH1 \"1.2.3\" is not a number"},
        {"$MAG 51235.5 12.4V 12/25/05 10:22:32.50", 1, 51235500,
         "its CH2 \"12.4V\" is not a number"},
        {"$MAG 51235.5 12/25/05 10:22:32.50", 1, 51235500, "its CH2 is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        messages.Clear();
        auto doc = Load(first + c.line + "\n", "$MAG", kPrefixAccepted);
        ASSERT_EQ(Readings(*doc), 2);
        const TReadingArray& r = *doc->m_pReadingArray;
        // Newest first: the damaged line is reading 0.
        EXPECT_EQ(r.GetValueFlag(0, c.flaggedChannel), 1);
        EXPECT_EQ(r.GetValueFlag(0, 1 - c.flaggedChannel), 0);
        EXPECT_EQ(r.GetValue(0, 1 - c.flaggedChannel), c.other);
        EXPECT_EQ(Values(*doc, 1), (std::vector<double>{51234500, 12300}));
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{
                      "1 line of " + (tmp / "serial.log").string() +
                      " holds a value that is not a number: it is flagged; the first is line 2 \"" +
                      c.line + "\": " + c.why + "."});
    }
}

// Lines the serial client stamps on arrival, in every year the stamps are written for, read
// by this reader and by Interpolate GPS's stamp reader. This reader's codes start in 1994:
// an earlier year is refused with a message naming the file and the line.
TEST_F(PrefixedData, LoggerStampsOfEveryYearReadBackOrAreRefusedByLine) {
    test::ScopedTz utc("UTC");
    const struct {
        int year;
        bool held;  // by this reader's codes
    } cases[] = {{1981, false}, {2049, true}, {2050, true}, {2051, true},
                 {2099, true},  {2100, true}, {2101, true}, {2116, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const std::int64_t seconds = test::UtcSeconds(c.year, 12, 31, 23, 59, 58);
        char stamp[64];
        const int n = ArrivalTimeText(seconds, stamp, sizeof stamp);
        const std::string line =
            "$MAG 51234.5" + std::string(stamp, static_cast<std::size_t>(n)) + "250";

        // Each reader gives the stamp the time it gives the date with its whole year.
        const std::string wholeYear = "12/31/" + std::to_string(c.year);
        double interpolated = 0, expected = -1;
        EXPECT_EQ(FindStampTime(line.c_str(), interpolated), 1) << line;
        ASSERT_EQ(ParseDateTime(wholeYear.c_str(), "23:59:58.25", expected), 1);
        EXPECT_DOUBLE_EQ(interpolated, expected) << line;
        EXPECT_DOUBLE_EQ(interpolated, static_cast<double>(seconds) + 0.25) << line;

        messages.Clear();
        auto doc =
            Load("$GPS skipped 01/01/05 00:00:00.00\n" + line + "\n", "$MAG", kPrefixAccepted);
        ASSERT_NE(doc, nullptr) << messages.last();
        if (!c.held) {
            EXPECT_EQ(Readings(*doc), 0);
            EXPECT_EQ(messages.texts(),
                      std::vector<std::string>{
                          "1 line of " + (tmp.path() / "serial.log").string() +
                          " was left out: it cannot be read whole; the first is line 2 \"" + line +
                          "\": its date 12/31/81 is outside the years 1994-2129 this "
                          "file's times can hold."});
            continue;
        }
        ASSERT_EQ(Readings(*doc), 1);
        EXPECT_TRUE(messages.texts().empty()) << messages.last();
        EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetTime(0), Code(wholeYear, "23:59:58.25")) << line;
        EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetTime(0),
                         TimeCodeFromFields(23, 59, 58, 25, 12, 31, c.year, 94))
            << line;
        // True UTC: the tenths since the start of 1994.
        EXPECT_DOUBLE_EQ(
            doc->m_pReadingArray->GetTime(0),
            (static_cast<double>(seconds - test::UtcSeconds(1994, 1, 1, 0, 0, 0)) + 0.25) * 10)
            << line;
    }
}

// Four readings with one damaged stamp (one fault each) in place of the third: the other
// three open with their own times, and the line is told with its number and what is wrong.
// Before, the line came in as a reading at 01/01/1994 00:00:00 without a word.
TEST_F(PrefixedData, ALineWithAnImpossibleStampIsLeftOutAndTold) {
    const auto log = [](const std::string& third) {
        std::string text;
        for (int i = 0; i < 4; ++i)
            text += i == 2 ? third
                           : "$MAG 5123" + std::to_string(i) + ".5 12/25/05 10:22:3" +
                                 std::to_string(i) + ".50\n";
        return text;
    };
    struct Case {
        std::string line, reason;
    };
    const Case cases[] = {
        {"$MAG 51232.5 12/25/05 10:22:75.50", "its seconds 75 are outside 0-59"},
        {"$MAG 51232.5 02/29/2023 10:22:32.50",
         "its day 29 is beyond the 28 days of February 2023"},
        {"$MAG 51232.5 12/25/05 10:22:99999999999999999999.5",
         "its seconds 100000000000000000000 are outside 0-59"},
        {"$MAG 51232.5 12/25/05 24:22:32.50", "its hour 24 is outside 0-23"},
        {"$MAG 51232.5 12/25 10:22:32.50", "its date or time cannot be read"},
        {"$MAG 51232.5", "it holds no date and time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        messages.Clear();
        auto doc = Load(log(c.line + "\n"), "$MAG", kPrefixAccepted);
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(Readings(*doc), 3);
        for (int r = 0; r < 3; ++r) {
            const int second = r == 0 ? 33 : 32 - r;  // newest first: lines 4, 2 and 1
            EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetTime(r),
                             Code("12/25/05", "10:22:" + std::to_string(second) + ".50"));
        }
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"1 line of " + (tmp.path() / "serial.log").string() +
                                           " was left out: it cannot be read whole; the "
                                           "first is line 3 \"" +
                                           c.line + "\": " + c.reason + "."});
    }
}

TEST_F(PrefixedData, DataLabelKeepsTenLettersAndDigitsOfThePrefix) {
    EXPECT_EQ(CPrefixedDataReader::DataLabel("$MAG"), "MAG");
    EXPECT_EQ(CPrefixedDataReader::DataLabel("#$%,"), "SerialData");
    EXPECT_EQ(CPrefixedDataReader::DataLabel("A-B_C1234567890"), "ABC1234567");
}

TEST_F(PrefixedData, UnreadableFileSaysSo) {
    CPrefixedDataReader reader(nullptr, (tmp.path() / "missing.log").string(), "$", 0);
    SilentProgress progress;
    RefusedLines refused;
    RefusedLines flagged;
    EXPECT_EQ(reader.Load(progress, refused, flagged), 0);
    EXPECT_TRUE(messages.requests().empty()) << "a file that is not there is not reported twice";
}

TEST_F(PrefixedData, CancelLeavesWhatWasReadAsAWholeDocument) {
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "$M " + std::to_string(i) + " 12/25/05 10:" + std::to_string(10 + i / 60) + ":" +
                std::to_string(10 + i % 40) + ".00\n";
    SetImportProgressMaker([]() -> std::unique_ptr<IProgress> {
        auto progress = std::make_unique<SilentProgress>();
        progress->RequestCancel(2);  // at line 201
        return progress;
    });
    messages.Answer(MsgAnswer::Yes);
    auto doc = Load(text, "$M", kPrefixAccepted);
    SetImportProgressMaker(nullptr);
    ASSERT_NE(doc, nullptr) << "the loader opens what was read";
    EXPECT_EQ(Readings(*doc), 200);
    EXPECT_EQ(Values(*doc, 0), std::vector<double>{199000});  // newest first
    EXPECT_STREQ(doc->m_aChannelNames[0], "CH1");
    EXPECT_STREQ(doc->m_aChannelNames[1], "DUL_CH1");
    EXPECT_EQ(doc->m_nChannelCount, 1);
    EXPECT_EQ(doc->m_bNoSavePrompt, 1);
}

TEST(PrefixedSample, ShowsTheFirstLinesAndCountsTheInstrumentsNumbers) {
    test::TempDir dir;
    std::string text;
    for (int i = 0; i < 25; ++i) text += "line " + std::to_string(i) + "\r\n";
    const std::string path = dir.Write("many.log", text).string();
    const std::optional<std::string> sample = ReadPrefixedSample(path);
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->substr(0, 16), "line 0\r\nline 1\r\n");
    EXPECT_EQ(sample->size(), 10 * 8 + 10 * 9u);
    EXPECT_FALSE(ReadPrefixedSample((dir.path() / "missing").string()));
    EXPECT_EQ(*ReadPrefixedSample(dir.Write("open.log", "a\nb").string()), "a\r\n");

    const std::string serial = dir.Write("serial.log", kPrefixedSample).string();
    EXPECT_EQ(CountPrefixedChannels(serial, "$MAG", kPrefixAccepted), 2);
    EXPECT_EQ(CountPrefixedChannels(serial, "$MAG", kPrefixRefused), 8);
    EXPECT_EQ(CountPrefixedChannels(serial, "$XYZ", kPrefixAccepted), 0);
}

}  // namespace
}  // namespace tarvex
