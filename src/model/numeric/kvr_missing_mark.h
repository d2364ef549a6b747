// The gradiometer database's mark for a missing value, as the readings hold it (stored
// units, display x 1000). Edits that work value by value leave such marks as they are, so a
// mark never turns into a number that plots and exports would take as a reading.
#pragma once

namespace tarvex {

// About 1e23 display units; the database writes it as a float, so a little either way.
inline bool IsKvrMissingMark(double stored) {
    const double v = stored / 1000.0;
    return v >= 9.99e22 && v <= 1.001e23;
}

}  // namespace tarvex
