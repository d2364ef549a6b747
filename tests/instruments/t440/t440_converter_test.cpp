// Converting made-up T-440 survey sets into station files, and reading them back.
#include "instruments/t440/t440_converter.h"

#include <sstream>

#include <gtest/gtest.h>

#include "instruments/station/import_430_ascii.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/time/time_code.h"
#include "support/importer_fixture.h"
#include "support/t440_survey_set.h"

namespace tarvex {
namespace {

using test::T440GpsLine;
using test::T440MagLine;

// The sentence ends with its checksum, and the converter takes that as the end, which is why text
// glued on after it does not reach the station file.
const std::string kGga = "$GPGGA,100001.00,4530.0000,N,07515.0000,W,1,08,1.0,100.0,M,,,,*47";

class T440Converter : public test::ImporterFixture, public ::testing::Test {
protected:
    T440Converter() : ImporterFixture("t430-ascii", RegisterT430AsciiImporter) {}

    // Writes the set under `name`, converts it into Output() and returns the converter's result.
    // What the converter has to tell the user lands in `message`; stdout is captured to keep it
    // out of the test's own output. Every call in a test aims at the same output file.
    int Convert(const test::T440SurveySet& set, const std::string& name = "day1",
                const T440Hook& hook = nullptr) {
        const auto survey = set.Write(tmp.path(), name);
        testing::internal::CaptureStdout();
        const int result = ConvertT440Survey(survey.string(), Output(), message, hook);
        testing::internal::GetCapturedStdout();
        return result;
    }
    std::string Output() const { return (tmp / "out.stn").string(); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(test::TempDir::Read(Output()));
        for (std::string line; std::getline(in, line);) {
            // The station file must end its lines with CR LF. getline takes off the LF, and the CR
            // is checked and then removed, so the expected lines are written without it.
            EXPECT_TRUE(!line.empty() && line.back() == '\r') << line;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    std::string message;
};

TEST_F(T440Converter, RecordsMergeNewestFirstWithMagnetometerBeforeGpsBeforeKeyEvents) {
    test::T440SurveySet set;
    // Readings come in thousandths and are held in single precision. Near 48000 its steps are
    // 1/256, so 48000.123 is held as 48000 + 31/256 and written 48000.121, and 48000.456 as 48000
    // + 117/256, written 48000.457. A second value of -1 is written as 0.000.
    set.mag = {T440MagLine(48000123, -1, "05/06/10 10:00:00.500"),
               T440MagLine(48000456, 123456, "05/06/10 10:00:01.000")};
    set.gps = {T440GpsLine(kGga + "junk", "05/06/10 10:00:01.000")};
    set.keys = {"3 100.25 200.5 10:00:00.000 05/06/10 5 1 2 0 0 0\r\n",
                "9 10:00:01.000 05/06/10\r\n",
                "6 101.0 201.0 10:00:02.004 05/06/10 7 1 3 0 0 0 4\r\n"};
    EXPECT_EQ(Convert(set), kT440Completed);
    EXPECT_EQ(message, "Conversion completed\n");
    // The set's files run oldest first and the station file newest first. Three records fall on
    // 10:00:01.00 and come out as magnetometer, GPS, key event; 10:00:02.004 is rounded to 02.00;
    // the survey's description closes the file as record 33.
    const std::vector<std::string> expected = {
        "6        101.00       201.00 10:00:02.00 05/06/10          7           1           3   0  "
        "        4",
        "0   48000.457    123.456 10:00:01.00 05/06/10   0",
        "21 " + kGga + " 10:00:01.00 05/06/10 00.00 0",
        "9  10:00:01.00 05/06/10",
        "0   48000.121      0.000 10:00:00.50 05/06/10   0",
        "3        100.25       200.50 10:00:00.00 05/06/10          5           1           2   0",
        "33 Test survey 10:00:00.00 05/06/10",
    };
    EXPECT_EQ(Lines(), expected);

    // The station reader takes the file as written (no survey header: the user's choice of
    // a simple survey).
    auto doc = LoadDocument(Output(), test::StationLoad(1));
    ASSERT_TRUE(doc) << ::testing::PrintToString(messages.texts());
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex() + 1, 2);
    EXPECT_EQ(doc->m_pPositionArray->GetLastIndex() + 1, 2);
}

TEST_F(T440Converter, ABaseStationSurveyKeepsNoKeyEvents) {
    test::T440SurveySet set;
    set.mag = {T440MagLine(48000000, -1, "05/06/10 10:00:00.000")};
    set.keys = {"3 1.0 2.0 10:00:01.000 05/06/10 5 1 2 0 0 0\r\n", "12 10:00:02.000 05/06/10\r\n"};
    // Under the default name day1 a record like the first of these key events is kept. Under base1
    // both are dropped, and only the reading and the description remain.
    EXPECT_EQ(Convert(set, "base1"), kT440Completed);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"0   48000.000      0.000 10:00:00.00 05/06/10   0",
                                        "33 Test survey 10:00:00.00 05/06/10"}));
}

