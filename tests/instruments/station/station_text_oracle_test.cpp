// The station reader reads numbers and times with from_chars and digit arithmetic, falling
// back to atof and sscanf for the forms those read differently; the writer makes reading
// lines from integers without printf. These tests replay tables of awkward cases and large
// sets of generated ones through both and through the straightforward sscanf/atof/printf
// forms they replaced, and require the same values to the bit and the same bytes.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "instruments/station/station_line_parser.h"
#include "instruments/station/station_line_writer.h"
#include "model/time/time_code.h"
#include "seeds.h"

namespace tarvex {
namespace {

// The reference: token copies, atof, and sscanf for every date and time field.
namespace oracle {

constexpr int kTokenSize = 288;

bool Token(const char* text, int index, char (&out)[kTokenSize]) {
    const char* p = text;
    for (int i = 0;; ++i) {
        while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
        if (!*p) return false;
        const char* start = p;
        while (*p && !std::isspace(static_cast<unsigned char>(*p))) ++p;
        if (i == index) {
            std::size_t n = static_cast<std::size_t>(p - start);
            if (n >= kTokenSize) n = kTokenSize - 1;
            std::memcpy(out, start, n);
            out[n] = '\0';
            return true;
        }
    }
}

bool Field(const char* text, int low, int high, int& out) {
    return std::sscanf(text, "%d", &out) == 1 && out >= low && out <= high;
}

bool Time(char* t, char* d, int baseYear, double* code) {
    if (std::strlen(t) < 11 || std::strlen(d) < 8) return false;
    if (t[2] != ':' || t[5] != ':' || t[8] != '.' || d[2] != '/' || d[5] != '/') return false;
    t[2] = t[5] = t[8] = t[11] = '\0';
    d[2] = d[5] = d[8] = '\0';
    int h, mi, s, hu, mo, da, y;
    if (!Field(t, 0, 23, h) || !Field(t + 3, 0, 59, mi) || !Field(t + 6, 0, 59, s) ||
        !Field(t + 9, 0, 99, hu) || !Field(d, 1, 12, mo) || !Field(d + 3, 1, 31, da) ||
        !Field(d + 6, 0, 99, y))
        return false;
    *code = TimeCodeFromFields(h, mi, s, hu, mo, da, y, baseYear);
    return true;
}

bool Reading(const char* line, int baseYear, StationReading& out) {
    out = StationReading();
    const std::size_t n = std::strlen(line);
    const char* record = line + (n < 3 ? n : 3);
    const char* colon = std::strrchr(record, ':');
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
    for (int k = 0; k < 2; ++k) {
        out.value[k] = std::atof(values[k]);
        out.quoted[k] = std::strchr(values[k], '"') != nullptr;
        out.twoQuotes[k] = values[k][0] == '"' && values[k][1] == '"';
    }
    return true;
}

}  // namespace oracle

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSameReading(const std::string& line) {
    StationReading want, got;
    const bool wantOk = oracle::Reading(line.c_str(), 3, want);
    const bool gotOk = ParseReadingLine(line.c_str(), 3, got);
    ASSERT_EQ(gotOk, wantOk) << line;
    int wantTag = -7, gotTag = -7;
    const bool wantTagged = std::sscanf(line.c_str(), "%d", &wantTag) == 1;
    ASSERT_EQ(ReadStationTag(line.c_str(), &gotTag), wantTagged) << line;
    if (wantTagged) {
        EXPECT_EQ(gotTag, wantTag) << line;
    }
    if (!wantOk) return;
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(SameBits(got.value[k], want.value[k]))
            << line << ": " << got.value[k] << " vs " << want.value[k];
        EXPECT_EQ(got.quoted[k], want.quoted[k]) << line;
        EXPECT_EQ(got.twoQuotes[k], want.twoQuotes[k]) << line;
    }
    EXPECT_TRUE(SameBits(got.time, want.time)) << line;
}

const char* const kValueTokens[] = {
    "48123.456", "+48123.456", "-12.5", "-0", "0", ".5", "-.5", "5.", "1e3", "1E-3", "1e",
    "1e+", "2.5e308", "1e-310", "4.9e-324", "1e-400", "-1e999", "0x1A", "0X1p4", "-0x10",
    "inf", "-INF", "infinity", "nan", "NaN(123)", "-nan", "\"\"", "\"12.0", "12\"", "\"",
    "abc", "-", "+", ".", "-.", "12abc", "1.2.3", "00012.5000", "0.1000000000000000055511151",
    "123456789012345678901234567890", "9007199254740993", "1.7976931348623157e308",
    "2.2250738585072011e-308", "0.30000000000000004", "1,5",
};

const char* const kTimeTokens[] = {
    "12:34:56.78", "00:00:00.00", "23:59:59.99", "24:00:00.00", "+1:02:03.04", " 1",
    "1 :02:03.04", "-0:00:00.00", "12:34:56.7", "12:34:56.789", "12:3x:56.78", "1x:34:56.78",
    "12-34-56.78", "12:34:56,78", "07:08:09.10extra",
};
const char* const kDateTokens[] = {
    "06/15/03", "12/31/99", "01/01/00", "13/01/03", "00/15/03", "06/32/03", "+6/15/03",
    "-0/15/03", "06/15/0", "06/15/033", "06-15-03", "6x/15/03", "06/1x/03",
};

TEST(StationParseOracle, TableOfAwkwardTokensReadsAsBefore) {
    for (const char* v : kValueTokens) {
        ExpectSameReading(std::string("0  ") + v + " 47000.000 12:34:56.78 06/15/03   0");
        ExpectSameReading(std::string("0  47000.000 ") + v + " 12:34:56.78 06/15/03   0");
    }
    for (const char* t : kTimeTokens)
        for (const char* d : kDateTokens)
            ExpectSameReading(std::string("0  48000.000 47000.000 ") + t + " " + d + "   0");
    const char* const lines[] = {
        "", "0", "0 ", " 0  1 2 12:34:56.78 06/15/03", "+0  1 2 12:34:56.78 06/15/03",
        "-3  1 2 12:34:56.78 06/15/03", "0000000000  1 2 12:34:56.78 06/15/03",
        "12345678901  1 2 12:34:56.78 06/15/03", "0\t1\t2\t12:34:56.78\t06/15/03",
        "0  1 2 3 4 5 06/15/03 12:34:56.78                                x:",
        "0  1 2 3 4 5 06/15/03 12:34:56.78 the colon of the time is past fifty:",
        "0  1 2 3 4 5 06/15/03",
        "00 1 2 12:34:56.78 06/15/03",
    };
    for (const char* line : lines) ExpectSameReading(line);
}

// Every line of the fuzz targets' station seeds, and each with one byte changed at every
// position to each of a few characters the number and time readers treat specially.
TEST(StationParseOracle, FuzzSeedLinesReadAsBefore) {
    const char kReplacements[] = {'+', '-', ' ', 'x', 'e', '.', '"', ':', '/', '0', '9', '\t'};
    for (const std::string& seed : fuzz::StationFileSeeds()) {
        std::size_t start = 0;
        while (start < seed.size()) {
            std::size_t end = seed.find('\n', start);
            if (end == std::string::npos) end = seed.size();
            std::string line = seed.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            start = end + 1;
            if (line.size() > 2) line[0] = '0';  // read every record as a reading line too
            ExpectSameReading(line);
            for (std::size_t i = 0; i < line.size(); ++i) {
                for (char c : kReplacements) {
                    std::string changed = line;
                    changed[i] = c;
                    ExpectSameReading(changed);
                }
            }
            if (HasFailure()) return;
        }
    }
}

TEST(StationParseOracle, GeneratedLinesReadAsBefore) {
    std::mt19937 random(20261212);
    auto pick = [&](auto& table) {
        return std::string(table[random() % (sizeof table / sizeof table[0])]);
    };
    auto number = [&]() {
        std::uniform_real_distribution<double> value(-1e6, 1e6);
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", static_cast<int>(random() % 12), value(random));
        return std::string(text);
    };
    const char* const blanks[] = {" ", "  ", "\t", " \t "};
    for (int i = 0; i < 20000; ++i) {
        std::string line = random() % 8 ? "0" : std::to_string(random() % 40);
        const int fields = 3 + static_cast<int>(random() % 7);
        for (int f = 0; f < fields; ++f) {
            line += pick(blanks);
            switch (random() % 5) {
                case 0: line += pick(kValueTokens); break;
                case 1: line += pick(kTimeTokens); break;
                case 2: line += pick(kDateTokens); break;
                default: line += number(); break;
            }
        }
        if (i % 3 == 0) {
            // The usual shape, with generated values.
            line = "0  " + number() + " " + number() + " " + pick(kTimeTokens) + " " +
                   pick(kDateTokens) + "   0";
        }
        ExpectSameReading(line);
        if (HasFailure()) return;
    }
}

std::string PrintfText(const char* format, double value) {
    char text[512];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

TEST(StationWriteOracle, ThousandthsPrintAsTheirQuotient) {
    std::vector<double> cases = {0.0, -0.0, 1, -1, 5, -5, 999, -999, 1000, -1000, 12345678,
                                 -12345678, 48123456, 1e12 - 1, -(1e12 - 1), 1e12, 4.5e15,
                                 0.5, -0.5, 123.4567, 1e300, -1e300, 2147483647.0,
                                 -2147483648.0, std::nan(""), -std::numeric_limits<double>::infinity()};
    std::mt19937_64 random(27);
    for (int i = 0; i < 200000; ++i) {
        const double scale = std::pow(10.0, static_cast<double>(random() % 13));
        const double v = std::trunc(std::uniform_real_distribution<double>(-1, 1)(random) * scale);
        cases.push_back(v);
        cases.push_back(v + 0.25);
    }
    FixedColumnText text;
    for (double t : cases) {
        const std::string want = PrintfText("%10.3lf", t / 1000.0);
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

bool SameTime(const StationTime& a, const StationTime& b) {
    return a.hour == b.hour && a.minute == b.minute && a.second == b.second &&
           a.hundredths == b.hundredths && a.month == b.month && a.day == b.day && a.year == b.year;
}

// The cache reuses the calendar within a second; a run of times that step by hundredths,
// jump back, carry .9995 s into the next second, cross midnight and the year, or are not
// numbers must give what each conversion on its own gives.
TEST(StationWriteOracle, CachedTimesMatchTheirOwnConversion) {
    std::vector<double> codes = {0.0, 9.9995, 9.99949, 10.0, -0.5, std::nan(""), 1e300};
    std::mt19937_64 random(5);
    double code = 864000.0 * 364 - 200;  // shortly before the end of the first year
    for (int i = 0; i < 100000; ++i) {
        code += static_cast<double>(random() % 7) * 0.1 + 0.0995 * static_cast<double>(i % 3);
        if (i % 997 == 0) code -= 35.0;
        codes.push_back(code);
    }
    StationTimeCache cache;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int base = i % 50000 == 7 ? 4 : 3;
        ASSERT_TRUE(SameTime(cache.Of(codes[i], base), StationTimeOf(codes[i], base))) << codes[i];
    }
}

}  // namespace
}  // namespace tarvex
