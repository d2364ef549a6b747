// The header line of column files: the names of the effective columns,
// right-aligned to the widths of the row fields below them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/grid/export_settings.h"

namespace tarvex {

// Column bits of the export masks, most significant first; this is also the column order.
enum ExportColumnBit : uint32_t {
    kColumnX = 1u << 31,
    kColumnY = 1u << 30,
    kColumnReading1 = 1u << 29,
    kColumnReading2 = 1u << 28,
    kColumnGradient = 1u << 27,
    kColumnDiurnal1 = 1u << 26,
    kColumnDiurnal2 = 1u << 25,
    kColumnTime = 1u << 24,
    kColumnDate = 1u << 23,
    kColumnLine = 1u << 22,
    kColumnMark = 1u << 21,
    kColumnLatitude = 1u << 20,
    kColumnLongitude = 1u << 19,
};

// The columns written: the user's choice that the sensor layout allows.
inline uint32_t EffectiveColumns(const TExportSettings& s) {
    return static_cast<uint32_t>(s.m_nColumnMask) & static_cast<uint32_t>(s.m_nAllowedMask);
}

// Name of a layout column (reading 1, reading 2, gradient, diurnal 1 or 2) for a sensor
// layout; empty when the layout has no such column.
std::string LayoutColumnName(int layout, ExportColumnBit bit);

struct ColumnHeaderRequest {
    TExportSettings settings;
    bool geographic = false;                // positions in degrees: a GPS_HEIGHT column follows Y
    char prefix = 0;                        // the format's header prefix ('/' for Geosoft)
    int rawMode = 0;                        // 0 none, 1 raw serial text, 2 every channel
    std::vector<std::string> channelNames;  // for raw mode 2
};

// The header line with CR LF, or an empty text when no column would be named.
std::string ColumnHeaderLine(const ColumnHeaderRequest& request);

}  // namespace tarvex
