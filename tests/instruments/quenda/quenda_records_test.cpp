// Quenda NT logs: the time stamp, the record parsers and the file kinds.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/quenda/quenda_date_time.h"
#include "instruments/quenda/quenda_file_classifier.h"
#include "instruments/quenda/quenda_file_kinds.h"
#include "instruments/quenda/quenda_gps_record.h"
#include "instruments/quenda/quenda_log_reader.h"
#include "instruments/quenda/quenda_record_parsers.h"
#include "model/document/survey_doc.h"
#include "settings/positioning_settings.h"
#include "support/fresh_app_state.h"
#include "support/logger_lines.h"
#include "support/nmea_text.h"
#include "support/quenda_spectrum.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// Feeds hand-built log text and bytes to the Quenda parsers and kind finders and checks what comes
// back. Most record tests append this stamp, whose leading blank parts it from the record, and
// read a return of 1 as parsed and 0 as refused. The values, their count and any flagged places
// travel in a QuendaValues. The kind tests then work outwards, from the table of kinds to the file
// name, to the content, and last to a real file where the user may be asked. GPS parsing depends
// on application-wide settings, so the tests that set them first create a FreshAppState.
constexpr char kStamp[] = " 03/15/05 12:34:56.25\n";

// Folds the parser's success flag and its result into one number, so a refusal can be compared
// like a value. The dates accepted in these tests fall on or after the origin and give 0 or more,
// which keeps -1 free to mean refused.
double Seconds(const std::string& date, const std::string& time) {
    double s = -1;
    return ParseQuendaDateTime(date, time, &s) ? s : -1;
}

// The refusals at the end cover both ends of each range: month 13, day 0 and day 32, hour 24,
// minute 60, second 60. Day limits follow the month and the year, so 04/31 fails, and so does
// 02/29/2100, because a century year is a leap year only when 400 divides it.
TEST(QuendaTimeStamp, ReadsDatesAndFractionsAsTheLoggerWritesThem) {
    // 1 January 1994 is the origin; 1996 is a leap year.
    EXPECT_DOUBLE_EQ(Seconds("01/01/94", "00:00:00.000"), 0.0);
    // Days from 1 January 1994 to 1 March 1996: 365 for 1994, 365 for 1995, then 31 and 29, which
    // makes 790 days or 68256000 seconds. Without the leap day the result would be 86400 short.
    EXPECT_DOUBLE_EQ(Seconds("03/01/96", "00:00:00.0"), 86400.0 * (365 + 365 + 31 + 29));
    // Two fraction digits are hundredths, three milliseconds, one tenths.
    EXPECT_DOUBLE_EQ(Seconds("01/01/94", "00:00:01.25"), 1.25);
    // The zero after the point counts: 025 is 25 thousandths. A parser that read the digits as the
    // number 25 and divided by 100 would give 1.25, the same as the line above.
    EXPECT_DOUBLE_EQ(Seconds("01/01/94", "00:00:01.025"), 1.025);
    EXPECT_DOUBLE_EQ(Seconds("01/01/94", "00:00:01.5"), 1.5);
    // Full and two-digit years give the same day.
    EXPECT_DOUBLE_EQ(Seconds("07/04/2002", "10:00:00.00"), Seconds("07/04/02", "10:00:00.00"));
    // Year 00 has to land in 2000 and 98 in 1998, so the two-digit form is split between two
    // centuries.
    EXPECT_DOUBLE_EQ(Seconds("07/04/2000", "10:00:00.00"), Seconds("07/04/00", "10:00:00.00"));
    EXPECT_DOUBLE_EQ(Seconds("07/04/1998", "10:00:00.00"), Seconds("07/04/98", "10:00:00.00"));
    // A full year must be used as written. Cut to two digits, 75 could fall in the 1900s and sort
    // before 49.
    EXPECT_GT(Seconds("07/04/2075", "10:00:00.00"), Seconds("07/04/2049", "10:00:00.00"));
    // Refused: a two-digit 69, bad fields, text after the stamp's fields.
    for (const auto& [date, time] :
         std::initializer_list<std::pair<const char*, const char*>>{{"01/01/69", "00:00:00.00"},
                                                                    {"13/01/05", "00:00:00.00"},
                                                                    {"01/32/05", "00:00:00.00"},
                                                                    {"01/01/05", "24:00:00.00"},
                                                                    {"01/01/05", "00:60:00.00"},
                                                                    {"01/01/05", "00:00:60"},
                                                                    {"01/01/05", "00:00:75"},
                                                                    {"02/29/2100", "00:00:00"},
                                                                    {"02/29/23", "00:00:00"},
                                                                    {"04/31/50", "00:00:00"},
                                                                    {"02/31/24", "00:00:00"},
                                                                    {"01/00/05", "00:00:00"},
                                                                    {"1/1", "00:00:00"},
                                                                    {"01/01/05x", "00:00:00"},
                                                                    {"01/01/1969", "00:00:00.00"}})
        EXPECT_EQ(Seconds(date, time), -1) << date << " " << time;
}

