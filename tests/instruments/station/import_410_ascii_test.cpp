// Recognising and loading T-410 station files: the instrument's dump and the DOS edition's
// three line layouts, generated here line by line.
#include "instruments/station/import_410_ascii.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/time/time_code.h"
#include "platform/import_progress.h"
#include "settings/instrument_file_settings.h"
#include "settings/settings.h"
#include "support/scripted_messages.h"
#include "support/station/sample_station.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

std::string Format(const char* format, auto... values) {
    char text[128];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

std::string Padded(std::string text, std::size_t width) {
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

// The instrument's lines: 17 characters without line and station, 27 with them.
std::string ShortLine(int day, int hhmmss, int reading) {
    return Format("%03d %06d %06d", day, hhmmss, reading);
}
std::string LongLine(int line, int day, int hhmmss, int station, int reading) {
    return Format(" %03d %03d %06d %04d %06d", line, day, hhmmss, station, reading);
}
// The DOS edition's lines.
std::string Layout1Line(int day, double hhmmss, double reading) {
    return Padded(Format(" %03d %09.2f %09.2f", day, hhmmss, reading), 34);
}
std::string Layout2Line(int line, int day, double hhmmss, int station, double reading) {
    return Padded(Format(" %03d %03d %09.2f %05d %09.2f", line, day, hhmmss, station, reading), 35);
}
std::string Layout3Line(int hhmmss, int station, int reading) {
    return Padded(
        std::string("  \xC0)     \xC0)") + Format("%06d %03d %05d", hhmmss, station, reading), 34);
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// n lines made by the maker from their index.
template <class Maker>
std::vector<std::string> Many(int n, Maker maker) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back(maker(i));
    return lines;
}

std::vector<std::string> Titled(std::vector<std::string> lines) {
    lines.insert(lines.begin(), "T-410 SURVEY LOG");
    return lines;
}

class T410Reader : public ::testing::Test {
protected:
    void SetUp() override {
        ResetThisRun();
        m_saved = AppSettings();
    }
    void TearDown() override {
        T410ZeroDayQuestion() = nullptr;
        AppSettings() = m_saved;
        ResetThisRun();
    }

    struct Detected {
        int layout;
        long position;  // where the file was left
        int zeroDay;
        int year;
    };
    Detected Detect(const std::string& bytes) {
        const std::string path = m_dir.Write("d.stn", bytes).string();
        std::FILE* file = std::fopen(path.c_str(), "rb");
        CImport410Ascii detector(file, 96, 0);
        const int layout = detector.DetectFormat();
        Detected result{layout, std::ftell(file), detector.m_nZeroDay, detector.m_nYear};
        std::fclose(file);
        return result;
    }

    // Loads the bytes as the loader does; the load's result in *result.
    std::unique_ptr<SurveyDoc> Load(const std::string& bytes, int layout, int kind, int year = 105,
                                    int zeroDay = -1, int* result = nullptr) {
        const std::string path = m_dir.Write("l.stn", bytes).string();
        auto doc = test::EmptySurvey();
        doc->m_pOpenFile = std::fopen(path.c_str(), "rb");
        CImport410Ascii reader(*doc, year, kind);
        reader.m_nZeroDay = zeroDay;
        m_refused.Clear();
        const int loaded = reader.Load(layout, m_refused);
        if (result) *result = loaded;
        std::fclose(doc->m_pOpenFile);
        doc->m_pOpenFile = nullptr;
        return doc;
    }

    test::TempDir m_dir;
    test::ScriptedMessages m_messages;
    Settings m_saved;
    RefusedLines m_refused;  // of the last Load
};

using T410Detection = T410Reader;
using T410Load = T410Reader;

TEST_F(T410Detection, FindsEachLayoutOnItsFirstOrLastLines) {
    const auto longLines = [](int i) { return LongLine(10, 200, 120000 + i, 100 + i, 48000 + i); };
    struct Case {
        const char* name;
        std::string bytes;
        int layout;
    };
    const std::vector<std::string> layout1 =
        Many(6, [](int i) { return Layout1Line(200, 120000.0 + i, 48000.5); });
    const std::vector<std::string> layout2 =
        Many(6, [](int i) { return Layout2Line(10, 200, 120000.0 + i, 100 + i, 48000.0); });
    const std::vector<std::string> layout3 =
        Many(6, [](int i) { return Layout3Line(120000 + i, 100 + i, 48000); });
    const Case cases[] = {
        {"dump, short lines",
         Lines(Titled(Many(2, [](int i) { return ShortLine(200, 120000 + i, 48000); }))), 0},
        {"dump, long lines", Lines(Titled(Many(2, longLines))), 0},
        {"dump found on its last lines", Lines(Titled(Titled(Many(6, longLines)))), 0},
        {"dump with dated lines",
         Lines(Titled(Many(2, [&](int i) { return Padded(longLines(i), 32) + "01/02/05"; }))), 0},
        {"layout 1", Lines(layout1), 1},
        {"layout 1 below a title", Lines(Titled(layout1)), 1},
        {"layout 2", Lines(layout2), 2},
        {"layout 2 below a title", Lines(Titled(layout2)), 2},
        {"layout 3", Lines(layout3), 3},
        {"layout 3 below a title", Lines(Titled(layout3)), 3},
        {"plain text",
         Lines(Many(8, [](int i) { return "Station notes, page " + std::to_string(i); })), -1},
        {"readings out of range",
         Lines(Titled(Many(6, [](int i) { return LongLine(10, 400, 120000 + i, 1, 5); }))), -1},
        {"one line shorter than a station", ShortLine(200, 120000, 48000), -1},
        {"short file of layout 1",
         Lines(Many(2, [](int) { return Layout1Line(200, 120000.0, 48000.5); })), -1},
        {"empty file", "", -1},
    };
    for (const Case& c : cases) {
        const Detected d = Detect(c.bytes);
        EXPECT_EQ(d.layout, c.layout) << c.name;
        EXPECT_EQ(d.position, 0) << c.name;
    }
}

TEST_F(T410Detection, AsksTheDateOfADumpWithDayZeroInEitherForm) {
    struct Case {
        const char* name;
        std::string dump;
    };
    const Case cases[] = {
        {"long form",
         Lines(Titled(Many(6, [](int i) { return LongLine(10, 0, 120000 + i, 1 + i, 48000); })))},
        {"short form",
         Lines(Titled(Many(6, [](int i) { return ShortLine(0, 120000 + i, 48000 + i); })))},
        {"short form, one station", Lines(Titled({ShortLine(0, 93015, 47123)}))},
    };
    for (const Case& c : cases) {
        int asked = 0;
        T410ZeroDayQuestion() = [&](T410Date& date) {
            ++asked;
            date = {2004, 3, 1};
            return true;
        };
        Detected d = Detect(c.dump);
        EXPECT_EQ(asked, 1) << c.name;
        EXPECT_EQ(d.layout, 0) << c.name;
        EXPECT_EQ(d.zeroDay, 61) << c.name;
        EXPECT_EQ(d.year, 2004) << c.name;
        EXPECT_EQ(d.position, 0) << c.name;

        T410ZeroDayQuestion() = [](T410Date&) { return false; };
        d = Detect(c.dump);
        EXPECT_EQ(d.layout, -1) << c.name;
        EXPECT_EQ(d.position, 0) << c.name;
    }
}

TEST(T410DayOfYear, CountsLeapYearsByFours) {
    struct Case {
        T410Date date;
        int day;
    };
    for (const Case& c :
         {Case{{2005, 1, 1}, 1}, Case{{2005, 3, 1}, 60}, Case{{2004, 3, 1}, 61},
          Case{{2004, 2, 29}, 60}, Case{{2000, 12, 31}, 366}, Case{{2001, 12, 31}, 365}})
        EXPECT_EQ(T410DayOfYear(c.date), c.day)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

TEST(T410TrailingDate, IsCutFromFortyCharacterLinesOnly) {
    struct Case {
        std::string line;
        std::string cut;
    };
    const std::string station = LongLine(1, 2, 120000, 3, 48000);
    const Case cases[] = {
        {Padded(station, 32) + "01/02/05", Padded(station, 30)},
        {Padded(station, 31) + "01/02/05", Padded(station, 31) + "01/02/05"},  // 39 characters
        {Padded(station, 32) + "01-02/05", Padded(station, 32) + "01-02/05"},
        {Padded(station, 32) + "1/2/2005", Padded(station, 32) + "1/2/2005"},
    };
    for (const Case& c : cases) {
        std::vector<char> line(c.line.begin(), c.line.end());
        line.push_back('\0');
        CutT410TrailingDate(line.data());
        EXPECT_EQ(std::string(line.data()), c.cut) << c.line;
    }
}

TEST_F(T410Load, ShortLineGivesOneReadingOnLineZero) {
    const auto doc = Load(ShortLine(1, 120000, 48123) + "\r\n", 0, kT410OneSensor, 105);
    const TReadingArray& readings = *doc->m_pReadingArray;
    ASSERT_EQ(readings.GetLastIndex(), 0);
    EXPECT_DOUBLE_EQ(readings.GetTime(0), TimeCodeFromHhmmss(120000, 1, 105, 94));
    EXPECT_DOUBLE_EQ(readings.GetValue(0, 0), 4812300.0);
    EXPECT_DOUBLE_EQ(readings.GetValue(0, 1), 0.0);
    EXPECT_DOUBLE_EQ(readings.GetValue(0, 2), -4812300.0);
    const TPositionArray& positions = *doc->m_pPositionArray;
    ASSERT_EQ(positions.GetLastIndex(), 0);
    EXPECT_EQ(positions.GetX(0), 0.0);
    EXPECT_EQ(positions.GetY(0), 0.0);
    EXPECT_EQ(positions.GetLine(0), 0);
    EXPECT_EQ(positions.GetMark(0), 0);
    EXPECT_EQ(doc->GetDocKind(), kDocStationSurvey);
}

TEST_F(T410Load, LastLineBecomesTheFirstReadingAndPositionsKeepTheirReadings) {
    const std::vector<std::string> lines = {
        "T-410 SURVEY LOG",
        LongLine(7, 100, 90000, 11, 48001),
        LongLine(7, 100, 90010, 12, 48002),
        LongLine(8, 100, 90020, 21, 48003),
        LongLine(8, 100, 240000, 22, 48004),  // time out of range: skipped
        Padded(LongLine(8, 100, 90040, 22, 48005), 32) + "04/09/05",
    };
    int result = 0;
    const auto doc = Load(Lines(lines), 0, kT410OneSensor, 105, -1, &result);
    EXPECT_EQ(result, 1);
    const TReadingArray& readings = *doc->m_pReadingArray;
    const TPositionArray& positions = *doc->m_pPositionArray;
    ASSERT_EQ(readings.GetLastIndex(), 3);
    ASSERT_EQ(positions.GetLastIndex(), 3);
    const double expected[][4] = {
        {8, 22, 90040, 48005}, {8, 21, 90020, 48003}, {7, 12, 90010, 48002}, {7, 11, 90000, 48001}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(readings.GetValue(i, 0), expected[i][3] * 100) << i;
        EXPECT_DOUBLE_EQ(readings.GetTime(i), TimeCodeFromHhmmss(expected[i][2], 100, 105, 94))
            << i;
        EXPECT_EQ(positions.GetLine(i), expected[i][0]) << i;
        EXPECT_EQ(positions.GetMark(i), expected[i][1]) << i;
        EXPECT_DOUBLE_EQ(positions.GetX(i), expected[i][0] * 100) << i;
        EXPECT_DOUBLE_EQ(positions.GetY(i), expected[i][1] * 100) << i;
        EXPECT_EQ(positions.GetReadingIndex(i), i) << i;
        EXPECT_DOUBLE_EQ(positions.GetTime(i), readings.GetTime(i)) << i;
    }
    EXPECT_EQ(doc->GetReadingRecords(), 4);
    EXPECT_EQ(doc->GetRecords(), 8);
}

// One damaged line (one fault each) in place of the third reading of a valid dump: the
// others load as the dump without that line does, and the line is counted with its number and
// text. Before, 120075 was read as 12:01:15 and a NUL cut the reading to 480.
TEST_F(T410Load, ADamagedLineIsLeftOutAndCounted) {
    const auto dump = [](const std::string& third) {
        std::vector<std::string> lines = {"T-410 SURVEY LOG"};
        for (int i = 0; i < 5; ++i)
            lines.push_back(i == 2 && !third.empty()
                                ? third
                                : LongLine(7, 100, 120000 + 10 * i, 11 + i, 48001 + i));
        return lines;
    };
    std::vector<std::string> without = dump("");
    without.erase(without.begin() + 3);
    const auto clean = Load(Lines(without), 0, kT410OneSensor);
    ASSERT_EQ(clean->m_pReadingArray->GetLastIndex(), 3);
    EXPECT_EQ(m_refused.Count(), 0);

    struct Case {
        const char* what;
        std::string line;
        std::string shown, reason;
    };
    const std::string nul(1, '\0');
    const Case cases[] = {
        {"seconds 75", LongLine(7, 100, 120075, 13, 48003), "", "its seconds 75 are outside 0-59"},
        {"minutes 60", LongLine(7, 100, 126000, 13, 48003), "", "its minutes 60 are outside 0-59"},
        {"hour 24", LongLine(7, 100, 240000, 13, 48003), "", "its hour 24 is outside 0-23"},
        {"day 400", LongLine(7, 400, 120020, 13, 48003), "", "its day 400 is outside 0-366"},
        {"a negative reading", LongLine(7, 100, 120020, 13, -48003), "",
         "its reading -48003 is outside 0-999999"},
        {"a letter in the time", " 007 100 12O020 0013 048003", "",
         "its time \"12O020\" cannot be read"},
        {"a NUL byte", " 007 100 120020 0013 480" + nul + "03", " 007 100 120020 0013 480\\x0003",
         "it holds the byte \\x00"},
        {"a cut line", " 007 100 120020 00", "", "it is cut: it has 4 of its 5 fields"},
        {"a letter in the reading", " 007 100 120020 0013 0480x3", "",
         "its reading \"0480x3\" cannot be read"},
        {"a point in the reading", " 007 100 120020 0013 480.03", "",
         "its reading \"480.03\" cannot be read"},
    };
    for (const Case& c : cases) {
        const auto doc = Load(Lines(dump(c.line)), 0, kT410OneSensor);
        const TReadingArray& read = *doc->m_pReadingArray;
        const TReadingArray& expected = *clean->m_pReadingArray;
        ASSERT_EQ(read.GetLastIndex(), expected.GetLastIndex()) << c.what;
        for (int i = 0; i <= read.GetLastIndex(); ++i) {
            EXPECT_EQ(read.GetValue(i, 0), expected.GetValue(i, 0)) << c.what << " " << i;
            EXPECT_EQ(read.GetTime(i), expected.GetTime(i)) << c.what << " " << i;
        }
        EXPECT_EQ(doc->m_pPositionArray->GetLastIndex(), 3) << c.what;
        EXPECT_EQ(m_refused.Count(), 1) << c.what;
        EXPECT_EQ(m_refused.FirstLine(), 4) << c.what;
        EXPECT_EQ(m_refused.FirstText(), c.shown.empty() ? c.line : c.shown) << c.what;
        EXPECT_EQ(m_refused.FirstReason(), c.reason) << c.what;
    }
}

// Eleven stations 2 s apart from 12:00:00: one stamped back among them (60 s, an hour) is
// left out and told, its neighbours kept as they are; a run that goes on from a new time
// (the clock set again) is kept whole. Base stations and surveys alike.
TEST_F(T410Load, ALoneStationOutOfTimeOrderIsLeftOutAndTold) {
    const auto hhmmss = [](int s) { return s / 3600 * 10000 + s / 60 % 60 * 100 + s % 60; };
    const struct {
        const char* what;
        int kind;
        int back;     // seconds the sixth station is stamped back
        int restart;  // seconds the clock jumps back from the sixth station on
    } cases[] = {
        {"base station, 60 s back", kT410BaseStation, 60, 0},
        {"base station, an hour back", kT410BaseStation, 3600, 0},
        {"survey, an hour back", kT410OneSensor, 3600, 0},
        {"base station, a run from a new time", kT410BaseStation, 0, 3600},
        {"survey, a run from a new time", kT410OneSensor, 0, 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = {"T-410 SURVEY LOG"};
        std::vector<double> kept;  // times, newest first as the document holds them
        for (int i = 0; i < 11; ++i) {
            const int t = 43200 + 2 * i - (i == 5 ? c.back : 0) - (i >= 5 ? c.restart : 0);
            lines.push_back(LongLine(7, 100, hhmmss(t), 11 + i, 48000 + i));
            if (!(i == 5 && c.back))
                kept.insert(kept.begin(), TimeCodeFromHhmmss(hhmmss(t), 100, 105, 94));
        }
        const auto doc = Load(Lines(lines), 0, c.kind);
        const TReadingArray& readings = *doc->m_pReadingArray;
        std::vector<double> times;
        for (int i = 0; i <= readings.GetLastIndex(); ++i) times.push_back(readings.GetTime(i));
        EXPECT_EQ(times, kept);
        if (c.kind == kT410OneSensor) {
            const TPositionArray& positions = *doc->m_pPositionArray;
            ASSERT_EQ(positions.GetLastIndex(), readings.GetLastIndex());
            for (int i = 0; i <= positions.GetLastIndex(); ++i) {
                EXPECT_EQ(positions.GetTime(i), times[static_cast<std::size_t>(i)]);
                EXPECT_EQ(positions.GetReadingIndex(i), i);
            }
        }
        if (!c.back) {
            EXPECT_EQ(m_refused.Count(), 0);
            continue;
        }
        EXPECT_EQ(m_refused.Count(), 1);
        EXPECT_EQ(m_refused.FirstLine(), 7);
        EXPECT_EQ(m_refused.FirstText(), lines[6]);
        EXPECT_EQ(m_refused.FirstReason(), "its time runs against the records before and after it");
    }
}

TEST_F(T410Load, DayOneAfterAnotherDayStartsTheNextYear) {
    const std::vector<std::string> lines = {
        ShortLine(1, 80000, 48000),  // the first line's day 1 is no new year
        ShortLine(365, 80000, 48001), ShortLine(365, 90000, 48002),
        ShortLine(1, 80000, 48003),   ShortLine(1, 90000, 48004),
    };
    const auto doc = Load(Lines(lines), 0, kT410BaseStation, 105);
    const TReadingArray& readings = *doc->m_pReadingArray;
    ASSERT_EQ(readings.GetLastIndex(), 4);
    EXPECT_DOUBLE_EQ(readings.GetTime(4), TimeCodeFromHhmmss(80000, 1, 105, 94));
    EXPECT_DOUBLE_EQ(readings.GetTime(3), TimeCodeFromHhmmss(80000, 365, 105, 94));
    EXPECT_DOUBLE_EQ(readings.GetTime(1), TimeCodeFromHhmmss(80000, 1, 106, 94));
    EXPECT_DOUBLE_EQ(readings.GetTime(0), TimeCodeFromHhmmss(90000, 1, 106, 94));
}

TEST_F(T410Load, BaseStationKeepsReadingsOnly) {
    const auto doc =
        Load(Lines(Many(3, [](int i) { return LongLine(1, 50, 100000 + i, 1, 48000); })), 0,
             kT410BaseStation);
    EXPECT_EQ(doc->GetDocKind(), kDocBaseStation);
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 2);
    EXPECT_EQ(doc->m_pPositionArray->GetLastIndex(), -1);
    EXPECT_EQ(doc->GetRecords(), 3);
}

TEST_F(T410Load, ZeroDayReplacesEveryDay) {
    const auto doc =
        Load(Lines(Many(2, [](int i) { return LongLine(1, 0, 100000 + i, 1, 48000); })), 0,
             kT410OneSensor, 104, 61);
    ASSERT_EQ(doc->m_pReadingArray->GetLastIndex(), 1);
    EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetTime(1), TimeCodeFromHhmmss(100000, 61, 104, 94));
}

TEST_F(T410Load, GradiometerPairsTwoLinesPerReading) {
    AppInstrumentFileSettings().m_dGradTimeDifference = 5.0;
    const std::vector<std::string> lines = {
        LongLine(3, 10, 100000, 1, 48000),
        LongLine(3, 10, 100002, 1, 48100),  // a pair
        LongLine(3, 10, 100010, 2, 48200),
        LongLine(4, 10, 100012, 2, 48300),  // other line: first given up
        LongLine(4, 10, 100014, 2, 48400),  // ... pairs with this one
        "!! bad line",
        "partner of the bad line",  // not scanned: both consumed
        LongLine(3, 10, 100020, 3, 48500),
        " 003 010 100021",  // partner too short for a value
    };
    const auto doc = Load(Lines(lines), 0, kT410Gradiometer);
    const TReadingArray& readings = *doc->m_pReadingArray;
    ASSERT_EQ(readings.GetLastIndex(), 2);
    struct Expected {
        double v1, v2, hhmmss;
    };
    const Expected expected[] = {
        {4850000, 0, 100020}, {4830000, 4840000, 100012}, {4800000, 4810000, 100000}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(readings.GetValue(i, 0), expected[i].v1) << i;
        EXPECT_DOUBLE_EQ(readings.GetValue(i, 1), expected[i].v2) << i;
        EXPECT_DOUBLE_EQ(readings.GetValue(i, 2), expected[i].v2 - expected[i].v1) << i;
        EXPECT_DOUBLE_EQ(readings.GetTime(i), TimeCodeFromHhmmss(expected[i].hhmmss, 10, 105, 94))
            << i;
    }
    // The position of the given-up pair stays at the first line's station and time.
    EXPECT_EQ(doc->m_pPositionArray->GetMark(1), 2);
    EXPECT_DOUBLE_EQ(doc->m_pPositionArray->GetTime(1), TimeCodeFromHhmmss(100010, 10, 105, 94));
}

TEST_F(T410Load, ReadsTheDosLayouts) {
    struct Case {
        int layout;
        std::string line;
        int lineNumber, station;
        double hhmmss, reading, day;
    };
    const Case cases[] = {
        {1, Layout1Line(45, 101530.0, 48123.5), 0, 0, 101530, 48123.5, 45},
        {2, Layout2Line(12, 45, 101530.0, 345, 48123.0), 12, 345, 101530, 48123, 45},
        {3, Layout3Line(101530, 345, 48123), 0, 345, 101530, 48123, 0},
    };
    for (const Case& c : cases) {
        const auto doc = Load(Lines({c.line}), c.layout, kT410OneSensor);
        ASSERT_EQ(doc->m_pReadingArray->GetLastIndex(), 0) << c.layout;
        EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetValue(0, 0), c.reading * 100) << c.layout;
        EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetTime(0),
                         TimeCodeFromHhmmss(c.hhmmss, static_cast<int>(c.day), 105, 94))
            << c.layout;
        EXPECT_EQ(doc->m_pPositionArray->GetLine(0), c.lineNumber) << c.layout;
        EXPECT_EQ(doc->m_pPositionArray->GetMark(0), c.station) << c.layout;
    }
}

