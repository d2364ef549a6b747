/*
 * Converts sensor offsets to padded text lines and parses such lines back into TAdditionalShift
 * entries. The back offset changes sign in both directions, so a round trip keeps its meaning,
 * rounded to three decimals. Formatting and parsing each open a CLocaleScope first, because the
 * decimal separator of printf and scanf follows the C locale.
 */
#include "positioning/sensor_offset_list.h"

#include <cstdio>
#include <cstring>

#include "platform/c_locale.h"

namespace tarvex {

std::string SensorOffsetLine(const std::string& name, double x, double y, double z) {
    CLocaleScope cLocale;
    char word[100] = "";
    // Only the first word goes into the line, since the reader takes one word and then expects
    // numbers: "Left coil" is written as "Left".
    std::sscanf(name.c_str(), "%99s", word);
    char line[256];
    // Adding 0 turns a negative zero (the back offset negated) into "0.000", not "-0.000".
    std::snprintf(line, sizeof line, "%-20s   %.3lf  %.3lf  %.3lf", word, x + 0.0, y + 0.0,
                  z + 0.0);
    return line;
}

std::string SensorOffsetLine(const TAdditionalShift& shift) {
    return SensorOffsetLine(shift.m_szName, shift.m_dRight, -shift.m_dBack, shift.m_dHeight);
}

bool ReadSensorOffsetLine(const std::string& line, std::string& name, double& x, double& y,
                          double& z) {
    CLocaleScope cLocale;
    char word[100] = "";
    if (std::sscanf(line.c_str(), "%99s%lf%lf%lf", word, &x, &y, &z) != 4) return false;
    name = word;
    return true;
}

std::vector<TAdditionalShift> SensorOffsetsFromLines(const std::vector<std::string>& lines,
                                                     double dragDistance, int dragMode) {
    std::vector<TAdditionalShift> shifts;
    for (const std::string& line : lines) {
        std::string name;
        double x = 0, y = 0, z = 0;
        // A line that doesn't parse is skipped, so result indexes can differ from line indexes.
        if (!ReadSensorOffsetLine(line, name, x, y, z)) continue;
        TAdditionalShift shift;
        std::snprintf(shift.m_szName, sizeof shift.m_szName, "%s", name.c_str());
        shift.m_dRight = x;
        shift.m_dBack = -y;
        shift.m_dHeight = z;
        shift.m_dDragDistance = dragDistance;
        shift.m_nDragMode = dragMode;
        shifts.push_back(shift);
    }
    return shifts;
}

}  // namespace tarvex
