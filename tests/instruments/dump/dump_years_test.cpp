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
#include "instruments/dump/dump_error_texts.h"
#include "instruments/dump/dump_import.h"
#include "instruments/station/import_430_ascii.h"
#include "model/containers/reading_array.h"
#include "model/time/time_code.h"
#include "platform/refused_lines.h"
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
    auto doc = LoadDocument(tmp.Write("decoded.stn", "99 2 0\r\n" + decoded.text),
                            test::StationLoad(kT430HeaderBase));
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

// A station file is opened counting from 1994: a dump dated before (its header's base year
// 80-93) would decode to lines that file's reader refuses. The decode stops at the first such
// record written, naming it, and leaves no text; records left out by their selector, and a
// dump based before 1994 whose records are all later, decode as always.
TEST_F(DumpYears, DatesTheStationFileCannotHoldStopTheDecodeWithTheRecordNamed) {
    const DecodeOutcome early = DecodeBytes(DumpOf(kEarlyBase, kEarlyDates));
    EXPECT_EQ(early.errorCode, dump::kErrorDateNotHeld);
    EXPECT_EQ(early.errorText,
              "\n\tRecord 1 is dated 12/31/1993 12:00:00: the station file's reader takes the "
              "years 1994-2129 only, so the dump is not converted (ERROR 24)\n");

    DecodeSetup readingsLeftOut;
    readingsLeftOut.selectors.reading = -1;
    EXPECT_EQ(DecodeBytes(DumpOf(kEarlyBase, kEarlyDates), readingsLeftOut).errorCode, 0);

    constexpr DumpDate kAcross[] = {{1994, 1, 1, "01/01/94"}, {1999, 6, 30, "06/30/99"}};
    const DecodeOutcome later = DecodeBytes(DumpOf(93, kAcross));
    ASSERT_EQ(later.errorCode, 0) << later.errorText;
    for (const DumpDate& d : kAcross)
        EXPECT_NE(std::string::npos, later.text.find(std::string(" ") + d.written + " "))
            << later.text;

    constexpr DumpDate kStraddling[] = {{1993, 12, 31, "12/31/93"}, {1994, 1, 2, "01/02/94"}};
    EXPECT_EQ(DecodeBytes(DumpOf(93, kStraddling)).errorCode, dump::kErrorDateNotHeld);
}

TEST_F(DumpYears, SummaryShowsTheWholeYearFrom2051) {
    const auto path = tmp.Write("dump.bin", [] {
        const std::vector<uint8_t> bytes = DumpOfTheDates();
        return std::string(bytes.begin(), bytes.end());
    }());
    RefusedLines refused("record");
    RefusedLines flagged("record");
    CDecompress decompress(nullptr, path.string(), refused, flagged);
    for (int i = 0; i < 300 && !decompress.done(); ++i)
        if (decompress.Step() != 0) break;
    EXPECT_EQ(decompress.summary().startDate, "01/02/45");
    EXPECT_EQ(decompress.summary().endDate, "06/30/2058");
    EXPECT_EQ(decompress.summary().endYear, 58);  // the two digits the firmware check takes
}

}  // namespace
}  // namespace tarvex::test
