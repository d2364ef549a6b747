// "Line #" survey files: header check and loading through the document loader.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "import/xyz/import_xyz.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/load/document_load.h"
#include "model/time/time_code.h"
#include "platform/import_progress.h"
#include "platform/progress.h"
#include "support/importer_fixture.h"
#include "support/line_ends.h"
#include "support/xyz_files.h"

namespace tarvex::test {
namespace {

class XyzImport : public ::testing::TestWithParam<bool>, protected ImporterFixture {
protected:
    XyzImport() : ImporterFixture("xyz", RegisterXyzImporter) {}
    std::string Write(const std::string& text) {
        return tmp.Write("survey.csv", GetParam() ? WithCrlf(text) : text).string();
    }
    std::unique_ptr<SurveyDoc> Open(const std::string& text) {
        const std::string path = Write(text);
        OpenOptions options;
        options.format = XyzOpenOptions{CheckXyzHeader(path)};
        return LoadDocument(path, options);
    }
};

TEST_P(XyzImport, HeaderCheckChoosesTheLayout) {
    EXPECT_EQ(CheckXyzHeader(Write(kXyzNumberedLayout)), 1);
    EXPECT_EQ(CheckXyzHeader(Write(kXyzFlaggedLayout)), 2);
    EXPECT_EQ(CheckXyzHeader(Write(std::string("\"GEM LCU: Mar 4 1998\n  LINE #,S,A\n0,0,1\n"))),
              2);
    // An editor's UTF-8 byte-order mark before the header is no part of it.
    EXPECT_EQ(CheckXyzHeader(Write("\xEF\xBB\xBF" + std::string(kXyzNumberedLayout))), 1);
    EXPECT_EQ(CheckXyzHeader(Write("a\nb\nLine #,S\n")), -1);
    EXPECT_EQ(CheckXyzHeader((tmp / "absent.csv").string()), -1);
}

TEST_P(XyzImport, NumberedLayoutSkipsMarkAndFillsShortLines) {
    auto doc = Open(kXyzNumberedLayout);
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(doc->GetDocKind(), kDocStationSurvey);
    ASSERT_EQ(doc->m_nChannelCount, 3);
    EXPECT_STREQ(doc->m_aChannelNames[0], "Mag");
    EXPECT_STREQ(doc->m_aChannelNames[1], "Grad");
    EXPECT_STREQ(doc->m_aChannelNames[2], "Station");
    const TReadingArray& r = *doc->m_pReadingArray;
    ASSERT_EQ(r.GetLastIndex(), 2);
    // Newest first: index 2 is the first row, 1 the short row.
    EXPECT_EQ(r.GetValue(2, 0), 51234500.0);
    EXPECT_EQ(r.GetValue(2, 1), 1500.0);
    EXPECT_EQ(r.GetValue(2, 2), 0.0);
    EXPECT_EQ(r.GetValue(1, 1), 1.0);    // the station value, unscaled
    EXPECT_EQ(r.GetValueFlag(1, 2), 1);  // the channels missing after it are flagged
    EXPECT_EQ(r.GetValue(0, 1), 2000.0);
    // The file has no date line: 1 January 1994.
    EXPECT_EQ(r.GetTime(2), TimeCodeFromDate(94, 0, 1, 10, 22, 31, doc->m_nBaseYear));
    const TPositionArray& p = *doc->m_pPositionArray;
    ASSERT_EQ(p.GetLastIndex(), 2);
    EXPECT_EQ(p.GetLine(0), 2);
    EXPECT_EQ(p.GetMark(1), 1);
}

TEST_P(XyzImport, FlaggedLayoutMakesTwoLines) {
    auto doc = Open(kXyzFlaggedLayout);
    ASSERT_NE(doc, nullptr) << messages.last();
    ASSERT_EQ(doc->m_nChannelCount, 2);
    EXPECT_STREQ(doc->m_aChannelNames[1], "Station");
    const TPositionArray& p = *doc->m_pPositionArray;
    ASSERT_EQ(p.GetLastIndex(), 5);
    // (X and Y are laid out again by the document's grid set-up after the import.)
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(p.GetSourceFlags(i), 4);
    EXPECT_EQ(p.GetLine(0), 2);
    EXPECT_EQ(p.GetLine(5), 1);
    // First line: the 'U' mark, then its two closing positions.
    EXPECT_EQ(p.GetMark(5), 1);
    EXPECT_EQ(p.GetMark(4), 2);
    EXPECT_EQ(p.GetMark(3), 3);
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 5);
}

TEST_P(XyzImport, LoggerDateLineGivesTheDate) {
    auto doc = Open("\"GEM LCU: Mar 4 1998\nLine #,Station,TIME,F\n1,2,08 30 00,50000\n");
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(doc->m_pReadingArray->GetTime(0),
              TimeCodeFromDate(98, 2, 4, 8, 30, 0, doc->m_nBaseYear));

    // Whole years come back whole, in the base year's 136 years (the document counts from
    // 1994, so the logger's years before it cannot be held); two digits read as before.
    const struct {
        const char* year;
        int fullYear;
    } years[] = {{"1999", 1999}, {"2000", 2000}, {"2050", 2050}, {"2051", 2051}, {"2081", 2081},
                 {"2099", 2099}, {"2116", 2116}, {"99", 1999},   {"04", 2004}};
    for (const auto& y : years) {
        SCOPED_TRACE(y.year);
        doc = Open(std::string("\"GEM LCU: Dec 31 ") + y.year +
                   "\nLine #,Station,TIME,F\n1,2,23 59 59,50000\n");
        ASSERT_NE(doc, nullptr) << messages.last();
        TDateTimeParts parts;
        TimeCodeToDateTime(parts, doc->m_pReadingArray->GetTime(0), doc->m_nBaseYear);
        EXPECT_EQ(parts.fullYear, y.fullYear);
        EXPECT_EQ(parts.month, 12);
        EXPECT_EQ(parts.day, 31);
        EXPECT_EQ(parts.second, 59);
    }

    // A date line whose day or year is not a number gives no date: the rows keep theirs and
    // keep the default date, and the line is told.
    const struct {
        const char* line;
        const char* reason;
    } damaged[] = {
        {"\"GEM LCU: Mar 4x 1998", "its day \"4x\" is not a number"},
        {"\"GEM LCU: Mar 4 19,98", "its year \"19,98\" is not a number"},
        {"\"GEM LCU: Mar 4 99999999999", "its year \"99999999999\" is not a number"},
        {"\"GEM LCU: Mar", "its day is empty"},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.line);
        messages.Clear();
        doc = Open(std::string(d.line) + "\nLine #,Station,TIME,F\n1,2,08 30 00,50000\n");
        ASSERT_NE(doc, nullptr) << messages.last();
        ASSERT_EQ(doc->m_pReadingArray->GetLastIndex(), 0);
        EXPECT_EQ(doc->m_pReadingArray->GetValue(0, 0), 50000000.0);
        EXPECT_EQ(doc->m_pReadingArray->GetTime(0),
                  TimeCodeFromDate(doc->m_nBaseYear, 0, 1, 8, 30, 0, doc->m_nBaseYear));
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"1 line of " + (tmp / "survey.csv").string() +
                                           " was left out: it cannot be read whole; the first "
                                           "is line 1 \"" +
                                           d.line + "\": " + d.reason + "."});
    }

    doc = Open("some title\nLine #,Station,TIME,F\n1,2,08.30.00,50000\n");
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(doc->m_pReadingArray->GetTime(0),
              TimeCodeFromDate(doc->m_nBaseYear, 0, 1, 8, 30, 0, doc->m_nBaseYear));
}