TEST_F(T440Converter, TimesRoundToHundredthsThroughTheCalendar) {
    struct Case {
        const char* stamp;
        const char* written;
    };
    // Hundredths are rounded half up, and the carry runs through the whole date: .996 in the last
    // second of 12/31/99 becomes 100 hundredths, which moves the second, minute, hour, day, month
    // and year on. .995 carries and .994 does not; 2004 has a February 29 to land on, 2003 has
    // none.
    const Case cases[] = {
        {"23:59:59.996 12/31/99", "00:00:00.00 01/01/00"},
        {"23:59:59.995 02/28/04", "00:00:00.00 02/29/04"},
        {"23:59:59.995 02/28/03", "00:00:00.00 03/01/03"},
        {"10:00:00.994 05/06/10", "10:00:00.99 05/06/10"},
        {"10:59:59.999 05/31/10", "11:00:00.00 05/31/10"},
        // Whole years: two digits are written up to 2050 (the station reader's 1951-2050).
        {"23:59:59.996 12/31/1999", "00:00:00.00 01/01/00"},
        {"23:59:59.996 12/31/2050", "00:00:00.00 01/01/2051"},
        {"23:59:59.996 12/31/2099", "00:00:00.00 01/01/2100"},
        {"23:59:59.996 02/28/2100", "00:00:00.00 03/01/2100"},  // no leap day in 2100
        {"10:00:00.000 05/06/1981", "10:00:00.00 05/06/81"},
        {"10:00:00.000 02/29/2116", "10:00:00.00 02/29/2116"},
        // The digits after the point are a decimal fraction, however many there are.
        {"10:00:13.5 05/06/10", "10:00:13.50 05/06/10"},
        {"10:00:13.05 05/06/10", "10:00:13.05 05/06/10"},
        {"10:00:13.0049 05/06/10", "10:00:13.00 05/06/10"},
    };
    for (const Case& c : cases) {
        test::T440SurveySet set;
        // Without a survey line there is no record 33, which leaves the key event as the only line
        // to compare.
        set.surveyLine = "";
        // Record 9 carries nothing but its time and date, in that order; magnetometer and GPS
        // lines put the date first.
        set.keys = {std::string("9 ") + c.stamp + "\r\n"};
        EXPECT_EQ(Convert(set), kT440Completed);
        EXPECT_EQ(Lines(), std::vector<std::string>{std::string("9  ") + c.written}) << c.stamp;
    }
}