// A DOS layout line whose field is not a number of its shape is left out and counted, never
// read as the digits in front of the damage; the line before it stays.
TEST_F(T410Load, ADosLayoutFieldThatIsNotANumberRefusesItsLine) {
    const struct {
        int layout;
        std::string good, damaged;
        const char* reason;
    } cases[] = {
        {1, Layout1Line(45, 101530.0, 48123.5), Padded(" 045 101531.00 48123.5x0", 34),
         "its reading \"48123.5x0\" cannot be read"},
        {1, Layout1Line(45, 101530.0, 48123.5), Padded(" 045 101531.00 NaN", 34),
         "its reading \"NaN\" cannot be read"},
        {2, Layout2Line(12, 45, 101530.0, 345, 48123.0),
         Padded(" 012 045 101531.00 0034x 048123.00", 35), "its station \"0034x\" cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damaged);
        const auto doc = Load(Lines({c.good, c.damaged}), c.layout, kT410OneSensor);
        ASSERT_EQ(doc->m_pReadingArray->GetLastIndex(), 0);
        EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetValue(0, 0),
                         4812300.0 + (c.layout == 1 ? 50 : 0));
        EXPECT_EQ(m_refused.Count(), 1);
        EXPECT_EQ(m_refused.FirstLine(), 2);
        EXPECT_EQ(m_refused.FirstReason(), c.reason);
    }
}

