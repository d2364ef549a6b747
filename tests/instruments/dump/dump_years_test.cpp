// Dumps whose readings run past 2050: the station file they decode to, opened again, and
// the decompress summary give each reading's year back. A dump counts tenths of a second
// in 32 bits from its header's base year, so one dump spans about 13 years; the header's
// two digits read 51-99 as 1951-1999, so a dump holds no year before its base and none
// after 2063 (base 50). The cases use a dump based in 2045 that runs to 2058.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "decode_bytes.h"
#include "instruments/dump/dump_import.h"
#include "instruments/station/import_430_ascii.h"
#include "model/containers/reading_array.h"
#include "model/document/open_context.h"
#include "model/time/time_code.h"
#include "support/dump/dump_encoder.h"
#include "support/importer_fixture.h"

namespace tarvex::test {
namespace {

constexpr int kBase = 45;

struct DumpDate {
    int year, month, day;
    const char* written;
};
constexpr DumpDate kDates[] = {{2045, 1, 2, "01/02/45"},
                               {2050, 12, 31, "12/31/50"},
                               {2051, 1, 1, "01/01/2051"},
                               {2052, 2, 29, "02/29/2052"},
                               {2058, 6, 30, "06/30/2058"}};

// A dump based in 1981, whose years the station opener's documents (from 1994) cannot hold.
constexpr int kEarlyBase = 81;
constexpr DumpDate kEarlyDates[] = {{1981, 1, 2, "01/02/81"}, {1993, 12, 31, "12/31/93"}};

template <std::size_t N>
std::vector<uint8_t> DumpOf(int base, const DumpDate (&dates)[N]) {
    DumpOptions options;
    options.baseYear[0] = static_cast<char>('0' + base / 10);
    options.baseYear[1] = static_cast<char>('0' + base % 10);
    DumpEncoder e(options);
    int value = 1000;
    for (const DumpDate& d : dates)
        e.Reading(
            static_cast<uint32_t>(TimeCodeFromFields(12, 0, 0, 0, d.month, d.day, d.year, base)),
            value += 1000, 0);
    return e.Build();
}

std::vector<uint8_t> DumpOfTheDates() { return DumpOf(kBase, kDates); }

class DumpYears : public ::testing::Test, protected ImporterFixture {
protected:
    DumpYears() : ImporterFixture("t430-ascii", RegisterT430AsciiImporter) {}
};

TEST_F(DumpYears, DecodedStationFileOpensWithEveryYear) {
    const DecodeOutcome decoded = DecodeBytes(DumpOfTheDates());
    ASSERT_EQ(decoded.errorCode, 0) << decoded.errorText;
    for (const DumpDate& d : kDates)
        EXPECT_NE(std::string::npos, decoded.text.find(std::string(" ") + d.written + " "))
            << d.written << "\n"
            << decoded.text;

    // Readings alone: a base station.
    OpenState().g_i430OpenSurveyType = kT430HeaderBase;
    auto doc = LoadDocument(tmp.Write("decoded.stn", "99 2 0\r\n" + decoded.text));
    ASSERT_NE(doc, nullptr) << messages.last();
    const TReadingArray& readings = *doc->m_pReadingArray;
    ASSERT_EQ(readings.GetLastIndex() + 1, static_cast<int>(std::size(kDates)));
    for (int i = 0; i <= readings.GetLastIndex(); ++i) {
        // Newest first.
        const DumpDate& d = kDates[std::size(kDates) - 1 - static_cast<std::size_t>(i)];
        SCOPED_TRACE(d.written);
        TDateTimeParts parts;
        TimeCodeToDateTime(parts, readings.GetTime(i), doc->m_nBaseYear);
        EXPECT_EQ(parts.fullYear, d.year);
        EXPECT_EQ(parts.month, d.month);
        EXPECT_EQ(parts.day, d.day);
        EXPECT_EQ(parts.hour, 12);
    }
}

// Decoded readings of 1981-1993 are refused when their station file is opened, with one
// message naming the file and the first line, never moved into 1994.
TEST_F(DumpYears, DecodedYearsBeforeTheOpenersDocumentsAreRefusedByLine) {
    const DecodeOutcome decoded = DecodeBytes(DumpOf(kEarlyBase, kEarlyDates));
    ASSERT_EQ(decoded.errorCode, 0) << decoded.errorText;
    for (const DumpDate& d : kEarlyDates)
        EXPECT_NE(std::string::npos, decoded.text.find(std::string(" ") + d.written + " "))
            << decoded.text;
    OpenState().g_i430OpenSurveyType = kT430HeaderBase;
    const auto path = tmp.Write("early.stn", "99 2 0\r\n" + decoded.text);
    auto doc = LoadDocument(path);
    if (doc) {
        EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), -1);
    }
    const std::vector<std::string> shown = messages.texts();
    const std::string named = path.string() +
                              ", line 2: the date 12/31/93 is outside the years 1994-2129 this "
                              "file's times can hold. 2 lines with such dates were left out.";
    EXPECT_NE(std::find(shown.begin(), shown.end(), named), shown.end())
        << messages.last();  // newest first
}

TEST_F(DumpYears, SummaryShowsTheWholeYearFrom2051) {
    const auto path = tmp.Write("dump.bin", [] {
        const std::vector<uint8_t> bytes = DumpOfTheDates();
        return std::string(bytes.begin(), bytes.end());
    }());
    CDecompress decompress(nullptr, path.string());
    for (int i = 0; i < 300 && !decompress.done(); ++i)
        if (decompress.Step() != 0) break;
    EXPECT_EQ(decompress.summary().startDate, "01/02/45");
    EXPECT_EQ(decompress.summary().endDate, "06/30/2058");
    EXPECT_EQ(decompress.summary().endYear, 58);  // the two digits the firmware check takes
}

}  // namespace
}  // namespace tarvex::test