// Sets dated in every year the station opener's documents hold (they count from 1994, so
// no earlier year): the readings open with their own dates, newest first, however the set
// writes its years.
TEST_F(T440Converter, YearsComeBackThroughTheStationOpener) {
    // Listed oldest first. The two-digit years 99 and 50 must come back as 1999 and 2050, and 2051
    // has to keep four digits in the station file, because 51 would be read as 1951.
    const struct {
        const char* stamp;
        int year, month, day;
    } readings[] = {
        {"12/31/99 23:00:00.000", 1999, 12, 31},   {"01/01/2000 01:00:00.000", 2000, 1, 1},
        {"12/31/50 23:00:00.000", 2050, 12, 31},   {"01/01/2051 01:00:00.000", 2051, 1, 1},
        {"12/31/2099 23:00:00.000", 2099, 12, 31}, {"02/28/2100 23:00:00.000", 2100, 2, 28},
        {"03/01/2100 01:00:00.000", 2100, 3, 1},   {"02/29/2116 12:00:00.000", 2116, 2, 29}};
    test::T440SurveySet set;
    for (const auto& r : readings) set.mag.push_back(T440MagLine(48000000, -1, r.stamp));
    ASSERT_EQ(Convert(set), kT440Completed) << message;
    auto doc = LoadDocument(Output(), test::StationLoad(kT430UserBase));  // readings alone
    ASSERT_TRUE(doc) << ::testing::PrintToString(messages.texts());
    const TReadingArray& read = *doc->m_pReadingArray;
    ASSERT_EQ(read.GetLastIndex() + 1, static_cast<int>(std::size(readings)));
    for (std::size_t i = 0; i < std::size(readings); ++i) {
        // The document holds the newest reading first, so the table is read from its end: reading
        // 0 is the one of 2116.
        const auto& r = readings[std::size(readings) - 1 - i];
        SCOPED_TRACE(r.stamp);
        TDateTimeParts parts;
        // A time code is turned into a date with the document's base year, so the full year comes
        // back right only with that base.
        TimeCodeToDateTime(parts, read.GetTime(static_cast<int>(i)), doc->m_nBaseYear);
        EXPECT_EQ(parts.fullYear, r.year);
        EXPECT_EQ(parts.month, r.month);
        EXPECT_EQ(parts.day, r.day);
    }
}

TEST_F(T440Converter, CorruptAndUnreadableLinesAreSkippedAndNoted) {
    test::T440SurveySet set;
    // The second line has a date without leading zeros and is left out. Of the GPS lines only the
    // first stays: the second is put together without T440GpsLine and the third has no checksum.
    // That leaves one GPS record, two readings and the description.
    set.mag = {T440MagLine(1000, -1, "05/06/10 10:00:00.000"),
               T440MagLine(2000, -1, "5/6/10 10:00:01.000"),
               T440MagLine(3000, -1, "05/06/10 10:00:02.000")};
    set.gps = {T440GpsLine(kGga, "05/06/10 10:00:03.000"), kGga + " 05/06/10 10:00:04.000\n",
               T440GpsLine("$GPGGA,no checksum", "05/06/10 10:00:05.000")};
    EXPECT_EQ(Convert(set), kT440Completed);
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 3), "21 ");
    // GPS damage is noted in the description itself, between the survey's text and its time. The
    // magnetometer line that was left out is not named there.
    EXPECT_EQ(lines[3], "33 Test survey gps data corruption 10:00:00.00 05/06/10");

    // A field of 260 digits counts as damage to the magnetometer data, and its note then takes the
    // place of the GPS one, though the bad GPS lines are still in the set.
    set.mag.push_back("$" + std::string(260, '3') + " 05/06/10 10:00:09.000\r\n");
    EXPECT_EQ(Convert(set), kT440Completed);
    EXPECT_EQ(Lines().back(), "33 Test survey mag data corruption 10:00:00.00 05/06/10");
}

