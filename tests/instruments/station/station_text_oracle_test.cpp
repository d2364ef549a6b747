// The station reader reads numbers and times with from_chars and digit arithmetic, a value
// through the file number reader; the writer makes reading lines from integers without
// printf. These tests replay tables of awkward cases and large
// sets of generated ones through both and through the straightforward sscanf/atof/printf
// forms they replaced, and require the same values to the bit and the same bytes.
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/station/station_line_parser.h"
#include "instruments/station/station_line_writer.h"
#include "model/time/time_code.h"
#include "platform/civil_calendar.h"
#include "platform/token_numbers.h"
#include "seeds.h"

namespace tarvex {
namespace {

// The reference: token copies, atof, and sscanf for every date and time field.
namespace oracle {

// Room for one token and its terminator, so a copied token keeps at most 287 characters.
constexpr int kTokenSize = 288;

// Copies the token at a zero-based index, where index 0 is the tag, and fails when the line has
// fewer tokens. Callers get a copy because Time writes terminators into what it is given, and the
// line itself must stay as it was.
bool Token(const char* text, int index, char (&out)[kTokenSize]) {
    const char* p = text;
    for (int i = 0;; ++i) {
        while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
        if (!*p) return false;
        const char* start = p;
        while (*p && !std::isspace(static_cast<unsigned char>(*p))) ++p;
        if (i == index) {
            // A token longer than the buffer is cut rather than refused, so what is read
            // afterwards is its first 287 characters.
            std::size_t n = static_cast<std::size_t>(p - start);
            if (n >= kTokenSize) n = kTokenSize - 1;
            std::memcpy(out, start, n);
            out[n] = '\0';
            return true;
        }
    }
}

// The leniency of "%d" is part of the reference: it skips blanks, takes a sign and stops at the
// first character that is no digit. So "+1" is 1, "3x" is 3 and "-0" is 0, and only the range
// check can still refuse them. A result out of range is left in out all the same.
bool Field(const char* text, int low, int high, int& out) {
    return std::sscanf(text, "%d", &out) == 1 && out >= low && out <= high;
}

// The digits after the point, one at least, are a decimal fraction: its first two places
// are the hundredths ("5" is 50, "05" 5, "059" 5).
bool Hundredths(const char* f, int& out) {
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    if (!digit(f[0])) return false;
    // f[1] is looked at only once f[0] is known to be a digit, so at worst it is the terminator.
    // For "78" this gives 7 * 10 + 8, and for "789" the third digit is never read.
    out = (f[0] - '0') * 10 + (digit(f[1]) ? f[1] - '0' : 0);
    return true;
}

// Changes both tokens in place, so it needs writable copies. The code is written only when every
// check has passed; on failure the caller's value is untouched, though the tokens may already be
// split.
bool Time(char* t, char* d, int baseYear, double* code) {
    // The lengths come first because the next lines index straight into the tokens. Ten characters
    // reach the first digit after the point, which makes "12:34:56." one short; eight reach the
    // second digit of the year, so "06/15/0" is refused.
    if (std::strlen(t) < 10 || std::strlen(d) < 8) return false;
    if (t[2] != ':' || t[5] != ':' || t[8] != '.' || d[2] != '/' || d[5] != '/') return false;
    int h, mi, s, hu, mo, da, y;
    if (!Hundredths(t + 9, hu)) return false;
    // Each separator becomes a terminator, so that a field ends where its column ends.
    t[2] = t[5] = t[8] = '\0';
    // d[8] is either the terminator already or the first extra character. Cutting there makes
    // "06/15/033" read as the year 03.
    d[2] = d[5] = d[8] = '\0';
    if (!Field(t, 0, 23, h) || !Field(t + 3, 0, 59, mi) || !Field(t + 6, 0, 59, s) ||
        !Field(d, 1, 12, mo) || !Field(d + 3, 1, 31, da) || !Field(d + 6, 0, 99, y))
        return false;
    // A day beyond its month (02/29/2100, 06/31) is no day.
    if (da > DaysInMonth(y <= 50 ? 2000 + y : 1900 + y, mo)) return false;
    // The document's codes hold 136 years from its base year.
    const int n = FullBaseYear(y) - FullBaseYear(baseYear);
    // A year before the base year gives a negative n and is refused; 0 to 135 pass.
    if (n < 0 || n >= 136) return false;
    *code = TimeCodeFromFields(h, mi, s, hu, mo, da, y, baseYear);
    return true;
}

// Resets the result first, then fills it in the order time, values. A refusal in the value loop
// comes after the time is stored, so the contents of a refused reading mean nothing and only the
// return value counts.
bool Reading(const char* line, int baseYear, StationReading& out) {
    out = StationReading();
    const std::size_t n = std::strlen(line);
    // The first three characters are left out of the colon's position; a line shorter than that
    // gives an empty record, not a pointer past its end.
    const char* record = line + (n < 3 ? n : 3);
    const char* colon = std::strrchr(record, ':');
    // The last colon tells the two layouts apart. In "0  1 2 12:34:56.78 06/15/03" it is at index
    // 12 of the line, 9 into the record, so time and date are tokens 3 and 4. From 50 on they are
    // tokens 7 and 6, with the date before the time.
    const bool longLine = colon && colon - record >= 50;
    char v1[kTokenSize], v2[kTokenSize], time[kTokenSize], date[kTokenSize];
    if (!Token(line, 1, v1) || !Token(line, 2, v2)) return false;
    if (longLine) {
        if (!Token(line, 7, time) || !Token(line, 6, date)) return false;
    } else if (!Token(line, 3, time) || !Token(line, 4, date)) {
        return false;
    }
    if (!Time(time, date, baseYear, &out.time)) return false;
    const char* values[2] = {v1, v2};
    // A value is a number of the file's form (read to strtod's bits), a deleted one (a double
    // quote in it), or printable text that is not a number: 0, flagged. Other bytes in a
    // value refuse the line.
    for (int k = 0; k < 2; ++k) {
        const char* value = values[k];
        // The quote is tested before anything else, so a token with one in it is never judged as a
        // number or as text. Its value is what atof makes of the start: 12 for a quote after the
        // 12, 0 for a quote before it.
        out.quoted[k] = std::strchr(value, '"') != nullptr;
        // A token has at least one character, so value[1] is at worst the terminator.
        out.twoQuotes[k] = value[0] == '"' && value[1] == '"';
        if (out.quoted[k]) {
            out.value[k] = std::atof(value);
            continue;
        }
        // strtod stops quietly at the first character it cannot use and gives 0 where there is no
        // number at all. Whether the token counts as a number therefore has to be settled before
        // it is called.
        if (FileNumber(value)) {
            out.value[k] = std::strtod(value, nullptr);
            continue;
        }
        // One control byte, or one byte from 0x7F up, refuses the whole line, even when the other
        // value and the time were read without trouble.
        for (const char* c = value; *c; ++c)
            if (static_cast<unsigned char>(*c) < ' ' || static_cast<unsigned char>(*c) >= 0x7F)
                return false;
        out.notNumber[k] = true;
    }
    return true;
}

}  // namespace oracle

// Compares the representation because == would hide a lost sign, 0.0 being equal to -0.0, and
// would call a NaN different from itself.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Runs one line through the reference and the reader under test, both with base year 3. A failed
// ASSERT leaves only this helper, not the test that called it, which is why the long loops ask
// HasFailure themselves.
void ExpectSameReading(const std::string& line) {
    StationReading want, got;
    const bool wantOk = oracle::Reading(line.c_str(), 3, want);
    const bool gotOk = ParseReadingLine(line.c_str(), 3, got);
    ASSERT_EQ(gotOk, wantOk) << line;
    int wantTag = -7, gotTag = -7;
    // sscanf's "%d" as before, except that a number an int cannot hold is no tag (sscanf
    // would wrap it, which is undefined).
    long long wide = 0;
    // The order of the tests matters: the number is read wide first, and "%d" is tried only once
    // it is known to fit. With a 32-bit int, "12345678901" stops at the range test and counts as
    // no tag.
    const bool wantTagged = std::sscanf(line.c_str(), "%lld", &wide) == 1 && wide >= INT_MIN &&
                            wide <= INT_MAX && std::sscanf(line.c_str(), "%d", &wantTag) == 1;
    // The tag is checked before the early return below, so it is compared on refused lines too.
    ASSERT_EQ(ReadStationTag(line.c_str(), &gotTag), wantTagged) << line;
    if (wantTagged) {
        EXPECT_EQ(gotTag, wantTag) << line;
    }
    // When both refuse the line there is nothing more to compare, since the reference may have
    // filled its reading only in part.
    if (!wantOk) return;
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(SameBits(got.value[k], want.value[k]))
            << line << ": " << got.value[k] << " vs " << want.value[k];
        EXPECT_EQ(got.quoted[k], want.quoted[k]) << line;
        EXPECT_EQ(got.twoQuotes[k], want.twoQuotes[k]) << line;
        EXPECT_EQ(got.notNumber[k], want.notNumber[k]) << line;
    }
    EXPECT_TRUE(SameBits(got.time, want.time)) << line;
}

// Besides plain numbers the table holds unfinished exponents, hexadecimal, infinities and NaNs,
// quotes and bare signs. Others test rounding and range: 9007199254740993 is 2^53 + 1, halfway
// between two doubles, and 1e-400 is below the smallest one.
const char* const kValueTokens[] = {
    "48123.456",
    "+48123.456",
    "-12.5",
    "-0",
    "0",
    ".5",
    "-.5",
    "5.",
    "1e3",
    "1E-3",
    "1e",
    "1e+",
    "2.5e308",
    "1e-310",
    "4.9e-324",
    "1e-400",
    "-1e999",
    "0x1A",
    "0X1p4",
    "-0x10",
    "inf",
    "-INF",
    "infinity",
    "nan",
    "NaN(123)",
    "-nan",
    "\"\"",
    "\"12.0",
    "12\"",
    "\"",
    "abc",
    "-",
    "+",
    ".",
    "-.",
    "12abc",
    "1.2.3",
    "00012.5000",
    "0.1000000000000000055511151",
    "123456789012345678901234567890",
    "9007199254740993",
    "1.7976931348623157e308",
    "2.2250738585072011e-308",
    "0.30000000000000004",
    "1,5",
};

// Two entries contain a blank, so in a line they split into several tokens or shift the fields
// after them. Others depend on the reference's leniency: "1x:34:56.78" is hour 1, while
// "12:34:56,78" fails on its separator and "12:34:56.x" for want of a digit.
const char* const kTimeTokens[] = {
    "12:34:56.78", "00:00:00.00", "23:59:59.99", "24:00:00.00", "+1:02:03.04",
    " 1",          "1 :02:03.04", "-0:00:00.00", "12:34:56.7",  "12:34:56.789",
    "12:3x:56.78", "1x:34:56.78", "12-34-56.78", "12:34:56,78", "07:08:09.10extra",
    "12:34:56.",   "12:34:56.5,", "12:34:56.05", "12:34:56.x",
};
// The valid-looking days test the month lengths and the century rule: 02/29/00 is in 2000, a leap
// year, and 02/29/04 exists too, but 02/29/03 and 06/31/50 do not. "+6/15/03" is June, whereas
// "-0/15/03" is month 0 and refused.
const char* const kDateTokens[] = {
    "06/15/03", "12/31/99", "01/01/00",  "13/01/03", "00/15/03", "06/32/03", "+6/15/03",
    "-0/15/03", "06/15/0",  "06/15/033", "06-15-03", "6x/15/03", "06/1x/03", "02/29/00",
    "02/29/03", "02/29/04", "04/31/03",  "06/31/50", "02/28/03",
};

TEST(StationParseOracle, TableOfAwkwardTokensReadsAsBefore) {
    for (const char* v : kValueTokens) {
        // Each token is tried in both value positions, beside a plain number, so a difference
        // points to the token and its place.
        ExpectSameReading(std::string("0  ") + v + " 47000.000 12:34:56.78 06/15/03   0");
        ExpectSameReading(std::string("0  47000.000 ") + v + " 12:34:56.78 06/15/03   0");
    }
    // Pairs every time with every date, 19 by 19, so each odd time also meets a good date and each
    // odd date a good time.
    for (const char* t : kTimeTokens)
        for (const char* d : kDateTokens)
            ExpectSameReading(std::string("0  48000.000 47000.000 ") + t + " " + d + "   0");
    // These vary what the tables above hold fixed: lines that end early, the form of the tag, tabs
    // for blanks, and the long layout. The line that ends after its date has no colon, so it is
    // taken for a short one and its third and fourth tokens fail as time and date.
    const char* const lines[] = {
        "",
        "0",
        "0 ",
        " 0  1 2 12:34:56.78 06/15/03",
        "+0  1 2 12:34:56.78 06/15/03",
        "-3  1 2 12:34:56.78 06/15/03",
        "0000000000  1 2 12:34:56.78 06/15/03",
        "12345678901  1 2 12:34:56.78 06/15/03",
        "0\t1\t2\t12:34:56.78\t06/15/03",
        "0  1 2 3 4 5 06/15/03 12:34:56.78                                x:",
        "0  1 2 3 4 5 06/15/03 12:34:56.78 the colon of the time is past fifty:",
        "0  1 2 3 4 5 06/15/03",
        "00 1 2 12:34:56.78 06/15/03",
    };
    for (const char* line : lines) ExpectSameReading(line);
}

// Every line of the fuzz targets' station seeds, and each with one byte changed at every
// position to each of a few characters the number and time readers treat specially, and
// to the less usual white space and the bytes whose blankness the locale decides.
TEST(StationParseOracle, FuzzSeedLinesReadAsBefore) {
    // An array and not a string, so there is no terminator among the replacements. Its 17
    // characters make 1360 changed lines of an 80-character one.
    const char kReplacements[] = {'+', '-', ' ',  'x',  'e',  '.',    '"',    ':',   '/',
                                  '0', '9', '\t', '\v', '\f', '\x01', '\x7f', '\xa0'};
    for (const std::string& seed : fuzz::StationFileSeeds()) {
        std::size_t start = 0;
        while (start < seed.size()) {
            std::size_t end = seed.find('\n', start);
            // A last line without a newline ends at the end of the seed; start then lands past it
            // and the loop stops.
            if (end == std::string::npos) end = seed.size();
            std::string line = seed.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            start = end + 1;
            if (line.size() > 2) line[0] = '0';  // read every record as a reading line too
            ExpectSameReading(line);
            for (std::size_t i = 0; i < line.size(); ++i) {
                for (char c : kReplacements) {
                    // Starts from the unchanged line each time, so every trial differs from it in
                    // one byte at most.
                    std::string changed = line;
                    changed[i] = c;
                    ExpectSameReading(changed);
                }
            }
            // Stops after the first line with a difference, as its many changed forms would likely
            // repeat the same failure.
            if (HasFailure()) return;
        }
    }
}

TEST(StationParseOracle, GeneratedLinesReadAsBefore) {
    // The seed is fixed so that a failing line comes back when the same build runs again.
    std::mt19937 random(20261212);
    // The table is taken by reference to keep its array type; as a pointer, the sizeof quotient
    // would no longer be its length.
    auto pick = [&](auto& table) {
        return std::string(table[random() % (sizeof table / sizeof table[0])]);
    };
    // A plain decimal within a million either way, with 0 to 11 places.
    auto number = [&]() {
        std::uniform_real_distribution<double> value(-1e6, 1e6);
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", static_cast<int>(random() % 12), value(random));
        return std::string(text);
    };
    const char* const blanks[] = {" ", "  ", "\t", " \t "};
    for (int i = 0; i < 20000; ++i) {
        // Seven lines in eight have the tag 0; the rest draw one from 0 to 39.
        std::string line = random() % 8 ? "0" : std::to_string(random() % 40);
        // Three to nine fields after the tag, so some lines are too short for any layout and
        // others long enough for the date and time at tokens 6 and 7.
        const int fields = 3 + static_cast<int>(random() % 7);
        for (int f = 0; f < fields; ++f) {
            line += pick(blanks);
            switch (random() % 5) {
                case 0:
                    line += pick(kValueTokens);
                    break;
                case 1:
                    line += pick(kTimeTokens);
                    break;
                case 2:
                    line += pick(kDateTokens);
                    break;
                default:
                    line += number();
                    break;
            }
        }
        // Fields drawn at random seldom fall into the order value, value, time, date. Every third
        // line is therefore replaced by one of that shape, so that accepted lines are compared as
        // well as refused ones.
        if (i % 3 == 0) {
            // The usual shape, with generated values.
            line = "0  " + number() + " " + number() + " " + pick(kTimeTokens) + " " +
                   pick(kDateTokens) + "   0";
        }
        ExpectSameReading(line);
        if (HasFailure()) return;
    }
}

// The buffer has room for the longest double in this form: 309 digits, a sign, the point and three
// decimals.
std::string PrintfText(const char* format, double value) {
    char text[512];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

TEST(StationWriteOracle, ThousandthsPrintAsTheirQuotient) {
    // Holds both sides of changes in length, such as 999 and 1000, or 1e12 - 1 and 1e12, and
    // values that are not whole thousandths, too large for an integer or not finite.
    std::vector<double> cases = {0.0,
                                 -0.0,
                                 1,
                                 -1,
                                 5,
                                 -5,
                                 999,
                                 -999,
                                 1000,
                                 -1000,
                                 12345678,
                                 -12345678,
                                 48123456,
                                 1e12 - 1,
                                 -(1e12 - 1),
                                 1e12,
                                 4.5e15,
                                 0.5,
                                 -0.5,
                                 123.4567,
                                 1e300,
                                 -1e300,
                                 2147483647.0,
                                 -2147483648.0,
                                 std::nan(""),
                                 -std::numeric_limits<double>::infinity()};
    std::mt19937_64 random(27);
    for (int i = 0; i < 200000; ++i) {
        // Drawing the power of ten first spreads the values over all lengths up to twelve digits;
        // a single wide range would give nearly all of them the greatest length.
        const double scale = std::pow(10.0, static_cast<double>(random() % 13));
        const double v = std::trunc(std::uniform_real_distribution<double>(-1, 1)(random) * scale);
        cases.push_back(v);
        // The quarter makes the same value one that is not whole, for which integer digits alone
        // are not enough.
        cases.push_back(v + 0.25);
    }
    FixedColumnText text;
    for (double t : cases) {
        // The expected text is that of the quotient: -5 becomes -0.005, padded on the left to ten
        // characters.
        const std::string want = PrintfText("%10.3lf", t / 1000.0);
        // The result is copied to a string and compared before the next call is given the same
        // buffer.
        ASSERT_EQ(std::string(FixedColumnThousandths(t, text)), want) << t;
    }
}

TEST(StationWriteOracle, ReadingTextLinesMatchPrintf) {
    const StationTime time{7, 8, 9, 10, 11, 12, 13};
    const struct {
        std::string_view v1, v2;
        unsigned status;
    } cases[] = {{"    48.123", "    47.000", 0},
                 {kFlaggedValueText, "1", 255},
                 {"12345678901.000", "", 7},
                 {"-0.000", kFlaggedValueText, 1000}};
    for (const auto& c : cases) {
        char want[512];
        // The texts are string_views and need not be terminated, so the precision passes their
        // length. The width of ten pads but never cuts: the empty text gives ten blanks and
        // "12345678901.000" is printed whole.
        std::snprintf(want, sizeof want, "%-2u %10.*s %10.*s 07:08:09.10 11/12/13 %3u\r\n", 0u,
                      static_cast<int>(c.v1.size()), c.v1.data(), static_cast<int>(c.v2.size()),
                      c.v2.data(), c.status);
        std::string got;
        AppendReadingTextLine(got, c.v1, c.v2, time, c.status);
        EXPECT_EQ(got, want);
    }
    // Fields printf writes wider than two digits ("%.2d": "100", "-01").
    const StationTime odd{100, -1, 5, 7, 1, 2, 12345};
    std::string got;
    AppendReadingTextLine(got, "1.000", "2.000", odd, 3);
    EXPECT_EQ(got, "0       1.000      2.000 100:-01:05.07 01/02/12345   3\r\n");
}

// The reference line for both layouts, always with tag 0. In the second format the minus signs
// have no width to work on, so its fields take just the space they need.
std::string PrintfReadingLine(StationLayout layout, double v1, double v2, const StationTime& t,
                              unsigned status) {
    const char* format = layout == StationLayout::FixedColumns
                             ? "%-2u %10.3lf %10.3lf %.2d:%.2d:%.2d.%.2d %.2d/%.2d/%.2d %3u\r\n"
                             : "%-u   %-.3lf %-.3lf %.2d:%.2d:%.2d.%.2d %.2d/%.2d/%.2d %-u\r\n";
    char text[1024];
    std::snprintf(text, sizeof text, format, 0u, v1, v2, t.hour, t.minute, t.second, t.hundredths,
                  t.month, t.day, t.year, status);
    return text;
}

// Reading lines are built from the integer thousandths when a value is one, else through
// to_chars or printf; every kind of value, in either layout, must give printf's line.
TEST(StationWriteOracle, ReadingLinesMatchPrintf) {
    const double inf = std::numeric_limits<double>::infinity();
    // Has small values around the last decimal, carries such as 999999.9995, and large ones up to
    // the infinities. 0.0625 is held exactly and lies halfway between 0.062 and 0.063, so it shows
    // how a true tie is rounded; 1.0005 is not held exactly.
    std::vector<double> values = {0.0,         -0.0,         0.001,
                                  -0.001,      0.0004,       -0.0004,
                                  0.0005,      -0.0005,      0.0015,
                                  0.0625,      -0.0625,      1.0005,
                                  2.5e-4,      48123.456,    -48123.456,
                                  999999.9995, 99999.999,    999999999.999,
                                  1e9 - 0.001, 1e12 - 0.001, -(1e12 - 0.001),
                                  1e12,        1e14 + 0.125, 1e15 - 1,
                                  1e15,        1e16,         1e300,
                                  -1e300,      5e-324,       2.2250738585072014e-308,
                                  2147483.647, -2147483.648, 0.1,
                                  0.7,         std::nan(""), inf,
                                  -inf};
    std::mt19937_64 random(430);
    for (int i = 0; i < 100000; ++i) {
        const double scale = std::pow(10.0, static_cast<double>(random() % 16));
        const double whole =
            std::trunc(std::uniform_real_distribution<double>(-1, 1)(random) * scale);
        values.push_back(whole / 1000.0);            // whole thousandths, as instruments give
        // A whole of 62 gives 125 / 2000 = 0.0625, between 62 and 63 thousandths.
        values.push_back((2 * whole + 1) / 2000.0);  // halfway at the last decimal
        values.push_back(std::uniform_real_distribution<double>(-1, 1)(random) * scale);
    }
    const StationTime times[] = {{7, 8, 9, 10, 11, 12, 13},
                                 {0, 0, 0, 0, 1, 1, 0},
                                 {100, -1, 5, 7, 1, 2, 12345},
                                 {23, 59, 59, 99, 12, 31, std::numeric_limits<int>::min()}};
    const unsigned statuses[] = {0, 7, 255, 1000, std::numeric_limits<unsigned>::max()};
    for (StationLayout layout : {StationLayout::FixedColumns, StationLayout::MinimumSpacing}) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const double v1 = values[i];
            // Gives each value a partner from elsewhere in the list, so that the two fields are
            // mostly of different kinds: index 0 meets index 3, index 1 meets index 10.
            const double v2 = values[(i * 7 + 3) % values.size()];
            // The divisors here and on the next line are the lengths of the two tables and must
            // change with them. As 4 and 5 share no factor, every time meets every status.
            const StationTime& time = times[i % 4];
            const unsigned status = statuses[i % 5];
            // Text already in the string must survive, since the line is to be appended.
            std::string got = "kept ";
            AppendReadingLine(got, layout, v1, v2, time, status);
            ASSERT_EQ(got, "kept " + PrintfReadingLine(layout, v1, v2, time, status))
                << v1 << " " << v2;
        }
    }
}

