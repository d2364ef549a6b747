#include "model/containers/sensor_array.h"

namespace tarvex {

double TSensorArray::GetValue(int i) const { return Holds(i) ? GetAt(i).GetValue() : 0.0; }

int TSensorArray::GetFlag(int i) const { return Holds(i) ? GetAt(i).GetFlag() : 1; }

void TSensorArray::SetValue(int i, double value) {
    if (!Holds(i)) return;
    TSensor sensor = GetAt(i);
    sensor.SetValue(value);
    SetAt(i, sensor);
}

void TSensorArray::Flag(int i) {
    if (!Holds(i)) return;
    TSensor sensor = GetAt(i);
    sensor.SetFlag();
    SetAt(i, sensor);
}

void TSensorArray::Unflag(int i) {
    if (!Holds(i)) return;
    TSensor sensor = GetAt(i);
    sensor.ClearFlag();
    SetAt(i, sensor);
}

TSensorArray& DefaultSensorPool() {
    static TSensorArray pool;
    return pool;
}

const TReading& DefaultReading() {
    static const TReading reading = [] {
        const double zeros[2] = {0.0, 0.0};
        return TReading(&DefaultSensorPool(), 0, 2, zeros, 0.0, -1);
    }();
    return reading;
}

}  // namespace tarvex