// One damaged line in an otherwise valid set (one fault each): every other record is
// written as it was, the damaged line is left out and the completion names it.
TEST_F(T440Converter, LeavesOutADamagedLineAndTellsIt) {
    test::T440SurveySet good;
    good.mag = {T440MagLine(48000100, -1, "12/31/25 23:59:57.000"),
                T440MagLine(48000200, -1, "12/31/25 23:59:58.000")};
    good.keys = {"9 23:59:56.000 12/31/25\r\n"};
    ASSERT_EQ(Convert(good), kT440Completed);
    // What the undamaged set gives. Each case must give exactly this, so a damaged line may
    // neither leave a record nor disturb its neighbours.
    const std::vector<std::string> expected = Lines();
    struct Case {
        const char* what;
        bool keyFile;  // the damaged line goes into the key event file, else the mag file
        std::string line;
        std::string shown;  // the line as the message shows it
        std::string reason;
    };
    // Built with a length, because a string made from a literal alone would end at the zero byte
    // and lose it.
    const std::string nul(1, '\0');
    const Case cases[] = {
        {"seconds 75", false, T440MagLine(48000300, -1, "12/31/25 23:59:75.000"), "",
         "its seconds 75 are outside 0-59"},
        {"an impossible date", false, T440MagLine(48000300, -1, "02/30/25 10:00:00.000"), "",
         "its day 30 is beyond the 28 days of February 2025"},
        {"a NUL in a date", true, "9 23:59:59.000 12/3" + nul + "/25\r\n",
         "9 23:59:59.000 12/3\\x00/25", "it holds the byte \\x00"},
        {"a cut last line", true, "9 23:59:59.0", "", "it is cut: it has no line end"},
        {"minutes 60 in a key event", true, "9 23:60:00.000 12/31/25\r\n", "",
         "its minutes 60 are outside 0-59"},
        // a mark's field that is not a number: never 0 or its leading digits
        {"a mark's X that is not a number", true,
         "3 1O0.25 200.5 23:59:59.000 12/31/25 5 1 2 0 0 0\r\n", "",
         "its X \"1O0.25\" is not a number"},
        {"a mark's line of NaN", true, "3 100.25 200.5 23:59:59.000 12/31/25 5 nan 2 0 0 0\r\n", "",
         "its line \"nan\" is not a number"},
        {"a mark beyond a long", true,
         "3 100.25 200.5 23:59:59.000 12/31/25 5 1 99999999999999999999 0 0 0\r\n", "",
         "its mark \"99999999999999999999\" is not a number"},
        {"a discontinuity run into letters", true,
         "6 100.25 200.5 23:59:59.000 12/31/25 5 1 2 0 0 0 4x\r\n", "",
         "its discontinuity \"4x\" is not a number"},
        {"a kind that is not a number", true, "3x 23:59:59.000 12/31/25\r\n", "",
         "it cannot be read as a record"},
    };
    for (const Case& c : cases) {
        test::T440SurveySet set = good;
        (c.keyFile ? set.keys : set.mag).push_back(c.line);
        const std::string file =
            (tmp / (c.keyFile ? "day1.SURVEY440.KeyEvent" : "day1.SURVEY.440.LANDMAG")).string();
        ASSERT_EQ(Convert(set), kT440Completed) << c.what;
        EXPECT_EQ(Lines(), expected) << c.what;
        std::string shown = c.shown.empty() ? c.line : c.shown;
        while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.pop_back();
        const std::string number = std::to_string(c.keyFile ? 2 : 3);
        EXPECT_EQ(message, "Conversion completed with lines left out.\n1 line of " + file +
                               " was left out: it cannot be read whole; the first is line " +
                               number + " \"" + shown + "\": " + c.reason + ".\n")
            << c.what;
    }
}

TEST_F(T440Converter, ValuesAreHeldInSinglePrecision) {
    test::T440SurveySet set;
    // A survey line without a date gives no record 33.
    set.surveyLine = "no date here";
    // Near 100000 single precision moves in steps of 1/128, so 99999.999 is held as 100000. At
    // 16777.217 the steps are 1/512, fine enough for the three written decimals to come out as
    // they went in.
    set.mag = {T440MagLine(99999999, 16777217, "05/06/10 10:00:00.000")};
    EXPECT_EQ(Convert(set), kT440Completed);
    EXPECT_EQ(Lines(),
              std::vector<std::string>{"0  100000.000  16777.217 10:00:00.00 05/06/10   0"});
}