// Dumps hold readings in whole thousandths: their lines are written from the integers, and
// must be the lines printf makes of the quotients, at every size and sign an int32 holds.
TEST(StationWriteOracle, ReadingLinesFromThousandthsMatchPrintf) {
    std::vector<std::int32_t> values = {0,
                                        1,
                                        -1,
                                        5,
                                        -5,
                                        999,
                                        -999,
                                        1000,
                                        -1000,
                                        9999999,
                                        -9999999,
                                        99999999,
                                        -99999999,
                                        48000000,
                                        48123456,
                                        std::numeric_limits<std::int32_t>::max(),
                                        std::numeric_limits<std::int32_t>::min()};
    std::mt19937 random(61);
    for (int i = 0; i < 100000; ++i) {
        // The bound runs from 1 to 1e9, which evens out the lengths; with 3 digits the draw is 0
        // to 2000, less 1000. The remainder is widened to a signed 64-bit value before the
        // subtraction so that it can go below zero, and the result always fits an int32.
        const int digits = static_cast<int>(random() % 10);
        const auto bound = static_cast<std::int64_t>(std::pow(10.0, digits));
        values.push_back(static_cast<std::int32_t>(
            static_cast<std::int64_t>(random() % (2 * bound + 1)) - bound));
    }
    const StationTime times[] = {{7, 8, 9, 10, 11, 12, 13}, {100, -1, 5, 7, 1, 2, 12345}};
    const unsigned statuses[] = {0, 7, 255};
    for (StationLayout layout : {StationLayout::FixedColumns, StationLayout::MinimumSpacing}) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::int32_t v1 = values[i];
            const std::int32_t v2 = values[(i * 7 + 3) % values.size()];
            const StationTime& time = times[i % 2];
            const unsigned status = statuses[i % 3];
            std::string got = "kept ";
            AppendReadingLineThousandths(got, layout, v1, v2, time, status);
            // The integers are divided as doubles for printf, so its decimals are the ones the
            // integer path must reproduce.
            ASSERT_EQ(got,
                      "kept " + PrintfReadingLine(layout, v1 / 1000.0, v2 / 1000.0, time, status))
                << v1 << " " << v2;
        }
    }
}