TEST_P(XyzImport, ManyColumnsAndShortLines) {
    std::string text = "Line #,Station";
    for (int c = 0; c < 100; ++c) text += ",C" + std::to_string(c);
    text += "\n1,1";
    for (int c = 0; c < 100; ++c) text += "," + std::to_string(c);
    text += "\njunk\n";
    auto doc = Open(text);
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(doc->m_nChannelCount, 101);
    EXPECT_STREQ(doc->m_aChannelNames[99], "C99");
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 0);
    EXPECT_EQ(doc->m_pReadingArray->GetValue(0, 99), 99000.0);
    // The line that is no reading is told with the file and its number.
    EXPECT_EQ(messages.last(), "1 line of " + (tmp / "survey.csv").string() +
                                   " was left out: it cannot be read whole; the first is line 3 "
                                   "\"junk\": it holds no line and station numbers.");
}

// One-fault rows of a numbered file: a channel value that is not a number is flagged and
// told; a row whose line, station or time is cut, out of range or not a number is refused
// and told; the other rows keep their places.
TEST_P(XyzImport, DamagedRowsAreFlaggedOrRefusedAndTold) {
    const std::string kFlagged =
        " holds a value that is not a number: it is flagged; the first is ";
    const std::string kRefused = " was left out: it cannot be read whole; the first is ";
    const struct {
        const char* row;
        bool kept;  // the row is a reading, its Mag flagged
        std::string told;
    } cases[] = {
        {"2,6,10:22:16.00,NaN", true,
         kFlagged + "line 3 \"2,6,10:22:16.00,NaN\": its Mag \"NaN\" is not a number."},
        {"2,6,10:22:16.00,", true, kFlagged + "line 3 \"2,6,10:22:16.00,\": its Mag is empty."},
        {"2,6,10:22:16.00,12abc", true,
         kFlagged + "line 3 \"2,6,10:22:16.00,12abc\": its Mag \"12abc\" is not a number."},
        {"2,6,10.22", false, kRefused + "line 3 \"2,6,10.22\": its time \"10.22\" cannot be read."},
        {"2,6,10:22:75,51001.5", false,
         kRefused + "line 3 \"2,6,10:22:75,51001.5\": its time \"10:22:75\" cannot be read."},
        {"2,6", false, kRefused + "line 3 \"2,6\": it is cut before its time."},
        {"1e20,6,10:22:16.00,51001.5", false,
         kRefused + "line 3 \"1e20,6,10:22:16.00,51001.5\": its line 1e20 is out of range."},
        {"2,nan,10:22:16.00,51001.5", false,
         kRefused + "line 3 \"2,nan,10:22:16.00,51001.5\": its station \"nan\" is not a number."},
        {",6,10:22:16.00,51001.5", false,
         kRefused + "line 3 \",6,10:22:16.00,51001.5\": its line is empty."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        messages.Clear();
        auto doc = Open(std::string("Line #,Station,Time,Mag\n2,5,10:22:15.00,51000.5\n") + c.row +
                        "\n2,7,10:22:17.00,51002.5\n");
        ASSERT_NE(doc, nullptr) << messages.last();
        const TReadingArray& r = *doc->m_pReadingArray;
        ASSERT_EQ(r.GetLastIndex(), c.kept ? 2 : 1);
        // Newest first: the last row is index 0.
        EXPECT_EQ(r.GetValue(0, 0), 51002500.0);
        EXPECT_EQ(r.GetTime(0), TimeCodeFromDate(94, 0, 1, 10, 22, 17, doc->m_nBaseYear));
        EXPECT_EQ(r.GetValue(r.GetLastIndex(), 0), 51000500.0);
        if (c.kept) {
            EXPECT_EQ(r.GetValueFlag(1, 0), 1);
            EXPECT_EQ(r.GetValue(1, 1), 6.0);  // the station
            EXPECT_EQ(r.GetTime(1), TimeCodeFromDate(94, 0, 1, 10, 22, 16, doc->m_nBaseYear));
        }
        const TPositionArray& p = *doc->m_pPositionArray;
        ASSERT_EQ(p.GetLastIndex(), r.GetLastIndex());
        for (int i = 0; i <= p.GetLastIndex(); ++i) EXPECT_EQ(p.GetLine(i), 2);
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"1 line of " + (tmp / "survey.csv").string() + c.told});
    }
}

