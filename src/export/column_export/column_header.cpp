/*
 * Builds the header line by walking a fixed table of columns in output order, keeping those that
 * are both effective and named. Names of reading, gradient and diurnal columns come from the
 * sensor layout, the others from the table. The widths must stay in step with the row fields,
 * which are formatted elsewhere, or names and values drift apart.
 */
#include "export/column_export/column_header.h"

#include <cstdio>

namespace tarvex {
namespace {

// Pads on the left only; a name as wide as the field or wider is appended whole, with no
// separating blank.
void AppendRight(std::string& out, const std::string& text, int width) {
    if (static_cast<int>(text.size()) < width) out.append(width - text.size(), ' ');
    out += text;
}

}  // namespace

std::string LayoutColumnName(int layout, ExportColumnBit bit) {
    // Rows: layouts 0-1, 2-3, 4-5, 6-7, 8; columns: reading 1, reading 2, gradient,
    // diurnal 1, diurnal 2.
    static const char* const kNames[5][5] = {
        {"READING_1", "READING_2", "", "DIURNAL_1", "DIURNAL_2"},
        {"LEFT_RDG", "RIGHT_RDG", "HRZ_GRAD", "LEFT_DNL", "RIGHT_DNL"},
        {"TOP_RDG", "BOTTOM_RDG", "VRT_GRAD", "TOP_DNL", "BOTTOM_DNL"},
        {"FRONT_RDG", "REAR_RDG", "LONG_GRAD", "FRONT_DNL", "REAR_DNL"},
        {"READING", "", "", "DIURNAL", ""},
    };
    // Must come before the table lookup, since the layout number is used as an index below.
    if (layout < 0 || layout > 8) return {};
    int column = -1;
    switch (bit) {
        case kColumnReading1:
            column = 0;
            break;
        case kColumnReading2:
            column = 1;
            break;
        case kColumnGradient:
            column = 2;
            break;
        case kColumnDiurnal1:
            column = 3;
            break;
        case kColumnDiurnal2:
            column = 4;
            break;
        default:
            return {};
    }
    // Layouts 0 to 7 share a row in pairs, so 5 / 2 = 2 picks the TOP/BOTTOM names; 8 has the last
    // row to itself.
    return kNames[layout == 8 ? 4 : layout / 2][column];
}

std::string ColumnHeaderLine(const ColumnHeaderRequest& request) {
    const uint32_t columns = EffectiveColumns(request.settings);
    const int layout = request.settings.m_nSensorType;
    std::string line;
    if (request.prefix) line += request.prefix;
    // Measured after the prefix, so that a prefix alone still counts as an empty header.
    const size_t start = line.size();
    struct Named {
        ExportColumnBit bit;
        const char* name;  // null: named by the layout
        int width;
    };
    // Table order is the order in the line. The time field is 13 wide because " 10:22:31.50 " is
    // 13 characters, and the date field 10 for " mm/dd/yy "; the blank ending those two names
    // matches the blank ending the fields.
    static const Named kColumns[] = {
        {kColumnX, "X", 12},
        {kColumnY, "Y", 12},
        {kColumnReading1, nullptr, 12},
        {kColumnReading2, nullptr, 12},
        {kColumnGradient, nullptr, 12},
        {kColumnDiurnal1, nullptr, 12},
        {kColumnDiurnal2, nullptr, 12},
        {kColumnTime, "TIME ", 13},
        {kColumnDate, "DATE ", 10},
        {kColumnLine, "LINE", 12},
        {kColumnMark, "MARK", 12},
        {kColumnLatitude, "LATITUDE", 12},
        {kColumnLongitude, "LONGITUDE", 12},
    };
    for (const Named& c : kColumns) {
        const std::string name = c.name ? c.name : LayoutColumnName(layout, c.bit);
        // A chosen column that the layout does not name, such as the gradient in layout 0, is left
        // out here; the row writer drops it by the same test.
        if ((columns & c.bit) && !name.empty()) {
            // After a prefix (Geosoft's '/'), X is one narrower: the two fill 12 characters.
            AppendRight(line, name, c.bit == kColumnX && request.prefix ? 11 : c.width);
        }
        // Every row of a GPS survey carries the height after Y, whether Y is written or not.
        if (c.bit == kColumnY && request.geographic) AppendRight(line, "GPS_HEIGHT", 17);
    }
    // Prefix and raw-data names are dropped too when no column was named. A geographic survey
    // never ends here, since GPS_HEIGHT is added regardless of the mask.
    if (line.size() == start) return {};
    if (request.rawMode == 1) {
        line += " RAW_SERIAL_DATA";
    } else if (request.rawMode == 2) {
        // Channel names take 12 characters each, the width of the channel values at the end of a
        // row.
        for (const std::string& name : request.channelNames) AppendRight(line, name, 12);
    }
    line += "\r\n";
    return line;
}

}  // namespace tarvex
