/*
 * Swaps readings pairwise from both ends until the indexes meet.
 */
#include "import/reverse_readings.h"

#include "model/containers/reading_array.h"

namespace tarvex {

void ReverseReadings(TReadingArray& readings) {
    for (int i = 0, j = readings.GetLastIndex(); i < j; ++i, --j) {
        // Kept because the next SetAt overwrites slot i.
        const TReading first = readings.GetAt(i);
        readings.SetAt(i, readings.GetAt(j));
        readings.SetAt(j, first);
    }
}

}  // namespace tarvex
