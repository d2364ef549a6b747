// Reads a reading's channel values with one record copy per reading and one per value,
// for the passes that walk every channel of a stretch.
#pragma once

#include "model/containers/reading_array.h"
#include "model/numeric/kvr_missing_mark.h"
#include "model/records/reading.h"

namespace tarvex {

class ChannelValueReader {
public:
    explicit ChannelValueReader(const TReadingArray& readings) : readings_(readings) {}
    void Seek(int r) { reading_ = readings_.GetAt(r); }
    // False when the reading has no such channel or the value is deleted.
    bool Value(int c, double& value) const;
    int UserFlag() const { return reading_.GetUserFlag(); }
    double Time() const { return reading_.GetTime(); }

private:
    const TReadingArray& readings_;
    TReading reading_;
};

// A reader for curves that ask a reading's value and then its flag: the record is copied
// again only when another reading is asked for.
class SeekingChannelReader {
public:
    explicit SeekingChannelReader(const TReadingArray& readings) : reader_(readings) {}
    const ChannelValueReader& At(int r) const {
        if (r != at_) {
            reader_.Seek(r);
            at_ = r;
        }
        return reader_;
    }

private:
    mutable ChannelValueReader reader_;
    mutable int at_ = -1;
};

}  // namespace tarvex
