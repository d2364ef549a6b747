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
    EXPECT_EQ(r.GetValue(1, 1), 1.0);  // the station value, unscaled
    EXPECT_EQ(r.GetValue(1, 2), 0.0);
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

TEST_P(XyzImport, OutOfRangeLineStationAndTimeNumbersStillLoad) {
    // Corrupt numbers stop at the ends of the int range instead of overflowing.
    auto doc = Open(
        "Line #,Station,Time,Mag,Mark\n"
        "1e20,nan,10.22.1e308,51234.5,U\n"
        "-1e20,4294967295,10.22.31,51235.0,U\n");
    ASSERT_NE(doc, nullptr) << messages.last();
    const TPositionArray& p = *doc->m_pPositionArray;
    ASSERT_EQ(p.GetLastIndex(), 1);
    EXPECT_EQ(p.GetLine(1), 2147483647);
    EXPECT_EQ(p.GetMark(1), 0);
    EXPECT_EQ(p.GetLine(0), -2147483647 - 1);
    EXPECT_EQ(p.GetMark(0), 2147483647);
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