TEST_F(T410Load, FilesShorterThanOneStationLoad) {
    int result = 0;
    const auto doc = Load(ShortLine(2, 120000, 48000), 0, kT410OneSensor, 105, -1, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 0);
    const auto empty = Load("", 0, kT410OneSensor, 105, -1, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(empty->m_pReadingArray->GetLastIndex(), -1);
}

TEST_F(T410Load, LongLinesAreReadInPieces) {
    // 64 characters of noise and then a station line, on one line of the file.
    const std::string joined = std::string(64, 'x') + LongLine(5, 20, 110000, 7, 48000);
    const auto doc = Load(Lines({joined}), 0, kT410OneSensor);
    ASSERT_EQ(doc->m_pReadingArray->GetLastIndex(), 0);
    EXPECT_EQ(doc->m_pPositionArray->GetMark(0), 7);
}

TEST_F(T410Load, UnknownSurveyKindAndCancelLoadNothingFurther) {
    int result = -1;
    Load(Lines({ShortLine(1, 1, 1)}), 0, 3, 105, -1, &result);
    EXPECT_EQ(result, 0);

    // Cancel pressed at the second look (line 201) and confirmed: what was read stays, in
    // the file's order.
    SetImportProgressMaker([]() -> std::unique_ptr<IProgress> {
        auto progress = std::make_unique<SilentProgress>();
        progress->RequestCancel(2);
        return progress;
    });
    m_messages.Answer(MsgAnswer::Yes);
    // A reading a second from 10:00:00 (hhmmss, so 100100 follows 100059).
    const auto doc = Load(
        Lines(Many(300, [](int i) { return ShortLine(1, 100000 + i / 60 * 100 + i % 60, 48000); })),
        0, kT410OneSensor, 105, -1, &result);
    SetImportProgressMaker(nullptr);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(doc->m_pReadingArray->GetLastIndex(), 199);
    EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetTime(0), TimeCodeFromHhmmss(100000, 1, 105, 94));
    EXPECT_TRUE(m_messages.Saw("Are you sure you want to Cancel?"));
}

}  // namespace
}  // namespace tarvex