// A row alone on its line number between rows of another line is damaged: left out and told,
// the rows around it keep their line. Rows going on with a new line are data.
TEST_P(XyzImport, LoneLineNumberIsRefusedAndANewLineIsData) {
    std::string text = "Line #,Station,Time,Mag\n";
    int minute = 0;
    auto row = [&](int line, int station) {
        text += std::to_string(line) + "," + std::to_string(station) +
                ",10:" + std::to_string(10 + minute++) + ":00.00,5100" + std::to_string(station) +
                ".0\n";
    };
    for (int line = 1; line <= 3; ++line)
        for (int station = 0; station < 4; ++station)
            row(line == 3 && station == 1 ? 1 : line, station);
    auto doc = Open(text);
    ASSERT_NE(doc, nullptr) << messages.last();
    const TPositionArray& p = *doc->m_pPositionArray;
    ASSERT_EQ(p.GetLastIndex(), 10);
    // Newest first: line 3's three rows, then line 2's and line 1's four each.
    const int lines[] = {3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1};
    const int stations[] = {3, 2, 0, 3, 2, 1, 0, 3, 2, 1, 0};
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(p.GetLine(i), lines[i]) << i;
        EXPECT_EQ(p.GetMark(i), stations[i]) << i;
    }
    EXPECT_EQ(messages.texts(), std::vector<std::string>{
                                    "1 line of " + (tmp / "survey.csv").string() +
                                    " was left out: it cannot be read whole; the first is line "
                                    "11 \"1,1,10:19:00.00,51001.0\": its line 1 lies between rows "
                                    "of line 3."});
}

// The load polls the installed progress window every 200 lines: a Cancel the user takes
// back lets it go on, a confirmed one ends it with nothing opened and nothing more said.
TEST_P(XyzImport, CancelInTheProgressWindowEndsTheLoad) {
    std::string text = "Line #,Station,Time,Mag\n";
    for (int i = 0; i < 450; ++i) text += "1," + std::to_string(i) + ",10.22.31,51234.5\n";
    SetImportProgressMaker([]() -> std::unique_ptr<IProgress> {
        auto progress = std::make_unique<SilentProgress>();
        progress->RequestCancel(1);  // at line 200
        return progress;
    });
    messages.Answer(MsgAnswer::No);  // "Are you sure you want to Cancel?"
    auto doc = Open(text);
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 449);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Are you sure you want to Cancel?"});

    messages.Clear();
    messages.Answer(MsgAnswer::Yes);
    EXPECT_EQ(Open(text), nullptr);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Are you sure you want to Cancel?"});
    SetImportProgressMaker(nullptr);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, XyzImport, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CRLF" : "LF"; });

}  // namespace
}  // namespace tarvex::test
