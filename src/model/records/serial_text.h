// A serial-text record (GPS sentences and other instruments' texts logged by the
// magnetometer) kept as it was read, with the place it was logged at, so that saving the
// survey writes it back where it stood.
#pragma once

#include <cstdint>
#include <string>

namespace tarvex {

struct TSerialText {
    int32_t m_nReadingIndex = -1;   // last reading before it, as for pauses and notes
    int32_t m_nPositionIndex = -1;  // last position before it
    double m_dTime = 0.0;           // time code; orders it among pauses and notes logged there
    std::string m_strRecord;        // the line after its tag: text, time, date and the rest
};

}  // namespace tarvex