TEST(QuendaTimeStamp, FourDigitYearsOfTheLastCenturyAreTheirOwnYears) {
    // 1999 is the year before 2000, not a year a century later.
    const double d1999 = Seconds("12/31/1999", "00:00:00.00");
    const double d2000 = Seconds("01/01/2000", "00:00:00.00");
    // One day apart across the century: if 1999 were moved forward a hundred years the difference
    // would be large and negative.
    EXPECT_DOUBLE_EQ(d2000 - d1999, 86400.0);
    EXPECT_DOUBLE_EQ(Seconds("12/31/99", "00:00:00.00"), d1999);
}

// Runs a parser on a fresh QuendaValues, so nothing from an earlier record can satisfy a check.
// The values come back even when the parser returns 0, because a refused line mark still carries
// its fault text. Only parsers with this two-argument form fit; ParseCsvRecord takes one argument
// more and is called directly or through a lambda.
QuendaValues Parse(int (*parser)(const std::string&, QuendaValues&), const std::string& record,
                   int* ok = nullptr) {
    QuendaValues v;
    const int r = parser(record, v);
    if (ok) *ok = r;
    return v;
}

// The digits after each letter are divided by 100000, so A100000 is 1.0 and C-50000 is -0.5. The
// letters must run in order from A.
TEST(QuendaRecords, LetterSeparatedNumbersAreHundredThousandths) {
    int ok = 0;
    QuendaValues v =
        Parse(ParseLetterSeparatedRecord, std::string("A100000B200000C-50000") + kStamp, &ok);
    ASSERT_EQ(ok, 1);
    ASSERT_EQ(v.count, 3);
    EXPECT_DOUBLE_EQ(v.values[0], 1.0);
    EXPECT_DOUBLE_EQ(v.values[1], 2.0);
    EXPECT_DOUBLE_EQ(v.values[2], -0.5);
    // datePos is the index of the first date digit, not of the blank before it. The three fields
    // take 7 characters each, the blank stands at 21 and the date begins at 22; substr(1, 8) skips
    // the same blank in kStamp.
    EXPECT_EQ(std::string(kStamp).substr(1, 8),
              std::string(std::string("A100000B200000C-50000") + kStamp).substr(v.datePos, 8));
    // A number followed by another letter is the last.
    v = Parse(ParseLetterSeparatedRecord, std::string("A1B2D3") + kStamp, &ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(v.count, 2);
    // A record that starts at B is refused outright, even though its number is well formed.
    Parse(ParseLetterSeparatedRecord, std::string("B100000") + kStamp, &ok);
    EXPECT_EQ(ok, 0);
}

TEST(QuendaRecords, CommaSeparatedValuesAndWhatIsNotOne) {
    int ok = 0;
    QuendaValues v;
    // The leading letter V is not part of the first number, and a blank after a comma is accepted.
    ok = ParseCsvRecord(std::string("V1.5,-2.25, 3") + kStamp, 10240, v);
    ASSERT_EQ(ok, 1);
    ASSERT_EQ(v.count, 3);
    EXPECT_DOUBLE_EQ(v.values[0], 1.5);
    EXPECT_DOUBLE_EQ(v.values[1], -2.25);
    EXPECT_DOUBLE_EQ(v.values[2], 3.0);
    // Each of these must be left for another parser or for none: numbers without commas, a fish
    // record that happens to hold a comma, two records opening with a dollar sign and letters, and
    // one with a byte above 127. Accepting them here would let comma parsing claim logs of other
    // kinds.
    for (const std::string& record :
         {std::string("1.5 2.5") + kStamp, std::string(" * Fish 1= 2, 3") + kStamp,
          std::string("$GPGGA,1,2") + kStamp, std::string("$AB1,2") + kStamp,
          std::string("1,2\x85") + kStamp})
        EXPECT_EQ(ParseCsvRecord(record, 10240, v), 0) << record;
}

// values[0] tells the mark's sort, 1 for STOP and 0 for START; values[1] is the line number and
// values[2] the number after it, which is 0 when the record has none. Leading blanks are allowed.
TEST(QuendaRecords, LineMarkers) {
    int ok = 0;
    QuendaValues v = Parse(ParseLineMarkerRecord, std::string("  STOP LINE 12 3.5") + kStamp, &ok);
    ASSERT_EQ(ok, 1);
    EXPECT_DOUBLE_EQ(v.values[0], 1);
    EXPECT_DOUBLE_EQ(v.values[1], 12);
    EXPECT_DOUBLE_EQ(v.values[2], 3.5);
    v = Parse(ParseLineMarkerRecord, std::string("START LINE 7") + kStamp, &ok);
    ASSERT_EQ(ok, 1);
    EXPECT_DOUBLE_EQ(v.values[0], 0);
    EXPECT_DOUBLE_EQ(v.values[2], 0);
    // Without the word LINE this is no line mark, although a number follows START.
    Parse(ParseLineMarkerRecord, std::string("START 7") + kStamp, &ok);
    EXPECT_EQ(ok, 0);
}

// One record per text form with one field that is not a number: the value takes its place
// flagged, never 0 read as a reading nor its leading digits, and the values around it keep
// theirs; a line mark whose line number is not a number is no mark, and says why.
TEST(QuendaRecords, FieldsThatAreNotNumbersAreFlaggedInTheirPlace) {
    using Parser = int (*)(const std::string&, QuendaValues&);
    // ParseCsvRecord has an extra argument, so this wrapper gives it the two-argument form. It
    // captures nothing, which is what lets it convert to the plain function pointer in the table.
    const auto csv = [](const std::string& r, QuendaValues& v) {
        return ParseCsvRecord(r, 10240, v);
    };
    const struct {
        const char* what;
        Parser parser;
        std::string record;
        std::vector<double> values;  // the flagged one as 0
        // Indices count from 0 while the reason text counts from 1, so index 1 goes with "its
        // value 2". The two-value record flags two places for one bad field: its third value is
        // the second minus the first, so it cannot be known either. The reason still names only
        // the field that was read.
        std::vector<int> flagged;    // their indices
        std::string reason;
    } cases[] = {
        {"comma NaN", csv, "V1.5,NaN, 3", {1.5, 0, 3}, {1}, "its value 2 \"NaN\" is not a number"},
        {"comma empty", csv, "V1.5,, 3", {1.5, 0, 3}, {1}, "its value 2 is empty"},
        {"comma 12abc",
         csv,
         "V1.5,12abc, 3",
         {1.5, 0, 3},
         {1},
         "its value 2 \"12abc\" is not a number"},
        {"comma huge",
         csv,
         "V1.5,-2.25, 1e999",
         {1.5, -2.25, 0},
         {2},
         "its value 3 \"1e999\" is not a number"},
        {"letters cut",
         ParseLetterSeparatedRecord,
         "A100000B2000x0C-50000",
         {1.0, 0, -0.5},
         {1},
         "its value 2 \"2000x0\" is not a number"},
        {"words",
         ParseNumbersBeforeDate,
         "$MAG 51234.5x -12.3",
         {0, -12.3},
         {0},
         "its value 1 \"51234.5x\" is not a number"},
        {"two values",
         ParseTwoValueRecord,
         "T430 100.5 1o3.0",
         {100.5, 0, 0},
         {1, 2},
         "its value 2 \"1o3.0\" is not a number"},
        {"fish",
         ParseFishRecord,
         " * Fish 1= 12.5 2= 7,5 3= 0.25",
         {12.5, 0, 0.25},
         {1},
         "its value 2 \"7,5\" is not a number"},
        {"after the second token",
         ParseAfterSecondToken,
         "AADC 3 1.5 2.2.2 7.25",
         {1.5, 0, 7.25},
         {1},
         "its value 2 \"2.2.2\" is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int ok = 0;
        const QuendaValues v = Parse(c.parser, c.record + kStamp, &ok);
        // A bad field does not refuse these records: the parser still returns 1 and the count
        // stays full, so later values keep their columns. Callers have to look at notNumbers
        // before using a value.
        ASSERT_EQ(ok, 1);
        ASSERT_EQ(v.count, static_cast<int>(c.values.size()));
        for (int i = 0; i < v.count; ++i) EXPECT_DOUBLE_EQ(v.values[i], c.values[i]) << i;
        // The whole list is compared, so a good value flagged by mistake fails as surely as a bad
        // one left unflagged.
        EXPECT_EQ(v.notNumbers, c.flagged);
        EXPECT_EQ(v.notNumberReason, c.reason);
    }

    // Line marks are stricter than the other records: one bad field refuses the mark and the
    // explanation goes into fault, not notNumberReason. 99999999999 is made of digits but does not
    // fit a 32-bit integer, and it is refused with the same words as 12abc.
    const struct {
        std::string record, fault;
    } marks[] = {
        {"START LINE 12abc", "its line number \"12abc\" is not a number"},
        {"START LINE 99999999999", "its line number \"99999999999\" is not a number"},
        {"STOP LINE 12 3,5", "its line value \"3,5\" is not a number"},
        {"STOP LINE", "its line number is empty"},
    };
    for (const auto& m : marks) {
        int ok = 1;
        const QuendaValues v = Parse(ParseLineMarkerRecord, m.record + kStamp, &ok);
        EXPECT_EQ(ok, 0) << m.record;
        EXPECT_EQ(v.fault, m.fault) << m.record;
    }
}

// A GR-800 record: 6 header digits, then the 24-bit groups, the check digit and the stamp.
std::string HexRecord(const std::string& digits, int checkDelta = 0) {
    // The check digit is the sum of the hex digits modulo 16. For the digits 0000AA 000001 000002
    // 000003 the sum is 20 + 1 + 2 + 3 = 26, and 26 & 15 = 10, written A. A checkDelta of 1 moves
    // to the next digit and so spoils the record.
    unsigned sum = 0;
    for (char c : digits) sum += static_cast<unsigned>(c <= '9' ? c - '0' : c - 'A' + 10);
    const char check = "0123456789ABCDEF"[(sum + static_cast<unsigned>(checkDelta)) & 0xF];
    return digits + check + " 03/15/05 12:34:56.25\r\n";
}

TEST(QuendaRecords, HexRecordsNeedTheirCheckDigit) {
    // n = length - 25 = 6 x 4 - 1: three groups after the header.
    const std::string digits =
        "0000AA"
        "000001"
        "00FFFF"
        "ABCDEF"
        "123456";
    QuendaValues v;
    QuendaHexLayout layout;
    ASSERT_EQ(ParseHexRecord(HexRecord(digits), v, &layout), 1);
    // Three values are read, though 123456 follows them; its digits still count towards the check
    // digit, since the helper sums the whole string.
    ASSERT_EQ(v.count, 3);
    EXPECT_DOUBLE_EQ(v.values[0], 1);
    EXPECT_DOUBLE_EQ(v.values[1], 0xFFFF);
    EXPECT_DOUBLE_EQ(v.values[2], 0xABCDEF);
    EXPECT_EQ(layout.values24, 3);
    EXPECT_EQ(layout.longForm, 0);
    // Same digits, check digit one too high: the true sum is 177, giving 1, and the record carries
    // 2. The layout argument may be null when the caller does not want it.
    EXPECT_EQ(ParseHexRecord(HexRecord(digits, 1), v, nullptr), 0);
    // The helper counts G as 16, which adds nothing modulo 16. A parser that took G for 0 or 16
    // would find the check digit matching, so the bad digit has to be caught on its own.
    EXPECT_EQ(ParseHexRecord(HexRecord("0000AA00000G00FFFF"), v, nullptr), 0);
}

// The byte after T is a mode that selects one factor for both channels. Mode 20 multiplies by
// 3.75, so 2.00 becomes 7.5 and 4.00 becomes 15; mode 24 turns the same 4.00 into 0.75, a factor
// of 0.1875. Mode 21 has no factor and refuses the record.
TEST(QuendaRecords, Em61ModesScaleBothChannels) {
    auto record = [](int mode) {
        // The mode is a raw byte, not digits: 20 is written as the single character 0x14.
        return std::string("T") + static_cast<char>(mode) + " 2.00 4.00" + kStamp;
    };
    QuendaValues v;
    ASSERT_EQ(ParseEm61Record(record(20), v), 1);
    EXPECT_DOUBLE_EQ(v.values[0], 7.5);
    EXPECT_DOUBLE_EQ(v.values[1], 15.0);
    ASSERT_EQ(ParseEm61Record(record(24), v), 1);
    EXPECT_DOUBLE_EQ(v.values[1], 0.75);
    EXPECT_EQ(ParseEm61Record(record(21), v), 0);
}

TEST(QuendaRecords, OtherTextRecords) {
    int ok = 0;
    QuendaValues v = Parse(ParseNumbersBeforeDate, std::string("$MAG 51234.5 -12.3") + kStamp, &ok);
    ASSERT_EQ(ok, 1);
    ASSERT_EQ(v.count, 2);
    EXPECT_DOUBLE_EQ(v.values[1], -12.3);
    v = Parse(ParseTwoValueRecord, std::string("T430 100.5 103.0") + kStamp, &ok);
    ASSERT_EQ(ok, 1);
    // The third value is not in the record; it is the second less the first, 103.0 - 100.5 = 2.5.
    EXPECT_DOUBLE_EQ(v.values[2], 2.5);
    v = Parse(ParseFishRecord, std::string(" * Fish 1= 12.5 2= 7 3= 0.25") + kStamp, &ok);
    ASSERT_EQ(ok, 1);
    EXPECT_DOUBLE_EQ(v.values[0], 12.5);
    EXPECT_DOUBLE_EQ(v.values[2], 0.25);
    // The 3 after AADC is skipped as the second token, so the values start at 1.5.
    v = Parse(ParseAfterSecondToken, std::string("AADC 3 1.5 22 7.25") + kStamp, &ok);
    ASSERT_EQ(ok, 1);
    ASSERT_EQ(v.count, 3);
    EXPECT_DOUBLE_EQ(v.values[0], 1.5);
    // A T-460 record in Excess-3: the field reading in thousandths, then a whole number.
    v = Parse(ParseT460Record,
              "$," + test::Excess3Bytes("51234567") + test::Excess3Bytes("0099") + kStamp, &ok);
    ASSERT_EQ(ok, 1);
    ASSERT_EQ(v.count, 2);
    // Excess-3 stores each decimal digit with 3 added. The first group decodes to 51234567 and is
    // divided by 1000; the second, 0099, is taken as it stands.
    EXPECT_DOUBLE_EQ(v.values[0], 51234.567);
    EXPECT_DOUBLE_EQ(v.values[1], 99);
}

TEST(QuendaRecords, GammaSpectraCloseWithAZeroRunningSum) {
    QuendaValues v;
    ASSERT_EQ(ParseGammaBinaryRecord(test::QuendaSpectrum(true), 10240, v), 1);
    // Eight leading values come before the 128 of the spectrum, so values[8] is the first spectrum
    // value.
    ASSERT_EQ(v.count, 8 + 128);
    EXPECT_DOUBLE_EQ(v.values[0], 1234);
    EXPECT_DOUBLE_EQ(v.values[8], 7);
    EXPECT_EQ(ParseGammaBinaryRecord(test::QuendaSpectrum(false), 10240, v), 0);
}

// A 41-byte EM61 Mark II record: the instrument's 19 bytes, then the logger's stamp.
std::string Em61Mk2Record(int t, std::uint32_t ms) {
    // The 22 stamp characters after these 19 bytes bring the record to 41. Bytes not set below
    // stay 0, so the two remaining channels read 0.
    std::string r(19, '\0');
    r[0] = 'T';
    r[1] = 0x40;  // channel 1 at gain 10, the others at 1
    // Writes a 16-bit number high byte first. A negative one goes in as two's complement: -500 is
    // 0xFE0C, stored as FE and then 0C.
    auto put = [&r](int at, int v) {
        r[at] = static_cast<char>((v >> 8) & 0xFF);
        r[at + 1] = static_cast<char>(v & 0xFF);
    };
    put(2, 1000);
    put(4, -500);
    put(10, t);
    r[12] = 10;
    r[13] = 0x7F;
    // The milliseconds run the other way, low byte first: 250 is stored as FA 00 00 00. Using
    // put's order here would give a wholly different time.
    for (int k = 0; k < 4; ++k) r[15 + k] = static_cast<char>((ms >> (8 * k)) & 0xFF);
    return r + "03/15/05 12:34:56.00 \n";
}

TEST(QuendaRecords, Em61Mk2RecordsAndAZeroTimeBase) {
    QuendaValues v;
    std::string record = Em61Mk2Record(100, 250);
    ASSERT_EQ(record.size(), 41u);
    ASSERT_EQ(ParseEm61Mk2Record(record, v), 1);
    ASSERT_EQ(v.count, 7);
    // A channel is its reading times 28999.8, divided by its gain and by t. Here that is 1000 x
    // 28999.8 / (10 x 100) = 28999.8; the next channel, at gain 1, gives -500 x 28999.8 / 100 =
    // -144999.
    EXPECT_NEAR(v.values[0], 1000 * 28999.8 / (10 * 100), 1e-9);
    EXPECT_NEAR(v.values[1], -500 * 28999.8 / 100, 1e-9);
    EXPECT_DOUBLE_EQ(v.values[4], 100);
    EXPECT_DOUBLE_EQ(v.values[5], 1.5);
    EXPECT_DOUBLE_EQ(v.values[6], 250);
    // t = 0 gives channels of 0, never infinities or NaN.
    ASSERT_EQ(ParseEm61Mk2Record(Em61Mk2Record(0, 0), v), 1);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(v.values[k], 0.0);
    // Byte 13 held 0x7F in the accepted record; with that byte alone set to 0 the record is
    // refused.
    record[13] = 0;
    EXPECT_EQ(ParseEm61Mk2Record(record, v), 0);
}

TEST(QuendaRecords, GpsSentencesWithTheLoggerStamp) {
    test::FreshAppState fresh;
    AppPositioningSettings().m_bUseRegexForGps = 0;
    AppPositioningSettings().m_bCheckNmeaChecksum = 1;
    const std::string gga =
        test::Nmea("GPGGA,123456.00,4339.1000,N,07922.8000,W,1,08,1.2,100.5,M,,,,");
    QuendaValues v;
    ASSERT_EQ(ParseQuendaGpsRecord(gga + kStamp, v), 1);
    // The position stays in the sentence's own form of degrees and minutes, so 4339.1 means 43
    // degrees 39.1 minutes. West turns the longitude negative.
    EXPECT_DOUBLE_EQ(v.values[0], 4339.1);
    EXPECT_DOUBLE_EQ(v.values[1], -7922.8);
    EXPECT_DOUBLE_EQ(v.values[2], 1);
    EXPECT_FLOAT_EQ(v.values[3], 1.2);
    EXPECT_DOUBLE_EQ(v.values[4], 100.5);
    EXPECT_EQ(IsQuendaGpsLine(gga + kStamp), 1);
    // No fix is refused unless invalid GPS is accepted; a wrong checksum is refused.
    const std::string noFix =
        test::Nmea("GPGGA,123456.00,4339.1000,N,07922.8000,W,0,08,1.2,100.5,M,,,,");
    EXPECT_EQ(ParseQuendaGpsRecord(noFix + kStamp, v), 0);
    AppPositioningSettings().m_bAcceptInvalidGps = 1;
    EXPECT_EQ(ParseQuendaGpsRecord(noFix + kStamp, v), 1);
    std::string bad = gga;
    // Swaps the last checksum digit for one that surely differs. Invalid fixes are still accepted
    // at this point and gga has a fix, so the checksum alone accounts for the refusal.
    bad[bad.size() - 1] = bad[bad.size() - 1] == '0' ? '1' : '0';
    EXPECT_EQ(ParseQuendaGpsRecord(bad + kStamp, v), 0);
}

TEST(QuendaFileKinds, TheTableKeepsTheLoggersNames) {
    EXPECT_EQ(g_aQuendaFileKinds.size(), 24u);
    // An entry's id equals its index, so a kind number can be used directly to index the table.
    // Inserting or reordering entries would break that.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(g_aQuendaFileKinds[i].id, i);
    EXPECT_STREQ(g_aQuendaFileKinds[4].longName, "Analog Device");
    EXPECT_STREQ(g_aQuendaFileKinds[15].thirdName, "D01");
    EXPECT_STREQ(g_aQuendaFileKinds[16].thirdName, "");
    EXPECT_STREQ(g_aQuendaFileKinds[23].shortName, "EM61MIIHP_1x1m");
}

// A kind of -1 means the name settles nothing and the content must decide. Longer endings have to
// win over shorter ones: EM61MII is 20, yet EM61MIIHP_1x05m is 22 and EM61MIIHP_1x1m is 23.
TEST(QuendaFileKinds, NamesDecideFirst) {
    struct Case {
        const char* path;
        int byNameOnly;
        int kind;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"/d/Job1.Survey", 1, 6},
             {"/d/Job1.Survey_Mag1.loginfo", 1, 7},
             {"/d/Job1.Survey.Mag1.Gps", 1, -1},
             {"/d/Job1.Survey.Mag1.Serial", 0, 9},
             {"/d/Job1.Serial", 1, -1},
             {"/d/Job1.AADC", 1, 17},
             {"/d/Job1.EM61MIIHP_1x05m", 1, 22},
             {"/d/Job1.EM61MIIHP_1x1m", 1, 23},
             {"/d/Job1.EM61MII", 1, 20},
             {"/d/Job1.Interpolator", 1, 0},
             {"/d/Job1.kvr", 1, 0},
             {"/d/Job1.CableLength", 1, 9},
             {"/d/Job1.T-430", 1, 18},
             {"/d/Job1.Gps", 1, -1},
             // Only the file's own name counts, never its folder's.
             {"/d/run.kvr.d/Job1.Gps", 1, -1},
             {"/d/a.Serial.d/Job1.Gps", 0, -1},
             {"/d/x.Interpolator/Job1.T-430", 1, 18},
         })
        EXPECT_EQ(QuendaKindFromName(c.path, c.byNameOnly, false), c.kind) << c.path;
    // With the last argument true, a plain .log name is enough for kind 1, the kind that content
    // sniffing gives a GPS log.
    EXPECT_EQ(QuendaKindFromName("/d/Job1.log", 1, true), 1);
}