// Builds the line in up to three pieces, with n as the length so far. The decimals are an argument
// of the format, passed ahead of each position.
std::string PrintfMarkLine(StationLayout layout, const StationMark& m, const StationTime& t,
                           int decimals) {
    const bool fixed = layout == StationLayout::FixedColumns;
    char text[2048];
    int n = std::snprintf(
        text, sizeof text,
        fixed ? "%-2u %12.*lf %12.*lf %.2d:%.2d:%.2d.%.2d %.2d/%.2d/%.2d %10ld %11ld %11ld %3u"
              : "%-u   %-.*lf %-.*lf %.2d:%.2d:%.2d.%.2d %.2d/%.2d/%.2d %-ld %-ld %-ld %-u",
        m.tag, decimals, m.x, decimals, m.y, t.hour, t.minute, t.second, t.hundredths, t.month,
        t.day, t.year, m.counter, m.line, m.mark, m.flag);
    // Only this tag has the extra column, which has to come before the line end; the other lines
    // close right after the flag.
    if (m.tag == kTagDiscontinuity)
        n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n),
                           fixed ? " %10ld" : " %-ld", m.discontinuity);
    std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "\r\n");
    return text;
}

// Mark and discontinuity lines are built in one piece like reading lines; their positions
// come in hundredths or thousandths and the counts may be anything a long holds.
TEST(StationWriteOracle, MarkLinesMatchPrintf) {
    const double positions[] = {0.0,          -0.0,
                                0.005,        -0.005,
                                0.125,        1234567.89,
                                -1234567.891, 0.0015,
                                99999999.995, 1e15 - 1,
                                1e15,         1e300,
                                std::nan(""), -std::numeric_limits<double>::infinity()};
    const long counts[] = {
        0, -1, 7, 1234567890, std::numeric_limits<long>::max(), std::numeric_limits<long>::min()};
    const StationTime times[] = {{7, 8, 9, 10, 11, 12, 13}, {100, -1, 5, 7, 1, 2, 12345}};
    std::mt19937_64 random(6);
    int i = 0;
    for (StationLayout layout : {StationLayout::FixedColumns, StationLayout::MinimumSpacing}) {
        for (unsigned tag : {3u, 6u}) {
            for (int decimals : {2, 3}) {
                for (double x : positions) {
                    // i runs on through all the nested loops while k starts again, so the counts
                    // met by a given k shift from one position to the next.
                    for (int k = 0; k < 40; ++k, ++i) {
                        StationMark mark;
                        mark.tag = tag;
                        mark.x = x;
                        // Odd k takes an awkward position from the table; even k takes the low 32
                        // random bits as a signed number of hundredths.
                        mark.y =
                            k % 2
                                ? positions[static_cast<std::size_t>(k) % std::size(positions)]
                                : static_cast<double>(static_cast<std::int32_t>(random())) / 100.0;
                        mark.counter = counts[static_cast<std::size_t>(i) % std::size(counts)];
                        // Taken one entry further than the counter, so the two differ and an
                        // exchange of the columns would show.
                        mark.line = counts[static_cast<std::size_t>(i + 1) % std::size(counts)];
                        mark.mark = static_cast<long>(random() % 100000) - 500;
                        // Every third flag is above what a 32-bit signed int holds, so printing it
                        // as signed would show.
                        mark.flag = k % 3 ? 0u : 4000000000u;
                        // Set for every tag, so a line that should not have the column would show
                        // it if it were written.
                        mark.discontinuity =
                            counts[static_cast<std::size_t>(k) % std::size(counts)];
                        const StationTime& time = times[k % 2];
                        std::string got = "kept ";
                        AppendMarkLine(got, layout, mark, time, decimals);
                        ASSERT_EQ(got, "kept " + PrintfMarkLine(layout, mark, time, decimals))
                            << x << " " << mark.y;
                    }
                }
            }
        }
    }
}

