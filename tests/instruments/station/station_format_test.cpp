// Station lines written by the shared writer read back to the same record, in both layouts.
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/station/station_line_parser.h"
#include "instruments/station/station_line_writer.h"
#include "model/time/time_code.h"

namespace tarvex {
namespace {

// Most tests here build a line with an Append function, strip its CR LF with Chomp, and hand the
// text to the matching parser, whose fields must equal the ones written. Mark, text, TRSV, QLX and
// survey header records are parsed from what StationRecordText leaves after the tag, while
// readings and pauses are parsed from the whole line. Other tests feed hand-written lines to pin
// down what is refused and which defaults apply, and the number test compares the writer's bytes
// with snprintf. The Append functions add to the string they are given, so a reused one must be
// cleared first.
constexpr int kBaseYear = 3;
const StationTime kTime{12, 34, 56, 78, 6, 15, 3};
const double kTimeCode = TimeCodeFromFields(12, 34, 56, 78, 6, 15, 3, kBaseYear);

// Works on its own copy, so the caller's string keeps its line end. The line must hold at least
// two characters: on a shorter one size() - 2 wraps round and substr throws.
std::string Chomp(std::string line) {
    EXPECT_EQ(line.substr(line.size() - 2), "\r\n") << line;
    line.resize(line.size() - 2);
    return line;
}

class StationFormatLayouts : public ::testing::TestWithParam<StationLayout> {};

// The values have at most three decimals, as many as a reading line carries, so nothing is lost to
// rounding on the way out and back.
TEST_P(StationFormatLayouts, ReadingReadsBack) {
    std::string out;
    AppendReadingLine(out, GetParam(), 48123.456, -12.5, kTime, 7);
    std::string line = Chomp(out);
    // Starts at -1 because the expected tag is 0, which a tag left unset could otherwise match by
    // chance.
    int tag = -1;
    ASSERT_TRUE(ReadStationTag(line.c_str(), &tag));
    EXPECT_EQ(tag, 0);
    StationReading r;
    ASSERT_TRUE(ParseReadingLine(line.c_str(), kBaseYear, r));
    EXPECT_DOUBLE_EQ(r.value[0], 48123.456);
    EXPECT_DOUBLE_EQ(r.value[1], -12.5);
    EXPECT_DOUBLE_EQ(r.time, kTimeCode);
    EXPECT_FALSE(r.quoted[0] || r.quoted[1]);
}

// Tags 3 and 6 go through the same writer and the same record parser. Only the tag read from the
// start of the line tells them apart.
TEST_P(StationFormatLayouts, MarkAndDiscontinuityReadBack) {
    for (unsigned tag : {3u, 6u}) {
        std::string out;
        StationMark mark;
        mark.tag = tag;
        // The .125 shows that the default number of decimals is at least three: with two, this
        // would be written 512345.12 and read back wrong.
        mark.x = 512345.125;
        mark.y = -6789.5;
        mark.counter = 12;
        mark.line = 4;
        mark.mark = -20;
        mark.flag = 4;
        mark.discontinuity = 9;
        AppendMarkLine(out, GetParam(), mark, kTime);
        std::string line = Chomp(out);
        int read = -1;
        ASSERT_TRUE(ReadStationTag(line.c_str(), &read));
        EXPECT_EQ(read, static_cast<int>(tag));
        StationMarkRecord m;
        ASSERT_TRUE(ParseMarkRecord(StationRecordText(line.c_str()), kBaseYear, m)) << line;
        EXPECT_DOUBLE_EQ(m.x, 512345.125);
        EXPECT_DOUBLE_EQ(m.y, -6789.5);
        EXPECT_EQ(m.line, 4);
        EXPECT_EQ(m.mark, -20);
        EXPECT_EQ(m.flag, 4);
        EXPECT_DOUBLE_EQ(m.time, kTimeCode);
    }
}

TEST_P(StationFormatLayouts, PauseAndTextReadBack) {
    std::string out;
    AppendPauseLine(out, GetParam(), kTagUnpause, kTime);
    std::string line = Chomp(out);
    // In the minimum spacing layout a pause line begins with a blank, so ReadStationTag has to
    // skip leading blanks to find the 12.
    if (GetParam() == StationLayout::MinimumSpacing) {
        EXPECT_EQ(line[0], ' ');
    }
    int tag = -1;
    ASSERT_TRUE(ReadStationTag(line.c_str(), &tag));
    EXPECT_EQ(tag, 12);
    double time = 0;
    ASSERT_TRUE(ParsePauseLine(line.c_str(), kBaseYear, &time));
    EXPECT_DOUBLE_EQ(time, kTimeCode);

    out.clear();
    // The note holds a colon of its own. A parser that looked for the time at the first colon
    // would cut the text at "Fence", so this guards the search from the end of the line.
    AppendTextLine(out, GetParam(), kTagFieldNote, "Fence: 3 m west", kTime);
    line = Chomp(out);
    StationTextRecord note;
    ASSERT_TRUE(ParseTextRecord(StationRecordText(line.c_str()), kBaseYear, note));
    EXPECT_EQ(note.text, "Fence: 3 m west");
    EXPECT_DOUBLE_EQ(note.time, kTimeCode);
}

// Runs each TEST_P above once per layout, so three tests give six runs. A new layout has to be
// added here to be covered.
INSTANTIATE_TEST_SUITE_P(StationFormat, StationFormatLayouts,
                         ::testing::Values(StationLayout::FixedColumns,
                                           StationLayout::MinimumSpacing));

TEST(StationFormat, SerialLineOfVersion3CarriesWordAndChannel) {
    std::string out;
    StationSerialFields serial{1234, 2};
    AppendTextLine(out, StationLayout::FixedColumns, kTagSerialText, "1.5 2.5 3.5", kTime, &serial);
    std::string line = Chomp(out);
    EXPECT_EQ(line, "21 1.5 2.5 3.5 12:34:56.78 06/15/03 1234 2");
    // Word and channel follow the date, so the time is still found at the last colon.
    StationTextRecord text;
    ASSERT_TRUE(ParseTextRecord(StationRecordText(line.c_str()), kBaseYear, text));
    EXPECT_EQ(text.text, "1.5 2.5 3.5");
    EXPECT_DOUBLE_EQ(text.time, kTimeCode);
}

TEST(StationFormat, TrsvNoteReadsBackAndBadNumbersAreNoGeometry) {
    std::string out;
    const double geometry[4] = {1.5, 2, 10, 5.25};
    AppendTrsvLine(out, kTagFieldNote, geometry, kTime);
    std::string line = Chomp(out);
    const char* record = StationRecordText(line.c_str());
    ASSERT_TRUE(IsTrsvNote(record));
    double g[4], time;
    // Must be an ASSERT: g and time have no initial values, and the checks below may read them
    // only after a successful parse. The result is 1 for a note that was read and -1 for a TRSV
    // note with a bad number.
    ASSERT_EQ(ParseTrsvNote(record, kBaseYear, g, &time), 1);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(g[i], geometry[i]);
    EXPECT_DOUBLE_EQ(time, kTimeCode);

    std::string bad = "33  TRSV 1.0 x 3.0 4.0 12:34:56.78 06/15/03";
    // IsTrsvNote judges the leading word alone, so a note with a broken number still counts as
    // TRSV and it is ParseTrsvNote that refuses it. The word must match whole, which is why TRSVX
    // is not one.
    EXPECT_TRUE(IsTrsvNote(StationRecordText(bad.c_str())));
    EXPECT_EQ(ParseTrsvNote(StationRecordText(bad.c_str()), kBaseYear, g, &time), -1);
    EXPECT_FALSE(IsTrsvNote("TRSVX 1 2 3 4"));
}

TEST(StationFormat, QlxRecordReadsItsValues) {
    std::string out;
    const double values[] = {1.0, 2.0, 3.5};
    AppendQlxLine(out, values, {}, kTime);
    std::string line = Chomp(out);
    StationQlxRecord q;
    ASSERT_TRUE(ParseQlxRecord(StationRecordText(line.c_str()), q));
    ASSERT_EQ(q.count, 3);
    EXPECT_DOUBLE_EQ(q.values[2], 3.5);
    StationTextRecord t;
    // ParseQlxRecord takes no base year and its result is not asked for a time. The time comes
    // from reading the same record text a second time as a text record.
    ASSERT_TRUE(ParseTextRecord(StationRecordText(line.c_str()), kBaseYear, t));
    EXPECT_DOUBLE_EQ(t.time, kTimeCode);

    StationQlxRecord flagged;
    // After the count of 2 each value is followed by a number of its own: the pairs are \"\" 0 and
    // 4.000 0. The empty quotes give value 0 with its flag set, and the second value is 4. Taking
    // the 0 after the quotes for a value would put 0 in its place.
    ASSERT_TRUE(ParseQlxRecord("2 \"\" 0  4.000 0  12:34:56.78 06/15/03", flagged));
    EXPECT_TRUE(flagged.flagged[0]);
    EXPECT_DOUBLE_EQ(flagged.values[0], 0);
    EXPECT_DOUBLE_EQ(flagged.values[1], 4);
    // A value written flagged reads back flagged, its neighbours in their places.
    const bool written[] = {false, true, false};
    out.clear();
    AppendQlxLine(out, values, written, kTime);
    line = Chomp(out);
    StationQlxRecord back;
    ASSERT_TRUE(ParseQlxRecord(StationRecordText(line.c_str()), back)) << line;
    ASSERT_EQ(back.count, 3);
    EXPECT_FALSE(back.flagged[0]);
    EXPECT_TRUE(back.flagged[1]);
    EXPECT_DOUBLE_EQ(back.values[2], 3.5);
    // Counts outside 1..1544 are no record (a larger one would overrun the channel state).
    EXPECT_FALSE(ParseQlxRecord("0 12:34:56.78 06/15/03", flagged));
    EXPECT_FALSE(ParseQlxRecord("1545 1.0 0 12:34:56.78 06/15/03", flagged));
}

TEST(StationFormat, SurveyHeaderAndAurixLine) {
    std::string out;
    const double rate = 0.5;
    AppendSurveyHeaderLine(out, 1, 1, &rate);
    AppendAurixLine(out, 3);
    EXPECT_EQ(out, "99 1 1 0.5\r\nAURIX METHOD 3\r\n");
    StationSurveyHeader h;
    ASSERT_TRUE(ParseSurveyHeader(StationRecordText("99 1 1 0.5"), h));
    EXPECT_EQ(h.type, 1);
    EXPECT_EQ(h.geographic, 1);
    EXPECT_DOUBLE_EQ(h.sampleInterval, 0.5);
    // h still holds geographic 1 and interval 0.5 from the parse above, so this also shows that
    // fields absent from the line are set back to 0 and 1.0 rather than left alone.
    ASSERT_TRUE(ParseSurveyHeader(StationRecordText("99 2"), h));
    EXPECT_EQ(h.geographic, 0);
    EXPECT_DOUBLE_EQ(h.sampleInterval, 1.0);
    int method = -1;
    EXPECT_TRUE(ParseAurixLine("AURIX METHOD 3", &method));
    EXPECT_EQ(method, 3);
    EXPECT_FALSE(ParseAurixLine("0 1.0 2.0 12:34:56.78 06/15/03", &method));
}

TEST(StationFormat, FlaggedValuesAndBadLines) {
    StationReading r;
    ASSERT_TRUE(ParseReadingLine("0  \"\"         12.000 12:34:56.78 06/15/03   0", kBaseYear, r));
    // An empty pair of quotes is still a reading: the line parses, the value is 0, and only these
    // marks tell it from a measured zero.
    EXPECT_TRUE(r.quoted[0] && r.twoQuotes[0]);
    EXPECT_DOUBLE_EQ(r.value[0], 0);
    EXPECT_FALSE(r.quoted[1]);

    struct Case {
        const char* line;
        const char* why;
    };
    const Case bad[] = {
        {"0 1.0 2.0 24:00:00.00 06/15/03 0", "hour 24"},
        {"0 1.0 2.0 12:00:00,00 06/15/03 0", "comma for point"},
        {"0 1.0 2.0 12:00:00.00", "no date"},
    };
    for (const Case& c : bad) EXPECT_FALSE(ParseReadingLine(c.line, kBaseYear, r)) << c.why;
    int tag;
    EXPECT_FALSE(ReadStationTag("X 1.0 2.0", &tag));
    // A mark without its flag byte has only seven fields.
    StationMarkRecord m;
    EXPECT_FALSE(ParseMarkRecord("1.0 2.0 12:34:56.78 06/15/03 1 2 3", kBaseYear, m));
    // A note whose colon is within its first five characters has no time.
    StationTextRecord t;
    EXPECT_FALSE(ParseTextRecord("ab:cd", kBaseYear, t));
    EXPECT_FALSE(ParseTextRecord("no colon here", kBaseYear, t));
    // A line with nothing after its tag gives an empty string, not null, so the result can be
    // handed on as text.
    EXPECT_STREQ(StationRecordText("0"), "");
}

TEST(StationFormat, MarkFieldsReadWholeOrRefuseTheMark) {
    // Plain numbers and a plus sign read; a field with text after its number, or a number
    // run into the next field, refuses the mark naming the field, never read as its digits.
    struct Case {
        const char* record;
        bool read;
        double x, y;
        long counter, line, mark;
        int flag;
        const char* fault;
    };
    // Among the edges: 007 is decimal 7, not octal, and 12345678901 needs a 64-bit long. In
    // "1.5-3" the two numbers form one field, leaving seven instead of eight, so the fault can
    // name no single field. 1e999 is refused because it overflows a double.
    const Case cases[] = {
        {"512345.125 -6789.5 12:34:56.78 06/15/03 7 4 -20 4", true, 512345.125, -6789.5, 7, 4, -20,
         4, ""},
        {"+1.5 2e3 12:34:56.78 06/15/03 007 -0 3 1", true, 1.5, 2000, 7, 0, 3, 1, ""},
        {"1.5 2.5 12:34:56.78 06/15/03 1 2 3 +4", true, 1.5, 2.5, 1, 2, 3, 4, ""},
        {"1 2 12:34:56.78 06/15/03 1 12345678901 3 4", true, 1, 2, 1, 12345678901L, 3, 4, ""},
        {".5 -.25 12:34:56.78 06/15/03 1 2 3 4xyz", false, 0, 0, 0, 0, 0, 0,
         "its flag \"4xyz\" is not a number"},
        {"1.5-3 12:34:56.78 06/15/03 1 2 3 4", false, 0, 0, 0, 0, 0, 0,
         "its fields cannot be read"},
        {"1.5 2.5 12:34:56.78 06/15/03 1.0 2 3 4", false, 0, 0, 0, 0, 0, 0,
         "its reading count \"1.0\" is not a number"},
        {"NaN 2.5 12:34:56.78 06/15/03 1 2 3 4", false, 0, 0, 0, 0, 0, 0,
         "its X \"NaN\" is not a number"},
        {"1.5 1e999 12:34:56.78 06/15/03 1 2 3 4", false, 0, 0, 0, 0, 0, 0,
         "its Y \"1e999\" is not a number"},
        {"1.5 2.5 12:34:56.78 06/15/03 1 2 3x 4", false, 0, 0, 0, 0, 0, 0,
         "its mark \"3x\" is not a number"},
    };
    for (const Case& c : cases) {
        StationMarkRecord m;
        std::string fault;
        EXPECT_EQ(ParseMarkRecord(c.record, kBaseYear, m, &fault), c.read) << c.record;
        EXPECT_EQ(fault, c.fault) << c.record;
        // For a refused mark only the result and the fault text are checked; the zeros in its row
        // are not compared.
        if (!c.read) continue;
        EXPECT_DOUBLE_EQ(m.x, c.x) << c.record;
        EXPECT_DOUBLE_EQ(m.y, c.y) << c.record;
        EXPECT_EQ(m.counter, c.counter) << c.record;
        EXPECT_EQ(m.line, c.line) << c.record;
        EXPECT_EQ(m.mark, c.mark) << c.record;
        EXPECT_EQ(m.flag, c.flag) << c.record;
        EXPECT_DOUBLE_EQ(m.time, kTimeCode) << c.record;
    }
}

TEST(StationFormat, LongReadingLineTakesDateAndTimeFurtherOn) {
    // The time sits 50 or more characters into the record text: date sixth, time seventh.
    std::string line =
        "0  48000.000 48010.000 aaaaaaaaaaaa bbbbbbbbbbbb cccccccccccc 06/15/03 12:34:56.78";
    StationReading r;
    // Date and time stand in the opposite order to a usual reading line, where the time is third
    // and the date fourth. Here those places hold letters, and the date starts 59 characters into
    // the record text and the time 68.
    ASSERT_TRUE(ParseReadingLine(line.c_str(), kBaseYear, r));
    EXPECT_DOUBLE_EQ(r.value[1], 48010.0);
    EXPECT_DOUBLE_EQ(r.time, kTimeCode);
}

// The writer formats its numbers by hand for speed; its text must stay printf's, byte for
// byte, at the edges too: rounding ties, negative zero, values wider than their column,
// fields out of two-digit range, and infinities and NaNs.
std::string Printf(const char* format, auto... args) {
    // The first snprintf only measures, returning the length without the terminator. The second is
    // given one byte more, for the terminator that the string already keeps past its size.
    std::string text(static_cast<size_t>(std::snprintf(nullptr, 0, format, args...)), '\0');
    std::snprintf(text.data(), text.size() + 1, format, args...);
    return text;
}

TEST(StationFormat, NumbersAreWrittenAsPrintfWritesThem) {
    const double inf = std::numeric_limits<double>::infinity();
    // 0.0625 is exact in binary and so a true tie, written 0.062, while -0.0004 keeps its sign as
    // -0.000. 1.9995 sits at a carry into the whole part, and 1e300 needs 301 digits before the
    // point.
    const double values[] = {0.0,     -0.0,      0.0625, -0.0625,   2.0005,        0.0005,  -0.0004,
                             1.9995,  48123.456, -12.5,  1e9 + 0.1, 123456789.125, 9.99e14, 1e15,
                             -3.7e20, 1e300,     inf,    -inf,      std::nan("")};
    // These fields do not fit two digits or are negative, and must be written in full, not cut:
    // -01:07:100.05 12/31/124.
    const StationTime odd{-1, 7, 100, 5, 12, 31, 124};
    for (const StationTime& t : {kTime, odd}) {
        const std::string date = Printf("%.2d:%.2d:%.2d.%.2d %.2d/%.2d/%2.2d", t.hour, t.minute,
                                        t.second, t.hundredths, t.month, t.day, t.year);
        for (double v : values) {
            std::string out;
            // The negated value in the second column tests the opposite sign of each entry, zero,
            // infinity and NaN included.
            AppendReadingLine(out, StationLayout::FixedColumns, v, -v, t, 7);
            EXPECT_EQ(out,
                      Printf("%-2u %10.3lf %10.3lf ", 0u, v, -v) + date + Printf(" %3u\r\n", 7u));
            out.clear();
            AppendReadingLine(out, StationLayout::MinimumSpacing, v, 1.0, t, 1234);
            EXPECT_EQ(
                out, Printf("%-u   %-.3lf %-.3lf ", 0u, v, 1.0) + date + Printf(" %-u\r\n", 1234u));
            EXPECT_EQ(FixedColumnValue(v), Printf("%10.3lf", v));

            StationMark mark;
            mark.tag = kTagDiscontinuity;
            mark.x = v;
            // A third of the value rarely ends within three decimals, so Y exercises rounding
            // where X may not.
            mark.y = v / 3;
            mark.counter = -5;
            // Eleven digits fill the 11-wide column exactly and exceed 32 bits, while the flag of
            // 1000 overruns its three columns and must push the rest along.
            mark.line = 12345678901L;
            mark.mark = 42;
            mark.flag = 1000;
            mark.discontinuity = 3;
            for (int decimals : {2, 3}) {
                out.clear();
                AppendMarkLine(out, StationLayout::FixedColumns, mark, t, decimals);
                EXPECT_EQ(out,
                          Printf("%-2u %12.*lf %12.*lf ", 6u, decimals, mark.x, decimals, mark.y) +
                              date +
                              Printf(" %10ld %11ld %11ld %3u %10ld\r\n", -5L, 12345678901L, 42L,
                                     1000u, 3L));
                out.clear();
                AppendMarkLine(out, StationLayout::MinimumSpacing, mark, t, decimals);
                EXPECT_EQ(
                    out,
                    Printf("%-u   %-.*lf %-.*lf ", 6u, decimals, mark.x, decimals, mark.y) + date +
                        Printf(" %-ld %-ld %-ld %-u %-ld\r\n", -5L, 12345678901L, 42L, 1000u, 3L));
            }
        }
    }
    // Sixteenths fall exactly halfway between thousandths: printf rounds those to even.
    for (int i = -20000; i <= 20000; ++i) {
        // With i = 1 the tie 0.0625 goes down to 0.062, and with i = 3 the tie 0.1875 goes up to
        // 0.188. The other two series give uneven fractions, the last reaching about 24.7 million,
        // which is wider than the ten columns.
        for (double v : {i / 16.0, i * 7.919 / 1000.0, i * 1234.5678 + 0.0005}) {
            // ASSERT stops at the first mismatch, since a broken rounding rule could otherwise
            // report up to 120003 failures.
            ASSERT_EQ(FixedColumnValue(v), Printf("%10.3lf", v)) << i;
        }
    }
}

}  // namespace
}  // namespace tarvex