TEST_F(T440Converter, ACancelOrAMissingFileLeavesTheOutputAsItWas) {
    test::T440SurveySet set;
    // One reading a second from 10:00:00 to 10:24:59, which is more than the 1000 records at which
    // the hook cancels.
    for (int i = 0; i < 1500; ++i) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "05/06/10 10:%02d:%02d.000", i / 60, i % 60);
        set.mag.push_back(T440MagLine(48000000 + i, -1, stamp));
    }
    const std::string before = "an earlier conversion\r\n";
    tmp.Write("out.stn", before);
    std::vector<int> seen;
    // The hook is given a record number, and a result other than 0 stops the conversion. It is not
    // called again after that, so 1000 is the last number seen.
    const int result = Convert(set, "day1", [&seen](int record) {
        seen.push_back(record);
        return record == 1000 ? 1 : 0;
    });
    EXPECT_GE(result, 0);
    EXPECT_EQ(message, "Conversion canceled by the user!");
    EXPECT_EQ(seen.back(), 1000);
    EXPECT_EQ(test::TempDir::Read(Output()), before);

    const auto survey = set.Write(tmp.path(), "day2");
    // The set is written whole and then loses one file, so the message can be checked to name
    // exactly that one.
    std::filesystem::remove(tmp / "day2.SURVEY.GPS.GPS");
    testing::internal::CaptureStdout();
    EXPECT_EQ(ConvertT440Survey(survey.string(), Output(), message, nullptr), kT440OpenFailed);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(message, "File open error\n" + (tmp / "day2.SURVEY.GPS.GPS").string() +
                           ": No such file or directory");
    EXPECT_EQ(test::TempDir::Read(Output()), before);

    // Without a previous file nothing is made at all.
    std::filesystem::remove(Output());
    testing::internal::CaptureStdout();
    EXPECT_EQ(ConvertT440Survey(survey.string(), Output(), message, nullptr), kT440OpenFailed);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(std::filesystem::exists(Output()));

    const std::string nowhere = (tmp / "no/dir/out.stn").string();
    // A complete set again, as day2 lacks its GPS file: the failure must come from the output's
    // missing directory.
    set.Write(tmp.path(), "day3");
    testing::internal::CaptureStdout();
    EXPECT_EQ(ConvertT440Survey((tmp / "day3.SURVEY").string(), nowhere, message, nullptr),
              kT440OpenFailed);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(message, "Can't open " + nowhere + "\nCannot write " + nowhere +
                           ": No such file or directory");
}

TEST_F(T440Converter, TheSetIsFoundInAnyLetterCase) {
    struct Case {
        const char* what;
        bool lowerCase;
        const char* chosen;  // the survey file the user picks
    };
    const Case cases[] = {
        {"upper case set", false, "day1.SURVEY"},
        {"lower case set", true, "day1.survey"},
        {"lower case set, picked as .Survey", true, "day1.Survey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A directory for each case, so that a set written in the other letter case cannot be
        // found by mistake. The output stays in the fixture's own directory.
        test::TempDir dir;
        test::T440SurveySet set;
        set.lowerCaseNames = c.lowerCase;
        set.mag = {T440MagLine(48000000, -1, "05/06/10 10:00:00.000")};
        set.keys = {"9 10:00:01.000 05/06/10\r\n"};
        set.Write(dir.path(), "day1");
        // Only the survey file is renamed. The rest of the set keeps its lower case names, so
        // those files cannot be found by copying the spelling of the picked one.
        if (std::string(c.chosen) == "day1.Survey")
            std::filesystem::rename(dir / "day1.survey", dir / c.chosen);
        testing::internal::CaptureStdout();
        const int result = ConvertT440Survey((dir / c.chosen).string(), Output(), message, nullptr);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, kT440Completed) << message;
        EXPECT_EQ(Lines(),
                  (std::vector<std::string>{"9  10:00:01.00 05/06/10",
                                            "0   48000.000      0.000 10:00:00.00 05/06/10   0",
                                            "33 Test survey 10:00:00.00 05/06/10"}));
    }
}

TEST_F(T440Converter, AnOutputNamedAsAnyFileOfTheSetIsRefusedAndTheSetKept) {
    test::T440SurveySet set;
    set.mag = {T440MagLine(48000000, -1, "05/06/10 10:00:00.000")};
    set.keys = {"9 10:00:01.000 05/06/10\r\n"};
    set.Write(tmp.path(), "day1");
    for (const char* name : {"day1.SURVEY", "day1.SURVEY.440.LANDMAG", "day1.SURVEY.GPS.GPS",
                             "day1.SURVEY440.KeyEvent"}) {
        SCOPED_TRACE(name);
        // Each file of the set is compared before and after the attempt, since an output written
        // over an input would destroy the survey being converted.
        const std::string before = test::TempDir::Read(tmp / name);
        const std::string output = (tmp / name).string();
        testing::internal::CaptureStdout();
        EXPECT_EQ(ConvertT440Survey((tmp / "day1.SURVEY").string(), output, message, nullptr),
                  kT440OpenFailed);
        testing::internal::GetCapturedStdout();
        // A search limited to position 0 checks only how the message begins; whatever follows is
        // left open.
        EXPECT_EQ(
            message.rfind(
                "Can't open " + output + "\nThe output file " + output + " is the input file", 0),
            0u)
            << message;
        EXPECT_EQ(test::TempDir::Read(tmp / name), before);
    }
}

}  // namespace
}  // namespace tarvex
