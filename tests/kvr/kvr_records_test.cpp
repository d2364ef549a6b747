#include "model/records/kvr_records.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include <gtest/gtest.h>

#include "kvr/kvr_record_fault.h"
#include "model/time/time_code.h"

namespace tarvex::kvr {
namespace {

TEST(KvrRecords, LineHeaderBytesAreLittleEndianAtFixedOffsets) {
    LineHeader h;
    std::memcpy(h.lineText.data(), "       5", 8);
    h.lagIndex = 2;
    h.lastDataIndex = 4;
    h.nextHeaderIndex = 5;
    h.headerIndex = 1;
    h.prevHeaderIndex = 1;
    const RecordBytes b = EncodeLineHeader(h, Filler::Blanks);
    const uint8_t first32[32] = {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x35, 2,    0,   0,
                                 0,    4,    0,    0,    0,    5,    0,    0,    0,    1,   0,
                                 0,    0,    1,    0,    0,    0,    0x20, 0x20, 0x20, 0x20};
    EXPECT_EQ(0, std::memcmp(b.data(), first32, 32));
    for (int i = 28; i < kRecordSize; ++i) EXPECT_EQ(0x20, b[i]) << i;
    EXPECT_EQ(0, EncodeLineHeader(h, Filler::Zeros)[63]);

    const LineHeader back = DecodeLineHeader(b);
    EXPECT_EQ(5, back.LineNumber());
    EXPECT_EQ(2, back.lagIndex);
    EXPECT_EQ(4, back.lastDataIndex);
    EXPECT_EQ(5, back.nextHeaderIndex);
    EXPECT_EQ(1, back.headerIndex);
    EXPECT_EQ(1, back.prevHeaderIndex);
    EXPECT_FALSE(back.IsLastLine());
    EXPECT_EQ(2, back.DataRecordCount());
}

TEST(KvrRecords, NegativeAndLargeIndicesSurviveTheRoundTrip) {
    LineHeader h;
    h.lagIndex = -1;
    h.lastDataIndex = 0x7FFFFFFF;
    h.nextHeaderIndex = static_cast<int32_t>(0x80000000u);
    const LineHeader back = DecodeLineHeader(EncodeLineHeader(h, Filler::Zeros));
    EXPECT_EQ(-1, back.lagIndex);
    EXPECT_EQ(0x7FFFFFFF, back.lastDataIndex);
    EXPECT_EQ(h.nextHeaderIndex, back.nextHeaderIndex);
}

TEST(KvrRecords, RecordCountOfACorruptHeaderStopsAtTheIntEnds) {
    LineHeader h;
    h.lagIndex = -2147483616;
    h.lastDataIndex = 536870975;
    EXPECT_EQ(h.DataRecordCount(), 2147483647);
    std::swap(h.lagIndex, h.lastDataIndex);
    EXPECT_EQ(h.DataRecordCount(), -2147483647 - 1);
    h.lagIndex = 10;
    h.lastDataIndex = 14;
    EXPECT_EQ(h.DataRecordCount(), 4);
}

TEST(KvrRecords, LineNumberIsTheLeadingInteger) {
    struct Case {
        const char text[9];
        int expected;
    } cases[] = {{"       5", 5},        {"7       ", 7}, {"  -12   ", -12}, {"+3x     ", 3},
                 {"12345678", 12345678}, {"abc     ", 0}, {"        ", 0}};
    for (const Case& c : cases) {
        LineHeader h;
        std::memcpy(h.lineText.data(), c.text, 8);
        EXPECT_EQ(c.expected, h.LineNumber()) << c.text;
    }
    // The text is bounded to its 8 bytes even when no terminator follows.
    RecordBytes b;
    b.fill('9');
    EXPECT_EQ(99999999, DecodeLineHeader(b).LineNumber());
}

TEST(KvrRecords, LagRecordTextAndValue) {
    const RecordBytes b = EncodeLagRecord(" 0.00", Filler::Blanks);
    EXPECT_EQ(0, std::memcmp(b.data(), "LAG 0.00", 8));
    EXPECT_EQ(0x20, b[63]);
    EXPECT_TRUE(IsLagRecord(b));
    EXPECT_FLOAT_EQ(2.5f, DecodeLag(EncodeLagRecord(" 2.500000", Filler::Zeros)));
    EXPECT_FLOAT_EQ(-1.25f, DecodeLag(EncodeLagRecord("-1.25", Filler::Zeros)));
    EXPECT_FLOAT_EQ(0.0f, DecodeLag(EncodeLagRecord(" none", Filler::Zeros)));
    RecordBytes notLag = b;
    notLag[2] = 'X';
    EXPECT_FALSE(IsLagRecord(notLag));
}

TEST(KvrRecords, DataRecordIsSixteenLittleEndianFloats) {
    DataRecord r;
    r.fill(kNoValue);
    r[kFiducial] = 1.0f;
    r[kTime] = 100000.0f;
    r[kSlvMagAdj] = 51000.5f;
    const RecordBytes b = EncodeDataRecord(r);
    const uint8_t one[4] = {0x00, 0x00, 0x80, 0x3F};
    const uint8_t noValue[4] = {0x16, 0x68, 0xA9, 0x65};
    EXPECT_EQ(0, std::memcmp(b.data(), one, 4));
    EXPECT_EQ(0, std::memcmp(b.data() + 4, noValue, 4));
    EXPECT_EQ(0, std::memcmp(b.data() + 60, noValue, 4));
    const DataRecord back = DecodeDataRecord(b);
    EXPECT_EQ(r, back);
    EXPECT_TRUE(IsNoValue(back[kXLocation]));
    EXPECT_FALSE(IsNoValue(back[kSlvMagAdj]));
    // Widened to double the marker is not 1e23 exactly: only the float32 compare holds.
    EXPECT_NE(1e23, static_cast<double>(back[kXLocation]));
}

TEST(KvrRecords, OldFormatMarkAndOffsets) {
    RecordBytes b{};
    b[0] = 0xF7;
    b[1] = 0x40;
    EXPECT_TRUE(IsOldFormatFileHeader(b));
    b[1] = 0x41;
    EXPECT_FALSE(IsOldFormatFileHeader(b));
    EXPECT_EQ(0, RecordOffset(1, false));
    EXPECT_EQ(64, RecordOffset(1, true));
    EXPECT_EQ(64 * 6, RecordOffset(7, false));
    EXPECT_STREQ("Slv_Mag_Adj", DataFieldName(kSlvMagAdj));
    EXPECT_STREQ("Spare", DataFieldName(kSpare));
}

// The open splits a record's clock once, to check it and to time it: the time comes out the
// same to the bit as from the clock field itself, fractions and the end of the day included.
TEST(KvrRecords, ClockSplitOnceTimesTheRecordAlike) {
    for (const float hhmmss : {0.0f, 1.0f, 95959.0f, 100000.0f, 123456.5f, 235959.0f, 235959.75f,
                               100100.25f, 10203.125f}) {
        SCOPED_TRACE(hhmmss);
        DataRecord r{};
        r[kTime] = hhmmss;
        double seconds = -1.0;
        ASSERT_EQ("", DataRecordFault(r, &seconds));
        for (const int day : {1, 2, 366})
            EXPECT_EQ(TimeCodeFromHhmmss(hhmmss, day, 103, 103),
                      TimeCodeFromSecondsOfDay(seconds, day, 103, 103));
    }
}

// The check every record of an open meets, at the edges of each part of the clock field and
// a float32 step below each: whether the record is sound, why not in the words the refusal
// shows, and a sound one's time of day to the bit (+0 for a field of -0).
TEST(KvrRecords, ClockFieldIsCheckedAndSplitAtEachEdge) {
    const auto below = [](float edge) { return std::nextafter(edge, 0.0f); };
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct Case {
        float field;
        const char* fault;
        int hours;  // the split's, -1 for an hour past 9999
        int minutes;
        double secondsOfDay;  // of a sound record
    } cases[] = {
        {0.0f, "", 0, 0, 0.0},
        {-0.0f, "", 0, 0, 0.0},
        {std::numeric_limits<float>::denorm_min(), "", 0, 0,
         static_cast<double>(std::numeric_limits<float>::denorm_min())},
        {59.999f, "", 0, 0, static_cast<double>(59.999f)},
        {below(60.0f), "", 0, 0, 59.999996185302734375},
        {60.0f, "its seconds 60 are outside 0-59", 0, 0, 0},
        {below(5960.0f), "", 0, 59, 3599.99951171875},
        {5960.0f, "its seconds 60 are outside 0-59", 0, 59, 0},
        {below(6000.0f), "its seconds 99 are outside 0-59", 0, 59, 0},
        {6000.0f, "its minutes 60 are outside 0-59", 0, 60, 0},
        {below(10000.0f), "its minutes 99 are outside 0-59", 0, 99, 0},
        {10000.0f, "", 1, 0, 3600.0},
        {123456.5f, "", 12, 34, 45296.5},
        {235959.99f, "", 23, 59, 86399.984375},
        {below(240000.0f), "its minutes 99 are outside 0-59", 23, 99, 0},
        {240000.0f, "its hour 24 is outside 0-23", 24, 0, 0},
        {99990000.0f, "its hour 9999 is outside 0-23", 9999, 0, 0},
        {99995960.0f, "its hour 9999 is outside 0-23", 9999, 59, 0},
        {below(1e8f), "its hour 9999 is outside 0-23", 9999, 99, 0},
        {1e8f, "its hour is outside 0-23", -1, 0, 0},
        {std::numeric_limits<float>::max(), "its hour is outside 0-23", -1, 0, 0},
        {-1.0f, "its time is negative", 0, 0, 0},
        {-std::numeric_limits<float>::denorm_min(), "its time is negative", 0, 0, 0},
        {kNan, "its Time field is not a number", 0, 0, 0},
        {kInf, "its Time field is infinite", 0, 0, 0},
        {-kInf, "its Time field is infinite", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field);
        DataRecord r{};
        r[kTime] = c.field;
        const bool sound = *c.fault == 0;
        double seconds = -1.0;
        EXPECT_EQ(IsSoundDataRecord(r, &seconds), sound);
        if (sound) {
            EXPECT_EQ(std::bit_cast<uint64_t>(seconds), std::bit_cast<uint64_t>(c.secondsOfDay))
                << seconds;
        }
        double faultSeconds = -1.0;
        EXPECT_EQ(DataRecordFault(r, &faultSeconds), c.fault);
        if (sound) {
            EXPECT_EQ(faultSeconds, c.secondsOfDay);
        }
        if (!(c.field >= 0.0f) || std::isinf(c.field)) continue;  // never split
        const ClockFieldParts parts = SplitClockField(c.field);
        EXPECT_EQ(parts.hourFits, c.hours >= 0);
        if (!parts.hourFits) continue;
        EXPECT_EQ(parts.hours, c.hours);
        EXPECT_EQ(parts.minutes, c.minutes);
        EXPECT_EQ(parts.seconds,
                  static_cast<double>(c.field) - (10000.0 * c.hours + 100.0 * c.minutes));
    }
}

// A field that is no number is told by its name whichever field it is, before the clock.
TEST(KvrRecords, FieldThatIsNoNumberIsToldBeforeTheClock) {
    DataRecord r{};
    r[kTime] = 999999.0f;
    r[kSpare] = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(IsSoundDataRecord(r));
    EXPECT_EQ(DataRecordFault(r), "its Spare field is infinite");
    r[kSlvMagAdj] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(DataRecordFault(r), "its Slv_Mag_Adj field is not a number");
}

// The check that every field is a number tells the patterns on each side of the edge between
// numbers and none alike in whichever field they lie, with the other fields either sound or
// just short of the edge themselves.
TEST(KvrRecords, EveryFieldFiniteTellsTheEdgePatternsInEachField) {
    const uint32_t patterns[] = {
        0x00000000u, 0x80000000u, 0x00000001u, 0x807fffffu, 0x00800000u,  // zeros, subnormals
        0x7f7fffffu, 0xff7fffffu, 0x7f000000u, 0xff400000u,               // the largest numbers
        0x7f800000u, 0xff800000u,                                         // infinities
        0x7f800001u, 0x7fc00000u, 0xffc00000u, 0x7fffffffu, 0xffffffffu,  // NaNs
    };
    for (const float other :
         {1.0f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()}) {
        for (const uint32_t bits : patterns) {
            for (int field = 0; field < kDataFieldCount; ++field) {
                SCOPED_TRACE(testing::Message() << std::hex << bits << " in field " << std::dec
                                                << field << ", the others " << other);
                DataRecord r;
                r.fill(other);
                r[static_cast<std::size_t>(field)] = std::bit_cast<float>(bits);
                EXPECT_EQ(EveryFieldFinite(r), std::isfinite(std::bit_cast<float>(bits)));
            }
        }
    }
}

}  // namespace
}  // namespace tarvex::kvr