// Several samples would suit more than one kind, so the order of the checks matters. The GGA
// sentence and the "$," record both contain commas but must not become the comma-separated kind 4.
// Kind 0 is the answer when no logger kind fits.
TEST(QuendaFileKinds, ContentSniffingFindsEachKind) {
    test::FreshAppState fresh;
    AppPositioningSettings().m_bUseRegexForGps = 0;
    const std::string gga =
        test::Nmea("GPGGA,123456.00,4339.1000,N,07922.8000,W,1,08,1.2,100.5,M,,,,");
    // Two bytes that are not text, followed by 11 characters, make the 13. The T430 inside must
    // not lead to a log kind.
    std::string dump("\xFF\x01T430 header", 13);
    std::string spectrum =
        test::QuendaSpectrum(true) + "\r\n" + test::QuendaSpectrum(true) + "\r\n";
    struct Case {
        std::string data;
        int kind;
    };
    const Case cases[] = {
        {dump + "\n", 0},
        {gga + kStamp, 1},
        {std::string("A100000B200000") + kStamp, 2},
        {std::string("V1.5,2.5") + kStamp, 4},
        {"Line #, Station, Mag, Mark, Date, Time\n", 21},
        {spectrum, 3},
        {std::string("START LINE 1") + kStamp, 5},
        {HexRecord("0000AA000001000002000003"), 8},
        {"$," + test::Excess3Bytes("51234567") + kStamp, 13},
        {std::string("T\x14 2.00 4.00") + kStamp, 14},
        {std::string(" * Fish 1= 1 2= 2 3= 3") + kStamp, 19},
        {std::string("12 34 56") + kStamp, 0},
        {std::string("$MAG 51234.5") + kStamp, 9},
        {"nothing of the logger here\n", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SniffQuendaFileKind(c.data), c.kind) << c.data;
}

// A column file's line of names tells it from a log whose rows are numbers before a stamp:
// without it the same rows are a serial device's log.
TEST(QuendaFileKinds, AColumnFileWithALineOfNamesIsNoLog) {
    // The time stands before the date in these rows, the reverse of kStamp.
    const std::string row = "  512345.20 -6012.50 48000.1 48001.2 30.5 12:00:00 05/06/24\r\n";
    const std::string csvRow = "512345.20,6012.50,48000.1,48001.2,30.5,12:00:00,05/06/24\r\n";
    struct Case {
        std::string data;
        int kind;
    };
    // A header needs at least two fields that are names, parted by blanks, tabs, commas or
    // semicolons. "A 12:00:00" has two fields, but the second is a time, so the rows below it
    // still make a serial log.
    const Case cases[] = {
        {"X Y MAG1 MAG2 ALT TIME DATE\r\n" + row + row, 0},
        {"X\tY\tMAG1\tMAG2\tALT\tTIME\tDATE\r\n" + row, 0},
        {"X,Y,MAG1,MAG2,ALT,TIME,DATE\r\n" + csvRow, 0},
        {"Easting; Northing; Mag\r\n" + row, 0},
        {row + row, 9},      // no names: the serial device's log it always was
        {csvRow, 4},         // and an analog log
        {"X\r\n" + row, 9},  // one name alone is no line of columns
        {"A 12:00:00\r\n" + row, 9},
    };
    for (const Case& c : cases) EXPECT_EQ(SniffQuendaFileKind(c.data), c.kind) << c.data;
}

TEST(QuendaFileKinds, ALetterSeparatedLogMayBeABaseStation) {
    test::FreshAppState fresh;
    test::TempDir dir{true};
    test::ScriptedMessages messages;
    const std::string path = dir.Write("mag.log", std::string("A100000B200000") + kStamp).string();
    // No answer has been scripted yet, so the question falls back to its default and the file
    // keeps the kind its content gives.
    EXPECT_EQ(ClassifyQuendaFile(path, 1, false), 2);  // No is the default answer
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.last(), "Use " + path + " as base station?");
    EXPECT_EQ(messages.requests()[0].defaultAnswer, MsgAnswer::No);
    messages.Answer(MsgAnswer::Yes);
    // The same file is asked about again and now gives 10, so the earlier No was not remembered.
    EXPECT_EQ(ClassifyQuendaFile(path, 1, false), 10);
}

}  // namespace
}  // namespace tarvex
