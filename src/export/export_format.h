// The file formats of the column and channel exports in one numbering. The number is what a
// survey grid keeps as its export format and the settings file as the last one used, and the
// two exports share that stored value, so the numbers never change and a new format takes a
// new one.
#pragma once

namespace tarvex {

enum ExportFormat { kFormatSurfer = 0, kFormatGeosoft = 1, kFormatText = 2, kFormatKvr = 3 };

// Whether the column export writes the format: Surfer and Geosoft.
constexpr bool IsColumnFormat(int format) {
    return format == kFormatSurfer || format == kFormatGeosoft;
}

// The format the column export offers for a stored value: the value itself when the column
// export writes it, else Surfer (a channel export may have left text or KVR, and an edited
// settings file anything).
constexpr int ColumnFormatOf(int stored) { return IsColumnFormat(stored) ? stored : kFormatSurfer; }

}  // namespace tarvex
