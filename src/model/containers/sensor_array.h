// The channel-value pool: every reading's values, one TSensor per channel. A document has
// one pool; readings and their copies address it by first index + channel.
#pragma once

#include "model/containers/tarray.h"
#include "model/records/reading.h"
#include "model/records/sensor.h"

namespace tarvex {

class TSensorArray : public TArray<TSensor> {
public:
    // Past the last element: value 0.0, flagged, and writes do nothing.
    double GetValue(int i) const;
    int GetFlag(int i) const;
    void SetValue(int i, double value);
    void Flag(int i);
    void Unflag(int i);

    double GetValue(int first, int offset) const { return GetValue(first + offset); }
    int GetFlag(int first, int offset) const { return GetFlag(first + offset); }
    void SetValue(int first, int offset, double value) { SetValue(first + offset, value); }
    void Flag(int first, int offset) { Flag(first + offset); }
    void Unflag(int first, int offset) { Unflag(first + offset); }

private:
    bool Holds(int i) const { return i >= 0 && i <= GetLastIndex(); }
};

// The program-wide pool and the default reading built on it: two zero values, flags 0,
// time 0, no raw record. Made on first use and kept for the life of the process.
TSensorArray& DefaultSensorPool();
const TReading& DefaultReading();

}  // namespace tarvex
