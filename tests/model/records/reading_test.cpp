/*
 * Checks that a reading keeps its values in a shared sensor pool rather than in itself.
 * Construction appends the values and their flags to the pool; the reading then reaches them
 * through its pool pointer, first index and count. That makes copies aliases of the same values,
 * and makes the count the border between one reading and the next.
 */
#include "model/records/reading.h"

#include <gtest/gtest.h>

#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"

namespace tarvex {
namespace {

TEST(Reading, BuildingAppendsItsValuesToThePool) {
    TSensorArray pool;
    const double first[3] = {1000.0, 2000.0, 1000.0};
    const double second[2] = {5.0, 6.0};
    // a takes pool elements 0 to 2, so b starts at 3 and its channel 1 is element 4.
    TReading a(&pool, 0, 3, first, 123.0, -1);
    TReading b(&pool, 0, 2, second, 124.0, 77);
    EXPECT_EQ(a.GetFirstValueIndex(), 0);
    EXPECT_EQ(b.GetFirstValueIndex(), 3);
    EXPECT_EQ(pool.GetLastIndex(), 4);
    EXPECT_EQ(b.GetValue(1), 6.0);
    EXPECT_EQ(b.GetRawOffset(), 77);
    EXPECT_EQ(b.GetUserFlag(), -1);
    EXPECT_EQ(a.GetTime(), 123.0);
}

TEST(Reading, ADeletedReadingGetsFlaggedValues) {
    TSensorArray pool;
    const double values[3] = {1.0, 2.0, 3.0};
    TReading deleted(&pool, 1, 3, values, 0.0, -1);
    EXPECT_TRUE(deleted.IsDeleted());
    for (int c = 0; c < 3; ++c) EXPECT_EQ(deleted.GetValueFlag(c), 1) << c;
    TReading live(&pool, 0, 3, values, 0.0, -1);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(live.GetValueFlag(c), 0) << c;
}

TEST(Reading, ChannelsBeyondTheCountAreNeutralAndNeverWritten) {
    TSensorArray pool;
    const double values[2] = {10.0, 20.0};
    TReading reading(&pool, 0, 2, values, 0.0, -1);
    TReading next(&pool, 0, 2, values, 0.0, -1);  // pool element 2 belongs to this one
    EXPECT_EQ(reading.GetValue(2), 0.0);
    EXPECT_EQ(reading.GetValueFlag(2), 1);
    EXPECT_EQ(reading.GetValueFlag(-1), 1);
    // Without a check against the count, channel 2 would land on pool element 0 + 2, the first
    // value of next. The write is dropped, and FlagValue returns 2 for the refusal against 0 for
    // success.
    reading.SetValue(2, 99.0);
    EXPECT_EQ(reading.FlagValue(2), 2);
    EXPECT_EQ(next.GetValue(0), 10.0);
    EXPECT_EQ(next.GetValueFlag(0), 0);
    EXPECT_EQ(reading.FlagValue(1), 0);
    EXPECT_EQ(reading.GetValueFlag(1), 1);
    reading.UnflagValue(1);
    EXPECT_EQ(reading.GetValueFlag(1), 0);
}

TEST(Reading, PastThePoolsEndReadsAsFlaggedZero) {
    TSensorArray pool;
    EXPECT_EQ(pool.GetValue(0), 0.0);
    EXPECT_EQ(pool.GetFlag(5), 1);
    // Writing past the end does not grow the pool: its last index stays at -1.
    pool.SetValue(0, 4.0);
    pool.Flag(0);
    EXPECT_EQ(pool.GetLastIndex(), -1);
}

TEST(Reading, CopiesShareTheirValues) {
    TSensorArray pool;
    TReadingArray readings, undo;
    const double values[3] = {1.0, 2.0, 3.0};
    readings.Add(TReading(&pool, 0, 3, values, 10.0, -1));
    readings.CopyTo(undo);

    // The undo array holds its own record but the same pool values, so it cannot by itself bring
    // an overwritten value back.
    TReading copy = undo.GetAt(0);
    copy.SetValue(1, 42.0);
    EXPECT_EQ(readings.GetValue(0, 1), 42.0);
    readings.FlagValue(0, 2);
    EXPECT_EQ(undo.GetValueFlag(0, 2), 1);
    EXPECT_EQ(copy.GetPool(), &pool);
}

TEST(Reading, TheDefaultReadingHasTwoZeroValues) {
    const TReading& reading = DefaultReading();
    EXPECT_EQ(reading.GetValueCount(), 2);
    EXPECT_EQ(reading.GetValue(0), 0.0);
    EXPECT_EQ(reading.GetValue(1), 0.0);
    EXPECT_EQ(reading.GetValueFlag(1), 0);
    EXPECT_EQ(reading.GetFlags(), 0);
    EXPECT_EQ(reading.GetTime(), 0.0);
    EXPECT_EQ(reading.GetRawOffset(), -1);
    EXPECT_EQ(reading.GetPool(), &DefaultSensorPool());
}

}  // namespace
}  // namespace tarvex