// Compares field by field; a field added to StationTime has to be added here too, or the cache
// test would not notice it.
bool SameTime(const StationTime& a, const StationTime& b) {
    return a.hour == b.hour && a.minute == b.minute && a.second == b.second &&
           a.hundredths == b.hundredths && a.month == b.month && a.day == b.day && a.year == b.year;
}

// The cache reuses the calendar within a day; a run of times that step by hundredths,
// jump back, carry .9995 s into the next second, cross midnight and the year, or are not
// numbers must give what each conversion on its own gives.
TEST(StationWriteOracle, CachedTimesMatchTheirOwnConversion) {
    // 9.9995 and 9.99949 lie on either side of the carry into the next second.
    std::vector<double> codes = {0.0, 9.9995, 9.99949, 10.0, -0.5, std::nan(""), 1e300};
    std::mt19937_64 random(5);
    double code = 864000.0 * 364 - 200;  // shortly before the end of the first year
    for (int i = 0; i < 100000; ++i) {
        // A step is 0 to 0.6 plus 0, 0.0995 or 0.199, about 0.4 on average, so some codes repeat
        // and the end of the year is crossed after several hundred steps.
        code += static_cast<double>(random() % 7) * 0.1 + 0.0995 * static_cast<double>(i % 3);
        // Goes back by less than the run gains in 997 steps, so the run as a whole still moves
        // forward.
        if (i % 997 == 0) code -= 35.0;
        codes.push_back(code);
    }
    // Steps of minutes to hours across days, months and years, now and then going back.
    for (int i = 0; i < 100000; ++i) {
        // The steps average about 25000, so even with 900000 taken off every 101 steps the codes
        // keep climbing through the calendar.
        code += static_cast<double>(random() % 50000);
        if (i % 101 == 0) code -= 900000.0;
        codes.push_back(code);
    }
    // One cache serves the whole run, because what is tested is the state one call leaves for the
    // next.
    StationTimeCache cache;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // The base year changes for a single call, first at index 7, where the generated codes
        // begin, and then returns to 3. A day remembered under one base year must not be used for
        // the other, in either direction.
        const int base = i % 50000 == 7 ? 4 : 3;
        ASSERT_TRUE(SameTime(cache.Of(codes[i], base), StationTimeOf(codes[i], base))) << codes[i];
    }
}

}  // namespace
}  // namespace tarvex
